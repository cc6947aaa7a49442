/*
 * Counts how often each test was booked, either day by day or over the whole period, for one
 * category or all. The mode is read from the window registry when the window is built and then
 * stays fixed; it decides the title, the columns that are grouped and whether the first group
 * heading prints. The query and the layout both follow that mode, so a change to one mode's
 * columns has to be carried into fillLayout too. Dates in the printed heading come from the
 * window's boxes, not from the rows.
 */
#include "reports/frmarcounttestdtdandoverall.h"

#include "platform/report/colours.h"
#include "platform/report/controls.h"
#include "platform/text/error.h"
#include "platform/ui/windowregistry.h"
#include "reports/arcounttestdtdandoverall.h"
#include "reports/testcriteria.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace lab::reports {

namespace {

// Names the switch in the definition and again when fillLayout reads the user's choice.
const QString Details = QStringLiteral("chkShowDetails");

// Any value but 1 and 2 still opens the window, under the title "Test Booking", but reportQuery
// then throws.
int formOption()
{
    return ui::WindowRegistry::instance().property("frmARCountTestDTDAndOverAll.pFormOption").toInt();
}

} // namespace

// The mode is read twice because the base class is built before pFormOption has a value, so the
// member cannot be passed to it. A later change in the registry does not reach a window that is
// already built.
frmARCountTestDTDAndOverAll::frmARCountTestDTDAndOverAll(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(formOption()), parent)
    , pFormOption(formOption())
{
    // The pickers choose the period; their boxes only show it.
    for (QLineEdit *box : {txtCriteria[1], txtCriteria[2]}) {
        // A disabled box is painted from the palette's Disabled group, so the shade is set there;
        // set for the active group alone it would not show.
        box->setEnabled(false);
        QPalette shade = box->palette();
        shade.setColor(QPalette::Disabled, QPalette::Base, QColor(report::Colours::Peach));
        box->setPalette(shade);
    }
    Form_Load();
}

ReportCriteriaDef frmARCountTestDTDAndOverAll::windowDefinition(int formOption)
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARCountTestDTDAndOverAll");
    def.title = formOption == 1   ? QStringLiteral("Test Bookings")
                : formOption == 2 ? QStringLiteral("Test Summary")
                                  : QStringLiteral("Test Booking");
    def.lookup = CriteriaLookup{QStringLiteral(R"(SELECT * FROM "TestCategory" ORDER BY "CategoryId")"),
                                QStringLiteral("CategoryName"),
                                QStringLiteral("CategoryId"),
                                QStringLiteral("Tests Under Category:"),
                                true,
                                QStringLiteral("All Categories")};
    def.period = PeriodMode::Pickers;
    def.options = {{Details, QStringLiteral("Show Details"), true, true}};
    def.placement = Placement::TopLeft;
    return def;
}

ReportQuery frmARCountTestDTDAndOverAll::reportQuery(const ReportCriteria &criteria) const
{
    // Checked before any SQL is built, since only these two modes have a list of columns.
    if (pFormOption != 1 && pFormOption != 2)
        throw Error(ErrorCode::InvalidUse, QStringLiteral("Command text was not set for the command object."));
    // One list serves both SELECT and GROUP BY, which keeps them in step. A test booked twice on
    // one day and three times on the next gives rows of 2 and 3 in mode 1, and a single row of 5
    // in mode 2.
    const QString columns =
        pFormOption == 1 ? QStringLiteral(R"("CategoryId", "CategoryName", "TestId", "TestName", "RepEntryDate")")
                         : QStringLiteral(R"("CategoryId", "CategoryName", "TestId", "TestName")");
    ReportQuery q{QStringLiteral(R"(SELECT %1, COUNT("TestId") AS "CountOfTestId" FROM "vDailyTestEntries3" WHERE )")
                      .arg(columns),
                  {}};
    addPeriod(q, QStringLiteral("EntryDate"), criteria);
    // An empty category box counts every category.
    const QString category = criteria.keyText.trimmed();
    // Text made only of spaces is trimmed to nothing and adds no condition. The category's
    // placeholder follows the period's condition, so its value is appended after addPeriod has
    // run.
    if (!category.isEmpty()) {
        q.sql += QStringLiteral(R"( AND "CategoryId" = ?)");
        q.params << category;
    }
    // Mode 1 sorts by day first so that a day's rows stand together; mode 2 has no day column to
    // sort by.
    q.sql += QStringLiteral(" GROUP BY ") + columns + QStringLiteral(" ORDER BY ")
             + (pFormOption == 1 ? QStringLiteral(R"("RepEntryDate", "CategoryId", "TestId")")
                                 : QStringLiteral(R"("CategoryId", "TestId")"));
    return q;
}

std::unique_ptr<report::Report> frmARCountTestDTDAndOverAll::newLayout() const
{
    return std::make_unique<ARCountTestDTDAndOverAll>();
}

void frmARCountTestDTDAndOverAll::fillLayout(report::Report &layout, const ReportCriteria &criteria)
{
    // The cast holds because newLayout() makes this type and no other.
    auto &counts = static_cast<ARCountTestDTDAndOverAll &>(layout);
    counts.Detail->setVisible(criteria.options.value(Details));
    const QString title = lblTitle->text();
    counts.setCaption(title);
    const QString from = txtCriteria[1]->text();
    const QString to = txtCriteria[2]->text();
    // The dates are compared as the boxes show them. A single day reads "Test Summary Dated X", a
    // longer period "Test Summary X : Y".
    counts.label(u"lblReportHeader")
        ->setCaption(from == to ? QString(title + QStringLiteral(" Dated ") + from)
                                : QString(title + QLatin1Char(' ') + from + QStringLiteral(" : ") + to));
    // The rows of mode 2 carry no "RepEntryDate", so the heading of the first group is left out.
    if (pFormOption == 2)
        counts.GroupHeader1->setVisible(false);
}

} // namespace lab::reports
