// The consultant reports (daily activity, summary, amounts), the lab
// activity found by a tag and the customer amounts over a generated
// database: each report's rows loaded by the program beside its statement
// run raw and every value read, and its layout beside the raw placing of
// its pages.
//
//   bench_cons_reports <database> [rounds] [pdf folder]   (lab_gendb 365 makes a year)
//
// Given a folder, each report's pages are also written there as a PDF, and
// its criteria window as a picture, to look at.

#include "reportbench.h"

#include "reports/frmardacounsultanamounts.h"
#include "reports/frmardacounsultantdtd.h"
#include "reports/frmardacounsultantsummary.h"
#include "reports/frmardacustomeramounts.h"
#include "reports/frmardalabdtd.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace lab;

namespace {

// Only the rows of `key` in the first box, not everything.
bench::ReportCase onlyKey(ReportCriteriaWindow &w, const QString &key)
{
    bench::ReportCase only;
    only.prepare = [&w, key] {
        if (w.ChkShowAll)
            w.ChkShowAll->setChecked(false);
        w.txtCriteria[0]->setText(key);
    };
    return only;
}

void measureReports(bench::ReportBench &bench)
{
    {
        reports::frmARDACounsultantDTD w;
        bench.measure(QStringLiteral("consultant activity"), w);
    }
    {
        reports::frmARDACounsultantDTD w;
        bench.measure(QStringLiteral("one consultant activity"), w, onlyKey(w, QStringLiteral("3")));
    }
    {
        reports::frmARDACounsultantSummary w;
        bench.measure(QStringLiteral("consultant summary"), w);
    }
    {
        reports::frmARDACounsultanAmounts w;
        bench.measure(QStringLiteral("consultant amounts"), w);
    }
    {
        reports::frmARDALabDTD w;
        bench.measure(QStringLiteral("tag search all"), w, onlyKey(w, QStringLiteral("")));
    }
    {
        reports::frmARDALabDTD w;
        bench.measure(QStringLiteral("tag search"), w, onlyKey(w, QStringLiteral("a")));
    }
    {
        reports::frmARDACustomerAmounts w;
        bench.measure(QStringLiteral("customer amounts"), w);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    return bench::runReports(argc, argv, "bench_cons_reports <database> [rounds] [pdf folder]", measureReports);
}
