/*
 * Turns test steps into real input on a record editor and reads back what it holds. Fields are
 * addressed by index, and a name is first resolved to one by fieldIndex; tree nodes are addressed
 * by the string in their UserRole data, which nodeOf searches for. A failed check in press, type
 * or clickNode by default returns from that helper alone, so the calling test runs on.
 */
#include "recordeditorkit.h"

#include "common/recordeditor.h"
#include "platform/ui/textbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/fieldeditor.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace lab::test {

void press(RecordEditor &w, int button)
{
    w.TevCoolBar1->ClickButton(button);
}

void press(RecordEditor &w, const QString &command)
{
    QVERIFY2(w.mnuToolbar, "the window has no command menu");
    auto *item = w.mnuToolbar->findChild<QAction *>(QStringLiteral("mnu") + command);
    // "EditSave" looks for the action "mnuEditSave" below the menu.
    QVERIFY2(item, qPrintable(QStringLiteral("no command ") + command));
    item->trigger();
}

QList<ui::BoxRequest> pressAnswering(RecordEditor &w, int button, const QList<ui::BoxAnswer> &answers)
{
    // The guard must stand before the press, since the boxes come up while the button's command
    // runs.
    ui::BoxGuard boxes(answers);
    press(w, button);
    return boxes.requests();
}

int fieldIndex(const RecordEditor &w, const QString &field)
{
    // The object name must match exactly, the column in any case; the first field that fits either
    // way wins.
    for (int i = 0; i < w.txtRsFields.size(); ++i)
        if (w.txtRsFields[i]->objectName() == field
            || w.field(i)->def().column.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void type(RecordEditor &w, int field, const QString &text)
{
    // An index out of range, -1 included, gives null here and fails the check below.
    QWidget *box = w.txtRsFields.value(field);
    QVERIFY2(box, qPrintable(QStringLiteral("no field %1").arg(field)));
    box->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(box))
        e->selectAll();
    else if (auto *t = qobject_cast<ui::TextBox *>(box))
        t->selectAll();
    // Delete is a key of its own so that an empty text still clears the field: keyClicks would
    // send nothing for it.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void type(RecordEditor &w, const QString &field, const QString &text)
{
    const int i = fieldIndex(w, field);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("no field ") + field));
    type(w, i, text);
}

QVariant valueOf(const RecordEditor &w, int field)
{
    return w.field(field)->value();
}

QString textOf(const RecordEditor &w, int field)
{
    return w.field(field)->text();
}

QStringList treeTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        QString indent;
        // One step per ancestor: a node two levels below the top gets four blanks.
        for (const QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            indent += QStringLiteral("  ");
        texts << indent + (*it)->text(0);
    }
    return texts;
}

QTreeWidgetItem *nodeOf(const QTreeWidget *tree, const QString &key)
{
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

QString currentNodeKey(const RecordEditor &w)
{
    const QTreeWidgetItem *item = w.tree->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void choose(RecordEditor &w, const QString &key)
{
    w.tree->setCurrentItem(nodeOf(w.tree, key));
}

void clickNode(RecordEditor &w, const QString &key)
{
    QTreeWidgetItem *item = nodeOf(w.tree, key);
    QVERIFY2(item, qPrintable(QStringLiteral("no node ") + key));
    // This expands collapsed parents and brings the node into view; only then does visualItemRect
    // give a place the mouse can hit.
    w.tree->scrollToItem(item);
    QTest::mouseClick(w.tree->viewport(), Qt::LeftButton, {}, w.tree->visualItemRect(item).center());
}

} // namespace lab::test
