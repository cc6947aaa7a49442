#pragma once

#include "common/reportcriteria.h"
#include "reports/shiftreports.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QDateTime;
class QGridLayout;
class QLineEdit;

namespace lab::report {
class Field;
}

namespace lab::reports {

// The note classes of a list typed or chosen as 'X','Y': the texts between
// pairs of single quotes; a list without quotes is split at its commas.
// Blanks around a class are dropped, and so are empty ones.
QStringList noteClassesOf(const QString &list);
// Appends ` AND "LookForNote" IN (?, ...)`, one value per class; nothing
// for no class.
void addNoteClasses(ReportQuery &query, const QStringList &classes);

// A date the rows give as text (a grouped statement's dates on SQLite) shown
// as the dates of other rows are.
void showAsDate(report::Field *field);

// The note-class list of a criteria window: a box of quoted classes
// separated by commas, with the catalogue's classes in a drop-down beside it;
// choosing one adds it to the box.
class NoteClassList : public QObject
{
    Q_OBJECT

public:
    // Adds a row of its own to `grid`; the box is txtCriteria_<box>.
    NoteClassList(QWidget *frame, QGridLayout *grid, int box, std::function<void()> changed);

    QStringList classes() const;

    QLineEdit *txtNotes = nullptr;
    QComboBox *CboHelpLookForNote = nullptr;

private:
    void CboHelpLookForNote_Click(int index);
};

} // namespace lab::reports
