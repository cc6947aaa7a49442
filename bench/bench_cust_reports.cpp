// The customers' reports (daily customers' tests, test statements, tests
// date-wise, customer list) over a generated database: each report's rows
// loaded by the program beside its statement run raw and every value read,
// and its layout beside the raw placing of its pages.
//
//   bench_cust_reports <database> [rounds] [pdf folder]   (lab_gendb 365 makes a year)
//
// Given a folder, each report's pages are also written there as a PDF, and
// its criteria window as a picture, to look at.

#include "reportbench.h"

#include "reports/frmarcustomerlist.h"
#include "reports/frmarcustomerstestsdtod.h"
#include "reports/frmarcustomerstestsstatement.h"
#include "reports/frmardailycustomerstests.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace lab;

namespace {

void measureReports(bench::ReportBench &bench)
{
    {
        reports::frmARDailyCustomersTests w;
        bench.measure(QStringLiteral("daily customers tests"), w);
    }
    {
        reports::frmARCustomersTestsSTatement w;
        w.txtCriteria[0]->clear(); // every customer's statement
        w.txtNotes->setPlainText(QStringLiteral("Kindly clear the amount within fifteen days."));
        bench.measure(QStringLiteral("test statements"), w);
    }
    {
        reports::frmARCustomersTestsDtoD w;
        bench.measure(QStringLiteral("customer tests date wise"), w);
    }
    {
        reports::frmARCustomersTestsDtoD w;
        w.options.value(QStringLiteral("chkSummary"))->setChecked(true);
        bench.measure(QStringLiteral("customer tests summary"), w);
    }
    {
        reports::frmARCustomerList w;
        bench.measure(QStringLiteral("customer list"), w);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    return bench::runReports(argc, argv, "bench_cust_reports <database> [rounds] [pdf folder]", measureReports);
}
