/*
 * Keeps the list of expense accounts on top of RecordEditor, in a tree under their heads.
 * LoadTreeView builds the head nodes and then the accounts; a click on a head puts its number into
 * the locked head box, cmdAdd carries it over to the new account, and cmdSaveNew refuses a number
 * that has no node. Edits keep the stored value of a blank box, and accounts that vouchers refer
 * to are protected from deletion by the spec's referredBy.
 */
#include "accounts/frmentexpenses.h"

#include "accounts/accountsstore.h"
#include "common/globals.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"

#include <QTreeWidget>

namespace lab::accounts {

namespace {

const QString HeadPrefix = QStringLiteral("KeyHeads");

// Positions in spec.fields below; a change of order there has to be made here too.
enum ExpenseBox { ExpenseBoxId = 0, ExpenseBoxName = 1, ExpenseBoxHead = 2 };

RecordEditorSpec expensesSpec()
{
    RecordEditorSpec spec;
    spec.windowName = QStringLiteral("frmEntExpenses");
    spec.caption = QStringLiteral("Expenses");
    spec.table = QStringLiteral("Expenses");
    spec.keyColumn = QStringLiteral("AccountId");
    spec.query = QStringLiteral(R"(SELECT * FROM "Expenses" ORDER BY "AccountId")");
    spec.treeName = QStringLiteral("TVExpenses");
    spec.nodePrefix = QStringLiteral("KeyExpen");
    spec.labelColumn = QStringLiteral("AccountName");
    spec.frameCaption = QStringLiteral("Expenses Data");
    spec.numericKey = true;
    spec.noun = QStringLiteral("Expense Account");
    spec.keyCaption = QStringLiteral("AccountId");
    spec.showingCaption = QStringLiteral("Expense Account");
    spec.searchEndTitle = QStringLiteral("Korvi Vemo");
    spec.commandMenu = false;
    spec.ctrlDeletes = true;
    // Vouchers name their account in every expense report: an account in use stays.
    spec.referredBy = {{QStringLiteral("DailyExpenses"), QStringLiteral("AccountId")}};
    using widgets::FieldDef;
    using Kind = widgets::FieldKind;
    // The first field is typed by the user, unlike an automatic number, which is why duplicateKey
    // has to deal with numbers already given.
    spec.fields = {
        FieldDef(QStringLiteral("AccountId"), QStringLiteral("Expense Id:"), Kind::WholeNumber, 5),
        FieldDef(QStringLiteral("AccountName"), QStringLiteral("Expense Name:")).coloured(QColor(255, 224, 192)),
        // Chosen by a click on a head, never typed.
        FieldDef(QStringLiteral("HeadId"), QStringLiteral("Head Id:"), Kind::WholeNumber, 3)
            .with(widgets::FieldFlag::NeverEnabled),
    };
    return spec;
}

} // namespace

frmEntExpenses::frmEntExpenses(QWidget *parent)
    : RecordEditor(expensesSpec(), parent)
{
    // Called here and not left to the base constructor, where virtual calls would not yet reach
    // the overrides below.
    Form_Load();
}

frmEntExpenses::~frmEntExpenses() = default;

void frmEntExpenses::LoadTreeView()
{
    trap(QStringLiteral("Tree View Load Error"), [&] {
        clearTree();
        // Heads first, as the accounts are hung under the nodes made from them. m_heads is a
        // member of its own, apart from the recordset of accounts read next.
        openExpenseHeads(m_heads, gCnn);
        addGroupNodes(m_heads, HeadPrefix, QStringLiteral("HeadId"), QStringLiteral("HeadName"));
        db::Recordset &rs = recordset();
        rs.open(gCnn, query(), {}, lockType());
        // The column positions are looked up once, after the query is open, and serve for all rows
        // of the loop.
        const int idField = rowField(QStringLiteral("AccountId"));
        const int nameField = rowField(QStringLiteral("AccountName"));
        const int headField = rowField(QStringLiteral("HeadId"));
        for (; !rs.eof(); rs.moveNext())
            addNode(groupNode(HeadPrefix, rs.text(headField)), nodeKey(rs.value(idField)), rs.text(nameField), 2);
        // The loop ends past the last account; this gives the editor a current record again.
        rs.moveFirst();
    });
}

void frmEntExpenses::nodeChosen(QTreeWidgetItem *chosen)
{
    // A head: the head of the account added next.
    if (chooseGroupNode(chosen, HeadPrefix, ExpenseBoxHead))
        return;
    const QString id = keyOfNode(chosen);
    db::Recordset &rs = recordset();
    // A cursor past the end has no current row to compare or to start from.
    if (rs.eof() && hasRows())
        rs.moveFirst();
    // A click on the account already shown leaves its boxes as they are, with any text being
    // typed.
    if (boxText(ExpenseBoxId) == id)
        return;
    findKey(id);
    ShowCurrentRecord();
}

void frmEntExpenses::cmdAdd()
{
    // The head shown, or clicked last, is the new account's.
    const QString head = boxText(ExpenseBoxHead);
    // Prepares the boxes for a new record, so the head has to be read before this call and set
    // after it.
    RecordEditor::cmdAdd();
    setBoxText(ExpenseBoxHead, head);
}

// Checks the head before the base stores anything. A blank head box, or a number without a node in
// the tree, is refused and the typed texts stay for another try.
void frmEntExpenses::cmdSaveNew()
{
    if (!groupNode(HeadPrefix, boxText(ExpenseBoxHead))) {
        // An account outside every head would be stored while the window
        // says the save failed, and no report would list it.
        ui::msgBox(QStringLiteral("Every expense account stands under a head: click the head in the tree, then "
                                  "save again."),
                   ui::Style::Exclamation, QStringLiteral("Add Save Error"));
        addAgainKeepingTheTexts();
        return;
    }
    RecordEditor::cmdSaveNew();
}

// Relies on the recordset standing on the account that already has the number, since the message
// takes that account's name from the current row. The texts are kept, so just the number needs
// retyping.
void frmEntExpenses::duplicateKey()
{
    ui::msgBox(boxText(ExpenseBoxId) + QStringLiteral(": is given to the Expense Account: ")
                   + recordset().text(u"AccountName"),
               ui::Style::Critical);
    addAgainKeepingTheTexts();
}

QString frmEntExpenses::referredMessage(const QList<qint64> &counts) const
{
    // counts follows the order of referredBy, which has a single entry here, the vouchers.
    // value(0) gives 0 if the list is empty.
    return QStringLiteral("The Expense Account %1 is charged by %2 voucher(s) and cannot be deleted.")
        .arg(recordset().text(u"AccountId"))
        .arg(counts.value(0));
}

void frmEntExpenses::cmdSearch()
{
    RecordEditor::cmdSearch();
    // Selects the account found, as a search changes the record without a click in the tree.
    selectShownNode();
}

QString frmEntExpenses::savedLabel() const
{
    // The name as stored: an edit that left the box blank kept the old one.
    return recordset().text(u"AccountName");
}

QTreeWidgetItem *frmEntExpenses::addSavedNode(const QVariant &key)
{
    // The head still in the box is the one cmdSaveNew checked, so a new account lands under it.
    // The head is then opened, or the new node would stay hidden inside it.
    QTreeWidgetItem *item = addNode(groupNode(HeadPrefix, boxText(ExpenseBoxHead)), nodeKey(key), savedLabel(), 2);
    if (item->parent())
        item->parent()->setExpanded(true);
    return item;
}

QVariant frmEntExpenses::editedValue(int box) const
{
    // A box left blank keeps what the column holds: an edit never empties one.
    if (boxText(box).trimmed().isEmpty() && columnOf(box) >= 0)
        return recordset().value(columnOf(box));
    // Reached by a box with text in it, or by one that has no column to keep a value from.
    return RecordEditor::editedValue(box);
}

} // namespace lab::accounts
