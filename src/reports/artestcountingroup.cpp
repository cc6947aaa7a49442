/*
 * Prints one line per test category with its patients, tests and first and last dates, without
 * totals. The constructor sets out the bands, with the captions in the page header so that they
 * return on each page. A handler on the detail band passes the two date fields to showAsDate for
 * each row.
 */
#include "reports/artestcountingroup.h"

#include "reports/reportframe.h"
#include "reports/testcriteria.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

ARTestCountInGroup::ARTestCountInGroup()
    : Report(QStringLiteral("ARTestCountInGroup"))
{
    setCaption(QStringLiteral("Total Patients in Category"));
    setManagementPage(*this);
    ReportHeader->setHeight(540);
    ReportHeader->add(
        {{L, "Label1", "Total Patients in Category", 0, 60, 6480, 400, 14, Bold, Black, "Times New Roman"}});

    PageHeader->setHeight(360);
    PageHeader->add({
        {L, "Label2", "Category", 0, 30, 3600, 270, 10, Bold},
        {L, "Label3", "No of Patients", 3660, 30, 1500, 270, 10, Bold | Right},
        {L, "Label4", "No of Tests", 5220, 30, 1500, 270, 10, Bold | Right},
        {L, "Label5", "Start Date", 6960, 30, 1620, 270, 10, Bold},
        {L, "Label6", "End Date", 8700, 30, 1620, 270, 10, Bold},
        {Ln, "Line1", "", 0, 330, 10440, 330},
    });

    Detail->setHeight(330);
    // A visit with three tests of a category counts as 1 patient and 3 tests. A visit with tests
    // in two categories is in both rows, so adding up Patients would count it twice.
    Detail->add({
        {F, "CategoryName", "CategoryName", 0, 30, 3600, 270, 10},
        {F, "Patients", "Patients", 3660, 30, 1500, 270, 10, Right},
        {F, "TestCount", "TestCount", 5220, 30, 1500, 270, 10, Right},
        {F, "MinDate", "MinDate", 6960, 30, 1620, 270, 10, Plain, Black, "Arial", "dd/mm/yyyy"},
        {F, "MaxDate", "MaxDate", 8700, 30, 1620, 270, 10, Plain, Black, "Arial", "dd/mm/yyyy"},
        {Ln, "Line2", "", 0, 315, 10440, 315, 0, Dotted},
    });
    // This waits until a row is formatted, because the fields hold no row's dates while the
    // constructor runs.
    Detail->onFormat([this] {
        showAsDate(field(u"MinDate"));
        showAsDate(field(u"MaxDate"));
    });
    PageFooter->setHeight(0);
    ReportFooter->setHeight(0);
}

} // namespace lab::reports
