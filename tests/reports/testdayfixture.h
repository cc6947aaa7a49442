#pragma once

// A laboratory's few days of visits for the test reports: two categories of
// tests with note classes, visits on three days in two shifts, a lab number
// used again by a later visit, amounts with dues, tests still pending.

#include "common/globals.h"
#include "platform/db/rowwrite.h"
#include "platform/report/page.h"
#include "platform/report/preview.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"

#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

namespace lab::test {

inline const QDate Day(2026, 3, 10);

struct VisitRow
{
    QDateTime entry;
    int shift;
    QString labNo;
    QString name;
    QVariant reportAt; // a QDateTime, or Null
    int customer = 0;
    qint64 total = 0, paid = 0, discount = 0, other = 0, due = 0; // whole rupees
    QString referedBy = {}; // the consultant's key as reception writes it, or other text
    QString tag = {};       // the text under the patient's name (FName)
};

inline QDateTime at(QDate day, int hour, int minute = 0)
{
    return text::wallClock(day, QTime(hour, minute));
}

inline text::Currency rupees(qint64 amount)
{
    return text::Currency::fromLong(amount);
}

inline int addVisit(const VisitRow &v)
{
    return db::insertRow(gCnn, u"PatientEntry",
                         {{QStringLiteral("EntryDate"), v.entry},
                          {QStringLiteral("PatientNo"), v.labNo},
                          {QStringLiteral("LabRegisterNo"), QString(QStringLiteral("R-") + v.labNo)},
                          {QStringLiteral("PatientName"), v.name},
                          {QStringLiteral("ReportDateTime"), v.reportAt},
                          {QStringLiteral("CustomerId"), v.customer},
                          {QStringLiteral("AmountTotal"), QVariant::fromValue(rupees(v.total))},
                          {QStringLiteral("Paid"), QVariant::fromValue(rupees(v.paid))},
                          {QStringLiteral("DiscAmount"), QVariant::fromValue(rupees(v.discount))},
                          {QStringLiteral("OtherCharges"), QVariant::fromValue(rupees(v.other))},
                          {QStringLiteral("DueBalance"), QVariant::fromValue(rupees(v.due))},
                          {QStringLiteral("DiscountGivenBy"), v.discount ? QStringLiteral("Manager") : QString()},
                          {QStringLiteral("ReferedBy"), v.referedBy.isEmpty() ? QVariant() : QVariant(v.referedBy)},
                          {QStringLiteral("FName"), v.tag.isEmpty() ? QVariant() : QVariant(v.tag)},
                          {QStringLiteral("ShiftId"), v.shift},
                          {QStringLiteral("EmployeeId"), v.shift + 1}})
        .toInt();
}

inline void book(int visit, int testId, const QString &name, bool sampleDue = false,
                 const QString &result = QStringLiteral("..."), text::Currency rate = rupees(100))
{
    db::insertRow(gCnn, u"PatEntDetail",
                  {{QStringLiteral("EntrySerial"), visit},
                   {QStringLiteral("TestId"), testId},
                   {QStringLiteral("TestName"), name},
                   {QStringLiteral("Rate"), QVariant::fromValue(rate)},
                   {QStringLiteral("Result"), result},
                   {QStringLiteral("SampleDue"), sampleDue}});
}

inline void addTest(int id, const QString &name, const QString &category, const QVariant &note, const QString &notes,
                    qint64 rate = 0, const QString &unit = {})
{
    db::insertRow(gCnn, u"Tests",
                  {{QStringLiteral("TestId"), id},
                   {QStringLiteral("TestName"), name},
                   {QStringLiteral("CategoryId"), category},
                   {QStringLiteral("LookForNote"), note},
                   {QStringLiteral("TestNotes"), notes},
                   {QStringLiteral("Rate"), QVariant::fromValue(rupees(rate))},
                   {QStringLiteral("Value"), unit}});
}

// The visits, by serial:
//  1  Day 09:00, Morning, lab no 001, CBC and Glucose pending, report due Day 18:00, due 450
//  2  Day 20:00, Evening, lab no 002, customer 5, ESR (sample due) and Urea, report Day+1 10:00, paid up
//  3  Day+1 08:00, Morning, lab no 001 again, CBC, report Day+1 12:00, left 300, recovered since
//  4  Day-1 10:00, Morning, lab no 003, Glucose done, report Day 11:00
struct TestDay
{
    int v1, v2, v3, v4;
};

inline TestDay addTestDay()
{
    db::insertRow(gCnn, u"TestCategory",
                  {{QStringLiteral("CategoryId"), QStringLiteral("01")},
                   {QStringLiteral("CategoryName"), QStringLiteral("Haematology")}});
    db::insertRow(gCnn, u"TestCategory",
                  {{QStringLiteral("CategoryId"), QStringLiteral("02")},
                   {QStringLiteral("CategoryName"), QStringLiteral("Chemistry")}});
    addTest(10, QStringLiteral("CBC"), QStringLiteral("01"), QStringLiteral("H"), QString());
    addTest(11, QStringLiteral("ESR"), QStringLiteral("01"), QVariant(), QStringLiteral("*"));
    addTest(20, QStringLiteral("Glucose"), QStringLiteral("02"), QStringLiteral("C"), QStringLiteral("Fasting sample"));
    addTest(21, QStringLiteral("Urea"), QStringLiteral("02"), QStringLiteral("C"), QString());
    TestDay d;
    d.v1 = addVisit(
        {at(Day, 9), 1, QStringLiteral("001"), QStringLiteral("Asma"), at(Day, 18), 0, 1500, 1000, 100, 50, 450});
    book(d.v1, 10, QStringLiteral("CBC"));
    book(d.v1, 20, QStringLiteral("Glucose"));
    d.v2 = addVisit(
        {at(Day, 20), 2, QStringLiteral("002"), QStringLiteral("Bilal"), at(Day.addDays(1), 10), 5, 800, 800, 0, 0, 0});
    book(d.v2, 11, QStringLiteral("ESR"), true);
    book(d.v2, 21, QStringLiteral("Urea"));
    d.v3 = addVisit({at(Day.addDays(1), 8), 1, QStringLiteral("001"), QStringLiteral("Chand"), at(Day.addDays(1), 12),
                     0, 500, 200, 0, 0, 0});
    book(d.v3, 10, QStringLiteral("CBC"));
    d.v4 = addVisit(
        {at(Day.addDays(-1), 10), 1, QStringLiteral("003"), QStringLiteral("Dua"), at(Day, 11), 0, 400, 400, 0, 0, 0});
    book(d.v4, 20, QStringLiteral("Glucose"), false, QStringLiteral("5.5"));
    return d;
}

// The report period the criteria windows open on.
inline void setPeriod(QDate from, QDate to)
{
    gReportDateFrom = from;
    gReportDateTo = to;
}

// Clicks a criteria window's Run button.
inline void run(QWidget &w)
{
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdRunReport")), Qt::LeftButton);
}

inline void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

// The texts a control placed in the open preview of a layout, all pages.
inline QStringList shown(const QString &layout, const QString &control)
{
    QStringList texts;
    const report::PreviewWindow *preview = report::findPreview(layout);
    if (!preview)
        return {QStringLiteral("(no preview)")};
    for (const auto &page : preview->document().pages)
        for (const report::Item *item : page.findAll(control))
            texts << item->text;
    return texts;
}

inline const report::Document &documentOf(const QString &layout)
{
    static const report::Document none;
    const report::PreviewWindow *preview = report::findPreview(layout);
    return preview ? preview->document() : none;
}

} // namespace lab::test
