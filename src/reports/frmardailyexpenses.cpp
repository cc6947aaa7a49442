/*
 * Adds an account filter to a shift and period report of expenses. Choosing an account in CboHelp2
 * writes its key into txtCriteria3, whose change handler looks the key up in m_accounts and shows
 * the name. That handler also switches lblShow, and reportQuery reads the label's enabled state to
 * decide whether to filter. The label is therefore working state as well as decoration.
 */
#include "reports/frmardailyexpenses.h"

#include "common/globals.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "reports/ardailyexpenses.h"
#include "reports/shiftreports.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace lab::reports {

frmARDailyExpenses::frmARDailyExpenses(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    auto *grid = static_cast<QGridLayout *>(FrameCriteria->layout());
    // Read once before anything is added, so the three widgets share one new row below the
    // existing ones.
    const int row = grid->rowCount();
    lblShow = new QLabel(QStringLiteral("Show only Expense:"), FrameCriteria);
    lblShow->setObjectName(QStringLiteral("lblShow"));
    lblShow->setEnabled(false);
    txtCriteria3 = new QLineEdit(FrameCriteria);
    txtCriteria3->setObjectName(QStringLiteral("txtCriteria_3"));
    CboHelp2 = new QComboBox(FrameCriteria);
    CboHelp2->setObjectName(QStringLiteral("CboHelp2"));
    CboHelp2->setEditable(true);
    // Typing a name and pressing Enter must not add an entry, as it would have no account key
    // behind it.
    CboHelp2->setInsertPolicy(QComboBox::NoInsert);
    // "Showing All Accounts ..." shows whole.
    CboHelp2->setMinimumContentsLength(24);
    grid->addWidget(lblShow, row, 0);
    grid->addWidget(txtCriteria3, row, 1);
    grid->addWidget(CboHelp2, row, 2);
    // The activated signal comes from the user's choice, not from setCurrentIndex or setEditText,
    // so the handlers do not call each other in a circle.
    connect(CboHelp2, &QComboBox::activated, this, &frmARDailyExpenses::CboHelp2_Click);
    connect(txtCriteria3, &QLineEdit::textChanged, this, &frmARDailyExpenses::txtCriteria3_Change);
    Form_Load();
    ui::trap(QStringLiteral("Recordset Refresh Error"), [this] {
        const auto accounts = gCnn.query(QStringLiteral(R"(SELECT "AccountId", "AccountName" FROM "Expenses" ORDER BY "AccountId")"));
        for (const QVariantList &account : accounts.rows) {
            m_accounts.append({account[0].toLongLong(), account[1].toString()});
            CboHelp2->addItem(account[1].toString(), account[0].toLongLong());
        }
    });
    // No account is chosen: the report lists them all.
    CboHelp2->setCurrentIndex(-1);
    // Called directly to set the caption and label at the start, since textChanged is not sent
    // while the text stays the same.
    txtCriteria3_Change();
}

ReportCriteriaDef frmARDailyExpenses::windowDefinition()
{
    return shiftReportDefinition(QStringLiteral("frmARDailyExpenses"), QStringLiteral("Daily Expenses Shift Wise"),
                                 QStringLiteral("Expenses Under Shift:"));
}

void frmARDailyExpenses::CboHelp2_Click(int index)
{
    // Setting the text triggers txtCriteria3_Change, which does the rest of the work.
    if (index >= 0)
        txtCriteria3->setText(CboHelp2->itemData(index).toString());
}

void frmARDailyExpenses::txtCriteria3_Change()
{
    markChanged();
    const QString typed = txtCriteria3->text();
    if (!typed.trimmed().isEmpty()) {
        // The fraction is cut off, so a value of 12.7 looks for account 12. Blank text skips the
        // search, and an unknown key falls through to the all accounts state below.
        const qlonglong key = qlonglong(std::trunc(text::val(typed)));
        for (const auto &[id, name] : std::as_const(m_accounts)) {
            if (id == key) {
                CboHelp2->setEditText(name);
                lblShow->setEnabled(true);
                return;
            }
        }
    }
    CboHelp2->setEditText(QStringLiteral("Showing All Accounts ..."));
    lblShow->setEnabled(false);
}

ReportQuery frmARDailyExpenses::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vDailyExpenses" WHERE )"), {}};
    addShiftAndPeriod(q, criteria);
    if (lblShow->isEnabled()) {
        q.sql += QStringLiteral(R"( AND "AccountId" = ?)");
        // Converted just as in txtCriteria3_Change, so the key bound here is the one that was
        // matched there. It is appended after the helper's parameters to follow the order of the
        // question marks.
        q.params << qlonglong(std::trunc(text::val(txtCriteria3->text())));
    }
    q.sql += QStringLiteral(R"( ORDER BY "ShiftId", "AccountId", "RepDate", "ExpenseSerial")");
    return q;
}

std::unique_ptr<report::Report> frmARDailyExpenses::newLayout() const
{
    return std::make_unique<ARDailyExpenses>();
}

} // namespace lab::reports
