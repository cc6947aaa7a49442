#pragma once

// A visit with liver function, bilirubin, protein and electrophoresis tests
// booked and their results saved, for the patient result report.

#include "platform/db/dialect.h"
#include "patientresultsfixture.h"

namespace lab::test {

// One booked test of the catalogue below with the result row saved for it:
// its test id and the values of its table's columns after DetailSerial.
struct SavedResult
{
    int testId;
    QStringList values;
};

struct LiverTest
{
    int testId;
    const char *name;
    const char *code;
    const char *table;
};

inline const QList<LiverTest> &liverTests()
{
    static const QList<LiverTest> tests = {
        {41, "Liver Function Tests", "tblLFT", "tblLFT"},
        {42, "LFT (AST, ALT)", "tblLFT1", "tblLFT"},
        {43, "Serum Bilirubin", "tblBILIRUBIN", "tblBILIRUBIN"},
        {44, "Serum Bilirubin (Conjugated)", "tblBILIRUBIN0", "tblBILIRUBIN"},
        {45, "Serum Proteins", "tblProteinLevel", "tblProteinLevel"},
        {46, "Hb Electrophoresis", "tblElectroPhoresis", "tblElectroPhoresis"},
    };
    return tests;
}

inline const LiverTest &liverTest(int testId)
{
    for (const LiverTest &t : liverTests())
        if (t.testId == testId)
            return t;
    QTest::qFail("no such test", __FILE__, __LINE__);
    return liverTests().first();
}

// The sample catalogue with the tests above in Biochemistry.
inline void addLiverCatalogue(lab::db::Connection &c)
{
    addSampleCatalogue(c);
    for (const LiverTest &t : liverTests())
        c.execute(
            QStringLiteral(
                R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") VALUES (?, ?, ?, ?, ?))"),
            {t.testId, QString::fromLatin1(t.name), QStringLiteral("700"), QStringLiteral("BIO"),
             QString::fromLatin1(t.code)});
}

// The result row of a booked test: `values` in the table's column order.
inline void saveLiverRow(lab::db::Connection &c, const QString &table, int detailSerial, const QStringList &values)
{
    QVariantList bound{detailSerial};
    QStringList marks{QStringLiteral("?")};
    for (const QString &v : values) {
        bound << v;
        marks << QStringLiteral("?");
    }
    c.execute(QStringLiteral("INSERT INTO ") + lab::db::quoteIdentifier(table) + QStringLiteral(" VALUES (")
                  + marks.join(QStringLiteral(", ")) + u')',
              bound);
}

// Blood Sugar (its result "96"), then each of `results`; returns the visit's serial.
inline int liverVisit(lab::db::Connection &c, const QList<SavedResult> &results)
{
    QList<lab::reception::EntryLine> lines{line(20, QStringLiteral("Blood Sugar"), "120.5")};
    for (const SavedResult &r : results)
        lines << line(r.testId, QString::fromLatin1(liverTest(r.testId).name), "700");
    const auto saved = lab::reception::saveNewEntry(c, sampleContext(), sampleFields(), lines, QTime(9, 30));
    c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ? WHERE "DetailSerial" = ?)"),
              {QStringLiteral("96"), saved.detailSerials[0]});
    for (int i = 0; i < results.size(); ++i)
        saveLiverRow(c, QString::fromLatin1(liverTest(results[i].testId).table), saved.detailSerials[i + 1],
                     results[i].values);
    return saved.entrySerial;
}

} // namespace lab::test
