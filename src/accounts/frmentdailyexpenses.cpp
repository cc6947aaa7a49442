/*
 * Keeps the expense vouchers of one employee, in one shift of the working date, on top of
 * RecordEditor, which is told the table, the query and the boxes by a spec. LoadTreeView reads the
 * accounts first and hangs the vouchers under them; the same nodes later decide whether a typed
 * code may be saved. cmdAdd, cmdEdit and ShowCurrentRecord keep m_adding and m_editing, which
 * askToSave reads when the focus reaches the check box after the amount. m_stored carries the
 * outcome of a save from addSavedNode back to cmdSaveNew and askToSave.
 */
#include "accounts/frmentdailyexpenses.h"

#include "accounts/accountsstore.h"
#include "common/auditline.h"
#include "common/globals.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/fieldeditor.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

namespace lab::accounts {

namespace {

// Must differ from the vouchers' prefix, KeyExpen: nodeChosen tells an account from a voucher by
// it.
const QString AccountPrefix = QStringLiteral("KeyExpAc");

// The values are positions in spec.fields below, so the two change together. editedValue also
// counts on the serial and the date coming first.
enum Box { BoxSerial = 0, BoxDate = 1, BoxAccount = 2, BoxNarration = 3, BoxAmount = 4, BoxShift = 5, BoxEmployee = 6 };

RecordEditorSpec dailyExpensesSpec()
{
    RecordEditorSpec spec;
    spec.windowName = QStringLiteral("frmEntDailyExpenses");
    spec.caption = QStringLiteral("Daily Expenses");
    spec.table = QStringLiteral("DailyExpenses");
    spec.keyColumn = QStringLiteral("ExpenseSerial");
    // The day's vouchers of one employee in one shift, in the order entered.
    spec.query = QStringLiteral(R"(SELECT * FROM "DailyExpenses" WHERE "Date" >= ? AND "Date" < ? )"
                                R"(AND "EmployeeId" = ? AND "ShiftId" = ? ORDER BY "Date", "ExpenseSerial")");
    spec.treeName = QStringLiteral("TVExpenses");
    spec.nodePrefix = QStringLiteral("KeyExpen");
    spec.labelColumn = QStringLiteral("Narration");
    spec.frameCaption = QStringLiteral("Daily Expenses Data");
    spec.numericKey = true;
    spec.autoKey = true;
    spec.keyCaption = QStringLiteral("AccountId");
    spec.showingCaption = QStringLiteral("Expense #");
    spec.searchEndTitle = QStringLiteral("Korvi Vemo");
    spec.commandMenu = false;
    spec.ctrlDeletes = true;
    using widgets::FieldDef;
    using Kind = widgets::FieldKind;
    using widgets::FieldFlag;
    // In the order of enum Box. Grid rows 2 and 5 stay free here, because the constructor puts the
    // account's name and the check box there. The two hidden fields have no box to type in; cmdAdd
    // fills them.
    spec.fields = {
        FieldDef(QStringLiteral("ExpenseSerial"), QString(), Kind::Line, 10).at(0, 0).with(FieldFlag::NeverEnabled),
        FieldDef(QStringLiteral("Date"), QStringLiteral("Date:"), Kind::DateTime, 22)
            .at(0, 1)
            .with(FieldFlag::NeverEnabled),
        FieldDef(QStringLiteral("AccountId"), QStringLiteral("Code:"), Kind::WholeNumber, 5).at(1, 0),
        FieldDef(QStringLiteral("Narration"), QStringLiteral("Narration:")).at(3, 0, 1, 4),
        FieldDef(QStringLiteral("Amount"), QStringLiteral("Amount:"), Kind::Money)
            .at(4, 0)
            .with(FieldFlag::NotNegative),
        FieldDef(QStringLiteral("ShiftId"), QString(), Kind::Hidden),
        FieldDef(QStringLiteral("EmployeeId"), QString(), Kind::Hidden),
    };
    return spec;
}

} // namespace

frmEntDailyExpenses::frmEntDailyExpenses(QWidget *parent)
    : RecordEditor(dailyExpensesSpec(), parent)
{
    // The cast is unchecked: it holds as long as the base lays Frame2 out in a grid.
    auto *grid = static_cast<QGridLayout *>(Frame2->layout());
    lblAccountName = new QLabel(QStringLiteral("Description:"), Frame2);
    lblAccountName->setObjectName(QStringLiteral("lblAccountName"));
    lblAccountName->setFrameShape(QFrame::Box);
    grid->addWidget(lblAccountName, 2, 1, 1, 5);
    chkAskSave = new QCheckBox(QStringLiteral("As&k me to Save after Add and Edits"), Frame2);
    chkAskSave->setObjectName(QStringLiteral("chkAskSave"));
    chkAskSave->setChecked(true);
    grid->addWidget(chkAskSave, 5, 1, 1, 5);
    // Leaving the amount with Tab must land on the check box, since its gaining the focus is what
    // starts the question to save.
    setTabOrder(txtRsFields[BoxAmount], chkAskSave);
    chkAskSave->installEventFilter(this);
    // Every change of the code, typed or set here, names its account.
    connect(qobject_cast<QLineEdit *>(txtRsFields[BoxAccount]), &QLineEdit::textChanged, this,
            [this] { lookUpAccount(); });
    // Comes last because a code set from here on runs lookUpAccount, which writes to the label
    // made above. Called from this constructor, virtual calls also reach the overrides of this
    // class, which they would not from the base's.
    Form_Load();
}

frmEntDailyExpenses::~frmEntDailyExpenses() = default;

void frmEntDailyExpenses::lookUpAccount()
{
    const bool found = trap(QStringLiteral("Field Refresh Error"), [&] {
        QString name = QStringLiteral("??..");
        if (m_accounts.isOpen() && m_accounts.recordCount() > 0) {
            m_accounts.moveFirst();
            if (m_accounts.find(db::Criteria::equals(QStringLiteral("AccountId"), text::val(boxText(BoxAccount)))))
                name = m_accounts.text(u"AccountName");
        }
        lblAccountName->setText(name);
    });
    // An error halfway would leave the name of the previous account beside the new code.
    if (!found)
        lblAccountName->setText(QStringLiteral("??.."));
}

void frmEntDailyExpenses::LoadTreeView()
{
    trap(QStringLiteral("Tree View Load Error"), [&] {
        clearTree();
        // Before the vouchers: groupNode can find an account's node only once it has been added.
        openExpenseAccounts(m_accounts, gCnn);
        addGroupNodes(m_accounts, AccountPrefix, QStringLiteral("AccountId"), QStringLiteral("AccountName"));
        db::Recordset &rs = recordset();
        // The values follow the question marks of the query: day, next day, employee, shift. The
        // end is excluded, so for 5 March a voucher of 23:59 is read and one of 6 March 00:00 is
        // not.
        rs.open(gCnn, query(),
                {text::wallClock(gEntryDate), text::wallClock(gEntryDate.addDays(1)), gEmployeeId, gActiveShiftId},
                lockType());
        const int serialField = rowField(QStringLiteral("ExpenseSerial"));
        const int accountField = rowField(QStringLiteral("AccountId"));
        const int narrationField = rowField(QStringLiteral("Narration"));
        // A voucher whose account is gone still shows, at the top.
        for (; !rs.eof(); rs.moveNext())
            addNode(groupNode(AccountPrefix, rs.text(accountField)), nodeKey(rs.value(serialField)),
                    rs.text(narrationField), 0);
        // The loop leaves the cursor past the last row, where there is no record to show.
        rs.moveFirst();
        tree->expandAll();
    });
}

// Showing a stored record ends an add or an edit, so askToSave has nothing to ask about until the
// next one begins.
void frmEntDailyExpenses::ShowCurrentRecord()
{
    m_adding = false;
    m_editing = false;
    RecordEditor::ShowCurrentRecord();
}

void frmEntDailyExpenses::nodeChosen(QTreeWidgetItem *chosen)
{
    // An account: the one the next voucher is charged to.
    if (chooseGroupNode(chosen, AccountPrefix, BoxAccount))
        return;
    const QString serial = keyOfNode(chosen);
    db::Recordset &rs = recordset();
    // A cursor left past the end has no current row; it is brought back before the search.
    if (rs.eof() && hasRows())
        rs.moveFirst();
    // A click on the voucher already shown changes nothing, which keeps what is being typed into
    // it.
    if (boxText(BoxSerial) == serial)
        return;
    findKey(serial);
    ShowCurrentRecord();
}

void frmEntDailyExpenses::cmdAdd()
{
    // Read before the base prepares the boxes for a new record, and put back afterwards.
    const QString account = boxText(BoxAccount);
    const QString narration = boxText(BoxNarration);
    const QString amount = boxText(BoxAmount);
    RecordEditor::cmdAdd();
    trap(QStringLiteral("Field Prepare Add Error"), [&] {
        // The code stays chosen; unticked, the narration and amount shown are a template.
        setBoxText(BoxAccount, account);
        if (!ChkEmptyNew->isChecked()) {
            setBoxText(BoxNarration, narration);
            setBoxText(BoxAmount, amount);
        }
        setBoxText(BoxSerial, QString());
        // The working date with the clock's time: at 14:30 on a working date of 3 May the voucher
        // gets 3 May 14:30, whatever today is. It so falls inside the day LoadTreeView reads and
        // sorts in the order entered.
        field(BoxDate)->setValue(text::wallClock(gEntryDate, QTime::currentTime()));
        // The query selects by these same two values; with others the voucher would be missing
        // from the tree at the next load.
        field(BoxShift)->setValue(gActiveShiftId);
        field(BoxEmployee)->setValue(gEmployeeId);
        txtRsFields[BoxAccount]->setFocus();
        m_adding = true;
    });
}

void frmEntDailyExpenses::cmdSaveNew()
{
    // Cleared before the checks, so that a refused voucher does not pass for a stored one in
    // askToSave.
    m_stored = false;
    // The code is compared as a number written without decimals: 007 becomes 7 and finds the node
    // of account 7. A blank box counts as 0.
    if (!groupNode(AccountPrefix, QString::number(text::val(boxText(BoxAccount)), 'f', 0))) {
        // Stored under a code that names no account, the voucher would be in
        // the table while the window says the save failed.
        ui::msgBox(QStringLiteral("There is no Expense Account %1: type the code of an account of the tree, or "
                                  "click the account.")
                       .arg(boxText(BoxAccount).trimmed()),
                   ui::Style::Exclamation, QStringLiteral("Add Save Error"));
        addAgainKeepingTheTexts();
        // The voucher is still being added, so leaving the amount again must ask again.
        m_adding = true;
        return;
    }
    // A voucher is for an amount: left blank, it would be stored as 0.
    if (boxText(BoxAmount).trimmed().isEmpty()) {
        ui::msgBox(text::amountRefusal(field(BoxAmount)->boxName(), {}, text::TypedAmount::Problem::Blank),
                   ui::Style::Exclamation, QStringLiteral("Add Save Error"));
        addAgainKeepingTheTexts();
        m_adding = true;
        txtRsFields[BoxAmount]->setFocus();
        return;
    }
    RecordEditor::cmdSaveNew();
    // Shows the row as stored and, through ShowCurrentRecord, ends the add. After a failed save
    // the typed texts stay.
    if (m_stored)
        ShowCurrentRecord();
}

QString frmEntDailyExpenses::savedLabel() const
{
    return boxText(BoxNarration);
}

QTreeWidgetItem *frmEntDailyExpenses::addSavedNode(const QVariant &key)
{
    // A node is wanted for a voucher that has been saved, so this marks the save as done for the
    // callers waiting on it.
    m_stored = true;
    // The code as stored: 007 is account 7.
    QTreeWidgetItem *item = addNode(groupNode(AccountPrefix, recordset().text(u"AccountId")), nodeKey(key),
                                    recordset().text(u"Narration"), 0);
    // A voucher whose account has no node stands at the top and has no parent.
    if (item->parent())
        item->parent()->setExpanded(true);
    return item;
}

void frmEntDailyExpenses::cmdEdit()
{
    trap(QStringLiteral("Field Prepare For Update Error"), [&] {
        db::Recordset &rs = recordset();
        const auto nothingToEdit = [&] {
            setPanelText(QStringLiteral("There is no Record to Edit"));
            TevCoolBar1->ClickButton(1);
        };
        if (!hasRows()) {
            nothingToEdit();
            return;
        }
        // The cursor may stand on another row than the one shown. The serial in the box decides,
        // and findKey runs only when the two differ.
        if ((!hasCurrentRow() || rs.text(u"ExpenseSerial") != boxText(BoxSerial)) && !findKey(boxText(BoxSerial))) {
            nothingToEdit();
            rs.moveLast();
            return;
        }
        setPanelText(QStringLiteral("Edit Mode ON For AccountId:") + rs.text(u"AccountId"));
        lockBoxes(false);
        setKeyBoxEnabled(false);
        txtRsFields[BoxAccount]->setFocus();
        m_editing = true;
    });
}

void frmEntDailyExpenses::cmdSaveEdit()
{
    // Tells beforeUpdate that the row being written is an edit, as it adds the audit line for
    // edits alone.
    m_savingEdit = true;
    RecordEditor::cmdSaveEdit();
    m_savingEdit = false;
}

// Gives the value an edit writes for one box. Clearing the narration and saving therefore brings
// the old narration back; a box without a column gives an empty value.
QVariant frmEntDailyExpenses::editedValue(int box) const
{
    // The serial and the date never change; a box left blank keeps its column.
    if (box <= BoxDate || boxText(box).trimmed().isEmpty())
        return columnOf(box) >= 0 ? recordset().value(columnOf(box)) : QVariant();
    return RecordEditor::editedValue(box);
}

void frmEntDailyExpenses::beforeUpdate()
{
    if (!m_savingEdit)
        return;
    db::Recordset &rs = recordset();
    // A Null counts as empty text, so the first edit starts the trail. Later ones append to it:
    // with A stored, the line B makes AB.
    const QString before = db::isNullValue(rs.value(u"EditedBy")) ? QString() : rs.text(u"EditedBy");
    rs.setValue(u"EditedBy", QString(before + AuditLine()));
}

QString frmEntDailyExpenses::deletionKey() const
{
    return recordset().text(u"AccountId");
}

void frmEntDailyExpenses::cmdSearch()
{
    RecordEditor::cmdSearch();
    // The search moves to another record without a click, so the tree's selection has to follow
    // it.
    selectShownNode();
}

bool frmEntDailyExpenses::eventFilter(QObject *watched, QEvent *event)
{
    // Entered by the user (Enter, Tab, the mouse), not given back as the
    // window becomes active again after a question.
    if (watched == chkAskSave && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // When a message box closes, the focus returns to the check box with one of these reasons.
        // Counted as entering it, that would ask the same question again after each Cancel.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            // After the focus has settled: the questions may move it again.
            QTimer::singleShot(0, this, [this] { askToSave(); });
    }
    return RecordEditor::eventFilter(watched, event);
}

void frmEntDailyExpenses::askToSave()
{
    // Copied first, because a successful save shows the record and thereby clears m_adding.
    const bool adding = m_adding;
    if (!chkAskSave->isChecked() || (!m_adding && !m_editing))
        return;
    const QString title = QStringLiteral("Korvi Vemo");
    // A save of an edit leaves this false, so the offer of a next voucher follows a stored new
    // voucher and nothing else.
    m_stored = false;
    if (ui::msgBox(QStringLiteral("Save this Expense Entry"), ui::Style::OKCancel + ui::Style::Question, title)
        == ui::Button::OK)
        TevCoolBar1->ClickButton(2);
    // The next voucher only after this one is stored: begun over an open
    // add, it would drop the voucher typed.
    if (adding && m_stored
        && ui::msgBox(QStringLiteral("Do you want to add next new Expense Entry"),
                      ui::Style::YesNo + ui::Style::Question, title)
            == ui::Button::Yes)
        TevCoolBar1->ClickButton(1);
}

} // namespace lab::accounts
