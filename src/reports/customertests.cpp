/*
 * Lays out the parts that the customers' test reports have in common and supplies the query behind
 * their customer look-up. Each layout function places its controls on a band of the report it is
 * given, so a report calls the ones it needs while it is being built. Columns and totals set the
 * height of the bands they fill, the particulars do not. Control names and field names are texts
 * that must match the report's and the query's.
 */
#include "reports/customertests.h"

#include "platform/report/report.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;

// The second line starts 270 below the first: with `top` at 100 it runs from 370 to 625. The
// band's height stays as the caller set it, so it must have room for both lines.
void addCustomerParticulars(report::Report &layout, const QString &band, int top)
{
    layout.section(band)->add({
        {L, "Label10", "Customer:", 90, top, 1000, 255, 9, Bold},
        {F, "Title", "Title", 1140, top, 4200, 255, 9, Bold},
        {F, "Doctor", "Doctor", 5400, top, 4950, 255, 9},
        {F, "Address", "Address", 1140, top + 270, 4200, 255, 8},
        {F, "City", "City", 5400, top + 270, 4950, 255, 8},
    });
}

// Headings and detail fields share their left edges (90, 1080, 3890, 7180, 9360), so a column
// moved in one list has to move in the other. The patient's name and the register number have no
// heading of their own.
void addCustomerTestColumns(report::Report &layout, const QString &headings, int headingsTop)
{
    layout.section(headings)->add({
        {L, "Label1", "Date:", 90, headingsTop, 1000, 255, 8, Bold},
        {L, "Label2", "LAB#", 1080, headingsTop, 720, 255, 8, Bold},
        {L, "Label3", "Tests:", 3890, headingsTop, 1500, 255, 8, Bold},
        {L, "Label4", "Report Date Time:", 7180, headingsTop, 1800, 255, 8, Bold},
        {L, "Label5", "Rate:", 9360, headingsTop, 990, 255, 8, Bold | Right},
    });
    // The fields start at 30 and are 255 high, so they end at 285, inside the frame of 300.
    layout.Detail->setHeight(300);
    layout.Detail->add({
        {S, "Shape1", "", 45, 0, 10350, 300, 0, FollowsBand},
        {F, "txtRepDate", "RepDate", 90, 30, 950, 255, 8, 0, report::Colours::Black, "Arial", "dd/mm/yyyy"},
        {F, "txtPatientNo", "PatientNo", 1080, 30, 720, 255, 8},
        {F, "txtPatientName", "PatientName", 1845, 30, 2000, 255, 8},
        {F, "txtTestName", "TestName", 3890, 30, 2200, 255, 8},
        {F, "txtLabRegisterNo", "LabRegisterNo", 6135, 30, 1000, 255, 8},
        {F, "txtReportDateTime", "ReportDateTime", 7180, 30, 1800, 255, 8, 0, report::Colours::Black, "Arial",
         "dd/mm/yyyy hh:nn AM/PM"},
        {F, "txtRate", "Rate", 9360, 30, 990, 255, 8, Right},
    });
}

CriteriaLookup customerLookup()
{
    // In SQL, joining text with NULL gives NULL, so without COALESCE a customer with no doctor
    // would have an empty caption. With it, the title still shows, followed by the colon.
    return CriteriaLookup{
        QStringLiteral(R"(SELECT "CustomerId", COALESCE("Title", '') || ': ' || )"
                       R"(COALESCE("Doctor", '') AS "TitleAndDoctor" FROM "Customers" ORDER BY "Title")"),
        QStringLiteral("TitleAndDoctor"), QStringLiteral("CustomerId"), QStringLiteral("Select Customer:")};
}

void addCustomerTotals(report::Report &layout, const report::Report::Group &shift)
{
    const QRgb ink = report::Colours::Black;
    shift.footer->setHeight(465);
    shift.footer->add({
        {S, "Shape2", "", 45, 45, 10350, 375},
        {L, "Label15", "Shift Total Rs.", 180, 90, 1700, 270, 9, Bold},
        {F, "txtAmountTotal", "Rate", 8550, 90, 1800, 270, 9, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    layout.ReportFooter->setHeight(420);
    layout.ReportFooter->add({
        {L, "Label23", "Grand Totals Rs.", 180, 90, 1800, 270, 9, Bold},
        {F, "txtGrandTotal", "Rate", 8550, 90, 1800, 270, 9, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    // Both boxes read the same "Rate" column and differ only in scope: shifts of 500 and 700 print
    // those two sums and then 1200. The group is found by the name "GroupHeader1" and not through
    // `shift`, so the caller must pass the group with that header. The fields have to be added
    // before they can be looked up here.
    layout.field(u"txtAmountTotal")
        ->setSummary(report::SummaryFunc::Sum, report::SummaryScope::Group, QStringLiteral("GroupHeader1"));
    layout.field(u"txtGrandTotal")->setSummary(report::SummaryFunc::Sum);
}

} // namespace lab::reports
