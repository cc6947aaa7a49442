// The record editor's commands: add, save, undo, edit, delete and move.

#include "common/recordeditor.h"

#include "common/globals.h"
#include "platform/db/rowwrite.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/fieldeditor.h"

#include <QTreeWidget>

namespace lab {

// Turns a toolbar event number into its command. The four movement commands share cmdMove, which
// gets the raw number and tells them apart itself. A number that matches no case falls through the
// switch and does nothing.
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
    // The boxes are emptied only while ChkEmptyNew is ticked. Otherwise the texts of the record on
    // show stay as a starting point for the new one.
    trap(QStringLiteral("Field Prepare Add Error"), [&] {
        setPanelText(QStringLiteral("Add Mode ON"));
        if (ChkEmptyNew->isChecked())
            clearBoxes();
        lockBoxes(false);
        if (m_spec.autoKey) {
            // With an automatic key, box 0 holds only this marker and the focus goes to box 1,
            // where there is one. cmdSaveNew therefore leaves box 0 out of its checks and its
            // writes, and replaces the marker with the stored key afterwards.
            setBoxText(0, QStringLiteral("Auto:"));
            if (txtRsFields.size() > 1)
                txtRsFields[1]->setFocus();
            return;
        }
        // The user types the key here, so its box is opened. cmdSaveNew, cmdUndoAdd and cmdEdit
        // disable it again, because outside an add the key identifies the record on show.
        setKeyBoxEnabled(true);
        txtRsFields[0]->setFocus();
    });
}

// Returns the index of the first box, from `first` on, whose field refuses its content, after
// telling the user why, or -1 when none does. A field without a column (columnOf below 0) is
// passed over, since the save would not write it.
int RecordEditor::refusedBox(const QString &title, int first)
{
    for (int i = first; i < m_fields.size(); ++i) {
        const QString refusal = columnOf(i) < 0 ? QString() : m_fields[i]->refusal();
        if (!refusal.isEmpty()) {
            ui::msgBox(refusal, ui::Style::Exclamation, title);
            return i;
        }
    }
    return -1;
}

void RecordEditor::cmdSaveNew()
{
    const QString title = QStringLiteral("Add Save Error");
    // The check runs before the record set is touched. With an automatic key it starts at box 1,
    // as box 0 holds "Auto:" and not a typed value.
    if (const int box = refusedBox(title, m_spec.autoKey ? 1 : 0); box >= 0) {
        addAgainKeepingTheTexts();
        txtRsFields[box]->setFocus();
        return;
    }
    // Two flags tell three outcomes apart. `saved` false means an error was raised; `saved` true
    // with `stored` false means a duplicate key was refused and already reported; both true means
    // the row is in the table.
    bool stored = false;
    const bool saved = trap(title, [&] {
        // A row without its key cannot be found again; some engines would
        // number it themselves.
        if (!m_spec.autoKey && boxText(0).trimmed().isEmpty())
            throw Error(ErrorCode::InvalidUse, QStringLiteral("Index or primary key cannot contain a Null value."));
        // findKey also leaves the record set on the row it finds, and duplicateKey reads that
        // row's label for its message. Nothing may move the record set between the two calls.
        if (!m_spec.autoKey && hasRows() && findKey(boxText(0))) {
            duplicateKey();
            return;
        }
        m_rs.addNew();
        try {
            for (int i = 0; i < m_fields.size(); ++i) {
                if ((m_spec.autoKey && i == 0) || columnOf(i) < 0)
                    continue;
                // A blank box leaves its column unset: Null, or the column's default.
                if (!boxText(i).trimmed().isEmpty())
                    m_rs.setValue(columnOf(i), m_fields[i]->value());
            }
            // beforeUpdate runs after the boxes are written and before update(), so it works on
            // the pending row. An error it raises cancels the row like a failed write.
            beforeUpdate();
            m_rs.update();
        } catch (...) {
            // Nothing half-added may stay behind for a later command to save.
            m_rs.cancelUpdate();
            // Raised again so that trap reports it and returns false, which leads to the failure
            // branch below.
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
        // The "Auto:" marker gives way to the key the row was given. This relies on the record set
        // standing on the new row after update().
        if (m_spec.autoKey)
            setBoxText(0, m_rs.text(m_spec.keyColumn));
        QTreeWidgetItem *item = addSavedNode(m_rs.value(m_spec.keyColumn));
        selectNodeQuietly(item);
        tree->setFocus();
    });
}

// Names the record that already holds the typed key, reading it from the current row, so findKey
// must have succeeded just before. The toolbar click afterwards is the same one
// addAgainKeepingTheTexts uses to go back to adding.
void RecordEditor::duplicateKey()
{
    ui::msgBox(boxText(0) + QStringLiteral(": already assigned to ") + m_spec.noun + QStringLiteral(": ")
                   + m_rs.text(m_spec.labelColumn) + QStringLiteral(" as its ID"),
               ui::Style::Critical);
    TevCoolBar1->ClickButton(1);
}

void RecordEditor::addAgainKeepingTheTexts()
{
    // The texts are copied out before the click, because starting an add can empty the boxes:
    // cmdAdd does so while ChkEmptyNew is ticked. They go back only once the click has run.
    QStringList typed;
    for (int i = 0; i < txtRsFields.size(); ++i)
        typed << boxText(i);
    TevCoolBar1->ClickButton(1);
    for (int i = 0; i < typed.size(); ++i)
        setBoxText(i, typed[i]);
}

// Adds the node without a parent, under the same nodeKey form that cmdSaveEdit and cmdDelete use
// to find it again. A node stored under another form of key would be missed by both.
QTreeWidgetItem *RecordEditor::addSavedNode(const QVariant &key)
{
    return addNode(nullptr, nodeKey(key), savedLabel(), 1);
}

void RecordEditor::cmdUndoAdd()
{
    // Nothing was added to the record set yet, as addNew is called only in cmdSaveNew. Undoing is
    // therefore just showing the current record over the typed texts.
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
        // The record set may stand on another row than the one in the boxes. It is brought to the
        // key on show, so that the caption below and the later save concern the record the user
        // sees.
        if (!hasCurrentRow() || boxText(0) != m_rs.text(m_spec.keyColumn))
            findKey(boxText(0));
        setPanelText(QStringLiteral("Edit Mode ON For ") + m_spec.keyCaption + QLatin1Char(':')
                     + m_rs.text(m_spec.keyColumn));
        lockBoxes(false);
        // The key box stays closed during an edit: cmdSaveEdit does not write field 0 and compares
        // its text with the current row to know it has the right record.
        setKeyBoxEnabled(false);
        if (txtRsFields.size() > 1)
            txtRsFields[1]->setFocus();
    });
}

void RecordEditor::cmdSaveEdit()
{
    const QString title = QStringLiteral("Update/Edit Error");
    // Without rows the field check is skipped, and the branch inside trap reports "No Edits Saved"
    // instead of a complaint about a box.
    if (const int box = hasRows() ? refusedBox(title, 1) : -1; box >= 0) {
        TevCoolBar1->ClickButton(2); // editing again, the typed texts in place
        txtRsFields[box]->setFocus();
        return;
    }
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
            // Starts at 1 so that the key column is not written. Unlike an add, blank boxes are
            // not skipped here: editedValue decides what an emptied box stores, otherwise the old
            // value would survive.
            for (int i = 1; i < m_fields.size(); ++i)
                if (columnOf(i) >= 0)
                    m_rs.setValue(columnOf(i), editedValue(i));
            beforeUpdate();
            setPanelText(QStringLiteral("Updating Records Please Wait..."));
            m_rs.update();
        } catch (...) {
            m_rs.cancelUpdate();
            throw;
        }
        // The label is rebuilt from the saved record, since an edit may have changed the name the
        // tree shows. A record without a node is simply left out of the tree update.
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
    // The steps run in a fixed order: bring the record set to the key on show, refuse or ask,
    // delete the row, remove its node, show what is now current. A refusal or a No leaves through
    // an early return, which still counts as done.
    const QString title = QStringLiteral("Deletion Error");
    const bool done = trap(title, [&] {
        if (!hasCurrentRow()) {
            setPanelText(QStringLiteral("No Current Record to Delete"));
            return;
        }
        if (boxText(0) != m_rs.text(m_spec.keyColumn))
            findKey(boxText(0));
        // askBeforeRefusing only decides whether the reference check comes before or after the
        // question. Exactly one of the two calls can run it, so a referred row is refused either
        // way.
        if (!m_spec.askBeforeRefusing && refusedAsReferred())
            return;
        if (ChkDelConfirm->isChecked()) {
            setPanelText(QStringLiteral("Deletion Required for the ") + m_spec.keyCaption + QLatin1Char(' ')
                         + deletionKey());
            if (ui::msgBox(QStringLiteral("Do you want to Delete Current Record"), ui::Style::YesNo + ui::Style::Question,
                           QStringLiteral("Korvi Vemo"))
                == ui::Button::No) {
                ShowCurrentRecord();
                return;
            }
        }
        if (m_spec.askBeforeRefusing && refusedAsReferred())
            return;
        // The node key is taken before the delete, while box 0 still names the row. After
        // ShowCurrentRecord the box shows another record, and the wrong node would go.
        const QString key = nodeKey(boxText(0));
        if (deleteRecord())
            removeNode(key);
        ShowCurrentRecord();
        // The tree highlights the record now shown, the one the next command acts on.
        if (QTreeWidgetItem *shown = node(nodeKey(boxText(0))))
            selectNodeQuietly(shown);
    });
    if (!done) {
        setPanelText(title);
        ShowCurrentRecord();
    }
}

// A row still named elsewhere stays: deleting it would leave those rows
// naming a record that no longer exists.
bool RecordEditor::refusedAsReferred()
{
    if (m_spec.referredBy.isEmpty())
        return false;
    // True means the deletion is refused, the user has been told and the record is shown again, so
    // the caller only has to return. Counts are added over the references: 2 rows in one table, 0
    // in a second and 1 in a third give 3, and the row stays.
    const QVariant key = m_rs.value(m_spec.keyColumn);
    QList<qint64> counts;
    qint64 total = 0;
    for (const RecordReference &reference : m_spec.referredBy) {
        counts << db::countRows(gCnn, reference.table, {{reference.column, key}});
        total += counts.last();
    }
    if (total == 0)
        return false;
    ui::msgBox(referredMessage(counts), ui::Style::Exclamation, QStringLiteral("Deletion Error"));
    ShowCurrentRecord();
    return true;
}

QString RecordEditor::referredMessage(const QList<qint64> &counts) const
{
    qint64 total = 0;
    for (qint64 n : counts)
        total += n;
    return QStringLiteral("The %1 %2 is named by %3 row(s) and cannot be deleted.")
        .arg(m_spec.noun, m_rs.text(m_spec.keyColumn))
        .arg(total);
}

// The result tells cmdDelete whether to take the node out of the tree. Here it is true whenever
// deleteCurrent returns; an error leaves the function instead and the node stays.
bool RecordEditor::deleteRecord()
{
    m_rs.deleteCurrent();
    return true;
}

void RecordEditor::cmdMove(int command)
{
    // Movement works on the tree alone: it picks a target item and makes it current, without
    // touching the record set here. An empty tree gives a null target and nothing happens.
    trap(QStringLiteral("Record Move Error"), [&] {
        tree->setFocus();
        QTreeWidgetItem *current = tree->currentItem();
        QTreeWidgetItem *target = nullptr;
        switch (static_cast<widgets::Command>(command)) {
        case widgets::Command::First:
            target = tree->topLevelItem(0);
            break;
        case widgets::Command::Last:
            // Follows itemBelow from the top until it runs out, which ends on the lowest item in
            // view. Children of a collapsed item are not visited.
            for (QTreeWidgetItem *i = tree->topLevelItem(0); i; i = tree->itemBelow(i))
                target = i;
            break;
        case widgets::Command::Back:
            target = current ? tree->itemAbove(current) : nullptr;
            break;
        case widgets::Command::Next:
            // With no current item Next starts at the first one, while Back has nowhere to go and
            // stays.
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
