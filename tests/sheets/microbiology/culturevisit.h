#pragma once

// A visit with culture tests booked and their results saved, for the
// patient result report.

#include "culturefixture.h"
#include "patientresultsfixture.h"

namespace lab::test {

// The sample catalogue with culture and sensitivity (tests 50 and, on the
// second sheet, 51) in Microbiology.
inline void addCultureCatalogue(lab::db::Connection &c)
{
    addSampleCatalogue(c);
    c.execute(QStringLiteral(R"(INSERT INTO "TestCategory" ("CategoryId", "CategoryName") VALUES ('MIC', 'Microbiology'))"));
    c.execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") VALUES (?, ?, ?, ?, ?))"),
              {50, QStringLiteral("Urine Culture & Sensitivity"), QStringLiteral("800"), QStringLiteral("MIC"),
               QStringLiteral("tblCulture")});
    c.execute(
        QStringLiteral(
            R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") VALUES (?, ?, ?, ?, ?))"),
        {51, QStringLiteral("Pus Culture & Sensitivity"), QStringLiteral("900"), QStringLiteral("MIC"),
         QStringLiteral("tblCulture2")});
}

// Blood Sugar, then a culture for each of `cultures` and a second-sheet
// culture for each of `cultures2`, each with its row saved; returns the
// visit's serial.
inline int cultureVisit(lab::db::Connection &c, const QList<CultureRow> &cultures,
                        const QList<CultureRow> &cultures2 = {})
{
    QList<lab::reception::EntryLine> lines{line(20, QStringLiteral("Blood Sugar"), "120.5")};
    for (int i = 0; i < cultures.size(); ++i)
        lines << line(50, QStringLiteral("Urine Culture & Sensitivity"), "800");
    for (int i = 0; i < cultures2.size(); ++i)
        lines << line(51, QStringLiteral("Pus Culture & Sensitivity"), "900");
    const auto saved = lab::reception::saveNewEntry(c, sampleContext(), sampleFields(), lines, QTime(9, 30));
    c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ? WHERE "DetailSerial" = ?)"),
              {QStringLiteral("96"), saved.detailSerials[0]});
    for (int i = 0; i < cultures.size(); ++i)
        saveCulture(c, saved.detailSerials[i + 1], cultures[i]);
    for (int i = 0; i < cultures2.size(); ++i)
        saveCulture2(c, saved.detailSerials[int(cultures.size()) + i + 1], cultures2[i]);
    return saved.entrySerial;
}

} // namespace lab::test
