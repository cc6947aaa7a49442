#pragma once

#include "platform/db/recordset.h"
#include "platform/ui/keyboard.h"
#include "platform/widgets/fielddef.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace lab::ui {
class StatusPanels;
} // namespace lab::ui
namespace lab::widgets {
class CommandToolbar;
class FieldEditor;
} // namespace lab::widgets

namespace lab {

// A column of another table that names a record editor's key.
struct RecordReference
{
    QString table;
    QString column;
};

// What one member of the record editor family chooses: its table, key, tree
// and fields. Everything else is the family's.
struct RecordEditorSpec
{
    QString windowName;  // the window's name, under which its position is remembered
    QString caption;
    QString table;
    QString keyColumn;
    QString query;       // empty: every column of the table, in key order
    QString treeName;    // "TVCategory"
    QString nodePrefix;  // "KeyCateg"
    QString labelColumn;
    QString frameCaption; // "Category Data"
    bool numericKey = false;
    bool autoKey = false; // the database numbers the key; the key box shows "Auto:" while adding
    QString noun;         // of the duplicate message: "Category"
    QString keyCaption;   // of the status texts: "CategoryId"
    QString showingCaption; // of "Showing Record For ...: "; empty: keyCaption
    QString searchEndTitle; // of the search's "It is the Last Record in the Search"; empty: the program's
    // A viewer: its rows are opened read-only and its toolbar offers no Add,
    // Edit or Delete.
    bool readOnly = false;
    // F9 and the right button open the command menu and Ctrl+D deletes; a
    // member without it leaves those keys to the main window.
    bool commandMenu = true;
    // F9 opens the command menu; a member whose F9 has a use of its own
    // (saving) turns it off and gets the key in keyPressed().
    bool f9Menu = true;
    // Ctrl+D (with any other modifier too) deletes in a member without the
    // command menu.
    bool ctrlDeletes = false;
    // The rows that name a record: one they still name is not deleted, and
    // referredMessage() says why.
    QList<RecordReference> referredBy;
    // Delete asks its question before such a refusal, not after it.
    bool askBeforeRefusing = false;
    // Field i shows and writes its column, or column i of the rows when the
    // rows have no column of its name; field 0 is the key, field 1 the label
    // a saved node shows.
    QList<widgets::FieldDef> fields;
};

// The family of data-entry windows that keep the rows of one table: a tree
// of the records, fields bound to the row's columns, the command toolbar
// whose commands add, save, undo, edit, delete, search and move, the options
// and a status bar. A member gives its spec and overrides only where its
// behaviour is its own.
class RecordEditor : public QWidget
{
    Q_OBJECT

public:
    RecordEditor(RecordEditorSpec spec, QWidget *parent = nullptr);
    ~RecordEditor() override;

    // The window's controls, by their names.
    QList<QWidget *> txtRsFields; // each field's editor, by index
    QList<QLabel *> Labels;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QCheckBox *ChkEmptyNew = nullptr;
    QCheckBox *ChkDelConfirm = nullptr;
    QComboBox *CboFieldsOfSearch = nullptr;
    QTreeWidget *tree = nullptr;
    widgets::CommandToolbar *TevCoolBar1 = nullptr;
    QMenu *mnuToolbar = nullptr; // none in a member without a command menu

    // The fields, by index or by column name.
    widgets::FieldEditor *field(int i) const { return m_fields.value(i); }
    widgets::FieldEditor *field(QStringView column) const;
    const QList<widgets::FieldEditor *> &fields() const { return m_fields; }

    // A field's shown text, lock and size.
    QString boxText(int i) const;
    void setBoxText(int i, const QString &text);
    void setBoxLocked(int i, bool locked);
    bool isBoxLocked(int i) const;
    int boxMaxLength(int i) const;
    void setBoxMaxLength(int i, int length);

    QString panelText() const;
    void setPanelText(const QString &text);

    db::Recordset &recordset() { return m_rs; }
    const db::Recordset &recordset() const { return m_rs; }
    const RecordEditorSpec &spec() const { return m_spec; }

    // Opening: the remembered place, the tree and record, the options. Runs
    // once the window is in place (the registry builds, then shows).
    void Form_Load();

protected:
    // The family's procedures; members override where they differ.
    virtual void RefreshTreeAndRecord();
    virtual void LoadTreeView();
    virtual void ShowCurrentRecord();
    virtual void RefreshOptions();
    virtual void nodeChosen(QTreeWidgetItem *node);

    virtual void cmdAdd();
    virtual void cmdSaveNew();
    virtual void cmdUndoAdd();
    virtual void cmdEdit();
    virtual void cmdSaveEdit();
    virtual void cmdUndoEdit();
    virtual void cmdDelete();
    virtual void cmdSearch();
    virtual void cmdMove(int command);

    // Hooks of the commands, for members whose rows need more than the family's.
    // Save new met a row with the typed key (the current row): say so and add again.
    virtual void duplicateKey();
    // The text a saved record's node shows.
    virtual QString savedLabel() const { return boxText(1); }
    // Save new's node for the new record.
    virtual QTreeWidgetItem *addSavedNode(const QVariant &key);
    // What Save edit writes into field `box`'s column: the text of a text
    // field (a blank box writes empty text), the typed value of any other.
    virtual QVariant editedValue(int box) const;
    // The row is about to be written (added or edited): last adjustments.
    virtual void beforeUpdate() {}
    // Deletes the current row; false when the member refuses (it has said why).
    virtual bool deleteRecord();
    // Why the current row, still named by rows of spec().referredBy, cannot
    // be deleted: `counts` holds how many rows of each reference name it.
    virtual QString referredMessage(const QList<qint64> &counts) const;
    // The value the question's status text names ("Deletion Required for the
    // <keyCaption> <value>"): the key shown.
    virtual QString deletionKey() const { return boxText(0); }

    // A key pressed anywhere in the window, after the family's own keys.
    virtual ui::Keyboard::KeyAction keyPressed(QWidget *target, QKeyEvent *key);

    // Steps members reuse.
    QString query() const;
    db::LockType lockType() const;
    QString nodeKey(const QVariant &key) const;        // prefix + trimmed key
    QString nodeText(const QVariant &key, const QString &label) const;
    QString keyOfNode(const QTreeWidgetItem *node) const;
    // Image 1 a record's node, 2 a member's second kind, 0 none.
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &key, const QString &text, int image);
    // Many nodes at once: each built apart from the tree by makeNode, then
    // all of one parent (none: the top level) added in one call, which the
    // tree takes in one step rather than one per node.
    QTreeWidgetItem *makeNode(const QString &key, const QString &text, int image);
    void addNodes(QTreeWidgetItem *parent, const QList<QTreeWidgetItem *> &nodes);
    QTreeWidgetItem *node(const QString &key) const { return m_nodes.value(key); }
    void removeNode(const QString &key);
    void clearTree();
    void selectNodeQuietly(QTreeWidgetItem *node); // no node choice
    // Trees of two levels (employees under their shift, accounts under
    // their head): a group node for each row of `groups`, keyed prefix + id
    // and reading "id:name"; groupNode finds the one a record's box names
    // (none for an empty or unknown id: the record then stands at the top).
    void addGroupNodes(db::Recordset &groups, const QString &prefix, const QString &idColumn,
                       const QString &nameColumn);
    QTreeWidgetItem *groupNode(const QString &prefix, const QString &id) const;
    // A click on a group node readies the record added next: the boxes are
    // emptied and `box` takes the group's id. False for a record's node.
    bool chooseGroupNode(QTreeWidgetItem *chosen, const QString &prefix, int box);
    // The tree takes the focus with the node of the record shown selected.
    void selectShownNode();
    // A refused save new: adding begins again with the typed texts in place.
    void addAgainKeepingTheTexts();
    // Before a save writes anything: the first box from `first` whose text
    // cannot be stored (an amount that is not one), named in a message
    // titled `title`; -1 when every box can be. The save then opens its
    // command again with the typed texts in place.
    int refusedBox(const QString &title, int first = 0);
    // Makes the row whose key equals `key` current, searching from the first row.
    bool findKey(const QVariant &key);
    db::Criteria keyCriteria(const QVariant &key) const;
    void clearBoxes();
    void lockBoxes(bool locked);
    void setKeyBoxEnabled(bool enabled);
    // The recordset's field that field `box` shows; -1 when there is none.
    int columnOf(int box) const;
    // The index of the rows' column of that name, for reading row after row;
    // a missing column fails, when there is a row, as reading it by name does.
    int rowField(const QString &column) const;
    bool hasRows() const;
    bool hasCurrentRow() const;
    // Runs a step under its error trap: a failure shows the step's error box.
    bool trap(const QString &title, const std::function<void()> &step);

    QVBoxLayout *dataArea() const { return m_dataArea; }
    ui::Keyboard *keyboard() const { return m_keyboard; }

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void buildFields();
    void fillHelpLists();
    void buildPopupMenu();
    void onCommand(int eventNumber);
    bool refusedAsReferred();
    void popUpMenu();

    RecordEditorSpec m_spec;
    db::Recordset m_rs;
    QList<widgets::FieldEditor *> m_fields;
    QHash<QString, QTreeWidgetItem *> m_nodes;
    QIcon m_nodeIcons[2]; // a record's node, a member's second kind
    QVBoxLayout *m_dataArea = nullptr;
    ui::Keyboard *m_keyboard = nullptr;
    ui::StatusPanels *m_panels = nullptr;
    bool m_loaded = false;
    bool m_chosenSincePress = false; // a node was chosen since the last press: its click chose it
};

} // namespace lab
