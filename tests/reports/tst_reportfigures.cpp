// Every slip, result report and management report prints its figures at
// the largest a laboratory reaches whole, on one line, clear of what
// stands beside them.

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/report/controls.h"
#include "platform/report/page.h"
#include "platform/report/report.h"
#include "platform/report/textlayout.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "reports/araudittestentires.h"
#include "reports/arcounttestdtdandoverall.h"
#include "reports/arcurrentstocks.h"
#include "reports/arcustomerlist.h"
#include "reports/arcustomerstestsd2d.h"
#include "reports/arcustomersteststatement.h"
#include "reports/ardacounsultantamount.h"
#include "reports/ardacounsultantdtd.h"
#include "reports/ardacounsultantsummary.h"
#include "reports/ardacustomeramount.h"
#include "reports/ardailycashcollection.h"
#include "reports/ardailycustomerstests.h"
#include "reports/ardailyexpenses.h"
#include "reports/ardailyrecoveries.h"
#include "reports/ardailytestentires.h"
#include "reports/ardailytestsadvances.h"
#include "reports/ardalabdtd.h"
#include "reports/arexpenseslist.h"
#include "reports/arexpensessummary.h"
#include "reports/arnormallist1.h"
#include "reports/arnormallist2.h"
#include "reports/arnormallist3.h"
#include "reports/arnormallist4.h"
#include "reports/arpendingtests.h"
#include "reports/arpricelist1.h"
#include "reports/arpricelist2.h"
#include "reports/arpricelist3.h"
#include "reports/arpricelist4.h"
#include "reports/arpricelist5.h"
#include "reports/arpurchasessupplier.h"
#include "reports/arreorderlevels.h"
#include "reports/arstockregister.h"
#include "reports/artestcount.h"
#include "reports/artestcountingroup.h"
#include "reports/artestlist.h"
#include "reports/artestrateratio.h"
#include "results/arpatientresultsff.h"
#include "results/arpatientresultsof.h"
#include "results/zostrelarpatientresultsff.h"
#include "patientresultsfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace lab;
using namespace lab::test;
using report::Document;
using report::Item;
using text::Currency;

namespace {

// A line's largest amount, nine digits, and a thousand such lines: a total
// of twelve.
const Currency LineAmount = Currency::fromLong(999999999);
// 999,999,999 times 1000 is 999,999,999,000, still twelve digits. The slip and result tests
// multiply by this count too, so changing it changes their totals as well as the number of rows in
// a management report.
constexpr int LinesToATotal = 1000;

// What a figure is made of: digits, "," and ".", a sign, "Rs." before it
// and "/-" after it.
bool looksLikeFigure(QString text)
{
    // A figure broken over two lines must still count as a figure here, or checkFigures would pass
    // it by instead of reporting it as wrapped.
    text.remove(QLatin1Char('\n'));
    // "Rs.1,234/-" leaves "1,234". A bare "Rs." leaves an empty text, which the pattern refuses
    // because it wants at least one digit.
    if (text.startsWith(QLatin1String("Rs.")))
        text.remove(0, 3);
    if (text.endsWith(QLatin1String("/-")))
        text.chop(2);
    // The pattern is loose about where commas and points stand: "99,999,99" matches, so that
    // wholeFigure gets to refuse it. A date such as "31/12/2026" does not match, because of its
    // slashes.
    static const QRegularExpression marks(QStringLiteral(R"(^\s*[+-]?[0-9][0-9,.]*\s*$)"));
    return marks.match(text).hasMatch();
}

// A figure as its format writes it: groups of three behind the first.
bool wholeFigure(const QString &text)
{
    // "999,999,999" and "Rs. 1,234.50/-" pass, "99,999,99" fails for its last group. Digits
    // without any comma pass at any length, since not every format groups them.
    static const QRegularExpression whole(QStringLiteral(R"(^(Rs\.\s?)?[+-]?(\d{1,3}(,\d{3})+|\d+)(\.\d*)?(/-)?$)"));
    return whole.match(text.trimmed()).hasMatch();
}

// Where a placed text's lines show their characters.
struct Ink
{
    // The extent of the characters themselves, not of the item's box; the two differ whenever the
    // text is narrower or wider than the box.
    QRectF rect;
    // Points into the document under check and is not owned, so the document has to outlive the
    // inks.
    const Item *item;
    // Index into item->lines(), counted from 0.
    int line;
};

// Appends one ink per line of the item and leaves what is already in the list, so that one list
// can gather a whole page.
void addInks(const Item &item, QList<Ink> &inks)
{
    const QStringList lines = item.lines();
    for (int i = 0; i < lines.size(); ++i) {
        // The width is measured in the item's font and not held to the box. Right-aligned text 80
        // wide in a box from 0 to 60 thus starts at -20, and the check against the box sees it
        // stick out on the left.
        const double width = report::advanceOf(lines[i], item.font);
        double left = item.rect.left();
        if (item.align == report::TextAlign::Right)
            left = item.rect.right() - width;
        else if (item.align == report::TextAlign::Center)
            left = item.rect.center().x() - width / 2;
        // Lines stand one line height apart from the top of the box. The last one is cut at the
        // bottom of the box: with a box 20 high and lines of 12, the second starts at 12 and gets
        // a height of 8.
        const double top = item.rect.top() + i * item.lineHeight;
        inks << Ink{QRectF(left, top, width, qMin(item.lineHeight, item.rect.bottom() - top)), &item, i};
    }
}

// Names the item, its report and its page for a failure message. Line breaks show as "|", so that
// a wrapped figure stays readable on one line.
QString describe(const Item &figure, const report::Page &page)
{
    return QStringLiteral("%1 (%2) on page %3: '%4'")
        .arg(figure.name, figure.report)
        .arg(page.number)
        .arg(QString(figure.text).replace(QLatin1Char('\n'), QLatin1String("|")));
}

// Which pages to look at: all, or, for rows all alike, the first two and
// the last two (the pages between hold what the second does).
enum class Pages { All, Ends };

// Every figure of the document on one line, whole, inside its box, and
// half a blank clear of every other text on its line.
void checkFigures(const Document &doc, Pages pages = Pages::All)
{
    // A document without pages would otherwise pass with nothing looked at. The QVERIFY macros
    // leave just this function, not the test that called it, so a caller should have nothing after
    // the call that depends on its success.
    QVERIFY(!doc.pages.isEmpty());
    for (qsizetype p = 0; p < doc.pages.size(); ++p) {
        // Of ten pages, those with index 0, 1, 8 and 9 are looked at. With four pages or fewer
        // none is skipped.
        if (pages == Pages::Ends && p >= 2 && p < doc.pages.size() - 2)
            continue;
        const report::Page &page = doc.pages[p];
        QList<Ink> inks;
        // Blank texts put no characters on the page, so they are left out and cannot count as
        // something a figure runs into.
        for (const Item *item : page.texts())
            if (!item->text.trimmed().isEmpty())
                addInks(*item, inks);
        // By their tops, to find what stands on a figure's line.
        std::sort(inks.begin(), inks.end(), [](const Ink &a, const Ink &b) { return a.rect.top() < b.rect.top(); });
        // The tallest ink tells how far above a figure another ink may start and still reach down
        // to it; the search for neighbours below begins that far up.
        double tallest = 0;
        for (const Ink &ink : inks)
            tallest = qMax(tallest, ink.rect.height());
        for (const Ink &ink : inks) {
            const Item &figure = *ink.item;
            // A text of several lines is judged once, at its first line. Its other lines remain in
            // the list as neighbours for other figures.
            if (ink.line != 0 || !looksLikeFigure(figure.text))
                continue;
            // The three checks go from the whole text to its place: first wrapped, then cut, then
            // too wide. The first that fails ends the check of the document, so the message names
            // the earliest cause.
            QVERIFY2(!figure.text.contains(QLatin1Char('\n')), qPrintable(describe(figure, page) + u" is wrapped"));
            QVERIFY2(wholeFigure(figure.text), qPrintable(describe(figure, page) + u" is cut"));
            // Half a unit on either side is allowed for rounding in the measured width.
            QVERIFY2(ink.rect.left() >= figure.rect.left() - 0.5 && ink.rect.right() <= figure.rect.right() + 0.5,
                     qPrintable(describe(figure, page) + u" is wider than its box"));
            // Half the width of a blank in the figure's own font, so the distance asked for grows
            // with the size of the print.
            const double gap = report::advanceOf(QStringLiteral(" "), figure.font) / 2;
            // The inks are sorted by their tops, so a binary search finds the first that can
            // matter. For a figure at 100 and a tallest ink of 14 it starts at 86; anything higher
            // up ends before the figure begins.
            auto first = std::lower_bound(inks.cbegin(), inks.cend(), ink.rect.top() - tallest,
                                          [](const Ink &a, double top) { return a.rect.top() < top; });
            // An overlap in height of up to one unit is not taken as the same line. For a figure
            // from 100 to 112 the loop stops at the first top of 111 or more, and inks that end at
            // 101 or higher up are skipped below.
            for (auto it = first; it != inks.cend() && it->rect.top() < ink.rect.bottom() - 1; ++it) {
                const Ink &beside = *it;
                if (beside.item == &figure || beside.rect.width() <= 0 || beside.rect.bottom() <= ink.rect.top() + 1)
                    continue;
                // A neighbour may stand on either side. With a figure from 100 to 150 and a gap of
                // 2 it has to start at 152 or later, or end at 98 or earlier.
                const bool clear =
                    beside.rect.left() >= ink.rect.right() + gap || beside.rect.right() <= ink.rect.left() - gap;
                QVERIFY2(clear, qPrintable(describe(figure, page) + u" runs into " + beside.item->name + u" '"
                                           + beside.item->lines()[beside.line] + u'\''));
            }
        }
    }
}

// Asks the formatter itself rather than keeping a list of formats here: a format it refuses with
// an Error is not a number format.
bool isNumberFormat(const QString &format)
{
    // The 1.0 is just a value to try the format with, and the result is dropped. An exception of
    // another type is not caught and ends the test.
    try {
        text::formatNumber(1.0, format);
        return true;
    } catch (const Error &) {
        return false;
    }
}

// Rows for a layout out of its own controls: a column for every column its
// fields and groups read, the figures (a number format, or a sum) at a
// line's largest amount, what a date format shows at one moment, the rest
// a short word; `count` rows alike, so that the groups hold them all.
std::shared_ptr<db::Recordset> largestRows(const report::Report &layout, int count)
{
    struct Column
    {
        QString name;
        db::ColumnType type;
        QVariant value;
    };
    QList<Column> columns;
    // The first claim to a column holds, and names differing in case alone are one column. Hence
    // the order of the two passes below: figures and dates claim their columns first, words get
    // what is left.
    auto add = [&](const QString &name, db::ColumnType type, const QVariant &value) {
        for (const Column &c : columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return;
        columns << Column{name, type, value};
    };
    // First pass, over all sections: a column that one section prints as plain text and another
    // sums becomes an amount here, whichever section comes first.
    for (const report::Section *section : layout.sections()) {
        for (const auto &control : section->controls()) {
            if (control->kind() != report::ControlKind::Field)
                continue;
            const auto *field = static_cast<const report::Field *>(control.get());
            if (field->dataField().isEmpty())
                continue;
            const QString &format = field->outputFormat();
            // A sum makes its column an amount even without a format. A format that is neither
            // empty nor a number format is taken for a date format.
            if (field->summary().func == report::SummaryFunc::Sum || (!format.isEmpty() && isNumberFormat(format)))
                add(field->dataField(), db::ColumnType::Currency, QVariant::fromValue(LineAmount));
            else if (!format.isEmpty())
                add(field->dataField(), db::ColumnType::DateTime, text::wallClock(QDate(2026, 12, 31), QTime(23, 59)));
        }
    }
    // Second pass: group columns and unformatted fields. A group on a column that already holds an
    // amount or a date keeps that value.
    for (const report::Section *section : layout.sections()) {
        if (!section->dataField().isEmpty())
            add(section->dataField(), db::ColumnType::Text, QStringLiteral("Group"));
        for (const auto &control : section->controls())
            if (control->kind() == report::ControlKind::Field) {
                const auto *field = static_cast<const report::Field *>(control.get());
                if (!field->dataField().isEmpty())
                    add(field->dataField(), db::ColumnType::Text, QStringLiteral("Word"));
            }
    }
    auto rows = std::make_shared<db::Recordset>();
    // Text columns alone get a length; 50 leaves ample room for "Group" and "Word".
    for (const Column &c : columns)
        rows->appendField(c.name, c.type, c.type == db::ColumnType::Text ? 50 : 0);
    rows->openDisconnected();
    // Each row gets the same values, so no group breaks between the first row and the last, and a
    // sum over a group is the amount times `count`.
    for (int r = 0; r < count; ++r) {
        rows->addNew();
        for (int i = 0; i < columns.size(); ++i)
            rows->setValue(i, columns[i].value);
        rows->update();
    }
    return rows;
}

using LayoutMaker = std::function<std::unique_ptr<report::Report>()>;

// Gives a function that makes a new layout at each call, so that no test row works on a report
// another row has already run.
template <class Layout>
LayoutMaker maker()
{
    return [] { return std::make_unique<Layout>(); };
}

// One row of the management report test: the name labels the row in the test output, the function
// makes the layout.
struct ManagementReport
{
    const char *name;
    LayoutMaker make;
};

// The list is built at the first call and kept. The data function stores indexes into it and the
// test looks them up again; a layout added here is tested without further change.
const QList<ManagementReport> &managementReports()
{
    using namespace lab::reports;
    static const QList<ManagementReport> reports = {
        {"daily cash collections",
         [] {
             // This layout takes one amount from a member instead of from its rows, where
             // largestRows cannot reach it, so it is set by hand and the plain maker will not do.
             auto layout = std::make_unique<ARDailyCashCollection>();
             layout->pCurNetExpenses = LineAmount;
             return std::unique_ptr<report::Report>(std::move(layout));
         }},
        {"daily expenses", maker<ARDailyExpenses>()},
        {"expenses summary", maker<ARExpensesSummary>()},
        {"expenses list", maker<ARExpensesList>()},
        {"daily recoveries", maker<ARDailyRecoveries>()},
        {"daily test entries", maker<ARDailyTestEntires>()},
        {"test advances and dues", maker<ARDailyTestsAdvances>()},
        {"pending tests", maker<ARPendingTests>()},
        {"test count", maker<ARTestCount>()},
        {"test count per category", maker<ARTestCountInGroup>()},
        {"test bookings and summary", maker<ARCountTestDTDAndOverAll>()},
        {"daily customers tests", maker<ARDailyCustomersTests>()},
        {"customer test statement", maker<ARCustomersTestsStatement>()},
        {"customer tests date-wise", maker<ARCustomersTestsD2D>()},
        {"customer amounts", maker<ARDACustomerAmount>()},
        {"customer list", maker<ARCustomerList>()},
        {"consultant daily activity", maker<ARDACounsultantDTD>()},
        {"consultant summary", maker<ARDACounsultantSummary>()},
        {"consultant amounts", maker<ARDACounsultantAmount>()},
        {"lab activity on a tag", maker<ARDALabDTD>()},
        {"audit of edited entries", maker<ARAuditTestEntires>()},
        {"test list", maker<ARTestList>()},
        {"price list 1", maker<ARPriceList1>()},
        {"price list 2", maker<ARPriceList2>()},
        {"price list 3", maker<ARPriceList3>()},
        {"price list 4", maker<ARPriceList4>()},
        {"price list 5", maker<ARPriceList5>()},
        {"normal list 1", maker<ARNormalList1>()},
        {"normal list 2", maker<ARNormalList2>()},
        {"normal list 3", maker<ARNormalList3>()},
        {"normal list 4", maker<ARNormalList4>()},
        {"test rate ratio", maker<ARTestRateRatio>()},
        {"stock register", maker<ARStockRegister>()},
        {"current stocks", maker<ARCurrentStocks>()},
        {"re-order levels", maker<ARReOrderLevels>()},
        {"purchases from suppliers", maker<ARPurchasesSupplier>()},
    };
    return reports;
}

} // namespace

// Each test prints a report with figures at their largest and hands the finished document to
// checkFigures. The rows come from the layout's own controls for management reports, and from
// sample visits with overwritten amounts for slips and results.
class tst_ReportFigures : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

private Q_SLOTS:
    // Qt Test calls this before each data row, so a row finds nothing of what an earlier one
    // stored. The workstation comes first, then the globals the result reports need.
    void init()
    {
        m_station = std::make_unique<Workstation>();
        setResultReportGlobals();
    }

    // Runs after a failed row too, so the workstation does not stay behind for the next one.
    void cleanup() { m_station.reset(); }

    // A thousand lines at the largest amount: lines of nine digits, totals
    // of twelve.
    void managementReportsShowEveryFigureWhole_data()
    {
        QTest::addColumn<int>("report");
        for (int i = 0; i < managementReports().size(); ++i)
            QTest::newRow(managementReports()[i].name) << i;
    }

    void managementReportsShowEveryFigureWhole()
    {
        QFETCH(int, report);
        // The layout has to exist before its rows, because largestRows reads the columns from its
        // controls.
        std::unique_ptr<report::Report> layout = managementReports()[report].make();
        layout->dataControl().setRecordset(largestRows(*layout, LinesToATotal));
        // The rows are all alike, so the first and last pages suffice; the grand total stands at
        // the end.
        checkFigures(layout->run(), Pages::Ends);
    }

    // A visit's amounts at the largest total, its tests at the largest rate.
    void slipsShowEveryFigureWhole_data()
    {
        QTest::addColumn<int>("style");
        for (int style = 0; style <= 3; ++style)
            QTest::newRow(qPrintable(QStringLiteral("style %1").arg(style))) << style;
    }

    void slipsShowEveryFigureWhole()
    {
        QFETCH(int, style);
        // The catalogue goes in before the visit whose tests come from it.
        addSampleCatalogue(gCnn);
        const int visit = addThreeTestVisit(gCnn);
        // The slip shows the other charges added to the amount.
        const Currency total = LineAmount * LinesToATotal;
        // AmountTotal is one line short of the total: 998,999,999,001 plus other charges of
        // 999,999,999 prints as 999,999,999,000. With the full total in AmountTotal the sum would
        // have thirteen digits, more than the slip is tested for.
        const QVariantMap largest = {
            {QStringLiteral("AmountTotal"), QVariant::fromValue(total - LineAmount)},
            {QStringLiteral("OtherCharges"), QVariant::fromValue(LineAmount)},
            {QStringLiteral("Paid"), QVariant::fromValue(total)},
            {QStringLiteral("DueBalance"), QVariant::fromValue(total)},
            {QStringLiteral("DiscAmount"), QVariant::fromValue(total)},
            {QStringLiteral("Rate"), QVariant::fromValue(LineAmount)},
        };
        checkFigures(printSlip(style, slipRows(gCnn, visit, largest)));
    }

    // The eight-test visit (the open-format report: the three-test one) with
    // its lab and register numbers and its amounts at their largest.
    void resultReportsShowEveryFigureWhole_data()
    {
        QTest::addColumn<QString>("layout");
        for (const char *layout : {"ARPatientResultsFF", "zostrelARPatientResultsFF", "ARPatientResultsOF"})
            QTest::newRow(layout) << QString::fromLatin1(layout);
    }

    void resultReportsShowEveryFigureWhole()
    {
        QFETCH(QString, layout);
        const Currency total = LineAmount * LinesToATotal;
        // Both numbers are texts, one without commas and one with them. Each looks like a figure,
        // so checkFigures holds them to the same rules as the amounts.
        const QVariantMap largest = {{QStringLiteral("PatientNo"), QStringLiteral("999999999")},
                                     {QStringLiteral("LabRegisterNo"), QStringLiteral("999,999,999")},
                                     {QStringLiteral("AmountTotal"), QVariant::fromValue(total)},
                                     {QStringLiteral("DiscAmount"), QVariant::fromValue(total)}};
        // The open format has its own rows and is run directly, so it is dealt with first and
        // leaves before the eight-test catalogue is added.
        if (layout == u"ARPatientResultsOF") {
            addSampleCatalogue(gCnn);
            results::ARPatientResultsOF openFormat;
            openFormat.dataControl().setRecordset(
                copyRows(*results::openOpenFormatRows(addThreeTestVisit(gCnn)), largest));
            checkFigures(openFormat.run());
            return;
        }
        addEightTestCatalogue(gCnn);
        // The rows are copied with the largest values put in place of those read, and both
        // fixed-format layouts print from such a copy.
        const auto rows = copyRows(*results::openPatientResultRows(eightTestVisit(gCnn)), largest);
        std::unique_ptr<results::PatientResultsLayout> fixedFormat;
        if (layout == u"zostrelARPatientResultsFF")
            fixedFormat = std::make_unique<results::zostrelARPatientResultsFF>();
        else
            fixedFormat = std::make_unique<results::ARPatientResultsFF>();
        checkFigures(printResults(std::move(fixedFormat), rows));
    }
};

LAB_TEST_MAIN(tst_ReportFigures)
#include "tst_reportfigures.moc"
