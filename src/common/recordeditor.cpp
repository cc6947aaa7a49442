#include "common/recordeditor.h"

#include "common/globals.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/placement.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/textbox.h"
#include "platform/widgets/commandtoolbar.h"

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
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QValidator>

#include <utility>

namespace lab {

namespace {

// Turns typed letters into capitals as they are typed.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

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
    buildWindow();
}

RecordEditor::~RecordEditor() = default;

void RecordEditor::buildWindow()
{
    setObjectName(m_spec.windowName);
    setWindowTitle(m_spec.caption);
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

    tree = new QTreeWidget(this);
    tree->setObjectName(m_spec.treeName);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (!current || tree->signalsBlocked())
            return;
        m_chosenSincePress = true;
        trap(QStringLiteral("Tree View Clik Error"), [&] { nodeChosen(current); });
    });
    // A click on the node already selected chooses it again: the boxes may
    // show something else since (a save, an undo, a category emptied them).
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (!item || std::exchange(m_chosenSincePress, false))
            return;
        trap(QStringLiteral("Tree View Clik Error"), [&] { nodeChosen(item); });
    });

    Frame2 = new QGroupBox(m_spec.frameCaption, this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(Frame2);
    for (int i = 0; i < m_spec.boxes.size(); ++i) {
        const RecordEditorSpec::Box &b = m_spec.boxes[i];
        auto *label = new QLabel(b.caption, Frame2);
        label->setObjectName(QStringLiteral("Labels_%1").arg(i));
        QWidget *box = nullptr;
        if (b.multiLine) {
            auto *t = new ui::TextBox(Frame2);
            if (b.maxLength > 0)
                t->setMaxLength(b.maxLength);
            t->setFixedHeight(70);
            box = t;
        } else {
            auto *e = new ui::LineBox(Frame2);
            e->setMaxLength(b.maxLength);
            if (b.upperCase)
                e->setRule(new UpperCase(e));
            if (b.password)
                e->setEchoMode(QLineEdit::Password);
            box = e;
        }
        box->setObjectName(QStringLiteral("txtRsFields_%1").arg(i));
        if (b.background.isValid()) {
            QPalette pal = box->palette();
            pal.setColor(QPalette::Base, b.background);
            box->setPalette(pal);
        }
        box->installEventFilter(this);
        if (b.hidden) {
            label->hide();
            box->hide();
        }
        if (b.neverEnabled)
            box->setEnabled(false);
        label->installEventFilter(this);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        Labels << label;
        txtRsFields << box;
    }
    grid->setRowStretch(m_spec.boxes.size(), 1);

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    using Kind = ui::StatusPanels::Kind;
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
    m_keyboard->claimKey(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_keyboard->setPreview([this](QWidget *, QKeyEvent *key) {
        if (key->key() == Qt::Key_F9 && key->modifiers() == Qt::NoModifier) {
            popUpMenu();
            return ui::Keyboard::KeyAction::Consume;
        }
        if (key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier) {
            TevCoolBar1->ClickButton(3);
            return ui::Keyboard::KeyAction::Consume;
        }
        return ui::Keyboard::KeyAction::Continue;
    });
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(Frame1), static_cast<QWidget *>(Frame2),
                       tree->viewport()})
        w->installEventFilter(this);

    buildPopupMenu();
    for (int i = 0; i < txtRsFields.size(); ++i)
        setBoxLocked(i, true);
    setKeyBoxEnabled(false);
    resize(std::max(sizeHint().width(), 760), std::max(sizeHint().height(), 480));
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
    mnuToolbar->popup(QCursor::pos());
}

void RecordEditor::Form_Load()
{
    trap(QStringLiteral("Form Load Error"), [&] {
        ui::RestoreFormPosition(this);
        QCoreApplication::processEvents();
        RefreshTreeAndRecord();
        QCoreApplication::processEvents();
        RefreshOptions();
    });
    m_loaded = true;
}

void RecordEditor::closeEvent(QCloseEvent *event)
{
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
    const int box = txtRsFields.indexOf(qobject_cast<QWidget *>(watched));
    if (box >= 0 && event->type() == QEvent::FocusIn) {
        // An open single-line box is selected whole; any other box gets the caret at its end.
        QTimer::singleShot(0, this, [this, box] {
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
    if (box == 1 && m_spec.labelRequired && event->type() == QEvent::FocusOut && !isBoxLocked(1)
        && boxText(1).trimmed().isEmpty()) {
        setBoxText(1, QStringLiteral("Package Name.."));
        QTimer::singleShot(0, this, [this] {
            txtRsFields[1]->setFocus();
            if (QLineEdit *e = lineEdit(txtRsFields[1]))
                e->selectAll();
        });
    }
    if (event->type() == QEvent::MouseButtonRelease && box < 0) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            popUpMenu();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- boxes ---------------------------------------------------------------

QString RecordEditor::boxText(int i) const
{
    if (QLineEdit *e = lineEdit(txtRsFields.value(i)))
        return e->text();
    if (ui::TextBox *t = textBox(txtRsFields.value(i)))
        return t->text();
    return {};
}

void RecordEditor::setBoxText(int i, const QString &text)
{
    if (QLineEdit *e = lineEdit(txtRsFields.value(i))) {
        e->setText(text);
        e->home(false); // a long text shows its start, not its end
    } else if (ui::TextBox *t = textBox(txtRsFields.value(i)))
        t->setText(text);
}

void RecordEditor::setBoxLocked(int i, bool locked)
{
    if (QLineEdit *e = lineEdit(txtRsFields.value(i)))
        e->setReadOnly(locked);
    else if (ui::TextBox *t = textBox(txtRsFields.value(i)))
        t->setReadOnly(locked);
}

bool RecordEditor::isBoxLocked(int i) const
{
    if (QLineEdit *e = lineEdit(txtRsFields.value(i)))
        return e->isReadOnly();
    if (ui::TextBox *t = textBox(txtRsFields.value(i)))
        return t->isReadOnly();
    return true;
}

int RecordEditor::boxMaxLength(int i) const
{
    if (auto *l = qobject_cast<ui::LineBox *>(txtRsFields.value(i)))
        return l->maxLength();
    if (QLineEdit *e = lineEdit(txtRsFields.value(i)))
        return e->maxLength();
    if (ui::TextBox *t = textBox(txtRsFields.value(i)))
        return t->maxLength();
    return 0;
}

void RecordEditor::setBoxMaxLength(int i, int length)
{
    if (auto *l = qobject_cast<ui::LineBox *>(txtRsFields.value(i)))
        l->setMaxLength(length);
    else if (QLineEdit *e = lineEdit(txtRsFields.value(i)))
        e->setMaxLength(std::min(length, 32767));
    else if (ui::TextBox *t = textBox(txtRsFields.value(i)))
        t->setMaxLength(length);
}

void RecordEditor::clearBoxes()
{
    for (int i = 0; i < txtRsFields.size(); ++i)
        setBoxText(i, QString());
}

void RecordEditor::lockBoxes(bool locked)
{
    for (int i = 0; i < txtRsFields.size(); ++i)
        setBoxLocked(i, locked);
}

void RecordEditor::setKeyBoxEnabled(bool enabled)
{
    if (!txtRsFields.isEmpty())
        txtRsFields[0]->setEnabled(enabled && !m_spec.boxes[0].neverEnabled);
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
    if (!m_spec.query.isEmpty())
        return m_spec.query;
    return QStringLiteral("Select * from %1 Order By %2").arg(m_spec.table, m_spec.keyColumn);
}

QString RecordEditor::nodeKey(const QVariant &key) const
{
    return m_spec.nodePrefix + db::valueText(key).trimmed();
}

QString RecordEditor::nodeText(const QVariant &key, const QString &label) const
{
    const QString shown = m_spec.numericKey ? text::str(key.toDouble()) : db::valueText(key);
    return shown + QStringLiteral(" :") + label;
}

QString RecordEditor::keyOfNode(const QTreeWidgetItem *node) const
{
    return node->data(0, Qt::UserRole).toString().mid(m_spec.nodePrefix.size());
}

QTreeWidgetItem *RecordEditor::addNode(QTreeWidgetItem *parent, const QString &key, const QString &text, int image)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, key);
    // One icon per node kind, shared by every node: a style's icon per node
    // costs its pixmaps again for each of hundreds of nodes.
    QIcon &icon = image == 1 ? m_nodeIcons[0] : m_nodeIcons[1];
    if (icon.isNull())
        icon = style()->standardIcon(image == 1 ? QStyle::SP_FileIcon : QStyle::SP_FileLinkIcon);
    item->setIcon(0, icon);
    m_nodes.insert(key, item);
    return item;
}

void RecordEditor::removeNode(const QString &key)
{
    if (QTreeWidgetItem *item = m_nodes.take(key)) {
        const QSignalBlocker quiet(tree);
        delete item;
    }
}

void RecordEditor::clearTree()
{
    {
        const QSignalBlocker quiet(tree);
        tree->clear();
    }
    m_nodes.clear();
}

void RecordEditor::selectNodeQuietly(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const QSignalBlocker quiet(tree);
    tree->setCurrentItem(node);
    tree->scrollToItem(node);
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
    return m_rs.isOpen() && m_rs.recordCount() > 0;
}

bool RecordEditor::hasCurrentRow() const
{
    return m_rs.isOpen() && !m_rs.bof() && !m_rs.eof();
}

bool RecordEditor::trap(const QString &title, const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const Error &e) {
        ui::errorBox(e, title);
        return false;
    }
}

// ---- the family's procedures --------------------------------------------------

void RecordEditor::RefreshTreeAndRecord()
{
    LoadTreeView();
    ShowCurrentRecord();
}

void RecordEditor::LoadTreeView()
{
    trap(QStringLiteral("Tree View Load Error"), [&] {
        clearTree();
        m_rs.open(gCnn, query(), {}, db::LockType::Optimistic);
        for (; !m_rs.eof(); m_rs.moveNext()) {
            const QVariant key = m_rs.value(m_spec.keyColumn);
            addNode(nullptr, nodeKey(key), nodeText(key, m_rs.text(m_spec.labelColumn)), 1);
        }
        m_rs.moveFirst();
    });
}

void RecordEditor::ShowCurrentRecord()
{
    trap(QStringLiteral("Field Refresh Error"), [&] {
        if (!hasCurrentRow()) {
            setPanelText(QStringLiteral("No Record to Display"));
            clearBoxes();
            lockBoxes(true);
            return;
        }
        for (int i = 0; i < txtRsFields.size(); ++i) {
            if (m_spec.boxes[i].maxLength == 0 && i < m_rs.fieldCount())
                setBoxMaxLength(i, m_rs.fieldInfo(i).definedSize);
            setBoxText(i, i < m_rs.fieldCount() ? m_rs.text(i) : QString());
            setBoxLocked(i, true);
        }
        const QString caption = m_spec.showingCaption.isEmpty() ? m_spec.keyCaption : m_spec.showingCaption;
        setPanelText(QStringLiteral("Showing Record For ") + caption + QStringLiteral(": ")
                     + m_rs.text(m_spec.keyColumn));
    });
}

void RecordEditor::RefreshOptions()
{
    trap(QStringLiteral("Option Refresh Error"), [&] {
        ChkEmptyNew->setEnabled(isTrue(gEmptyNewOption));
        ChkDelConfirm->setEnabled(isTrue(gDelConfirmOption));
        CboFieldsOfSearch->clear();
        for (const db::FieldInfo &f : m_rs.fields())
            CboFieldsOfSearch->addItem(f.name);
        CboFieldsOfSearch->setCurrentIndex(0);
    });
}

void RecordEditor::nodeChosen(QTreeWidgetItem *node)
{
    findKey(keyOfNode(node));
    ShowCurrentRecord();
}

void RecordEditor::onCommand(int eventNumber)
{
    using C = widgets::Command;
    switch (static_cast<C>(eventNumber)) {
    case C::Add:
        cmdAdd();
        break;
    case C::SaveNew:
        cmdSaveNew();
        break;
    case C::UndoAdd:
        cmdUndoAdd();
        break;
    case C::Edit:
        cmdEdit();
        break;
    case C::SaveEdit:
        cmdSaveEdit();
        break;
    case C::UndoEdit:
        cmdUndoEdit();
        break;
    case C::Delete:
        cmdDelete();
        break;
    case C::Search:
        cmdSearch();
        break;
    case C::First:
    case C::Last:
    case C::Back:
    case C::Next:
        cmdMove(eventNumber);
        break;
    case C::Print:
        break;
    }
}

void RecordEditor::cmdAdd()
{
    trap(QStringLiteral("Field Prepare Add Error"), [&] {
        setPanelText(QStringLiteral("Add Mode ON"));
        if (ChkEmptyNew->isChecked())
            clearBoxes();
        lockBoxes(false);
        if (m_spec.autoKey) {
            setBoxText(0, QStringLiteral("Auto:"));
            if (txtRsFields.size() > 1)
                txtRsFields[1]->setFocus();
            return;
        }
        setKeyBoxEnabled(true);
        txtRsFields[0]->setFocus();
    });
}

void RecordEditor::cmdSaveNew()
{
    const QString title = QStringLiteral("Add Save Error");
    bool stored = false;
    const bool saved = trap(title, [&] {
        // A row without its key cannot be found again; some engines would
        // number it themselves.
        if (!m_spec.autoKey && boxText(0).trimmed().isEmpty())
            throw Error(ErrorCode::InvalidUse, QStringLiteral("Index or primary key cannot contain a Null value."));
        if (!m_spec.autoKey && hasRows() && findKey(boxText(0))) {
            duplicateKey();
            return;
        }
        m_rs.addNew();
        try {
            for (int i = 0; i < txtRsFields.size(); ++i) {
                if (m_spec.autoKey && i == 0)
                    continue;
                if (!boxText(i).trimmed().isEmpty())
                    m_rs.setValue(i, boxText(i));
            }
            beforeUpdate();
            m_rs.update();
        } catch (...) {
            // Nothing half-added may stay behind for a later command to save.
            m_rs.cancelUpdate();
            throw;
        }
        stored = true;
    });
    if (!saved) {
        setPanelText(title);
        ShowCurrentRecord();
        return;
    }
    if (!stored)
        return;
    // The row is in the table: a failure from here on is the tree's, never
    // the save's, so the user is not told to save it again.
    trap(QStringLiteral("Tree View Load Error"), [&] {
        setKeyBoxEnabled(false);
        if (m_spec.autoKey)
            setBoxText(0, m_rs.text(m_spec.keyColumn));
        QTreeWidgetItem *item = addSavedNode(m_rs.value(m_spec.keyColumn));
        selectNodeQuietly(item);
        tree->setFocus();
    });
}

void RecordEditor::duplicateKey()
{
    ui::msgBox(boxText(0) + QStringLiteral(": already assigned to ") + m_spec.noun + QStringLiteral(": ")
                   + m_rs.text(m_spec.labelColumn) + QStringLiteral(" as its ID"),
               ui::Style::Critical);
    TevCoolBar1->ClickButton(1);
}

QTreeWidgetItem *RecordEditor::addSavedNode(const QVariant &key)
{
    return addNode(nullptr, nodeKey(key), savedLabel(), 1);
}

void RecordEditor::cmdUndoAdd()
{
    setPanelText(QString());
    setKeyBoxEnabled(false);
    ShowCurrentRecord();
}

void RecordEditor::cmdEdit()
{
    trap(QStringLiteral("Field Prepare For Update Error"), [&] {
        if (!hasRows()) {
            setPanelText(QStringLiteral("There is no Record to Edit"));
            return;
        }
        if (!hasCurrentRow() || boxText(0) != m_rs.text(m_spec.keyColumn))
            findKey(boxText(0));
        setPanelText(QStringLiteral("Edit Mode ON For ") + m_spec.keyCaption + QLatin1Char(':')
                     + m_rs.text(m_spec.keyColumn));
        lockBoxes(false);
        setKeyBoxEnabled(false);
        if (txtRsFields.size() > 1)
            txtRsFields[1]->setFocus();
    });
}

void RecordEditor::cmdSaveEdit()
{
    const QString title = QStringLiteral("Update/Edit Error");
    const bool saved = trap(title, [&] {
        if (!hasRows()) {
            setPanelText(QStringLiteral("No Edits Saved"));
            return;
        }
        // The boxes must still show the record being edited: never write one
        // record's boxes, or empty boxes, over another.
        if (!hasCurrentRow() || boxText(0).trimmed() != m_rs.text(m_spec.keyColumn).trimmed())
            throw Error(ErrorCode::NoCurrentRecord,
                        QStringLiteral("The boxes do not show the record being edited; nothing was saved."));
        try {
            for (int i = 1; i < txtRsFields.size(); ++i)
                m_rs.setValue(i, editedValue(i));
            beforeUpdate();
            setPanelText(QStringLiteral("Updating Records Please Wait..."));
            m_rs.update();
        } catch (...) {
            m_rs.cancelUpdate();
            throw;
        }
        if (QTreeWidgetItem *item = node(nodeKey(boxText(0)))) {
            selectNodeQuietly(item);
            item->setText(0, savedLabel());
        }
        ShowCurrentRecord();
    });
    if (!saved) {
        setPanelText(title);
        ShowCurrentRecord();
    }
}

void RecordEditor::cmdUndoEdit()
{
    setPanelText(QString());
    ShowCurrentRecord();
}

void RecordEditor::cmdDelete()
{
    const QString title = QStringLiteral("Deletion Error");
    const bool done = trap(title, [&] {
        if (!hasCurrentRow()) {
            setPanelText(QStringLiteral("No Current Record to Delete"));
            return;
        }
        if (boxText(0) != m_rs.text(m_spec.keyColumn))
            findKey(boxText(0));
        if (ChkDelConfirm->isChecked()) {
            setPanelText(QStringLiteral("Deletion Required for the ") + m_spec.keyCaption + QLatin1Char(' ')
                         + boxText(0));
            if (ui::msgBox(QStringLiteral("Do you want to Delete Current Record"), ui::Style::YesNo + ui::Style::Question,
                           QStringLiteral("Korvi Vemo"))
                == ui::Button::No) {
                ShowCurrentRecord();
                return;
            }
        }
        const QString key = nodeKey(boxText(0));
        if (deleteRecord())
            removeNode(key);
        ShowCurrentRecord();
    });
    if (!done) {
        setPanelText(title);
        ShowCurrentRecord();
    }
}

bool RecordEditor::deleteRecord()
{
    m_rs.deleteCurrent();
    return true;
}

void RecordEditor::cmdSearch()
{
    const QString column = CboFieldsOfSearch->currentText();
    const bool ok = trap(QStringLiteral("Find Error Try Again"), [&] {
        const QString typed = ui::inputBox(QStringLiteral("Please Enter Search Value for the Field: ") + column,
                                           QStringLiteral("Korvi Vemo"), QString(), QPoint(250, 250));
        if (typed.isEmpty()) {
            setPanelText(QStringLiteral("Search Aborted Without Value On ") + column);
            return;
        }
        const bool hadRow = hasCurrentRow();
        const db::Bookmark remembered = hadRow ? m_rs.bookmark() : 0;
        auto restore = [&] {
            if (hadRow)
                m_rs.setBookmark(remembered);
            else
                m_rs.moveFirst();
        };

        bool foundAny = false;
        bool passedEnd = false;
        ui::Button answer = ui::Button::Yes;
        m_rs.moveFirst();
        for (;;) {
            if (m_rs.eof()) {
                passedEnd = true;
                break;
            }
            // A typed number looks for equal numbers where the column holds
            // numbers; otherwise the typed text is looked for anywhere.
            const bool numeric = text::isNumeric(m_rs.value(column));
            const bool found = numeric ? m_rs.find(db::Criteria::equals(column, text::val(typed)))
                                       : m_rs.find(db::Criteria::contains(column, typed));
            if (!found) {
                passedEnd = true;
                break;
            }
            foundAny = true;
            ShowCurrentRecord();
            setPanelText(QStringLiteral("Found Value ") + typed + QStringLiteral(" : In [") + column
                         + QLatin1Char('=') + m_rs.text(column) + QLatin1Char(']'));
            m_rs.moveNext();
            answer = ui::msgBox(QStringLiteral("Matching Record Found. Continue Further Search"),
                                ui::Style::YesNoCancel + ui::Style::Question, QStringLiteral("Korvi Vemo"));
            if (answer != ui::Button::Yes)
                break;
        }

        if (!foundAny) {
            ui::msgBox(QStringLiteral("No Record Found with the Matching Value"), ui::Style::Exclamation,
                       QStringLiteral("Korvi Vemo"));
            restore();
        } else if (passedEnd) {
            if (ui::msgBox(QStringLiteral("It is the Last Record in the Search"),
                           ui::Style::OKCancel + ui::Style::Information)
                == ui::Button::OK)
                findKey(boxText(0));
            else
                restore();
        } else if (answer == ui::Button::No) {
            findKey(boxText(0));
        } else {
            restore();
        }
        ShowCurrentRecord();
    });
    if (!ok)
        ShowCurrentRecord();
}

void RecordEditor::cmdMove(int command)
{
    trap(QStringLiteral("Record Move Error"), [&] {
        tree->setFocus();
        QTreeWidgetItem *current = tree->currentItem();
        QTreeWidgetItem *target = nullptr;
        switch (static_cast<widgets::Command>(command)) {
        case widgets::Command::First:
            target = tree->topLevelItem(0);
            break;
        case widgets::Command::Last:
            for (QTreeWidgetItem *i = tree->topLevelItem(0); i; i = tree->itemBelow(i))
                target = i;
            break;
        case widgets::Command::Back:
            target = current ? tree->itemAbove(current) : nullptr;
            break;
        case widgets::Command::Next:
            target = current ? tree->itemBelow(current) : tree->topLevelItem(0);
            break;
        default:
            break;
        }
        if (target && target != current)
            tree->setCurrentItem(target);
    });
}

} // namespace lab
