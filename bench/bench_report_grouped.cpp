// A grouped listing of 2,000 test rows on 50 pages (a group of 40 rows a
// page, with its header, footer totals, page header and "Page N Of M"):
// milliseconds per page over many runs, against the raw limit of laying out
// the same pages (layoutbaseline.h), the two taking turns:
//   bench_report_grouped [runs]
// Prints the medians and "ratio grouped listing layout".

#include "layoutbaseline.h"
#include "ratio.h"

#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/text/currency.h"

#include <QApplication>
#include <cstdio>
#include <memory>

using namespace lab;
using report::ControlKind;
using namespace report::Look;

namespace {

// Builds the rows in memory, so no database takes part in the timing. Fields have to be appended
// before openDisconnected. The rows are added in category order, which the grouping relies on,
// since a group ends where CategoryId changes.
std::shared_ptr<db::Recordset> testRows()
{
    auto rs = std::make_shared<db::Recordset>();
    rs->appendField(QStringLiteral("CategoryId"), db::ColumnType::Text, 3);
    rs->appendField(QStringLiteral("CategoryName"), db::ColumnType::Text, 50);
    rs->appendField(QStringLiteral("TestId"), db::ColumnType::Long);
    rs->appendField(QStringLiteral("TestName"), db::ColumnType::Text, 50);
    rs->appendField(QStringLiteral("Rate"), db::ColumnType::Currency);
    rs->appendField(QStringLiteral("Booked"), db::ColumnType::Long);
    rs->openDisconnected();
    for (int i = 0; i < 2000; ++i) {
        // Integer division: rows 0 to 39 give category 0 and rows 1960 to 1999 give 49, so there
        // are 50 groups of 40.
        const int category = i / 40;
        rs->addNew();
        // Padded to two digits, as in "C07", which exactly fills the field's width of 3; a
        // hundredth category would still fit, but no more.
        rs->setValue(0, QStringLiteral("C%1").arg(category, 2, 10, QLatin1Char('0')));
        rs->setValue(1, QStringLiteral("Category number %1").arg(category + 1));
        rs->setValue(2, 1000 + i);
        rs->setValue(3, QStringLiteral("Test %1 of the laboratory's catalogue").arg(i + 1));
        // Spreads the rates between 100 and 999 the same way on every run: row 30 gives 100 + 1110
        // % 900 = 310.
        rs->setValue(4, QVariant::fromValue(text::Currency::fromLong(100 + (i * 37) % 900)));
        rs->setValue(5, (i * 13) % 50);
        rs->update();
    }
    return rs;
}

// Builds a complete new report over the given rows but does not run it. Controls must be added to
// their sections before field() can look them up by name to set summaries and page text.
std::unique_ptr<report::Report> listing(const std::shared_ptr<db::Recordset> &rows)
{
    auto r = std::make_unique<report::Report>(QStringLiteral("ARTestBookings"));
    r->PageHeader->setHeight(600);
    r->PageHeader->add({
        {ControlKind::Label, "lblTitle", "Test Bookings by Category", 0, 0, 6000, 300, 12, Bold},
        {ControlKind::Label, "lblTest", "Test", 900, 330, 4000, 270, 9, Bold},
        {ControlKind::Label, "lblRate", "Rate", 5000, 330, 1200, 270, 9, Bold | Right},
        {ControlKind::Label, "lblBooked", "Booked", 6300, 330, 1200, 270, 9, Bold | Right},
    });
    const auto g = r->addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("CategoryId"));
    g.header->setHeight(300);
    // A page break before each group is what ties the 50 groups to the 50 pages.
    g.header->setNewPage(report::NewPage::Before);
    g.header->add({{ControlKind::Field, "txtCategory", "CategoryName", 0, 0, 6000, 300, 10, Bold}});
    r->Detail->setHeight(300);
    r->Detail->add({
        {ControlKind::Shape, "shpRow", "", 0, 0, 9360, 300},
        {ControlKind::Field, "txtTestId", "TestId", 100, 15, 700, 270, 9},
        {ControlKind::Field, "txtTestName", "TestName", 900, 15, 4000, 270, 9},
        {ControlKind::Field, "txtRate", "Rate", 5000, 15, 1200, 270, 9, Right, 0xff000000, "Arial", "#,##0.00"},
        {ControlKind::Field, "txtBooked", "Booked", 6300, 15, 1200, 270, 9, Right},
    });
    g.footer->setHeight(300);
    g.footer->add({
        {ControlKind::Field, "txtGroupRate", "Rate", 5000, 15, 1200, 270, 9, Bold | Right, 0xff000000, "Arial", "#,##0.00"},
        {ControlKind::Field, "txtGroupBooked", "Booked", 6300, 15, 1200, 270, 9, Bold | Right},
    });
    // The footer fields name the same columns as the detail fields; the summary makes them show a
    // group's result instead of one row's value. Booked is counted, not summed, so it shows 40 for
    // each group.
    r->field(u"txtGroupRate")->setSummary(report::SummaryFunc::Sum, report::SummaryScope::Group);
    r->field(u"txtGroupBooked")->setSummary(report::SummaryFunc::Count, report::SummaryScope::Group);
    r->PageFooter->setHeight(300);
    r->PageFooter->add({{ControlKind::Field, "txtPage", "", 6000, 0, 3360, 270, 9, Right}});
    // The field is bound to no column; its text comes from this pattern. The total page count is
    // known only once the last page has been laid out.
    r->field(u"txtPage")->setPageText(QStringLiteral("Page: %1 Of %2"));
    r->ReportFooter->setHeight(300);
    r->ReportFooter->add({{ControlKind::Field, "txtTotal", "Rate", 5000, 15, 1200, 270, 9, Bold | Right, 0xff000000, "Arial", "#,##0.00"}});
    r->field(u"txtTotal")->setSummary(report::SummaryFunc::Sum);
    r->dataControl().setRecordset(rows);
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to precede QApplication, which picks its platform when it is constructed.
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    text::registerTextTypes();
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 30;
    // Built once and shared by every run, so the timed turns do not include making the data.
    const auto rows = testRows();

    // An untimed run whose pages serve twice: as what the raw side lays out again, and as the
    // divisor for the figures per page.
    const report::Document document = listing(rows)->run();
    const double pages = double(document.pages.size());
    bench::RawLayout raw;
    // Each project turn builds a new report as well as running it, so the cost of creating its
    // controls is included.
    const bench::Comparison c =
        bench::interleave(runs, [&] { listing(rows)->run(); }, [&] { raw.run(document); }, 3);
    std::printf("grouped listing of 2000 rows, %d pages, %d runs\n", int(pages), runs);
    // Both medians are divided by the same page count, so 100 ms over 50 pages prints as 2 ms and
    // the ratio is unaffected.
    bench::printComparison(QStringLiteral("grouped listing layout"), {c.project / pages, c.raw / pages}, "ms a page");
    return 0;
}
