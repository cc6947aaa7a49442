/*
 * Shows the counts for one test as captioned rows and adds them to a net figure. Rows for due
 * samples arrive as negative counts, which the sum takes off by itself and Detail_Format uses to
 * choose the caption. The rows therefore have to come in order, with the negative ones at the end.
 */
#include "reports/artestcount.h"

#include "reports/reportframe.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

ARTestCount::ARTestCount()
    : Report(QStringLiteral("ARTestCount"))
{
    setCaption(QStringLiteral("Total Test in Period"));
    setManagementPage(*this);
    ReportHeader->setHeight(540);
    ReportHeader->add({{L, "Label1", "Total Test in Period", 0, 60, 6480, 400, 14, Bold, Black, "Times New Roman"}});

    PageHeader->setHeight(660);
    // These four fields are bound to no data column, so their contents have to be set by name.
    PageHeader->add({
        {L, "Label2", "TestID :", 0, 30, 1080, 270, 10, Bold},
        {F, "TestID", "", 1080, 30, 1080, 270, 10},
        {L, "Label3", "Test Name :", 2340, 30, 1260, 270, 10, Bold},
        {F, "TestName", "", 3600, 30, 4320, 270, 10},
        {L, "Label4", "From :", 0, 330, 1080, 270, 10, Bold},
        {F, "DateFrom", "", 1080, 330, 1260, 270, 10},
        {L, "Label5", "To :", 2340, 330, 1260, 270, 10, Bold},
        {F, "DateTo", "", 3600, 330, 1260, 270, 10},
        {Ln, "Line1", "", 0, 645, 10440, 645},
    });

    Detail->setHeight(330);
    Detail->add({
        {L, "TotalName", "Total Tests:", 1080, 30, 1800, 270, 10},
        {F, "CountedTest", "CountedTest", 2880, 30, 1080, 270, 10, Right},
    });
    Detail->onFormat([this] { Detail_Format(); });
    PageFooter->setHeight(0);

    ReportFooter->setHeight(420);
    ReportFooter->add({
        {Ln, "Line2", "", 1080, 30, 3960, 30},
        {L, "Label6", "Net Total:", 1080, 90, 1800, 270, 10, Bold},
        {F, "Net", "CountedTest", 2880, 90, 1080, 270, 10, Bold | Right},
    });
    // With 40 booked and a row of -3 for due samples the net is 37, so the minus sign has to stay
    // in the data.
    field(u"Net")->setSummary(report::SummaryFunc::Sum);
}

// No branch restores the first caption, which is why the order of the rows matters. A count of 0,
// or a null read as 0, leaves the caption as it finds it.
void ARTestCount::Detail_Format()
{
    // The counts of due samples come last, as negative numbers: from the
    // first of them on, every row is captioned as one.
    if (field(u"CountedTest")->value().toLongLong() < 0)
        label(u"TotalName")->setCaption(QStringLiteral("Sample Due :"));
}

} // namespace lab::reports
