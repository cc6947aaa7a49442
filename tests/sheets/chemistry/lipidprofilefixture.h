#pragma once

// A visit with lipid profiles booked and their values saved, for the
// patient result report.

#include "patientresultsfixture.h"

namespace lab::test {

// The five values and the remarks, in the table's order.
using LipidProfile = QStringList;

// The sample catalogue with the lipid profile (test 40) in Biochemistry.
inline void addLipidCatalogue(lab::db::Connection &c)
{
    addSampleCatalogue(c);
    c.execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") VALUES (?, ?, ?, ?, ?))"),
              {40, QStringLiteral("Lipid Profile"), QStringLiteral("900"), QStringLiteral("BIO"),
               QStringLiteral("tblLipdsProfile")});
}

inline void saveLipidProfile(lab::db::Connection &c, int detailSerial, const LipidProfile &values)
{
    c.execute(QStringLiteral(R"(INSERT INTO "tblLipdsProfile" ("DetailSerial", "Cholestrol", "TriglyCerides", "HDL Cholestrol", "LDL Cholestrol", "Total Lipids", "Remarks") VALUES (?, ?, ?, ?, ?, ?, ?))"),
              {detailSerial, values.value(0), values.value(1), values.value(2), values.value(3), values.value(4),
               values.value(5)});
}

// Blood Sugar (its result "96"), then a lipid profile for each of
// `profiles` with its values saved; returns the visit's serial.
inline int lipidProfileVisit(lab::db::Connection &c, const QList<LipidProfile> &profiles)
{
    QList<lab::reception::EntryLine> lines{line(20, QStringLiteral("Blood Sugar"), "120.5")};
    for (int i = 0; i < profiles.size(); ++i)
        lines << line(40, QStringLiteral("Lipid Profile"), "900");
    const auto saved = lab::reception::saveNewEntry(c, sampleContext(), sampleFields(), lines, QTime(9, 30));
    c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ? WHERE "DetailSerial" = ?)"),
              {QStringLiteral("96"), saved.detailSerials[0]});
    for (int i = 0; i < profiles.size(); ++i)
        saveLipidProfile(c, saved.detailSerials[i + 1], profiles[i]);
    return saved.entrySerial;
}

} // namespace lab::test
