// The test reports (entries, pending tests, advances and dues, test counts,
// counts per category, bookings and summary) over a generated database:
// each report's rows loaded by the program beside its statement run raw and
// every value read, and its layout beside the raw placing of its pages.
//
//   bench_test_reports <database> [rounds] [pdf folder]   (lab_gendb 365 makes a year)
//
// Given a folder, each report's pages are also written there as a PDF, and
// its criteria window as a picture, to look at.

#include "reportbench.h"

#include "platform/ui/windowregistry.h"
#include "reports/frmarcounttestdtdandoverall.h"
#include "reports/frmardailytestsadv.h"
#include "reports/frmardailytestsentries.h"
#include "reports/frmarpendingtests.h"
#include "reports/frmartestcount.h"
#include "reports/frmartestcountingroup.h"

using namespace lab;

namespace {

void measureReports(bench::ReportBench &bench)
{
    {
        reports::frmARDailyTestsEntries w;
        bench.measure(QStringLiteral("test entries"), w);
    }
    {
        reports::frmARPendingTests w;
        bench.measure(QStringLiteral("pending tests"), w);
    }
    {
        reports::frmARDailyTestsAdv w;
        bench.measure(QStringLiteral("advances"), w);
    }
    {
        reports::frmARTestCount w;
        bench.measure(QStringLiteral("test count"), w);
    }
    {
        reports::frmARTestCountInGroup w;
        bench.measure(QStringLiteral("count per category"), w);
    }
    for (int mode : {1, 2}) {
        ui::WindowRegistry::instance().setProperty("frmARCountTestDTDAndOverAll.pFormOption", mode);
        reports::frmARCountTestDTDAndOverAll w;
        bench.measure(mode == 1 ? QStringLiteral("test bookings") : QStringLiteral("test summary"), w);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    return bench::runReports(argc, argv, "bench_test_reports <database> [rounds] [pdf folder]", measureReports);
}
