/*
 * Runs the shared part of a data-entry window over one table: a tree of records beside boxes that
 * show the current row. The constructor only builds the widgets; Form_Load() later opens the
 * recordset, fills the tree and shows the first row. Choosing a node takes the key out of the
 * node, makes that row current in m_rs and copies it into the boxes, which are then locked. The
 * tree and the map m_nodes hold the same items, so nodes are added and removed through the helpers
 * here, which change both. Code that moves the selection itself blocks the tree's signals, so that
 * it does not count as a choice by the user.
 */
#include "common/recordeditor.h"

#include "common/globals.h"
#include "platform/db/dialect.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/placement.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/textbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/fieldeditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

#include <utility>

namespace lab {

namespace {

QLineEdit *lineEdit(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w);
}

ui::TextBox *textBox(QWidget *w)
{
    return qobject_cast<ui::TextBox *>(w);
}

} // namespace

RecordEditor::RecordEditor(RecordEditorSpec spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
{
    // No data is loaded here: inside this constructor a virtual call would reach the base
    // procedures, not a member's overrides. The spec is already in m_spec, which the building
    // steps read.
    buildWindow();
}

RecordEditor::~RecordEditor() = default;

void RecordEditor::buildWindow()
{
    setObjectName(m_spec.windowName);
    setWindowTitle(m_spec.caption);
    // Closing destroys the window, so it must be made with new, and a pointer kept to it is dead
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    TevCoolBar1 = new widgets::CommandToolbar(this);
    TevCoolBar1->setObjectName(QStringLiteral("TevCoolBar1"));
    connect(TevCoolBar1, &widgets::CommandToolbar::command, this, &RecordEditor::onCommand);

    Frame1 = new QGroupBox(QStringLiteral("Options:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ChkEmptyNew = new QCheckBox(QStringLiteral("Empty Input Fields Before Adding New Record"), Frame1);
    ChkEmptyNew->setObjectName(QStringLiteral("ChkEmptyNew"));
    ChkEmptyNew->setChecked(true);
    ChkDelConfirm = new QCheckBox(QStringLiteral("Confirm Before Deletion of Current Record"), Frame1);
    ChkDelConfirm->setObjectName(QStringLiteral("ChkDelConfirm"));
    ChkDelConfirm->setChecked(true);
    auto *searchLabel = new QLabel(QStringLiteral("Search On Field:"), Frame1);
    searchLabel->setObjectName(QStringLiteral("LbLSearchField"));
    CboFieldsOfSearch = new QComboBox(Frame1);
    CboFieldsOfSearch->setObjectName(QStringLiteral("CboFieldsOfSearch"));
    auto *options = new QGridLayout(Frame1);
    options->addWidget(ChkEmptyNew, 0, 0, 1, 2);
    options->addWidget(ChkDelConfirm, 1, 0, 1, 2);
    options->addWidget(searchLabel, 2, 0);
    options->addWidget(CboFieldsOfSearch, 2, 1);

    // The tree must exist before buildFields() installs the event filter on the boxes, because
    // eventFilter() uses the tree for whatever event it gets.
    tree = new QTreeWidget(this);
    tree->setObjectName(m_spec.treeName);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // There is no current node when the tree has been left empty, and then nothing is chosen.
        if (!current || tree->signalsBlocked())
            return;
        m_chosenSincePress = true;
        trap(QStringLiteral("Tree View Clik Error"), [&] { nodeChosen(current); });
    });
    // A click on the node already selected chooses it again: the boxes may
    // show something else since (a save, an undo, a category emptied them).
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // A press on another node clears the flag, the change of node sets it and chooses, and the
        // click that follows finds it set and does nothing more. A press on the node already
        // selected changes no node, so the click finds the flag clear and chooses here.
        if (!item || std::exchange(m_chosenSincePress, false))
            return;
        trap(QStringLiteral("Tree View Clik Error"), [&] { nodeChosen(item); });
    });

    Frame2 = new QGroupBox(m_spec.frameCaption, this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    buildFields();

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    using Kind = ui::StatusPanels::Kind;
    // The order of the panels matters, because panelText() and setPanelText() address theirs by
    // number.
    m_panels = new ui::StatusPanels(statusBar, {Kind::Text, Kind::CapsLock, Kind::NumLock, Kind::Date});

    auto *top = new QHBoxLayout;
    top->addWidget(TevCoolBar1, 0, Qt::AlignTop);
    top->addStretch(1);
    top->addWidget(Frame1);
    auto *right = new QWidget(this);
    m_dataArea = new QVBoxLayout(right);
    m_dataArea->setContentsMargins(0, 0, 0, 0);
    m_dataArea->addWidget(Frame2);
    auto *split = new QSplitter(this);
    split->addWidget(tree);
    split->addWidget(right);
    split->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addWidget(statusBar);

    // The window sees keys first: F9 opens the command menu, Ctrl+D deletes.
    m_keyboard = new ui::Keyboard(this);
    if (m_spec.commandMenu || m_spec.ctrlDeletes)
        m_keyboard->claimKey(QKeySequence(Qt::CTRL | Qt::Key_D));
    // Claimed only with ctrlDeletes, because only then does the test below accept Ctrl+D with
    // further modifiers.
    if (m_spec.ctrlDeletes)
        m_keyboard->claimKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    m_keyboard->setPreview([this](QWidget *target, QKeyEvent *key) {
        if (m_spec.commandMenu && m_spec.f9Menu && key->key() == Qt::Key_F9 && key->modifiers() == Qt::NoModifier) {
            popUpMenu();
            return ui::Keyboard::KeyAction::Consume;
        }
        // Ctrl+Shift+D deletes under ctrlDeletes. With only the command menu the modifiers must be
        // Ctrl alone, so the same keys go on to keyPressed().
        const bool ctrlD = key->key() == Qt::Key_D
            && (m_spec.ctrlDeletes ? key->modifiers().testFlag(Qt::ControlModifier)
                                   : m_spec.commandMenu && key->modifiers() == Qt::ControlModifier);
        if (ctrlD) {
            // Button 3 is Delete, as in the popup menu's table. Going through the toolbar gives
            // the key, the menu and the button one path.
            TevCoolBar1->ClickButton(3);
            return ui::Keyboard::KeyAction::Consume;
        }
        return keyPressed(target, key);
    });
    // The frames and the window are watched for the right button that opens the menu. The tree is
    // watched through its viewport, since that is the widget which receives an item view's mouse
    // events.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(Frame1), static_cast<QWidget *>(Frame2),
                       tree->viewport()})
        w->installEventFilter(this);

    if (m_spec.commandMenu)
        buildPopupMenu();
    if (m_spec.readOnly) {
        // Nothing here may write: the commands that would are not offered.
        TevCoolBar1->setAllowAdd(false);
        TevCoolBar1->setAllowEdit(false);
        TevCoolBar1->setAllowDelete(false);
    }
    for (int i = 0; i < txtRsFields.size(); ++i)
        setBoxLocked(i, true);
    setKeyBoxEnabled(false);
    resize(std::max(sizeHint().width(), 760), std::max(sizeHint().height(), 480));
}

void RecordEditor::buildFields()
{
    // The three lists grow together, so one index names the same field in m_fields, Labels and
    // txtRsFields. The focus handling and the fall-back in columnOf() depend on that, so a field
    // must not be added to one list alone.
    for (int i = 0; i < m_spec.fields.size(); ++i) {
        widgets::FieldEditor *f = widgets::makeFieldEditor(m_spec.fields[i], Frame2, i);
        f->editor()->installEventFilter(this);
        f->label()->installEventFilter(this);
        m_fields << f;
        Labels << f->label();
        txtRsFields << f->editor();
    }
    widgets::placeFields(new QGridLayout(Frame2), m_fields);
}

void RecordEditor::buildPopupMenu()
{
    mnuToolbar = new QMenu(QStringLiteral("ToolBar"), this);
    mnuToolbar->setObjectName(QStringLiteral("mnuToolbar"));
    struct Item
    {
        const char *name;
        const char *caption;
        int button;
    };
    // The last number is the toolbar button that the entry clicks; 0 marks a separator. Buttons 1
    // and 2 each stand for a pair of commands, which is why their captions name two.
    static constexpr Item items[] = {
        {"mnuAddUndo", "&Add/Undo", 1}, {"mnuEditSave", "&Edit/Save", 2}, {"mnuDelete", "&Delete", 3},
        {"mnuSep1", "-", 0},           {"mnuFind", "&Search/Find", 4}, {"mnuSep2", "-", 0},
        {"mnuFirst", "&First", 5},     {"mnuLast", "&Last", 6},         {"mnuBack", "&Back", 7},
        {"mnuNext", "&Next", 8},
    };
    for (const Item &item : items) {
        QAction *a = item.button ? mnuToolbar->addAction(QString::fromLatin1(item.caption)) : mnuToolbar->addSeparator();
        a->setObjectName(QString::fromLatin1(item.name));
        if (item.button) {
            const int button = item.button;
            connect(a, &QAction::triggered, this, [this, button] { TevCoolBar1->ClickButton(button); });
        }
    }
}

void RecordEditor::popUpMenu()
{
    if (mnuToolbar)
        mnuToolbar->popup(QCursor::pos());
}

ui::Keyboard::KeyAction RecordEditor::keyPressed(QWidget *, QKeyEvent *)
{
    return ui::Keyboard::KeyAction::Continue;
}

void RecordEditor::Form_Load()
{
    // The order is needed: the options list the recordset's columns and the help lists look up
    // column names, and both find them only after the recordset has been opened by the refresh.
    trap(QStringLiteral("Form Load Error"), [&] {
        ui::RestoreFormPosition(this);
        // Lets waiting events, painting among them, be handled before the rows are read. Other
        // events can run here too, while the window still has no data.
        QCoreApplication::processEvents();
        RefreshTreeAndRecord();
        QCoreApplication::processEvents();
        RefreshOptions();
        fillHelpLists();
    });
    m_loaded = true;
}

void RecordEditor::fillHelpLists()
{
    using From = widgets::HelpListSource::From;
    for (int i = 0; i < m_fields.size(); ++i) {
        const widgets::HelpListSource &source = m_fields[i]->def().helpList;
        QStringList texts, values;
        if (source.from == From::Fixed) {
            texts = source.values;
        } else if (source.from == From::OwnColumn && columnOf(i) >= 0) {
            // The name comes from the opened rows, not from the field's definition, since a field
            // may be tied to its column by position only. Names cannot be bound as parameters, so
            // they are quoted into the text.
            const QString column = db::quoteIdentifier(m_rs.fieldInfo(columnOf(i)).name);
            const db::QueryResult result =
                gCnn.query(QStringLiteral(R"(SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY 1)")
                               .arg(column, db::quoteIdentifier(m_spec.table)));
            for (const QVariantList &row : result.rows)
                texts << db::valueText(row.value(0));
        } else if (source.from == From::Query) {
            const db::QueryResult result = gCnn.query(source.sql);
            for (const QVariantList &row : result.rows) {
                texts << db::valueText(row.value(0));
                // A second column gives the value that goes with each shown text: a row of "Male"
                // and 1 lists "Male" with the value "1". With one column the value list stays
                // empty.
                if (row.size() > 1)
                    values << db::valueText(row.value(1));
            }
        } else {
            // A field without a source, or one whose own column is not among the rows, is left
            // without a call to setHelpItems().
            continue;
        }
        m_fields[i]->setHelpItems(texts, values);
    }
}

void RecordEditor::closeEvent(QCloseEvent *event)
{
    // Failing to save the position is reported but does not keep the window open, because the base
    // handler still runs afterwards.
    try {
        ui::SaveFormPosition(this);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Form Setting Error"), ui::Style::Information);
    }
    QWidget::closeEvent(event);
}

bool RecordEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tree->viewport() && event->type() == QEvent::MouseButtonPress)
        m_chosenSincePress = false;
    // Gives -1 for anything that is not a field's editor, labels and frames included, and the
    // tests below use that to tell boxes from the rest.
    const int box = txtRsFields.indexOf(qobject_cast<QWidget *>(watched));
    if (box >= 0 && event->type() == QEvent::FocusIn) {
        // An open single-line box is selected whole; any other box gets the caret at its end.
        QTimer::singleShot(0, this, [this, box] {
            // Runs on the next turn of the event loop. Done at once, the selection would be lost
            // when the mouse press that gave the focus goes on to place the caret.
            if (QLineEdit *e = lineEdit(txtRsFields.value(box))) {
                if (e->isReadOnly())
                    e->end(false);
                else
                    e->selectAll();
            } else if (ui::TextBox *t = textBox(txtRsFields.value(box))) {
                t->moveCursor(QTextCursor::End);
            }
        });
    }
    // An open required box cannot be left blank, and spaces alone count as blank. It gets a text
    // and the focus back, with a single line selected so that typing replaces it. A locked box
    // only shows a row and may stay empty.
    if (box >= 0 && event->type() == QEvent::FocusOut && m_fields[box]->def().is(widgets::FieldFlag::Required)
        && !isBoxLocked(box) && boxText(box).trimmed().isEmpty()) {
        setBoxText(box, QStringLiteral("Package Name.."));
        QTimer::singleShot(0, this, [this, box] {
            // Put off because the focus is still on its way to another widget while this event is
            // handled.
            txtRsFields[box]->setFocus();
            if (QLineEdit *e = lineEdit(txtRsFields[box]))
                e->selectAll();
        });
    }
    // A right click on a box is left to the editor, which may have its own menu. Elsewhere the
    // release is used up here, so the widget under the pointer does not see it.
    if (mnuToolbar && event->type() == QEvent::MouseButtonRelease && box < 0) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            popUpMenu();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- boxes ---------------------------------------------------------------

widgets::FieldEditor *RecordEditor::field(QStringView column) const
{
    // Case does not count, and the first field wins when two name the same column.
    for (widgets::FieldEditor *f : m_fields)
        if (QStringView(f->def().column).compare(column, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

int RecordEditor::columnOf(int box) const
{
    if (!m_rs.isOpen() || box < 0 || box >= m_fields.size())
        return -1;
    const QString &column = m_fields[box]->def().column;
    if (!column.isEmpty()) {
        // The name goes first so that a query may list its columns in another order than the
        // fields. Without a match the position decides: box 3 shows column 3 of five columns, but
        // has none when there are only three.
        const int i = m_rs.fieldIndex(column);
        if (i >= 0)
            return i;
    }
    return box < m_rs.fieldCount() ? box : -1;
}

int RecordEditor::rowField(const QString &column) const
{
    const int i = m_rs.fieldIndex(column);
    // The value is thrown away; the read is made for the error it raises on an unknown name. With
    // no current row -1 comes back quietly, which does no harm in a loop over the rows, as that
    // loop then never runs.
    if (i < 0 && hasCurrentRow())
        m_rs.value(column);
    return i;
}

QString RecordEditor::boxText(int i) const
{
    // An index outside the fields reads as empty text, and the setters below ignore it, so shared
    // steps also work for a member with few fields.
    return i >= 0 && i < m_fields.size() ? m_fields[i]->text() : QString();
}

void RecordEditor::setBoxText(int i, const QString &text)
{
    if (i >= 0 && i < m_fields.size())
        m_fields[i]->setText(text);
}

void RecordEditor::setBoxLocked(int i, bool locked)
{
    if (i >= 0 && i < m_fields.size())
        m_fields[i]->setLocked(locked);
}

bool RecordEditor::isBoxLocked(int i) const
{
    // An index without a field counts as locked, so that it is not taken for a box open to typing.
    return i < 0 || i >= m_fields.size() || m_fields[i]->isLocked();
}

int RecordEditor::boxMaxLength(int i) const
{
    return i >= 0 && i < m_fields.size() ? m_fields[i]->maxLength() : 0;
}

void RecordEditor::setBoxMaxLength(int i, int length)
{
    if (i >= 0 && i < m_fields.size())
        m_fields[i]->setMaxLength(length);
}

QVariant RecordEditor::editedValue(int box) const
{
    // Unlike the helpers above this does not test the index, so the caller must pass one that has
    // a field.
    const widgets::FieldEditor *f = m_fields[box];
    return f->def().holdsText() ? QVariant(f->text()) : f->value();
}

void RecordEditor::clearBoxes()
{
    for (widgets::FieldEditor *f : m_fields)
        f->clear();
}

void RecordEditor::lockBoxes(bool locked)
{
    for (int i = 0; i < txtRsFields.size(); ++i)
        setBoxLocked(i, locked);
}

void RecordEditor::setKeyBoxEnabled(bool enabled)
{
    // Disabling works on any key box, while enabling is overruled for a field marked NeverEnabled.
    if (!txtRsFields.isEmpty())
        txtRsFields[0]->setEnabled(enabled && !m_fields[0]->def().is(widgets::FieldFlag::NeverEnabled));
}

QString RecordEditor::panelText() const
{
    return m_panels->text(1);
}

void RecordEditor::setPanelText(const QString &text)
{
    m_panels->setText(1, text);
}

// ---- tree ----------------------------------------------------------------

QString RecordEditor::query() const
{
    // A spec's own query is used as it stands, so its ORDER BY also decides the order of the tree,
    // whose nodes follow the rows.
    if (!m_spec.query.isEmpty())
        return m_spec.query;
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(db::quoteIdentifier(m_spec.table), db::quoteIdentifier(m_spec.keyColumn));
}

db::LockType RecordEditor::lockType() const
{
    return m_spec.readOnly ? db::LockType::ReadOnly : db::LockType::Optimistic;
}

QString RecordEditor::nodeKey(const QVariant &key) const
{
    // With the prefix "KeyCateg" the key 7 becomes "KeyCateg7", and keyOfNode() drops the first
    // eight characters to get "7" back. Trimming lets a padded key and the same key typed without
    // blanks find one node.
    return m_spec.nodePrefix + db::valueText(key).trimmed();
}

QString RecordEditor::nodeText(const QVariant &key, const QString &label) const
{
    // A text key "AB" with the label "Blood" reads "AB :Blood". This is for display only; the key
    // is read back from the node's data, not from this text.
    const QString shown = m_spec.numericKey ? text::str(key.toDouble()) : db::valueText(key);
    return shown + QStringLiteral(" :") + label;
}

QString RecordEditor::keyOfNode(const QTreeWidgetItem *node) const
{
    // Cuts by length without checking the prefix, so it suits record nodes only. A member with
    // group nodes has to tell those apart first, as chooseGroupNode() does.
    return node->data(0, Qt::UserRole).toString().mid(m_spec.nodePrefix.size());
}

QTreeWidgetItem *RecordEditor::addNode(QTreeWidgetItem *parent, const QString &key, const QString &text, int image)
{
    QTreeWidgetItem *item = makeNode(key, text, image);
    if (parent)
        parent->addChild(item);
    else
        tree->addTopLevelItem(item);
    // Keys should be unique over the whole tree: a second node with the same key takes over the
    // map's entry, while the first one stays visible but can no longer be found by key.
    m_nodes.insert(key, item);
    return item;
}

void RecordEditor::addGroupNodes(db::Recordset &groups, const QString &prefix, const QString &idColumn,
                                 const QString &nameColumn)
{
    for (; !groups.eof(); groups.moveNext()) {
        const QString id = groups.text(idColumn).trimmed();
        addNode(nullptr, prefix + id, id + QLatin1Char(':') + groups.text(nameColumn).trimmed(), 1);
    }
    // Goes back to the first row so that the caller can read the groups again; a set without rows
    // is not moved.
    if (groups.recordCount() > 0)
        groups.moveFirst();
}

QTreeWidgetItem *RecordEditor::groupNode(const QString &prefix, const QString &id) const
{
    return id.trimmed().isEmpty() ? nullptr : node(prefix + id.trimmed());
}

bool RecordEditor::chooseGroupNode(QTreeWidgetItem *chosen, const QString &prefix, int box)
{
    const QString key = chosen->data(0, Qt::UserRole).toString();
    // The group prefix must not also begin the record keys: a prefix "Key" would match "KeyCateg7"
    // and treat that record as a group.
    if (!key.startsWith(prefix))
        return false;
    // Emptying comes before the id is written, or it would wipe the id as well. The status text
    // goes because the boxes no longer show a record, though the recordset's current row has not
    // moved.
    clearBoxes();
    setPanelText(QString());
    setBoxText(box, key.mid(prefix.size()));
    return true;
}

QTreeWidgetItem *RecordEditor::makeNode(const QString &key, const QString &text, int image)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    // The key travels with the item, which is how addNodes() enters it in the map later. Until the
    // item is given to a parent or to the tree, the caller owns it.
    item->setData(0, Qt::UserRole, key);
    if (image <= 0)
        return item;
    // One icon per node kind, shared by every node: a style's icon per node
    // costs its pixmaps again for each of hundreds of nodes.
    QIcon &icon = image == 1 ? m_nodeIcons[0] : m_nodeIcons[1];
    if (icon.isNull())
        icon = style()->standardIcon(image == 1 ? QStyle::SP_FileIcon : QStyle::SP_FileLinkIcon);
    item->setIcon(0, icon);
    return item;
}

void RecordEditor::addNodes(QTreeWidgetItem *parent, const QList<QTreeWidgetItem *> &nodes)
{
    if (nodes.isEmpty())
        return;
    // Making room once avoids growing the map again and again while hundreds of nodes are entered.
    m_nodes.reserve(m_nodes.size() + nodes.size());
    for (QTreeWidgetItem *item : nodes)
        m_nodes.insert(item->data(0, Qt::UserRole).toString(), item);
    if (parent)
        parent->addChildren(nodes);
    else
        tree->addTopLevelItems(nodes);
}

void RecordEditor::removeNode(const QString &key)
{
    // The entry leaves the map before the item is deleted, so no lookup can return the dead item.
    // Deleting also takes the node's children, whose keys stay in the map, so a node must have
    // none when it is removed here.
    if (QTreeWidgetItem *item = m_nodes.take(key)) {
        // Deleting the current node makes the tree select a neighbour; unblocked, that would count
        // as a choice and load the neighbour's record.
        const QSignalBlocker quiet(tree);
        delete item;
    }
}

void RecordEditor::clearTree()
{
    {
        // Emptying the tree deletes its items, and a change of current node on the way must not be
        // taken for a choice. The map is emptied right after, since its pointers are dead by then.
        const QSignalBlocker quiet(tree);
        tree->clear();
    }
    m_nodes.clear();
}

void RecordEditor::selectNodeQuietly(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // Without this the change would run nodeChosen(), which reads the row again and writes over
    // what the boxes show. The view still repaints, because its model's signals are not blocked.
    const QSignalBlocker quiet(tree);
    tree->setCurrentItem(node);
    tree->scrollToItem(node);
}

void RecordEditor::selectShownNode()
{
    // When the key box names no node, the focus stays where it is too.
    if (QTreeWidgetItem *item = node(nodeKey(boxText(0)))) {
        tree->setFocus();
        selectNodeQuietly(item);
    }
}

db::Criteria RecordEditor::keyCriteria(const QVariant &key) const
{
    return db::Criteria::equals(m_spec.keyColumn, key);
}

bool RecordEditor::findKey(const QVariant &key)
{
    if (!m_rs.isOpen())
        return false;
    m_rs.moveFirst();
    return m_rs.find(keyCriteria(key));
}

bool RecordEditor::hasRows() const
{
    // Asks about the whole set, whatever the position; hasCurrentRow() asks about the position, so
    // it can be false while this is true, as after the last row.
    return m_rs.isOpen() && m_rs.recordCount() > 0;
}

bool RecordEditor::hasCurrentRow() const
{
    return m_rs.isOpen() && !m_rs.bof() && !m_rs.eof();
}

bool RecordEditor::trap(const QString &title, const std::function<void()> &step)
{
    return ui::trap(title, step);
}

// ---- the family's procedures --------------------------------------------------

void RecordEditor::RefreshTreeAndRecord()
{
    // Loading has to come first: it opens the recordset and leaves its first row current, which is
    // the row then shown. Each step has its own trap, so the boxes are refreshed even after a
    // failed load.
    LoadTreeView();
    ShowCurrentRecord();
}

void RecordEditor::LoadTreeView()
{
    trap(QStringLiteral("Tree View Load Error"), [&] {
        clearTree();
        m_rs.open(gCnn, query(), {}, lockType());
        // The columns are looked up once here so that the loop reads by index, not by name for
        // every row.
        const int keyField = rowField(m_spec.keyColumn);
        const int labelField = rowField(m_spec.labelColumn);
        QList<QTreeWidgetItem *> nodes;
        nodes.reserve(m_rs.recordCount());
        // The nodes built so far go into the tree also when a row fails.
        const auto add = qScopeGuard([&] { addNodes(nullptr, nodes); });
        for (; !m_rs.eof(); m_rs.moveNext()) {
            const QVariant key = m_rs.value(keyField);
            nodes << makeNode(nodeKey(key), nodeText(key, m_rs.text(labelField)), 1);
        }
        // The loop ends behind the last row, where there is no record to show.
        m_rs.moveFirst();
    });
}

void RecordEditor::ShowCurrentRecord()
{
    trap(QStringLiteral("Field Refresh Error"), [&] {
        // Without a row the boxes are emptied and locked, so that old texts are not left standing
        // as if they belonged to a record.
        if (!hasCurrentRow()) {
            setPanelText(QStringLiteral("No Record to Display"));
            clearBoxes();
            lockBoxes(true);
            return;
        }
        for (int i = 0; i < m_fields.size(); ++i) {
            widgets::FieldEditor *f = m_fields[i];
            const int column = columnOf(i);
            if (column >= 0)
                f->takeColumnSize(m_rs.fieldInfo(column).definedSize);
            // A password's box never shows what is stored, not even a hash.
            if (column < 0 || f->def().kind == widgets::FieldKind::Password)
                f->clear();
            else if (f->def().holdsText())
                f->setText(m_rs.text(column));
            else
                f->setValue(m_rs.value(column));
            // Showing a row always locks its boxes, so calling this also closes boxes that were
            // open for typing.
            f->setLocked(true);
        }
        const QString caption = m_spec.showingCaption.isEmpty() ? m_spec.keyCaption : m_spec.showingCaption;
        // For the caption CategoryId and the key 7 the panel reads "Showing Record For CategoryId:
        // 7".
        setPanelText(QStringLiteral("Showing Record For ") + caption + QStringLiteral(": ")
                     + m_rs.text(m_spec.keyColumn));
    });
}

void RecordEditor::RefreshOptions()
{
    trap(QStringLiteral("Option Refresh Error"), [&] {
        // The global options decide only whether the user may change these boxes; whether they are
        // checked stays as it was.
        ChkEmptyNew->setEnabled(isTrue(gEmptyNewOption));
        ChkDelConfirm->setEnabled(isTrue(gDelConfirmOption));
        CboFieldsOfSearch->clear();
        // Lists the columns of the opened rows, including those that no field shows.
        for (const db::FieldInfo &f : m_rs.fields())
            CboFieldsOfSearch->addItem(f.name);
        CboFieldsOfSearch->setCurrentIndex(0);
    });
}

void RecordEditor::nodeChosen(QTreeWidgetItem *node)
{
    // The result is not needed: if the search leaves no current row, the next call shows the empty
    // state. The key is passed as text, also where the column holds numbers.
    findKey(keyOfNode(node));
    ShowCurrentRecord();
}

} // namespace lab
