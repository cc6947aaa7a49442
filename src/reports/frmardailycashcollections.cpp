/*
 * Runs a cash collections report for a shift and period, optionally with an expenses total and a
 * second window's report. A run draws its rows from reportQuery, acceptRows stores the expenses
 * sum in m_curNetExpenses, and fillLayout hands that sum to the layout, so acceptRows has to come
 * before fillLayout. The second window lives in m_expenses, is replaced at each fill and goes when
 * this window closes.
 */
#include "reports/frmardailycashcollections.h"

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "reports/ardailycashcollection.h"
#include "reports/frmardailyexpenses.h"
#include "reports/shiftreports.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>

namespace lab::reports {

namespace {
const QString ShowExpenses = QStringLiteral("chkShowExp");
}

frmARDailyCashCollections::frmARDailyCashCollections(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

// Defined here because the header only forward-declares frmARDailyExpenses, and the unique_ptr
// needs the full type to delete it.
frmARDailyCashCollections::~frmARDailyCashCollections() = default;

ReportCriteriaDef frmARDailyCashCollections::windowDefinition()
{
    ReportCriteriaDef def = shiftReportDefinition(QStringLiteral("frmARDailyCashCollections"),
                                                  QStringLiteral("Daily Cash Collection"),
                                                  QStringLiteral("Cash Collections in Shift:"));
    def.options = {CriteriaOption{ShowExpenses, QStringLiteral("Show Expenses"), true, true}};
    return def;
}

ReportQuery frmARDailyCashCollections::reportQuery(const ReportCriteria &criteria) const
{
    // The text ends in WHERE, so addShiftAndPeriod must add at least one condition or the
    // statement is not valid SQL.
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vDailyCashCollections" WHERE )"), {}};
    addShiftAndPeriod(q, criteria);
    return q;
}

bool frmARDailyCashCollections::acceptRows(db::Recordset &, const ReportCriteria &criteria)
{
    // The expenses of the same shifts and days as the collections.
    m_curNetExpenses = {};
    // Without the tick the sum keeps the empty value just set, so an earlier run's expenses cannot
    // carry over.
    if (criteria.options.value(ShowExpenses)) {
        // Named as the view's column, the sum is read as money.
        ReportQuery q{QStringLiteral(R"(SELECT SUM("Amount") AS "Amount" FROM "vDailyExpenses" WHERE )"), {}};
        addShiftAndPeriod(q, criteria);
        db::Recordset sum;
        sum.open(gCnn, q.sql, q.params);
        // SUM without GROUP BY gives one row even when no expense matches, and its value is then
        // null.
        if (sum.recordCount() > 0)
            m_curNetExpenses = amountOf(sum.valueAt(1, 0));
    }
    return true;
}

std::unique_ptr<report::Report> frmARDailyCashCollections::newLayout() const
{
    return std::make_unique<ARDailyCashCollection>();
}

void frmARDailyCashCollections::fillLayout(report::Report &layout, const ReportCriteria &criteria)
{
    // The cast holds because newLayout makes exactly this type.
    static_cast<ARDailyCashCollection &>(layout).pCurNetExpenses = m_curNetExpenses;
    // The expenses report opens first, on this window's shift and period,
    // for all accounts; the collections' preview then comes on top.
    unloadExpenses();
    if (!criteria.options.value(ShowExpenses))
        return;
    m_expenses = std::make_unique<frmARDailyExpenses>();
    m_expenses->ChkShowAll->setChecked(ChkShowAll->isChecked());
    // Boxes 0 to 2 are copied by index. The new window's own account box, txtCriteria3, is left
    // alone, and that is what keeps its report on every account.
    for (int i = 0; i < 3; ++i)
        m_expenses->txtCriteria[i]->setText(txtCriteria[i]->text());
    m_expenses->cmdRunReport_Click();
}

void frmARDailyCashCollections::unloadExpenses()
{
    // Null until a run with expenses. Closing comes before the reset because destruction alone
    // would not go through the window's close event.
    if (m_expenses)
        m_expenses->close(); // closes its preview
    m_expenses.reset();
}

void frmARDailyCashCollections::closeEvent(QCloseEvent *event)
{
    unloadExpenses();
    ReportCriteriaWindow::closeEvent(event);
}

} // namespace lab::reports
