// The audit of edited entries, the test list and the test rate ratio over a
// generated database: each report's rows loaded by the program beside its
// statements run raw and every value read, and its layout beside the raw
// placing of its pages.
//
//   bench_audit_reports <database> [rounds] [pdf folder]   (lab_gendb 365 makes a year)
//
// Given a folder, each report's pages are also written there as a PDF, and
// its criteria window as a picture, to look at.

#include "reportbench.h"

#include "reports/frmaraudittests.h"
#include "reports/frmartestlist.h"
#include "reports/frmartestrateratio.h"

using namespace lab;

namespace {

void measureReports(bench::ReportBench &bench)
{
    // The window's own rows, as its Run opens them.
    bench::ReportCase ownRows;
    ownRows.ownRows = true;
    {
        reports::frmARAuditTests w;
        bench.measure(QStringLiteral("audit of edited entries"), w, ownRows);
    }
    {
        reports::frmARTestList w;
        bench.measure(QStringLiteral("test list"), w, ownRows);
    }
    {
        reports::frmARTestRateRatio w;
        // The discounts' totals beside its rows.
        bench::ReportCase withTotals = ownRows;
        withTotals.extra = {
            QStringLiteral(R"(SELECT SUM("DiscAmount") FROM "PatientEntry" WHERE "EntryDate" >= ? )"
                           R"(AND "EntryDate" < ?)"),
            QStringLiteral(R"(SELECT SUM(r."DiscAmount") FROM "Recovery" r JOIN "PatientEntry" e ON )"
                           R"(e."EntrySerial" = r."EntrySerial" WHERE e."EntryDate" >= ? AND e."EntryDate" < ?)")};
        bench.measure(QStringLiteral("test rate ratio"), w, withTotals);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    return bench::runReports(argc, argv, "bench_audit_reports <database> [rounds] [pdf folder]", measureReports);
}
