#pragma once

// A visit of eight tests in three categories with their results typed, and
// the patient result report laid out over its rows.

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/report/page.h"
#include "results/patientresults.h"
#include "slipfixture.h"

#include <QVariantMap>

#include <memory>

namespace lab::test {

// The sample catalogue, and Creatinine in Biochemistry, three serology
// tests (the Widal a fixed-format one).
inline void addEightTestCatalogue(lab::db::Connection &c)
{
    addSampleCatalogue(c);
    c.execute(QStringLiteral(R"(INSERT INTO "TestCategory" ("CategoryId", "CategoryName") VALUES ('SER', 'Serology'))"));
    const QString sql = QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "Value", "Normals", "CategoryId", "FixFormatFrom") VALUES (?, ?, ?, ?, ?, ?, ?))");
    c.execute(sql, {22, QStringLiteral("Creatinine"), 180, QStringLiteral("mg/dl"), QStringLiteral("0.6 - 1.2"),
                    QStringLiteral("BIO"), QVariant()});
    c.execute(sql, {30, QStringLiteral("Widal Test"), 250, QVariant(), QVariant(), QStringLiteral("SER"),
                    QStringLiteral("tblWidal")});
    c.execute(sql, {31, QStringLiteral("HBsAg"), 300, QVariant(), QStringLiteral("Negative"), QStringLiteral("SER"), QVariant()});
    c.execute(sql, {32, QStringLiteral("VDRL"), 200, QVariant(), QStringLiteral("Non Reactive"), QStringLiteral("SER"), QVariant()});
}

struct TypedResult
{
    int testId;
    const char *name;
    const char *result;
    const char *remarks = "";
    const char *abnormal = "";
};

// The eight tests booked for the sample patient, in this order, with the
// results typed at result entry.
inline const QList<TypedResult> &eightResults()
{
    static const QList<TypedResult> results = {
        {10, "Haemoglobin", "10.2", "", "Low"},
        {20, "Blood Sugar", "-786"},
        {30, "Widal Test", "..."},
        {11, "Complete Blood Count", "..."},
        {21, "Urea", "neg"},
        {22, "Creatinine", "1.0", "Repeat after a week"},
        {31, "HBsAg", "Negative"},
        {32, "VDRL", "NIL"},
    };
    return results;
}

// Saves the visit and its results; returns the visit's serial.
inline int eightTestVisit(lab::db::Connection &c, const lab::reception::EntryFields &fields = sampleFields())
{
    QList<lab::reception::EntryLine> lines;
    for (const TypedResult &r : eightResults())
        lines << line(r.testId, QString::fromLatin1(r.name), "100");
    const auto saved = lab::reception::saveNewEntry(c, sampleContext(), fields, lines, QTime(9, 30));
    for (int i = 0; i < eightResults().size(); ++i) {
        const TypedResult &r = eightResults()[i];
        c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ?, "Remarks" = ?, "AbnormalResult" = ? WHERE "DetailSerial" = ?)"),
                  {QString::fromLatin1(r.result), QString::fromLatin1(r.remarks), QString::fromLatin1(r.abnormal),
                   saved.detailSerials[i]});
    }
    return saved.entrySerial;
}

inline void setResultReportGlobals()
{
    setSlipGlobals();
    lab::gConsultantName = QStringLiteral("Dr. Saima Qureshi, Consultant Pathologist");
    lab::gPrintOnLetterPad = false;
    lab::gTopMargin = 0;
    lab::gDirectLab = false;
}

// The report laid out over the rows, its headings switch set from them as
// every caller sets it.
inline lab::report::Document printResults(std::unique_ptr<lab::results::PatientResultsLayout> layout,
                                          const std::shared_ptr<lab::db::Recordset> &rows)
{
    layout->blnHideResultLables = lab::results::hidesResultHeadings(*rows);
    layout->dataControl().setRecordset(rows);
    return layout->run();
}

} // namespace lab::test
