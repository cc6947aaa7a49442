// The record editor's search: the typed value looked for in the chosen column,
// match after match.

#include "common/recordeditor.h"

#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>

namespace lab {

// Walks the record set from its first row, showing a match and asking whether to go on, then
// settles which record stays current. A run ends in one of four ways: no match, the end passed
// after a match, No, or Cancel. Nothing is moved before a search value has been given.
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
        // The starting row is remembered so that a search that finds nothing or is cancelled
        // leaves the user where they were. Without a current row to begin with, `restore` goes to
        // the first one.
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
            // The record set steps past the match before the question, or the next find would stop
            // on the same row again. The boxes still show the match, one row behind the record
            // set, and that is why box 0 is used below to return to it.
            m_rs.moveNext();
            answer = ui::msgBox(QStringLiteral("Matching Record Found. Continue Further Search"),
                                ui::Style::YesNoCancel + ui::Style::Question, QStringLiteral("Korvi Vemo"));
            if (answer != ui::Button::Yes)
                break;
        }

        // passedEnd tells running out of rows from the user's own stop. With rows at 3 and 7
        // matching, a Yes after row 7 sets it, and OK then brings the record set back to row 7.
        if (!foundAny) {
            ui::msgBox(QStringLiteral("No Record Found with the Matching Value"), ui::Style::Exclamation,
                       QStringLiteral("Korvi Vemo"));
            restore();
        } else if (passedEnd) {
            if (ui::msgBox(QStringLiteral("It is the Last Record in the Search"),
                           ui::Style::OKCancel + ui::Style::Information, spec().searchEndTitle)
                == ui::Button::OK)
                findKey(boxText(0));
            else
                restore();
        } else if (answer == ui::Button::No) {
            // No means stop here: the record set, already one row further, goes back to the match
            // on show. Cancel takes the last branch and returns to the starting row.
            findKey(boxText(0));
        } else {
            restore();
        }
        ShowCurrentRecord();
    });
    // An error may leave the record set away from the row in the boxes, so the boxes are filled
    // again from wherever it now stands.
    if (!ok)
        ShowCurrentRecord();
}

} // namespace lab
