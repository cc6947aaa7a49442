#pragma once

// Serology tests booked for a visit, their rows saved or read back by
// column position, as the sheets bind them.

#include "patientresultsfixture.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace lab::test {

// The save button, where a case names a box.
constexpr int Save = -1;

// The codes' tests, in Serology: id, name, code.
struct SerologyTest
{
    int id;
    const char *name;
    const char *code;
};

inline const QList<SerologyTest> &serologyTests()
{
    static const QList<SerologyTest> tests = {
        {50, "Widal Test", "tblWidal"},
        {51, "Widal Test (Slide)", "tblWidal0"},
        {52, "Widal Tube Dilution", "tblWidal1"},
        {53, "Brucella Test", "tblBrucella"},
        {54, "Brucella Tube Dilution", "tblBrucella1"},
        {55, "Typhidot", "tblTyphidot"},
        {56, "HBsAg (ELISA)", "tblHBsAg"},
        {57, "Anti HCV (ELISA)", "vtblHBsAg"},
    };
    return tests;
}

inline void addSerologyCatalogue(lab::db::Connection &c)
{
    addSampleCatalogue(c);
    c.execute(QStringLiteral(R"(INSERT INTO "TestCategory" ("CategoryId", "CategoryName") VALUES ('SER', 'Serology'))"));
    for (const SerologyTest &t : serologyTests())
        c.execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") VALUES (?, ?, 300, 'SER', ?))"),
                  {t.id, QString::fromLatin1(t.name), QString::fromLatin1(t.code)});
}

// The table's columns from `first` on, `count` of them (all: -1).
inline QStringList columnsOf(const QString &table, int first, int count = -1)
{
    QStringList names;
    for (const lab::db::Column &c : lab::db::Catalogue::instance().table(table)->columns.mid(first, count))
        names << c.name;
    return names;
}

// Saves `values` into the columns from `first` on of the booked test's row.
inline void saveColumns(lab::db::Connection &c, const QString &table, int detailSerial, int first,
                        const QStringList &values)
{
    QStringList names{QStringLiteral(R"("DetailSerial")")};
    QStringList marks{QStringLiteral("?")};
    QVariantList bound{detailSerial};
    for (const QString &name : columnsOf(table, first, int(values.size()))) {
        names << lab::db::quoteIdentifier(name);
        marks << QStringLiteral("?");
    }
    for (const QString &v : values)
        bound << v;
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(lab::db::quoteIdentifier(table), names.join(u','), marks.join(u',')),
              bound);
}

// The texts of the row's columns from `first` on ("<null>" for a Null); empty when there is no row.
inline QStringList storedColumns(lab::db::Connection &c, const QString &table, int detailSerial, int first,
                                 int count = -1)
{
    QStringList quoted;
    for (const QString &name : columnsOf(table, first, count))
        quoted << lab::db::quoteIdentifier(name);
    const auto rows = c.query(QStringLiteral(R"(SELECT %1 FROM %2 WHERE "DetailSerial" = ?)")
                                  .arg(quoted.join(u','), lab::db::quoteIdentifier(table)),
                              {detailSerial});
    QStringList out;
    for (const QVariant &v : rows.rows.value(0))
        out << (lab::db::isNullValue(v) ? QStringLiteral("<null>") : lab::db::valueText(v));
    return out;
}

// Books the tests (by id) for the sample patient; returns their DetailSerials, and the visit's serial last.
inline QList<int> bookSerology(lab::db::Connection &c, const QList<int> &testIds)
{
    QList<lab::reception::EntryLine> lines;
    for (int id : testIds)
        for (const SerologyTest &t : serologyTests())
            if (t.id == id)
                lines << line(id, QString::fromLatin1(t.name), "300");
    const auto saved = lab::reception::saveNewEntry(c, sampleContext(), sampleFields(), lines, QTime(9, 30));
    QList<int> serials(saved.detailSerials.begin(), saved.detailSerials.end());
    serials << saved.entrySerial;
    return serials;
}

} // namespace lab::test
