#pragma once

// A visit with culture tests booked and their results saved, for the
// patient result report.

#include "culturefixture.h"
#include "patientresultsfixture.h"

namespace lab::test {

// The sample catalogue with culture and sensitivity (test 50) in Microbiology.
inline void addCultureCatalogue(lab::db::Connection &c)
{
    addSampleCatalogue(c);
    c.execute(QStringLiteral(R"(INSERT INTO "TestCategory" ("CategoryId", "CategoryName") VALUES ('MIC', 'Microbiology'))"));
    c.execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") VALUES (?, ?, ?, ?, ?))"),
              {50, QStringLiteral("Urine Culture & Sensitivity"), QStringLiteral("800"), QStringLiteral("MIC"),
               QStringLiteral("tblCulture")});
}

// Blood Sugar, then a culture for each of `cultures` with its row saved;
// returns the visit's serial.
inline int cultureVisit(lab::db::Connection &c, const QList<CultureRow> &cultures)
{
    QList<lab::reception::EntryLine> lines{line(20, QStringLiteral("Blood Sugar"), "120.5")};
    for (int i = 0; i < cultures.size(); ++i)
        lines << line(50, QStringLiteral("Urine Culture & Sensitivity"), "800");
    const auto saved = lab::reception::saveNewEntry(c, sampleContext(), sampleFields(), lines, QTime(9, 30));
    c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ? WHERE "DetailSerial" = ?)"),
              {QStringLiteral("96"), saved.detailSerials[0]});
    for (int i = 0; i < cultures.size(); ++i)
        saveCulture(c, saved.detailSerials[i + 1], cultures[i]);
    return saved.entrySerial;
}

} // namespace lab::test
