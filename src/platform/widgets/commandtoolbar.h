#pragma once

#include <QFrame>

class QToolButton;

namespace lab::widgets {

// The numbers of the events the toolbar raises; record editors switch on them.
enum class Command : int {
    Add = 9,
    SaveNew = 10,
    UndoAdd = 11,
    Edit = 12,
    SaveEdit = 13,
    UndoEdit = 14,
    Delete = 15,
    Search = 16,
    First = 17,
    Last = 18,
    Back = 19,
    Next = 20,
    Print = 21,
};

enum class EditorMode { Browse, Adding, Editing };

// The record editors' toolbar. It owns the editor's mode and turns button
// presses into numbered command events:
//
//   button          browse          adding             editing
//   1 Add/Undo      Add (9)         Undo add (11)      Undo edit (14)
//   2 Edit/Save     Edit (12)       Save new (10)      Save edit (13)
//   3 Delete        Delete (15)     -                  -
//   4 Search/Find   Search (16)     -                  -
//   5..8            First, Last, Back, Next (17..20), browse only
//   10 Print        Print (21), browse only, present once showPrintButton(true)
//
// The mode changes before the event is raised, so a handler that presses a
// button itself (a refused save pressing 1 to add again) acts on the new mode.
// AllowAdd, AllowEdit and AllowDelete gate the browse commands Add, Edit and
// Delete; Undo and Save stay available so an open add or edit can always end.
// A press of a greyed or missing button does nothing, by mouse or by code.
class CommandToolbar : public QFrame
{
    Q_OBJECT

public:
    explicit CommandToolbar(QWidget *parent = nullptr);

    // Presses a button as a click would; the command's event has been
    // handled when this returns.
    void ClickButton(int button);

    bool AddMode() const { return m_mode == EditorMode::Adding; }
    bool EditMode() const { return m_mode == EditorMode::Editing; }
    EditorMode mode() const { return m_mode; }

    bool AllowAdd() const { return m_allowAdd; }
    bool AllowEdit() const { return m_allowEdit; }
    bool AllowDelete() const { return m_allowDelete; }
    void setAllowAdd(bool allow);
    void setAllowEdit(bool allow);
    void setAllowDelete(bool allow);

    // The print button (10) is shown only for the windows that print from here.
    void showPrintButton(bool show);

    // Whether a press of the button would raise a command now.
    bool isButtonEnabled(int button) const;

Q_SIGNALS:
    void command(int eventNumber);

private:
    QToolButton *addButton(int number, const QIcon &icon);
    void press(int button);
    void updateButtons();

    EditorMode m_mode = EditorMode::Browse;
    bool m_allowAdd = true;
    bool m_allowEdit = true;
    bool m_allowDelete = true;
    bool m_printShown = false;
    QToolButton *m_buttons[11] = {}; // by button number; 9 is never used
};

} // namespace lab::widgets
