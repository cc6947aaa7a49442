#pragma once

#include "platform/db/recordset.h"

#include <QDate>
#include <QString>

#include <optional>

class QCheckBox;
class QEvent;
class QGridLayout;
class QWidget;

namespace lab::widgets {
class EditGrid;
class FieldEditor;
} // namespace lab::widgets

// Finding a visit by its serial, date, lab number or register number, as the
// reception and result windows do, and the list of the visits found.
namespace lab {

// A search for visits: each condition only when given.
struct EntrySearch
{
    qint64 serial = 0;              // 0: any
    std::optional<QDate> day;       // entered on that day
    std::optional<QDate> from;      // entered on or after that day
    QString labNo;                  // empty: any
    QString registerNo;             // the laboratory register number; empty: any
    QString order;                  // a PatientEntry column; the caller offers only known ones
    // The day a date box asks for: the date part of its text, which may
    // carry a time; none when it is empty. Raises lab::Error (TypeMismatch)
    // for a text that is no date.
    void setDayFromBox(const QString &text);
    bool hasCondition() const { return serial != 0 || day || from || !labNo.isEmpty() || !registerNo.isEmpty(); }
};

// Opens `into` on the PatientEntry rows the search finds (every column, the
// typed values bound) and returns the conditions as a sentence for the
// messages.
QString searchEntries(db::Connection &connection, const EntrySearch &search, db::Recordset &into);

// What a search found, as every window that finds a visit tells it: a
// notice naming the conditions when there is none, and for several the
// question whether to list them. `status` gets the text for the window's
// status panel (empty for one visit).
enum class FoundVisits { None, One, Listed, NotListed };
FoundVisits tellWhatWasFound(int count, const QString &conditions, QString &status);

// The search boxes of a window: leaving the lab number box with all three
// blank searches nothing.
bool searchBoxesBlank(const QString &serial, const QString &date, const QString &labNo);
// What a box of the visit selects as it takes the focus: the date box its
// day, a box that can be typed into its whole text, any other the caret at
// the end.
void selectOnFocus(QWidget *box, bool dateBox);

// The boxes of a visit, box i its column i of PatientEntry. Boxes 0 to 9
// (serial to customer) are laid out in `grid` as every window that finds a
// visit has them, `male` beside the sex caption, whose own box stays hidden.
void placeVisitBoxes(QGridLayout *grid, const QList<widgets::FieldEditor *> &boxes, QCheckBox *male);
// Shows the current visit of `found` in the boxes, each its own column, a
// date with its time, empty for Null; `male` ticked for a male patient.
void showVisit(const db::Recordset &found, const QList<widgets::FieldEditor *> &boxes, QCheckBox *male);
// The focus change of a box a window acts on: one inside the window, not
// to a pop-up or to another window.
enum class BoxFocus { None, Gained, Lost };
BoxFocus boxFocusChange(const QEvent *event);

// The list of visits a search found: its columns, and its rows read from
// `found` as they are drawn.
void setupFoundEntriesGrid(widgets::EditGrid *grid);
// What a key typed into the list asks for: A (either case) a new search, M
// the visit under the cursor, lower-case d or f the list wider or narrower.
// The key itself never reaches the list.
enum class FoundListKey { None, SearchAgain, Show, Resize };
FoundListKey foundListKey(QChar &key);
// The list's caption counts the visits: "(3) Record(s) Found", or without
// the brackets, "3 Record(s) Found", where the window's own list says so.
enum class FoundCaption { Bracketed, Plain };
void showFoundEntries(widgets::EditGrid *grid, const db::Recordset &found,
                      FoundCaption caption = FoundCaption::Bracketed);

} // namespace lab
