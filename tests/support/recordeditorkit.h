#pragma once

#include "platform/ui/msgbox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTreeWidget;
class QTreeWidgetItem;

namespace lab {
class RecordEditor;
}

// Drives a record editor as a user does: toolbar commands, typing into
// fields, the tree. Message and input boxes are answered through
// ui::BoxGuard, here or around any call.
namespace lab::test {

// The toolbar's buttons, as ClickButton numbers them.
enum EditorButton { AddUndo = 1, EditSave = 2, Delete = 3, Find = 4, First = 5, Last = 6, Back = 7, Next = 8 };

// Presses a toolbar button by its number, or by the name of its item in the
// window's command menu ("AddUndo", "EditSave", "Delete", "Find", "First",
// "Last", "Back", "Next"), which presses the same button.
void press(RecordEditor &w, int button);
void press(RecordEditor &w, const QString &command);
// Presses a button answering the boxes it shows with `answers` (then OK,
// Yes or an empty text); returns every box shown.
QList<ui::BoxRequest> pressAnswering(RecordEditor &w, int button, const QList<ui::BoxAnswer> &answers = {});

// Types into field `field` (by index, or by the editor's object name or its
// column) as a user does: focus, select all, delete, key clicks.
void type(RecordEditor &w, int field, const QString &text);
void type(RecordEditor &w, const QString &field, const QString &text);
int fieldIndex(const RecordEditor &w, const QString &field);

QVariant valueOf(const RecordEditor &w, int field);
QString textOf(const RecordEditor &w, int field);

// The tree as text: nodes as they read, children indented two blanks.
QStringList treeTexts(const QTreeWidget *tree);
QTreeWidgetItem *nodeOf(const QTreeWidget *tree, const QString &key);
QString currentNodeKey(const RecordEditor &w);
// Makes the node current as the keyboard does.
void choose(RecordEditor &w, const QString &key);
// A mouse click on the node.
void clickNode(RecordEditor &w, const QString &key);

} // namespace lab::test
