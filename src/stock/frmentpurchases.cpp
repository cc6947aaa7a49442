/*
 * Edits the purchases the posting has not taken yet, shown in a tree under their suppliers, on top
 * of the common record editor. A changed box goes through boxChanged to the supplier or item
 * look-up and to computeUnits, which derives the big unit's figures and the total; a typed total
 * goes the other way and sets the rate. Saves and deletions first lock the settings row, and a
 * change or deletion then asks again whether the purchase is posted. The supplier of a new
 * purchase comes from the tree node chosen before adding.
 */
#include "stock/frmentpurchases.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/textbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/fieldeditor.h"
#include "stock/stockstore.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace lab::stock {

namespace {

// Tells a supplier's node from a purchase's node, whose key starts with KeyItems. What follows the
// prefix is the SupplierId, so nodeChosen can cut it out again.
const QString SupplierPrefix = QStringLiteral("KeySuppL");

RecordEditorSpec purchasesSpec()
{
    // With a LastPurchaseId of 120 the query below starts at purchase 121, so a purchase leaves
    // this window at the next reading after the mark has passed it.
    RecordEditorSpec spec;
    spec.windowName = QStringLiteral("frmEntPurchases");
    spec.caption = QStringLiteral("Purchases");
    spec.table = QStringLiteral("Purchases");
    spec.keyColumn = QStringLiteral("PurchaseId");
    // Only what the posting has not taken yet.
    spec.query = QStringLiteral(R"(SELECT * FROM "Purchases" WHERE "PurchaseId" > )"
                                R"((SELECT "LastPurchaseId" FROM "SysValues") ORDER BY "PurchaseDate", "PurchaseId")");
    spec.treeName = QStringLiteral("TVPurchases");
    spec.nodePrefix = QStringLiteral("KeyItems");
    spec.labelColumn = QStringLiteral("PONo");
    spec.frameCaption = QStringLiteral("Purchase's Data");
    spec.numericKey = true;
    spec.autoKey = true;
    spec.noun = QStringLiteral("Purchase");
    spec.keyCaption = QStringLiteral("PurchaseId");
    spec.showingCaption = QStringLiteral("the PurchaseId");
    spec.searchEndTitle = QStringLiteral("Korvi Vemo");
    using widgets::FieldDef;
    using Kind = widgets::FieldKind;
    using widgets::FieldFlag;
    // The fields stand in the order of the Box enum, because the boxes are addressed by that
    // number throughout, and the companion widgets use it as their grid row too. A field added or
    // moved here needs the same change in the enum.
    spec.fields = {
        FieldDef(QStringLiteral("PurchaseId"), QStringLiteral("Purchase#:"), Kind::Line, 6)
            .with(FieldFlag::NeverEnabled),
        FieldDef(QStringLiteral("SupplierId"), QStringLiteral("Supplier Id:"), Kind::Line, 8)
            .with(FieldFlag::NeverEnabled),
        FieldDef(QStringLiteral("PurchaseDate"), QStringLiteral("Dated:"), Kind::Date, 10),
        FieldDef(QStringLiteral("PONo"), QStringLiteral("PONo:")),
        FieldDef(QStringLiteral("Description"), QStringLiteral("Description:")),
        FieldDef(QStringLiteral("ItemId"), QStringLiteral("Item Id:"), Kind::HelpList)
            .named({}, QStringLiteral("cboItems"))
            .helpFrom(widgets::HelpListSource::From::Owner)
            .with(FieldFlag::ShowsChoice),
        FieldDef(QStringLiteral("BigQty"), QStringLiteral("Big Qty:"), Kind::Line, 8).with(FieldFlag::NeverEnabled),
        FieldDef(QStringLiteral("BigRate"), QStringLiteral("Big Rate:"), Kind::Money)
            .with(FieldFlag::NeverEnabled | FieldFlag::NotNegative),
        FieldDef(QStringLiteral("SmallQty"), QStringLiteral("Qty:"), Kind::Line, 9),
        FieldDef(QStringLiteral("SmallRate"), QStringLiteral("Rate:"), Kind::Money).with(FieldFlag::NotNegative),
    };
    return spec;
}

QString computed(double v)
{
    return text::shortestText(v);
}

// What a quantity, rate or total may be typed as: digits, the point, the
// slash, and a rate's grouping commas.
QValidator *typedNumber(QObject *parent, bool amount)
{
    // The pattern limits the characters, not the shape of the number, and lets an empty box
    // through. Whether the text is an amount is decided later by text::readTypedAmount. The parent
    // owns the validator.
    return new QRegularExpressionValidator(
        QRegularExpression(amount ? QStringLiteral("[0-9.,/]*") : QStringLiteral("[0-9./]*")), parent);
}

} // namespace

frmEntPurchases::frmEntPurchases(QWidget *parent)
    : RecordEditor(purchasesSpec(), parent)
{
    cboItems = field(BoxItem)->helpList();
    // Both boxes are marked NeverEnabled, yet their captions are to look normal; the captions of
    // the big quantity and big rate are left as the base class set them.
    Labels[BoxId]->setEnabled(true);
    Labels[BoxSupplier]->setEnabled(true);
    for (int box : {BoxBigQty, BoxQty})
        if (auto *e = qobject_cast<QLineEdit *>(txtRsFields[box]))
            e->setValidator(typedNumber(e, false));
    // A rate keeps the limit of an amount's box.
    for (int box : {BoxBigRate, BoxRate})
        if (auto *e = qobject_cast<ui::LineBox *>(txtRsFields[box]))
            e->setRule(typedNumber(e, true));
    // textChanged is also emitted when the program sets a text, so showing a record runs the same
    // look-ups and computations as typing does.
    for (int box = 0; box < txtRsFields.size(); ++box)
        if (auto *e = qobject_cast<QLineEdit *>(txtRsFields[box]))
            connect(e, &QLineEdit::textChanged, this, [this, box] { boxChanged(box); });
    // The companions have to exist before Form_Load, since boxChanged and ShowCurrentRecord write
    // to the labels and boxes made here.
    buildCompanions();
    resize(960, 560);
    Form_Load();
    // Until fillItems has run, lookUpItem returns at once because the item list is empty. The
    // look-up is therefore repeated by hand for the purchase that is already on show.
    trap(QStringLiteral("Form Load Error"), [&] {
        fillItems();
        lookUpItem(); // the purchase shown names its item too
    });
}

frmEntPurchases::~frmEntPurchases() = default;

void frmEntPurchases::buildCompanions()
{
    // The box number serves as the row, and column 2 is the space beside the boxes. The company
    // and contact block spans four rows from the supplier's, 1 to 4, and so ends just above the
    // item's row.
    auto *grid = qobject_cast<QGridLayout *>(Frame2->layout());
    auto *company = new QLabel(QStringLiteral("Company:"), Frame2);
    txtCompName = new QLineEdit(Frame2);
    txtCompName->setObjectName(QStringLiteral("txtCompName"));
    txtCompName->setReadOnly(true);
    txtCompName->setFocusPolicy(Qt::NoFocus);
    auto *contact = new QLabel(QStringLiteral("Contact:"), Frame2);
    txtContactInfo = new QPlainTextEdit(Frame2);
    txtContactInfo->setObjectName(QStringLiteral("txtContactInfo"));
    txtContactInfo->setReadOnly(true);
    txtContactInfo->setFocusPolicy(Qt::NoFocus);
    txtContactInfo->setFixedHeight(60);
    auto *side = new QGridLayout;
    side->addWidget(company, 0, 0);
    side->addWidget(txtCompName, 0, 1);
    side->addWidget(contact, 1, 0, Qt::AlignTop);
    side->addWidget(txtContactInfo, 1, 1);
    grid->addLayout(side, BoxSupplier, 2, 4, 1);

    lblBigUnit = new QLabel(Frame2);
    lblBigUnit->setObjectName(QStringLiteral("lblBigUnit"));
    lblBigUnit->setEnabled(false);
    grid->addWidget(lblBigUnit, BoxBigQty, 2);
    lblSmallUnit = new QLabel(Frame2);
    lblSmallUnit->setObjectName(QStringLiteral("lblSmallUnit"));
    grid->addWidget(lblSmallUnit, BoxQty, 2);
    auto *total = new ui::LineBox(Frame2);
    txtTotalAmount = total;
    txtTotalAmount->setObjectName(QStringLiteral("txtTotalAmount"));
    total->setMaxLength(text::TypedAmountLength);
    total->setRule(typedNumber(total, true));
    // Hidden except while adding: cmdAdd and a refused new save show it, and ShowCurrentRecord
    // hides it again.
    txtTotalAmount->hide();
    txtTotalAmount->installEventFilter(this);
    grid->addWidget(txtTotalAmount, BoxRate, 2);
    lblTotals = new QLabel(Frame2);
    lblTotals->setObjectName(QStringLiteral("lblTotals"));
    grid->addWidget(lblTotals, BoxRate + 1, 1, 1, 2);
    connect(txtTotalAmount, &QLineEdit::textChanged, this, [this] { totalChanged(); });
    // The item list comes before its box, so Enter from the box goes on to
    // the quantity.
    QWidget::setTabOrder(txtRsFields[BoxDescription], cboItems);
    // Tab runs from the rate's box to the total, then on.
    QWidget::setTabOrder(txtRsFields[BoxQty], txtTotalAmount);
    // Together with the call before it this gives the order quantity, total, rate. Qt passes over
    // a hidden widget, so outside adding Tab goes from the quantity straight to the rate.
    QWidget::setTabOrder(txtTotalAmount, txtRsFields[BoxRate]);
}

void frmEntPurchases::fillItems()
{
    // m_item is a position in m_items, so it has to be dropped whenever the list is read again.
    m_items.clear();
    m_item = -1;
    const db::QueryResult rows = gCnn.query(QStringLiteral(
        R"(SELECT "ItemId", "ItemName", "BigUnit", "SmallUnit", "UnitMultiplier" FROM "Items" ORDER BY "ItemName")"));
    QStringList texts, values;
    for (const QVariantList &r : rows.rows) {
        // The values follow the member order of Item, which the column order of the query must
        // match. The conversion of the multiplier cuts a fraction off: 12.9 would become 12.
        Item item{db::valueText(r.value(0)), db::valueText(r.value(1)), db::valueText(r.value(2)),
                  db::valueText(r.value(3)), qint64(text::val(db::valueText(r.value(4))))};
        // The texts and the values run in parallel: the list shows the name with the id behind it,
        // while the id alone is handed over as the value.
        texts << item.name + QStringLiteral(" \u00bb") + item.id;
        values << item.id;
        m_items << item;
    }
    field(BoxItem)->setHelpItems(texts, values);
}

// ---- look-ups, units and amount -------------------------------------------

void frmEntPurchases::boxChanged(int box)
{
    // computeUnits writes to boxes that report their changes here as well; without this test its
    // own writes would start it again.
    if (m_computing)
        return;
    try {
        if (box == BoxSupplier)
            lookUpSupplier();
        else if (box == BoxItem)
            lookUpItem();
        else if (box >= BoxBigQty && box <= BoxRate)
            computeUnits(box);
    } catch (const Error &) {
        // A look-up that fails shows nothing; the boxes keep what they show.
    }
}

void frmEntPurchases::lookUpSupplier()
{
    // The supplier box can change before LoadTreeView has opened the suppliers, hence the test for
    // an open recordset.
    const QString id = boxText(BoxSupplier).trimmed();
    if (id.isEmpty() || !m_suppliers.isOpen())
        return;
    // Each look-up moves the cursor of this shared recordset, so the search is started from the
    // first row again.
    m_suppliers.moveFirst();
    if (!m_suppliers.find(db::Criteria::equals(QStringLiteral("SupplierId"), qint64(text::val(id)))))
        return;
    txtCompName->setText(m_suppliers.text(u"Company"));
    txtContactInfo->setPlainText(m_suppliers.text(u"ContactPerson") + QLatin1Char('\n') + m_suppliers.text(u"Address")
                                 + QLatin1Char('\n') + m_suppliers.text(u"City"));
}

void frmEntPurchases::lookUpItem()
{
    const QString id = boxText(BoxItem).trimmed();
    if (id.isEmpty() || m_items.isEmpty())
        return;
    m_item = -1;
    // Ids are compared without regard to case, and the loop runs to the end, so the last of
    // several matches would count.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].id.compare(id, Qt::CaseInsensitive) == 0)
            m_item = i;
    // With m_item at -1 computeUnits does nothing, so an unknown id shows dots for the units and
    // leaves the figures alone.
    if (m_item < 0) {
        lblBigUnit->setText(QStringLiteral("..."));
        lblSmallUnit->setText(QStringLiteral("..."));
        return;
    }
    const Item &item = m_items[m_item];
    lblBigUnit->setText(QLatin1Char(' ') + item.bigUnit + QLatin1Char(' '));
    lblSmallUnit->setText(QLatin1Char(' ') + item.smallUnit + QLatin1Char(' '));
    // A new item can change the multiplier, so the big unit's figures are worked out again from
    // the quantity and rate already in the boxes.
    computeUnits(BoxRate);
}

// Derives the big quantity, big rate and total from the small unit's quantity and rate. With a
// multiplier of 12, a quantity of 30 and a rate of 5, the big quantity is 30 / 12 = 2.5, the big
// rate 5 * 12 = 60 and the total 150. The box passed in only decides which empty box may be set to
// 0.
void frmEntPurchases::computeUnits(int box)
{
    if (m_item < 0)
        return;
    // The flag returns to its old value on every way out, including an exception, so a failure
    // cannot leave boxChanged switched off.
    const QScopedValueRollback<bool> quiet(m_computing, true);
    // An emptied box reads 0, except the one being typed in: a 0 there would
    // stand before what is typed next.
    if (boxText(box).isEmpty() && !isBoxLocked(box) && !txtRsFields[box]->hasFocus())
        setBoxText(box, QStringLiteral("0"));
    const qint64 m = m_items[m_item].multiplier;
    // The big quantity is a division by the multiplier, so an item without a positive one gets no
    // computed figures.
    if (m <= 0)
        return;
    const double qty = text::val(boxText(BoxQty));
    const text::TypedAmount rate = text::readTypedAmount(boxText(BoxRate));
    setBoxText(BoxBigQty, computed(qty / double(m)));
    // A rate that is no amount gives none; the save says why.
    setBoxText(BoxBigRate, rate.isAmount() ? (rate.amount * m).toString() : QString());
    lblTotals->setText(QStringLiteral("Total Rs. ")
                       + (rate.isAmount() ? (rate.amount * text::Currency::fromDouble(qty)).toString() : QString()));
}

void frmEntPurchases::totalChanged()
{
    // An empty total leaves the rate as it is: entering the box empties it.
    const text::TypedAmount total = text::readTypedAmount(txtTotalAmount->text());
    // Without a quantity there is nothing to divide by, so the rate stays as it is.
    const double qty = text::val(boxText(BoxQty));
    if (!total.isAmount() || qty == 0)
        return;
    // A total of 150 for a quantity of 30 sets the rate to 5. m_computing is not set here, so the
    // change runs on through boxChanged and brings the big rate and the total label up to date.
    setBoxText(BoxRate, (total.amount / text::Currency::fromDouble(qty)).toString());
}

// ---- the family's procedures ---------------------------------------------

void frmEntPurchases::LoadTreeView()
{
    trap(QStringLiteral("Tree View Load Error"), [&] {
        // The suppliers are read first because each purchase is hung under its supplier's node,
        // which has to exist by then. The recordset stays open afterwards for lookUpSupplier.
        clearTree();
        m_suppliers.open(gCnn, QStringLiteral(R"(SELECT * FROM "Suppliers" ORDER BY "Company")"));
        for (; !m_suppliers.eof(); m_suppliers.moveNext()) {
            const QString id = m_suppliers.text(u"SupplierId").trimmed();
            addNode(nullptr, SupplierPrefix + id, id + QLatin1Char(':') + m_suppliers.text(u"Company"), 1);
        }
        if (m_suppliers.recordCount() > 0)
            m_suppliers.moveFirst();
        db::Recordset &rs = recordset();
        rs.open(gCnn, query(), {}, db::LockType::Optimistic);
        for (; !rs.eof(); rs.moveNext())
            addNode(node(SupplierPrefix + rs.text(u"SupplierId").trimmed()), nodeKey(rs.value(u"PurchaseId")),
                    QStringLiteral("(") + rs.text(u"PONo") + QStringLiteral(") ") + rs.text(u"PurchaseDate"), 2);
        // Filling the tree has run the cursor past the last row; the editor needs it on a row
        // again.
        if (hasRows())
            rs.moveFirst();
    });
}

void frmEntPurchases::ShowCurrentRecord()
{
    RecordEditor::ShowCurrentRecord();
    // The total belongs to adding only, and the item list is usable only while adding or editing,
    // so showing a stored purchase puts both away.
    txtTotalAmount->hide();
    if (cboItems)
        cboItems->setEnabled(false);
}

void frmEntPurchases::nodeChosen(QTreeWidgetItem *chosen)
{
    const QString key = chosen->data(0, Qt::UserRole).toString();
    // A key such as KeySuppL7 puts 7 into the supplier box, which in turn looks up the company
    // through boxChanged. cmdAdd then takes the supplier from that box.
    if (key.startsWith(SupplierPrefix)) {
        // The supplier of the purchase added next.
        clearBoxes();
        setPanelText(QString());
        setBoxText(BoxSupplier, key.mid(SupplierPrefix.size()));
        lblBigUnit->clear();
        lblSmallUnit->clear();
        lblTotals->clear();
        return;
    }
    const QString id = keyOfNode(chosen);
    db::Recordset &rs = recordset();
    if (rs.eof() && hasRows())
        rs.moveFirst();
    // The purchase is already on show. After a supplier was chosen the id box is empty, so
    // choosing the same purchase again does load it.
    if (boxText(BoxId) == id)
        return;
    findKey(qint64(text::val(id)));
    ShowCurrentRecord();
}

QString frmEntPurchases::refusal() const
{
    // An empty answer means that supplier, date, item and quantity can be stored. The rates are
    // not part of it; the save commands check the amounts through refusedBox.
    return purchaseProblem(gCnn, {boxText(BoxSupplier), boxText(BoxDate), boxText(BoxItem), boxText(BoxQty)});
}

bool frmEntPurchases::saidPosted(const QString &title)
{
    // An empty id box is passed on as a null value rather than as an empty text. A true result
    // means the user has already been told, so the caller only has to stop.
    if (!isPurchasePosted(gCnn, boxText(BoxId).trimmed().isEmpty() ? QVariant() : QVariant(boxText(BoxId))))
        return false;
    ui::msgBox(QStringLiteral("The purchase %1 is posted to stock: it can no longer be changed or deleted.")
                   .arg(boxText(BoxId)),
               ui::Style::Exclamation, title);
    return true;
}

// ---- commands ------------------------------------------------------------

void frmEntPurchases::cmdAdd()
{
    // Read before the base class prepares the boxes for adding, then put back, since the new
    // purchase belongs to the supplier chosen in the tree.
    const QString supplier = boxText(BoxSupplier);
    RecordEditor::cmdAdd();
    trap(QStringLiteral("Field Prepare Add Error"), [&] {
        setBoxText(BoxSupplier, supplier);
        setBoxLocked(BoxId, true);
        setBoxLocked(BoxSupplier, true);
        setBoxText(BoxDate, text::formatDate(QDate::currentDate()));
        txtTotalAmount->clear();
        txtTotalAmount->show();
        cboItems->setEnabled(true);
        txtRsFields[BoxDate]->setFocus();
    });
}

void frmEntPurchases::cmdSaveNew()
{
    const QString title = QStringLiteral("Add Save Error");
    const QString problem = refusal();
    if (!problem.isEmpty())
        ui::msgBox(problem, ui::Style::Exclamation, title);
    // The amounts are refused here, before the settings row is locked.
    const int refused = problem.isEmpty() ? refusedBox(title) : -1;
    // Either refusal returns the window to adding with the typed texts kept. The amounts are
    // checked only when the first check found nothing, so the user gets one message at a time.
    if (!problem.isEmpty() || refused >= 0) {
        addAgainKeepingTheTexts();
        txtTotalAmount->show();
        cboItems->setEnabled(true);
        if (refused >= 0)
            txtRsFields[refused]->setFocus();
        return;
    }
    {
        // Numbered under the settings row's lock, as the posting reads the
        // purchases: a purchase is never numbered below a mark it missed.
        db::Transaction transaction(gCnn);
        // The row is read only for its lock, which is held until the transaction ends; the value
        // itself is not used.
        gCnn.queryForUpdate(QStringLiteral(R"(SELECT "LastPurchaseId" FROM "SysValues")"));
        RecordEditor::cmdSaveNew();
        try {
            transaction.commit();
        } catch (const Error &e) {
            ui::errorBox(e, QStringLiteral("Add Save Error"));
        }
    }
    // Only a window that is back in browsing reads the rows again; while it is still adding, the
    // typed texts must stay. The new number is taken from its box first, because the requery gives
    // up the row position.
    if (TevCoolBar1->mode() == widgets::EditorMode::Browse) {
        trap(QStringLiteral("Add Save Error"), [&] {
            const QString saved = boxText(BoxId);
            recordset().requery();
            findKey(qint64(text::val(saved)));
            ShowCurrentRecord();
        });
    }
}

void frmEntPurchases::cmdEdit()
{
    // Asked before the boxes open, so nobody types changes into a purchase that can no longer take
    // them. cmdSaveEdit asks again, since a posting may run in between.
    if (hasCurrentRow() && saidPosted(QStringLiteral("Field Prepare For Update Error"))) {
        TevCoolBar1->ClickButton(1); // back to browsing
        return;
    }
    RecordEditor::cmdEdit();
    trap(QStringLiteral("Field Prepare For Update Error"), [&] {
        setBoxLocked(BoxId, true);
        setBoxLocked(BoxSupplier, true);
        // The base class may not have entered editing, so the list follows the mode actually
        // reached.
        cboItems->setEnabled(TevCoolBar1->mode() == widgets::EditorMode::Editing);
        txtRsFields[BoxDate]->setFocus();
    });
}

void frmEntPurchases::cmdSaveEdit()
{
    // Texts and amounts are checked before the transaction starts, so a refusal here holds no lock
    // while its message is open.
    if (hasRows()) {
        const QString title = QStringLiteral("Update/Edit Error");
        const QString problem = refusal();
        if (!problem.isEmpty())
            ui::msgBox(problem, ui::Style::Exclamation, title);
        const int refused = problem.isEmpty() ? refusedBox(title) : -1;
        if (!problem.isEmpty() || refused >= 0) {
            TevCoolBar1->ClickButton(2); // editing again, the typed texts in place
            if (refused >= 0)
                txtRsFields[refused]->setFocus();
            return;
        }
    }
    db::Transaction transaction(gCnn);
    // The lock has to come before the posted check: nobody else who locks this row can then move
    // the mark between the check and the commit.
    gCnn.queryForUpdate(QStringLiteral(R"(SELECT "LastPurchaseId" FROM "SysValues")"));
    if (hasRows() && saidPosted(QStringLiteral("Update/Edit Error"))) {
        transaction.rollback();
        // Puts the stored values back over the typed ones, which were not saved.
        ShowCurrentRecord();
        return;
    }
    RecordEditor::cmdSaveEdit();
    try {
        transaction.commit();
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Update/Edit Error"));
    }
}

void frmEntPurchases::cmdSearch()
{
    RecordEditor::cmdSearch();
    selectShownNode();
}

QString frmEntPurchases::savedLabel() const
{
    // Must have the form LoadTreeView gives its nodes, number in brackets and then the date, so a
    // saved purchase reads the same before and after the tree is loaded again.
    return QStringLiteral("(") + boxText(BoxPONo) + QStringLiteral(") ") + boxText(BoxDate);
}

QTreeWidgetItem *frmEntPurchases::addSavedNode(const QVariant &key)
{
    QTreeWidgetItem *item =
        addNode(node(SupplierPrefix + boxText(BoxSupplier).trimmed()), nodeKey(key), savedLabel(), 2);
    // A node without a parent stands at the top level and has nothing to open.
    if (item->parent())
        item->parent()->setExpanded(true);
    return item;
}

QVariant frmEntPurchases::editedValue(int box) const
{
    // The supplier is taken from the stored row, not from its box, so an edit cannot move a
    // purchase to another supplier. Any other box that is empty or holds only blanks stores Null.
    if (box == BoxSupplier)
        return recordset().value(u"SupplierId"); // the supplier stays
    return boxText(box).trimmed().isEmpty() ? QVariant() : RecordEditor::editedValue(box);
}

bool frmEntPurchases::deleteRecord()
{
    // Lock, check and deletion share one transaction, so the answer about the posting still holds
    // when the row goes.
    db::Transaction transaction(gCnn);
    gCnn.queryForUpdate(QStringLiteral(R"(SELECT "LastPurchaseId" FROM "SysValues")"));
    if (isPurchasePosted(gCnn, recordset().value(u"PurchaseId"))) {
        // Rolled back before the message, so the settings row is not kept locked while the user
        // reads it. False tells the caller that the record is still there.
        transaction.rollback();
        ui::msgBox(QStringLiteral("The purchase %1 is posted to stock: it can no longer be changed or deleted.")
                       .arg(recordset().text(u"PurchaseId")),
                   ui::Style::Exclamation, QStringLiteral("Deletion Error"));
        return false;
    }
    recordset().deleteCurrent();
    transaction.commit();
    return true;
}

} // namespace lab::stock
