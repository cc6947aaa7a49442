/*
 * Finds visits in PatientEntry and presents them. searchEntries turns the conditions that are set
 * into one bound query, opens the caller's recordset and returns the same conditions as readable
 * text, which tellWhatWasFound puts into its notice when the count is 0. A visit then goes into
 * the edit boxes through showVisit, or several go into a grid through showFoundEntries, which
 * needs setupFoundEntriesGrid to have set the columns. The grid keeps no copy of the rows but
 * reads the recordset as it draws, so both must live together. The remaining functions settle
 * focus and key handling for the windows.
 */
#include "common/entrysearch.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>

#include <QLineEdit>
#include <QStringList>
#include <QTimer>

namespace lab {

// The old day is dropped first, so an empty text leaves no day condition, and so does a text that
// raises the error. Only the part before the first blank is parsed: in "05/03/2024 14:30" the time
// is ignored.
void EntrySearch::setDayFromBox(const QString &text)
{
    const QString trimmed = text.trimmed();
    day.reset();
    if (trimmed.isEmpty())
        return;
    day = text::parseDate(trimmed.section(QLatin1Char(' '), 0, 0));
    if (!day)
        throw Error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
}

// Each block adds to where, params and shown together. The placeholders are bound by position, so
// a condition's values must be appended in the order of its question marks.
QString searchEntries(db::Connection &connection, const EntrySearch &search, db::Recordset &into)
{
    QStringList where;
    QVariantList params;
    QStringList shown;
    // A half-open range covers the whole day whatever the time stored: for 5 March it runs from 5
    // March 00:00 up to, but not including, 6 March 00:00. That takes two parameters for one
    // condition.
    if (search.day) {
        where << QStringLiteral(R"("EntryDate" >= ? AND "EntryDate" < ?)");
        params << text::wallClock(*search.day) << text::wallClock(search.day->addDays(1));
        shown << QStringLiteral("DateValue(EntryDate)='") + text::formatDate(*search.day) + QLatin1Char('\'');
    }
    if (search.from) {
        where << QStringLiteral(R"("EntryDate" >= ?)");
        params << text::wallClock(*search.from);
        shown << QStringLiteral("DateValue(EntryDate)>='") + text::formatDate(*search.from) + QLatin1Char('\'');
    }
    if (search.serial != 0) {
        where << QStringLiteral(R"("EntrySerial" = ?)");
        params << search.serial;
        shown << QStringLiteral("EntrySerial=") + QString::number(search.serial);
    }
    if (!search.registerNo.isEmpty()) {
        where << QStringLiteral(R"("LabRegisterNo" = ?)");
        params << search.registerNo;
        shown << QStringLiteral("LabRegisterNo='") + search.registerNo + QLatin1Char('\'');
    }
    if (!search.labNo.isEmpty()) {
        where << QStringLiteral(R"("PatientNo" = ?)");
        params << search.labNo;
        shown << QStringLiteral("PatientNo='") + search.labNo + QLatin1Char('\'');
    }
    // Checked before the open, so a search without conditions leaves `into` as it was.
    // hasCondition must test the same members as the blocks above; otherwise the WHERE could end
    // up with nothing after it.
    if (!search.hasCondition())
        throw Error(ErrorCode::BadArguments, QStringLiteral("Please give some Value to search ??.."));
    // A column name cannot be bound as a parameter, so the order is put into the statement as a
    // quoted identifier.
    into.open(connection,
              QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE )") + where.join(QStringLiteral(" AND "))
                  + QStringLiteral(" ORDER BY ") + db::quoteIdentifier(search.order),
              params);
    return shown.join(QStringLiteral(" And ")) + QStringLiteral(" Order By ") + search.order;
}

// The status is cleared at the start, which is why a single visit leaves it empty. Any answer to
// the question other than Yes counts as NotListed.
FoundVisits tellWhatWasFound(int count, const QString &conditions, QString &status)
{
    const QString title = QStringLiteral("Korvi Vemo");
    status.clear();
    if (count == 1)
        return FoundVisits::One;
    if (count == 0) {
        ui::msgBox(QStringLiteral("No Record Found for Patient/Lab No with Criteria ...") + QLatin1Char('\r') + conditions,
                   ui::Style::Information, title);
        status = QStringLiteral("Invalid Lab No for Patient. Please Search Again");
        return FoundVisits::None;
    }
    if (ui::msgBox(QStringLiteral("There are more than one record searched. Do you want to display them"),
                   ui::Style::YesNo + ui::Style::Question, title)
        == ui::Button::Yes) {
        status = QStringLiteral("Select the record from the right Grid. Prese <M> to Modify. <A> to search again.");
        return FoundVisits::Listed;
    }
    status = QStringLiteral("Multiple Records Searched. Please Search Again to find the right one.");
    return FoundVisits::NotListed;
}

// Boxes that hold only blanks count as empty too.
bool searchBoxesBlank(const QString &serial, const QString &date, const QString &labNo)
{
    return serial.trimmed().isEmpty() && date.trimmed().isEmpty() && labNo.trimmed().isEmpty();
}

// The date case is tested first, so a read-only date box also gets its first two characters
// selected. Each timer has the edit as its context, so nothing runs if the box is destroyed before
// the timer fires. A widget that is no QLineEdit is left alone.
void selectOnFocus(QWidget *box, bool dateBox)
{
    auto *edit = qobject_cast<QLineEdit *>(box);
    if (!edit)
        return;
    // After the focus change, which would move the caret again.
    if (dateBox)
        QTimer::singleShot(0, edit, [edit] { edit->setSelection(0, 2); });
    else if (!edit->isReadOnly())
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    else
        edit->end(false);
}

// The list must hold at least ten boxes, in the order of the enum, because they are reached by
// index.
void placeVisitBoxes(QGridLayout *grid, const QList<widgets::FieldEditor *> &boxes, QCheckBox *male)
{
    enum { Serial, Date, LabNo, Name, FName, Age, Male, Phone, ReportDate, Customer };
    // The caption goes into the given column and the editor into the one after it. A caption
    // without text is not placed, which leaves its cell empty; a span of 3 from column 0 makes the
    // editor cover columns 1 to 3.
    auto place = [&](int box, int row, int column, int span = 1) {
        if (QLabel *label = boxes[box]->label(); label && !label->text().isEmpty())
            grid->addWidget(label, row, column);
        grid->addWidget(boxes[box]->editor(), row, column + 1, 1, span);
    };
    place(Serial, 0, 0);
    place(Date, 0, 2);
    place(LabNo, 1, 0);
    place(Customer, 1, 2);
    place(Name, 2, 0, 3);
    // Placed directly, without its caption, under the name and with the same width.
    grid->addWidget(boxes[FName]->editor(), 3, 1, 1, 3);
    place(Age, 4, 0);
    // The value stays in the hidden box, while the disabled check box only displays it.
    boxes[Male]->editor()->hide();
    male->setEnabled(false);
    grid->addWidget(boxes[Male]->label(), 4, 2);
    grid->addWidget(male, 4, 3);
    place(Phone, 5, 0);
    place(ReportDate, 5, 2);
}

// Each box finds its value by its own column name, not by its position in the list. The type test
// picks out values with a date and time, which get the application's own date and time format; the
// rest go through valueText.
void showVisit(const db::Recordset &found, const QList<widgets::FieldEditor *> &boxes, QCheckBox *male)
{
    for (widgets::FieldEditor *box : boxes) {
        const QVariant value = found.value(box->def().column);
        if (db::isNullValue(value))
            box->setText(QString());
        else if (value.metaType().id() == QMetaType::QDateTime)
            box->setText(text::formatDate(value.toDateTime().date()) + QLatin1Char(' ')
                         + text::formatTime(value.toDateTime().time()));
        else
            box->setText(db::valueText(value));
    }
    male->setChecked(isTrue(found.value(u"Male")));
}

// The two directions differ: gaining the focus counts for any reason, while losing it to a pop-up
// or another window does not. A box can therefore report Gained again without a Lost in between.
BoxFocus boxFocusChange(const QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return BoxFocus::None;
    if (type == QEvent::FocusIn)
        return BoxFocus::Gained;
    // The cast holds because only FocusIn and FocusOut events get this far, and Qt delivers both
    // as QFocusEvent.
    const auto reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ? BoxFocus::None : BoxFocus::Lost;
}

// ------------------------------------------------------- the found list

namespace {

// The columns the found list shows, in PatientEntry's order; a search's
// further columns are not listed.
struct FoundColumn
{
    const char *caption;
    int width;
    bool shown;
};
// The position in this table is also the field index that showFoundEntries reads from the
// recordset, so entries must follow the order of the query's columns, and a hidden one must stay
// to keep the later ones in place.
constexpr FoundColumn FoundColumns[] = {
    {"EntrySerial", 50, false},   {"EntryDate", 140, false},     {"PatientNo", 50, true},
    {"PatinetName", 90, true},    {"FName", 90, true},           {"Age", 30, true},
    {"Male", 40, true},           {"Phone", 90, true},           {"ReportDateTime", 140, true},
    {"CustomerId", 40, true},     {"AmmountTotal", 50, true},    {"RefferedBy", 40, true},
    {"Paid", 50, true},           {"DiscountAmmount", 50, true}, {"OtherCharges", 50, true},
    {"DueBalance", 50, true},     {"LabRegistrationNo", 50, true}, {"DisountGivenBy", 40, true},
    {"DiscountReason", 150, true}, {"ShiftId", 40, true},        {"EmployeeId", 40, true},
    {"EditedBy", 150, true},
};
constexpr int FoundColumnCount = int(std::size(FoundColumns));
// Must stay the index of "Male" in FoundColumns: the check cells and the True/False text both
// depend on it.
constexpr int MaleColumn = 6;

} // namespace

void setupFoundEntriesGrid(widgets::EditGrid *g)
{
    g->setColumns(FoundColumnCount);
    for (int c = 0; c < FoundColumnCount; ++c) {
        g->setText(-1, c, QString::fromLatin1(FoundColumns[c].caption));
        // The table's widths are doubled here, so 50 becomes 100.
        g->setColumnWidth(c, FoundColumns[c].width * 2);
        g->setColumnHidden(c, !FoundColumns[c].shown);
    }
    g->setCellKind(-1, MaleColumn, widgets::CellKind::Check);
    g->setAllowEdit(false);
    g->hide();
}

// The key is overwritten before it is judged, so unrecognised keys are replaced as well. Resize
// does not say whether d or f was typed; a caller that needs to know must keep the character
// before calling.
FoundListKey foundListKey(QChar &key)
{
    const QChar typed = key;
    key = QChar(1);
    if (typed == QLatin1Char('a') || typed == QLatin1Char('A'))
        return FoundListKey::SearchAgain;
    if (typed == QLatin1Char('m') || typed == QLatin1Char('M'))
        return FoundListKey::Show;
    if (typed == QLatin1Char('d') || typed == QLatin1Char('f'))
        return FoundListKey::Resize;
    return FoundListKey::None;
}

// The text source holds a reference to `found`, so the recordset must outlive the grid's use of
// it. Redrawing stays off until the rows, source and caption agree.
void showFoundEntries(widgets::EditGrid *g, const db::Recordset &found, FoundCaption caption)
{
    g->setRedraw(false);
    g->setRows(0);
    g->setRows(found.recordCount());
    // A cell is read from the found rows only when it is drawn; columns
    // beyond the list's own are never shown.
    const int columns = std::min(FoundColumnCount, found.fieldCount());
    g->setTextSource([&found, columns](int row, int column) -> QString {
        // Guards a draw that comes when the recordset has fewer rows than the grid, or fewer
        // fields than the list has columns.
        if (column >= columns || row >= found.recordCount())
            return {};
        // Grid rows count from 0 and records from 1, so grid row 0 shows record 1.
        const QVariant value = found.valueAt(row + 1, column);
        if (column == MaleColumn)
            return db::isNullValue(value) ? QString() : isTrue(value) ? QStringLiteral("True") : QStringLiteral("False");
        return found.textAt(row + 1, column);
    });
    const QString count = QString::number(found.recordCount());
    g->setCaption((caption == FoundCaption::Bracketed ? u'(' + count + u')' : count)
                  + QStringLiteral(" Record(s) Found"));
    g->setRedraw(true);
}

} // namespace lab
