// The price and normal-range lists over a generated database, every
// category: each list's rows loaded by the program beside its statement run
// raw and every value read, and its layout beside the raw placing of its
// pages.
//
//   bench_lists_reports <database> [rounds] [pdf folder]   (lab_gendb 365 makes a year)
//
// Given a folder, each list's pages are also written there as a PDF, and
// its criteria window as a picture, to look at.

#include "reportbench.h"

#include "reports/frmarnormallist.h"
#include "reports/frmarpricelist.h"

#include <QRadioButton>

using namespace lab;

namespace {

void measureReports(bench::ReportBench &bench)
{
    for (int list = 1; list <= 5; ++list) {
        reports::frmARPriceList w;
        w.layoutOptions[list - 1]->setChecked(true);
        bench.measure(QStringLiteral("price list %1").arg(list), w);
    }
    for (int list = 1; list <= 4; ++list) {
        reports::frmARNormalList w;
        w.layoutOptions[list - 1]->setChecked(true);
        bench.measure(QStringLiteral("normal list %1").arg(list), w);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    return bench::runReports(argc, argv, "bench_lists_reports <database> [rounds] [pdf folder]", measureReports,
                             bench::Period::None);
}
