/*
 * Turns a typed or picked list of note classes into a bound SQL condition, and gives criteria
 * windows the row of controls to enter it. NoteClassList holds the list as plain text in its box;
 * the drop-down merely appends to that text, and classes() parses it afresh at each call. A report
 * passes the result to addNoteClasses. showAsDate stands apart and serves layouts whose rows carry
 * dates as text.
 */
#include "reports/testcriteria.h"

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/report/controls.h"
#include "platform/text/dates.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace lab::reports {

QStringList noteClassesOf(const QString &list)
{
    QStringList classes;
    if (list.contains(QLatin1Char('\''))) {
        // Whatever lies outside a pair of quotes is skipped, and a comma inside one is kept:
        // 'A,B','C' gives the two classes A,B and C.
        static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
        for (auto it = quoted.globalMatch(list); it.hasNext();)
            classes << it.next().captured(1).trimmed();
    } else {
        classes = list.split(QLatin1Char(','));
        for (QString &c : classes)
            c = c.trimmed();
    }
    // Stray commas leave empty pieces behind: A,,B becomes A and B.
    classes.removeAll(QString());
    return classes;
}

void addNoteClasses(ReportQuery &query, const QStringList &classes)
{
    // An empty list means no restriction, and IN with nothing between its brackets would not be
    // valid on every engine.
    if (classes.isEmpty())
        return;
    QStringList marks;
    for (const QString &c : classes) {
        marks << QStringLiteral("?");
        query.params << c;
    }
    // The text starts with AND, so the statement must already have a condition, and its earlier
    // placeholders must already have their values in params.
    query.sql += QStringLiteral(R"( AND "LookForNote" IN ()") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void showAsDate(report::Field *field)
{
    if (field->value().typeId() != QMetaType::QString)
        return;
    // Text that does not read as a date stays as it came.
    if (const auto date = text::fromIsoDateTime(field->value().toString()))
        field->setValue(*date);
}

NoteClassList::NoteClassList(QWidget *frame, QGridLayout *grid, int box, std::function<void()> changed)
    : QObject(frame)
{
    // The row number is taken before the first widget goes in, since adding one raises rowCount.
    const int row = grid->rowCount();
    auto *caption = new QLabel(QStringLiteral("Look For Note:"), frame);
    caption->setObjectName(QStringLiteral("lblLookForNote"));
    grid->addWidget(caption, row, 0);
    txtNotes = new QLineEdit(frame);
    txtNotes->setObjectName(QStringLiteral("txtCriteria_%1").arg(box));
    grid->addWidget(txtNotes, row, 1);
    CboHelpLookForNote = new QComboBox(frame);
    CboHelpLookForNote->setObjectName(QStringLiteral("CboHelpLookForNote"));
    CboHelpLookForNote->setEditable(true);
    CboHelpLookForNote->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(CboHelpLookForNote, row, 2);
    ui::trap(QStringLiteral("Recordset Refresh Error"), [this] {
        db::Recordset notes;
        notes.open(gCnn, QStringLiteral(R"(SELECT DISTINCT "LookForNote" FROM "Tests" )"
                                        R"(WHERE "LookForNote" IS NOT NULL ORDER BY "LookForNote")"));
        for (notes.moveFirst(); !notes.eof(); notes.moveNext())
            CboHelpLookForNote->addItem(notes.text(0));
    });
    // Qt makes the first entry added to an empty box the current one; this clears it, so the box
    // opens with nothing chosen.
    CboHelpLookForNote->setCurrentIndex(-1);
    connect(CboHelpLookForNote, &QComboBox::activated, this, &NoteClassList::CboHelpLookForNote_Click);
    // textChanged is also sent for setText, so a class picked from the drop-down reports the
    // change without a call of its own. The callback must not be empty, as calling an empty
    // std::function throws.
    connect(txtNotes, &QLineEdit::textChanged, this, [changed = std::move(changed)] { changed(); });
}

QStringList NoteClassList::classes() const
{
    return noteClassesOf(txtNotes->text());
}

void NoteClassList::CboHelpLookForNote_Click(int index)
{
    if (index < 0)
        return;
    // The quotes let a class that contains a comma come back whole from noteClassesOf.
    const QString quoted = QLatin1Char('\'') + CboHelpLookForNote->itemText(index) + QLatin1Char('\'');
    if (txtNotes->text().isEmpty())
        txtNotes->setText(quoted);
    else
        txtNotes->setText(txtNotes->text() + QLatin1Char(',') + quoted);
}

} // namespace lab::reports
