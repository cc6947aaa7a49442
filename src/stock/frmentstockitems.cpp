/*
 * Edits the stock items, shown in a tree under their types, and shows for each item its use in
 * tests on a second tab. Changes in the boxes reach boxChanged, which writes the unit, value and
 * re-order labels beside them. ShowCurrentRecord is where a chosen, saved or searched item comes
 * together: it reads the stock figures afresh, sets the tree on the item and fills the usage grid.
 * The type of a new item comes from the tree node chosen before adding.
 */
#include "stock/frmentstockitems.h"

#include "common/globals.h"
#include "platform/db/dialect.h"
#include "platform/db/values.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "stock/stockstore.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lab::stock {

namespace {

// Marks the node of a type; an item's node starts with KeyItems instead. The text after the prefix
// is the ItemTypeId.
const QString TypePrefix = QStringLiteral("KeyTypes");

RecordEditorSpec itemsSpec()
{
    // The query's columns stand in the same order as the fields below, and ShowCurrentRecord reads
    // the rate and quantity from the row by box number. Moving one of them means moving the other.
    RecordEditorSpec spec;
    spec.windowName = QStringLiteral("frmEntStockItems");
    spec.caption = QStringLiteral("Stock Items");
    spec.table = QStringLiteral("Items");
    spec.keyColumn = QStringLiteral("ItemId");
    // The stock and the average rate are shown under names of their own, so
    // no save of this window writes them: the posting keeps them.
    spec.query = QStringLiteral(R"(SELECT "ItemId", "ItemName", "BigUnit", "UnitMultiplier", "SmallUnit", )"
                                R"("AverageRate" AS "PostedAverageRate", "CurrentQty" AS "PostedCurrentQty", )"
                                R"("ReOrderLevel", "ItemTypeId" FROM "Items" ORDER BY "ItemId")");
    spec.treeName = QStringLiteral("TVItemsType");
    spec.nodePrefix = QStringLiteral("KeyItems");
    spec.labelColumn = QStringLiteral("ItemName");
    spec.frameCaption = QStringLiteral("Item's Data");
    spec.noun = QStringLiteral("Stock Item");
    spec.keyCaption = QStringLiteral("ItemId");
    spec.showingCaption = QStringLiteral("the ItemId");
    // The posting would stop at a test still using an item; the register and
    // the purchase reports would name an item that is gone.
    spec.referredBy = {{QStringLiteral("ItemsInTests"), QStringLiteral("ItemId")},
                       {QStringLiteral("Purchases"), QStringLiteral("ItemId")},
                       {QStringLiteral("ItemsRegister"), QStringLiteral("ItemId")}};
    spec.askBeforeRefusing = true;
    using widgets::FieldDef;
    using Kind = widgets::FieldKind;
    using widgets::FieldFlag;
    // The average rate and the current quantity have no column name here, so they are boxes for
    // display only; ShowCurrentRecord fills them itself.
    spec.fields = {
        FieldDef(QStringLiteral("ItemId"), QStringLiteral("Item Id:"), Kind::Line, 10),
        FieldDef(QStringLiteral("ItemName"), QStringLiteral("Item Name:")),
        FieldDef(QStringLiteral("BigUnit"), QStringLiteral("Big Unit:")).with(FieldFlag::NeverEnabled),
        FieldDef(QStringLiteral("UnitMultiplier"), QStringLiteral("Unit Multiplier:"), Kind::WholeNumber, 9)
            .with(FieldFlag::NeverEnabled),
        FieldDef(QStringLiteral("SmallUnit"), QStringLiteral("Small Unit:")),
        FieldDef(QString(), QStringLiteral("Average Rate:"), Kind::Line, 20).with(FieldFlag::NeverEnabled),
        FieldDef(QString(), QStringLiteral("Current Qty:"), Kind::Line, 20).with(FieldFlag::NeverEnabled),
        FieldDef(QStringLiteral("ReOrderLevel"), QStringLiteral("Re-Order Level:"), Kind::WholeNumber, 9),
        FieldDef(QStringLiteral("ItemTypeId"), QStringLiteral("ItemTypeId:"), Kind::WholeNumber)
            .with(FieldFlag::NeverEnabled),
    };
    return spec;
}

QString wholeText(qint64 n)
{
    return QString::number(n);
}

} // namespace

frmEntStockItems::frmEntStockItems(QWidget *parent)
    : RecordEditor(itemsSpec(), parent)
{
    // Only the two unit captions are greyed; the other boxes filled by the
    // system keep theirs.
    for (int box : {BoxRate, BoxQty, BoxType})
        Labels[box]->setEnabled(true);
    // Digits only: no sign and no decimal point can be typed, but an empty box is accepted.
    for (int box : {BoxMultiplier, BoxReOrder})
        if (auto *e = qobject_cast<QLineEdit *>(txtRsFields[box]))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    // The texts set by the program report their change as well, so the labels also follow when
    // another item is shown.
    for (int box = BoxBigUnit; box <= BoxReOrder; ++box)
        if (auto *e = qobject_cast<QLineEdit *>(txtRsFields[box]))
            connect(e, &QLineEdit::textChanged, this, [this, box] { boxChanged(box); });
    // The labels and the grid have to exist before Form_Load, because boxChanged and
    // ShowCurrentRecord write to them.
    buildLabels();
    buildUsageTab();
    resize(980, 560);
    // The tests are read and the grid is set up before Form_Load, since showing an item fills that
    // grid. The list keeps the tests in name order, and the map finds a name by its TestId.
    trap(QStringLiteral("Form Load Error"), [&] {
        const db::QueryResult tests =
            gCnn.query(QStringLiteral(R"(SELECT "TestId", "TestName" FROM "Tests" ORDER BY "TestName")"));
        for (const QVariantList &row : tests.rows) {
            m_tests << std::pair{row.value(0).toLongLong(), db::valueText(row.value(1))};
            m_testNames.insert(m_tests.last().first, m_tests.last().second);
        }
        SetUpItemUseGrid();
    });
    Form_Load();
    m_testListFilled = false;
}

frmEntStockItems::~frmEntStockItems() = default;

void frmEntStockItems::buildLabels()
{
    // Each label goes into column 2 of the row with its box's number, so it stands beside the box
    // it explains.
    auto *grid = qobject_cast<QGridLayout *>(Frame2->layout());
    const auto make = [&](const char *name, const char *caption, int row) {
        auto *l = new QLabel(QString::fromLatin1(caption), Frame2);
        l->setObjectName(QString::fromLatin1(name));
        grid->addWidget(l, row, 2);
        return l;
    };
    lblUnitDescribed = make("lblUnitDescribed", "Units:-", BoxMultiplier);
    lblValueStock = make("lblValueStock", "Rs. ", BoxRate);
    lblSmallUnit = make("lblSmallUnit", "SmU:", BoxQty);
    lblReOrder = make("lblReOrder", "Re Order:", BoxReOrder);
    lblReOrder->setMinimumWidth(260);
}

void frmEntStockItems::buildUsageTab()
{
    TabStripTests = new QTabBar(this);
    TabStripTests->setObjectName(QStringLiteral("TabStripTests"));
    // Each tab carries a key as its data, and the switch below goes by that key, so it depends
    // neither on the caption nor on the position of a tab.
    TabStripTests->setTabData(TabStripTests->addTab(QStringLiteral("Item's Data")), QStringLiteral("KeyTestData"));
    TabStripTests->setTabData(TabStripTests->addTab(QStringLiteral("Item Usage In Tests")),
                              QStringLiteral("KeyTestHotKeys"));
    TabStripTests->setExpanding(false);

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    grdItemUseInTests = new widgets::EditGrid(Frame3);
    grdItemUseInTests->setObjectName(QStringLiteral("grdItemUseInTests"));
    auto *layout = new QVBoxLayout(Frame3);
    layout->setContentsMargins(3, 13, 0, 0);
    layout->addWidget(grdItemUseInTests);

    // The tab bar goes above the data frame and the usage frame below it. Only one of the two
    // frames is visible at a time.
    dataArea()->insertWidget(0, TabStripTests);
    dataArea()->addWidget(Frame3);
    Frame3->hide();
    // Connected after the tabs were added, so the change of current tab that the first one causes
    // is not handled; hiding Frame3 above sets the starting state instead.
    connect(TabStripTests, &QTabBar::currentChanged, this, [this](int index) {
        const QString key = TabStripTests->tabData(index).toString();
        if (key == QLatin1String("KeyTestData")) {
            Frame2->show();
            Frame3->hide();
        } else if (key == QLatin1String("KeyTestHotKeys")) {
            Frame3->show();
            Frame2->hide();
        }
    });
}

// ---- the computed labels ------------------------------------------------------

void frmEntStockItems::boxChanged(int box)
{
    // Rounded to a whole number, because the re-order text below needs whole-number division. With
    // a multiplier of 12, a big unit Box and a small unit Strip, the first label tells that one
    // Box is 12 Strip.
    const qint64 m = text::roundHalfEven(text::val(boxText(BoxMultiplier)));
    if (box == BoxBigUnit || box == BoxMultiplier || box == BoxSmallUnit)
        lblUnitDescribed->setText(QStringLiteral(" -> One ") + boxText(BoxBigUnit).trimmed() + QStringLiteral(" = ")
                                  + text::str(double(m)) + QLatin1Char(' ') + boxText(BoxSmallUnit));
    // The value is the rate times the quantity: 2.50 with 40 in stock gives 100. It is worked out
    // when either box changes, so while an item is being shown it is computed once for each.
    if (box == BoxRate || box == BoxQty) {
        const text::Currency value =
            text::valMoney(boxText(BoxRate)) * text::Currency::fromDouble(text::val(boxText(BoxQty)));
        lblValueStock->setText(QStringLiteral("Valued = Rs. ") + value.toString());
        lblSmallUnit->setText(boxText(BoxSmallUnit));
    }
    if (box != BoxReOrder)
        return;
    // Both the division and the remainder below need a multiplier other than 0.
    if (m == 0) {
        lblReOrder->setText(QStringLiteral("..."));
        return;
    }
    const qint64 r = text::roundHalfEven(text::val(boxText(BoxReOrder)));
    QString second;
    // Splits the level into big and small units. With a multiplier of 12, a level of 36 reads 3
    // big units, 30 reads 2 big and 6 small, and 7 reads 7 small. A level of 0 takes the first
    // branch and reads 0 big units.
    if (r % m == 0)
        second = wholeText(r / m) + QLatin1Char(' ') + boxText(BoxBigUnit);
    else if (r / m > 0)
        second = wholeText(r / m) + QLatin1Char(' ') + boxText(BoxBigUnit) + QLatin1Char(' ') + wholeText(r % m)
                 + QLatin1Char(' ') + boxText(BoxSmallUnit);
    else
        second = wholeText(r % m) + QLatin1Char(' ') + boxText(BoxSmallUnit);
    // The name is cut to 20 characters to keep the line short.
    lblReOrder->setText(QStringLiteral("Re-Order When Left [ ") + boxText(BoxName).left(20) + QStringLiteral(" ... ]\n")
                        + second);
}

bool frmEntStockItems::eventFilter(QObject *watched, QEvent *event)
{
    // The boxes are put right on leaving them, not on each key, so a half-typed entry is not
    // overwritten.
    if (event->type() == QEvent::FocusOut) {
        // The big unit follows the small one while it cannot be typed.
        if (watched == txtRsFields[BoxSmallUnit] && !txtRsFields[BoxBigUnit]->isEnabled()
            && boxText(BoxBigUnit) != boxText(BoxSmallUnit))
            setBoxText(BoxBigUnit, boxText(BoxSmallUnit));
        // Covers an emptied box and a 0. The new text goes through boxChanged and refreshes the
        // unit label. A locked box is left as it is.
        if (watched == txtRsFields[BoxMultiplier] && !isBoxLocked(BoxMultiplier)
            && text::val(boxText(BoxMultiplier)) < 1)
            setBoxText(BoxMultiplier, QStringLiteral("1"));
    }
    // The event is passed on in every case, so what the base class does with it still happens.
    return RecordEditor::eventFilter(watched, event);
}

// ---- the family's procedures ---------------------------------------------

void frmEntStockItems::LoadTreeView()
{
    trap(QStringLiteral("Tree View Load Error"), [&] {
        // The types come first because each item is hung under the node of its type, which must
        // exist by then.
        clearTree();
        m_types.open(gCnn, QStringLiteral(R"(SELECT * FROM "TypeOfItems" ORDER BY "TypeName", "ItemTypeId")"));
        for (; !m_types.eof(); m_types.moveNext()) {
            const QString id = m_types.text(u"ItemTypeId").trimmed();
            addNode(nullptr, TypePrefix + id, id + QLatin1Char(':') + m_types.text(u"TypeName"), 1);
        }
        db::Recordset &rs = recordset();
        rs.open(gCnn, query(), {}, db::LockType::Optimistic);
        for (; !rs.eof(); rs.moveNext())
            // An item without a type stands at the top rather than out of the tree.
            addNode(node(TypePrefix + rs.text(u"ItemTypeId").trimmed()), nodeKey(rs.value(u"ItemId")),
                    rs.text(u"ItemName"), 2);
        // The loop leaves the cursor past the last row, so it is put back on the first one for the
        // editor.
        if (hasRows())
            rs.moveFirst();
        tree->expandAll();
    });
}

void frmEntStockItems::ShowCurrentRecord()
{
    RecordEditor::ShowCurrentRecord();
    // With no item to show, the grid is emptied and disabled, and the note of whose usage it holds
    // is dropped.
    if (!hasCurrentRow()) {
        m_usageItem.clear();
        grdItemUseInTests->setRows(0);
        grdItemUseInTests->setEnabled(false);
        return;
    }
    trap(QStringLiteral("Field Refresh Error"), [&] {
        const db::Recordset &rs = recordset();
        // The stock as the last posting left it, which may be newer than the
        // rows read at opening.
        const db::QueryResult now =
            gCnn.query(QStringLiteral(R"(SELECT "AverageRate", "CurrentQty" FROM "Items" WHERE "ItemId" = ?)"),
                       {rs.value(u"ItemId")});
        // If the item's row is no longer in the table, the values read at opening stand in. They
        // are taken by position, which is why the query's column order matters.
        const QVariantList row = now.rows.value(0, {rs.value(BoxRate), rs.value(BoxQty)});
        // The stored text is read as money and written again, so the box shows an amount in the
        // usual form. The quantity is shown in its shortest form.
        setBoxText(BoxRate, text::valMoney(db::valueText(row.value(0))).toString());
        setBoxText(BoxQty, text::shortestText(text::val(db::valueText(row.value(1)))));
        setPanelText(panelText() + QStringLiteral(" = ") + rs.text(u"ItemName"));
    });
    grdItemUseInTests->setEnabled(true);
    // The tree stands on the item shown, so taking the focus does not choose
    // another node.
    if (!tree->currentItem() || keyOfNode(tree->currentItem()) != boxText(BoxId).trimmed()
        || tree->currentItem()->data(0, Qt::UserRole).toString().startsWith(TypePrefix))
        selectNodeQuietly(node(nodeKey(boxText(BoxId))));
    // Comes after the tree has been set on this item, and has a trap with a title of its own,
    // apart from the one for the stock figures.
    trap(QStringLiteral("Refresh Grid Failed(Found Recs)"), [&] { FillItemUseGrid(); });
}

void frmEntStockItems::nodeChosen(QTreeWidgetItem *chosen)
{
    const QString key = chosen->data(0, Qt::UserRole).toString();
    if (key.startsWith(TypePrefix)) {
        // The type an item added next belongs to; no item is shown, so the
        // usage grid takes nothing.
        clearBoxes();
        // A key such as KeyTypes3 puts 3 into the type box, from where cmdAdd takes it.
        setPanelText(QString());
        setBoxText(BoxType, key.mid(TypePrefix.size()));
        grdItemUseInTests->setEnabled(false);
        return;
    }
    const QString id = keyOfNode(chosen);
    db::Recordset &rs = recordset();
    if (rs.eof() && hasRows())
        rs.moveFirst();
    // An item already on show is not loaded again. The grid counts too: it is disabled after a
    // type was chosen or an add was begun, and the item then has to be loaded even if its id is
    // still in the box.
    if (boxText(BoxId) == id && grdItemUseInTests->isEnabled())
        return;
    // The key is passed as text here, unlike the purchases, whose key is a number.
    findKey(id);
    ShowCurrentRecord();
}

// ---- commands ------------------------------------------------------------

void frmEntStockItems::cmdAdd()
{
    // Read before the base class prepares the boxes, and put back afterwards, because the type box
    // cannot be typed in.
    const QString type = boxText(BoxType);
    RecordEditor::cmdAdd();
    trap(QStringLiteral("Field Prepare Add Error"), [&] {
        setBoxText(BoxType, type);
        // Only this option gives the new item a multiplier of 1; otherwise the box is not touched
        // here.
        if (ChkEmptyNew->isChecked())
            setBoxText(BoxMultiplier, QStringLiteral("1"));
        // A new item starts with no stock whatever the boxes showed.
        setBoxText(BoxRate, QString());
        setBoxText(BoxQty, QString());
        // An item not stored yet has nothing the usage rows could refer to.
        grdItemUseInTests->setEnabled(false);
    });
}

bool frmEntStockItems::saidTypeMissing()
{
    // Both conditions are needed: the box must hold a type, and that type must have a node in the
    // tree. A true result means the message has been shown and the caller has to stop.
    if (node(TypePrefix + boxText(BoxType).trimmed()) && !boxText(BoxType).trimmed().isEmpty())
        return false;
    ui::msgBox(QStringLiteral("Every item belongs to a type: click its type in the tree, then add the item."),
               ui::Style::Exclamation, QStringLiteral("Add Save Error"));
    return true;
}

void frmEntStockItems::cmdSaveNew()
{
    if (saidTypeMissing()) {
        // Goes back to adding with the typed texts kept, so the user can choose a type without
        // entering the item again.
        addAgainKeepingTheTexts();
        return;
    }
    RecordEditor::cmdSaveNew();
    // Shows the item again only when browsing has resumed and the current row is the one named in
    // the box. This fills the stock figures and the usage grid for the new item and enables the
    // grid, which cmdAdd had disabled.
    if (TevCoolBar1->mode() == widgets::EditorMode::Browse && hasCurrentRow()
        && boxText(BoxId).trimmed() == recordset().text(u"ItemId").trimmed())
        ShowCurrentRecord();
}

void frmEntStockItems::duplicateKey()
{
    // Expects the recordset to stand on the item that already has this id, since the name in the
    // message is taken from its current row.
    ui::msgBox(boxText(BoxId) + QStringLiteral(": is given to Stock Item: ") + recordset().text(u"ItemName"),
               ui::Style::Critical);
    addAgainKeepingTheTexts();
}

void frmEntStockItems::cmdSearch()
{
    // The search moves the record shown, so the tree is set on the same item afterwards.
    RecordEditor::cmdSearch();
    selectShownNode();
}

QTreeWidgetItem *frmEntStockItems::addSavedNode(const QVariant &key)
{
    // The new node goes under its type, which is then opened so the item can be seen. An item at
    // the top level has no parent to open.
    QTreeWidgetItem *item = addNode(node(TypePrefix + boxText(BoxType).trimmed()), nodeKey(key), savedLabel(), 2);
    if (item->parent())
        item->parent()->setExpanded(true);
    return item;
}

QVariant frmEntStockItems::editedValue(int box) const
{
    // A box emptied stores Null.
    return boxText(box).trimmed().isEmpty() ? QVariant() : RecordEditor::editedValue(box);
}

QString frmEntStockItems::referredMessage(const QList<qint64> &counts) const
{
    const db::Recordset &rs = recordset();
    // The counts come in the order of the tables in the referredBy list of the specification:
    // tests, purchases, register. A count that is not in the list reads as 0, so a change of that
    // list has to be followed here.
    return QStringLiteral("The item %1 (%2) is used by %3 test(s), bought in %4 purchase(s) and has %5 row(s) "
                          "in the stock register: it cannot be deleted.")
        .arg(rs.text(u"ItemId"), rs.text(u"ItemName"))
        .arg(counts.value(0))
        .arg(counts.value(1))
        .arg(counts.value(2));
}

bool frmEntStockItems::deleteRecord()
{
    db::Recordset &rs = recordset();
    // Kept before the deletion, because the row can no longer be asked for its id afterwards.
    const QString id = rs.text(u"ItemId");
    rs.deleteCurrent();
    // The grid is emptied only if it holds the usage of the deleted item, so no rows stay on show
    // for an item that is gone. Ids are compared without regard to case.
    if (m_usageItem.compare(id, Qt::CaseInsensitive) == 0) {
        m_usageItem.clear();
        grdItemUseInTests->setRows(0);
    }
    return true;
}

} // namespace lab::stock
