#pragma once

// Visits with histology, cytology, Her2/neu and body-fluid tests booked and
// their rows saved, for the sheets' and sections' tests and the gallery.

#include "patientresultsfixture.h"
#include "storedrow.h"

namespace lab::test {

// The histopathology table's columns after DetailSerial.
inline const QStringList HistoColumns = {
    "ICD#", "Gross", "Summary Of Section", "Embeded", "Microscopic Examination", "Diagnosis", "Remarks"};

// A booked test of this package: its catalogue line and its result table.
struct NarrativeTest
{
    int testId;
    const char *name;
    const char *code;
};

inline const QList<NarrativeTest> &narrativeTests()
{
    static const QList<NarrativeTest> tests = {
        {50, "Histopathology", "tblHisto"},
        {51, "Cytology (FNAC)", "tblCytology"},
        {52, "Her2/neu (IHC)", "vHer2Neu"},
        {53, "Ascitic Fluid Analysis", "tblFluidCytology"},
        {54, "Pleural Fluid Analysis", "tblFluidCytology1"},
        {55, "CSF Analysis", "TagFluidOnly"},
        {56, "Synovial Fluid Analysis", "TagFluidOnly1"},
    };
    return tests;
}

// The sample catalogue with the tests above in a category of their own.
inline void addNarrativeCatalogue(lab::db::Connection &c)
{
    addSampleCatalogue(c);
    c.execute(QStringLiteral(R"(INSERT INTO "TestCategory" ("CategoryId", "CategoryName") VALUES ('HIS', 'Histopathology'))"));
    for (const NarrativeTest &t : narrativeTests())
        c.execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") VALUES (?, ?, ?, ?, ?))"),
                  {t.testId, QString::fromLatin1(t.name), QStringLiteral("1500"), QStringLiteral("HIS"),
                   QString::fromLatin1(t.code)});
}

// Blood Sugar (its result "96"), then each of `testIds`; returns the
// visit's serial and the booked tests' DetailSerials, in that order.
inline std::pair<int, QList<int>> narrativeVisit(lab::db::Connection &c, const QList<int> &testIds)
{
    QList<lab::reception::EntryLine> lines{line(20, QStringLiteral("Blood Sugar"), "120.5")};
    for (int id : testIds)
        for (const NarrativeTest &t : narrativeTests())
            if (t.testId == id)
                lines << line(id, QString::fromLatin1(t.name), "1500");
    const auto saved = lab::reception::saveNewEntry(c, sampleContext(), sampleFields(), lines, QTime(9, 30));
    c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ? WHERE "DetailSerial" = ?)"),
              {QStringLiteral("96"), saved.detailSerials[0]});
    return {saved.entrySerial, saved.detailSerials.mid(1)};
}

} // namespace lab::test
