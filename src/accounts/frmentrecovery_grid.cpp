// The recovery window's two grids: the visits a search found, and the
// visit's recoveries with the running due.

#include "accounts/frmentrecovery.h"

#include "accounts/recoveryconstants.h"
#include "common/entrysearch.h"
#include "common/globals.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"

#include <QGroupBox>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace lab::accounts {

namespace {

// Row states kept in the value of header column -1, where gridRows, recoveryRefusal and LostFocus
// read them: a loaded or appended row starts as Loaded, and a click in the Del column switches it
// between the two.
const QString Loaded = QStringLiteral("4");
const QString Marked = QStringLiteral("1");
// Kept as the value of the ColSerial cell, while the serial itself is that cell's text. The row
// can so be flagged as the operator's own without disturbing the serial that gridRows reads back.
const QString Own = QStringLiteral("*");
const QString Del = QStringLiteral("X");

using CK = widgets::CellKind;
// One column's setup. The caption also names the cell in recoveryRefusal's message, the width is
// the base before scaling, and a limit of 0 means that no typing limit is stored.
struct RecoveryColumn
{
    const char *caption;
    int width;
    bool hidden;
    CK kind;
    Qt::Alignment alignment;
    int limit;
};
// Indexed by the Column enum, so the order here must follow it; a new column needs its entry in
// both places.
constexpr RecoveryColumn RecoveryColumns[] = {
    {"RecoverySerial", 50, true, CK::None, Qt::AlignRight, 0},
    {"EntrySerial", 50, true, CK::None, Qt::AlignRight, 0},
    {"Payment Date", 70, false, CK::None, Qt::AlignLeft, 0},
    {"Disc Amount", 40, false, CK::Text, Qt::AlignRight, text::TypedAmountLength},
    {"Discount Given By", 60, false, CK::None, Qt::AlignLeft, 0},
    {"Discount Reason", 80, false, CK::List, Qt::AlignLeft, 25},
    {"Paid", 40, false, CK::Text, Qt::AlignRight, text::TypedAmountLength},
    {"Due Balance", 40, false, CK::None, Qt::AlignRight, 0},
    {"Del X", 40, false, CK::None, Qt::AlignCenter, 0},
};

// The picture pointing at the operator's own row.
QIcon ownRowPointer()
{
    // A new pixmap has undefined contents, so it is filled with transparency before the triangle
    // is drawn. Its tip at (12, 8) points right, into the row.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 0, 128));
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(12, 8), QPointF(5, 13)}));
    return QIcon(p);
}

// Read afresh on each call by the handlers, whereas the Del column is hidden or shown once, when
// the grid is set up.
bool isManager()
{
    return isTrue(gIsManager);
}

// A cell's amount by the one rule of amount boxes; what is no amount counts
// nothing (the save refuses it).
Currency amountIn(const widgets::EditGrid *g, int row, int column)
{
    // A mistyped cell counts as zero here, so running totals stay usable while the operator types;
    // recoveryRefusal reads the same cells with the stricter rule.
    return text::readTypedAmount(g->text(row, column)).amount;
}

Currency amountIn(const QString &box)
{
    return text::readTypedAmount(box).amount;
}

} // namespace

// ------------------------------------------------------------- the look

void frmEntRecovery::SetupGrids()
{
    setupFoundEntriesGrid(grdFoundRecords);
    grdFoundRecords->setCaption(QStringLiteral("Records Found"));
    connect(grdFoundRecords, &widgets::EditGrid::keyPress, this, &frmEntRecovery::grdFoundRecords_KeyPress);
    // The list lives only while it has the focus. If it closes with no visit shown, the name box
    // being empty, the cursor returns to the date box, provided the search boxes are open for
    // typing.
    connect(grdFoundRecords, &widgets::EditGrid::focusLost, this, [this] {
        grdFoundRecords->hide();
        if (boxText(BoxName).isEmpty() && txtRsFields[BoxDate]->editor()->isEnabled())
            txtRsFields[BoxDate]->editor()->setFocus();
    });
    SetupRecoveryGrid();
}

void frmEntRecovery::SetupRecoveryGrid()
{
    widgets::EditGrid *g = grdRecoveryDetails;
    g->setColumns(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c) {
        const RecoveryColumn &column = RecoveryColumns[c];
        // Row -1 is the header, and it also carries the column's defaults: its kind, and as its
        // value the typing limit that KeyPress looks up. The base width is scaled in whole
        // numbers, so 50 becomes 70, and a longer caption widens it further.
        g->setText(-1, c, QString::fromLatin1(column.caption));
        // Wide enough for its caption too.
        g->setColumnWidth(c, std::max(column.width * 14 / 10,
                                      g->fontMetrics().horizontalAdvance(QString::fromLatin1(column.caption)) + 10));
        g->setColumnHidden(c, column.hidden);
        g->setCellKind(-1, c, column.kind);
        g->setColumnAlignment(c, column.alignment | Qt::AlignVCenter);
        if (column.limit > 0)
            g->setValue(-1, c, QString::number(column.limit));
    }
    g->setColumnColor(ColDel, QColor(192, 192, 192));
    // Only the manager deletes recoveries.
    if (!isManager()) {
        // Hiding takes the column from the mouse and skipping takes it from keyboard movement, so
        // a row cannot be marked from this window by anyone else.
        g->setColumnHidden(ColDel, true);
        g->setColumnSkipped(ColDel, true);
    }
    g->setCaption(QStringLiteral("Recoveries"));
    connect(g, &widgets::EditGrid::focusGained, this, &frmEntRecovery::grdRecoveryDetails_GotFocus);
    connect(g, &widgets::EditGrid::focusLost, this, &frmEntRecovery::grdRecoveryDetails_LostFocus);
    connect(g, &widgets::EditGrid::cellListRequested, this, &frmEntRecovery::grdRecoveryDetails_BeforeEdit);
    // This signal only locks cells, while cellEdited further down drives the sums; the new value
    // is dropped because the handler needs just the position.
    connect(g, &widgets::EditGrid::cellChanged, this,
            [this](int row, int column, const QVariant &) { grdRecoveryDetails_CellChange(row, column); });
    connect(g, &widgets::EditGrid::cellClicked, this, &frmEntRecovery::grdRecoveryDetails_Click);
    connect(g, &widgets::EditGrid::keyDown, this, &frmEntRecovery::grdRecoveryDetails_KeyDown);
    connect(g, &widgets::EditGrid::keyPress, this, &frmEntRecovery::grdRecoveryDetails_KeyPress);
    connect(g, &widgets::EditGrid::cellEdited, this, &frmEntRecovery::grdRecoveryDetails_EditorChange);
}

// ------------------------------------------------------------ the fills

void frmEntRecovery::FillFoundRecordsGrid()
{
    try {
        showFoundEntries(grdFoundRecords, rsPatientEntry);
        // Each new search starts with the narrow list. The flag has to be reset before
        // placeFoundGrid.
        m_foundWide = false;
        placeFoundGrid();
        grdFoundRecords->raise();
        grdFoundRecords->goToCell(0, 0);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Refresh Grid Failed(Found Recs)"));
    }
}

// Rebuilds the grid from m_loaded. An own row is looked for only while blnOwnRow is false, so the
// flag must be down before another visit is filled in. Redraw is off during the fill and has to be
// turned on again on both ways out.
void frmEntRecovery::FillRecoveryGrid()
{
    widgets::EditGrid *g = grdRecoveryDetails;
    g->setRedraw(false);
    g->clear();
    g->setRows(0);
    if (m_loaded.rows.isEmpty()) {
        g->setRedraw(true);
        return;
    }
    for (const RecoveryRow &row : std::as_const(m_loaded.rows)) {
        const int r = g->rows();
        g->setRows(r + 1);
        g->setValue(r, -1, Loaded);
        g->setText(r, ColSerial, row.recoverySerial.toString());
        g->setText(r, ColEntrySerial, QString::number(m_loaded.entrySerial));
        // A missing date becomes an empty cell, which gridRows turns back into a null QDate.
        g->setText(r, ColPaymentDate, row.paymentDate.isValid() ? text::formatDate(row.paymentDate) : QString());
        g->setText(r, ColDiscAmount, row.discAmount.toString());
        g->setText(r, ColGivenBy, row.discountGivenBy);
        g->setText(r, ColReason, row.discountReason);
        g->setText(r, ColPaid, row.paid.toString());
        g->setText(r, ColDue, row.dueBalance.toString());
        g->setText(r, ColDel, Del);
        // The first row this employee made in this shift on the working day.
        if (!blnOwnRow && row.shiftId.toInt() == gActiveShiftId && !row.employeeId.isNull()
            && row.employeeId.toLongLong() == gEmployeeId.toLongLong() && row.paymentDate == gEntryDate) {
            // The flag stops the search, so at most one row is marked in a fill. A null employee
            // is ruled out beforehand, since it would convert to 0 and could match an employee
            // number of 0.
            blnOwnRow = true;
            g->setValue(r, ColSerial, Own);
        }
    }
    g->setCaption(QString::number(g->rows()) + QStringLiteral(" Entries"));
    g->setRedraw(true);
    Frame2->update();
}

// ------------------------------------------------------ the recovery grid

int frmEntRecovery::appendRow()
{
    // Adds the operator's new row and returns its index. The serial's text stays empty, which is
    // how gridRows and RecalculateDueBalance know a recovery not yet stored. Setting blnOwnRow
    // lets the next focus find this row again instead of adding another.
    widgets::EditGrid *g = grdRecoveryDetails;
    const int r = g->rows();
    g->setRows(r + 1);
    g->setValue(r, -1, Loaded);
    g->setText(r, ColPaymentDate, text::formatDate(gEntryDate));
    g->setText(r, ColReason, NoReason);
    // The due so far stands here until RecalculateDueBalance works out the row's own.
    g->setText(r, ColDue, boxText(BoxDue));
    g->setText(r, ColDel, Del);
    g->setValue(r, ColSerial, Own);
    blnOwnRow = true;
    return r;
}

// The manager starts on the first row, as he may change every row; anyone
// else types into a row of his own: the one he made in this shift today, or
// one added now. A manager on a visit without recoveries gets a new row too,
// or he would have nowhere to type one.
void frmEntRecovery::grdRecoveryDetails_GotFocus()
{
    widgets::EditGrid *g = grdRecoveryDetails;
    try {
        g->setBorderStyle(1);
        if (isManager()) {
            // The row index is settled before the move, so on an empty grid appendRow runs first
            // and the cursor lands on the row it made.
            g->goToCell(g->rows() > 0 ? 0 : appendRow(), ColDiscAmount);
            g->beginEdit();
            Frame2->update();
            return;
        }
        int row = -1;
        // The flag alone is not enough: the row is searched for by its mark, and if none carries
        // it, row stays -1 and a new one is added below.
        if (blnOwnRow) {
            for (int r = 0; r < g->rows() && row < 0; ++r)
                if (g->value(r, ColSerial).toString() == Own)
                    row = r;
            if (row >= 0)
                g->setRowColor(row, Yellow);
        }
        if (row < 0)
            row = appendRow();
        // The pointer shares the header cell with the deletion mark, so LostFocus has to put the
        // right picture back.
        g->setPicture(row, -1, ownRowPointer());
        g->goToCell(row, ColDiscAmount);
        g->beginEdit();
        Frame2->update();
    } catch (const Error &e) {
        ui::msgBox(e.description(), ui::Style::Critical, QStringLiteral("Grid Got Focus"));
    }
}

void frmEntRecovery::grdRecoveryDetails_LostFocus()
{
    widgets::EditGrid *g = grdRecoveryDetails;
    g->setBorderStyle(0);
    const int row = g->currentRow();
    if (row < 0 || row >= g->rows())
        return;
    // Removes the pointer when the grid is left, but restores the deletion mark from the row's
    // state, so a marked row still looks marked.
    g->setPicture(row, -1, g->value(row, -1).toString() == Marked ? widgets::EditGrid::deletionMark() : QIcon());
}

// The reasons are listed on the first entry into a reason cell.
void frmEntRecovery::grdRecoveryDetails_BeforeEdit(int row, int column)
{
    // The list belongs to the whole grid, not to a cell, so one filling serves every row.
    if (row < 0 || column != ColReason || m_reasonsListed)
        return;
    widgets::EditGrid *g = grdRecoveryDetails;
    g->clearList();
    for (const QString &reason : std::as_const(m_discountReasons))
        g->addListItem(reason);
    m_reasonsListed = true;
}

// Anyone but the manager changes only his own row.
void frmEntRecovery::grdRecoveryDetails_CellChange(int row, int column)
{
    if (row < 0 || isManager())
        return;
    // Locking goes cell by cell: the kind set here overrides the column's default for this one
    // cell and leaves the own row editable.
    if (grdRecoveryDetails->value(row, ColSerial).toString() != Own)
        grdRecoveryDetails->setCellKind(row, column, CK::None);
}

void frmEntRecovery::markRow(int row, const QString &state)
{
    // State and picture are changed together. The sums and the save go by the state; the picture
    // is only for the eye.
    grdRecoveryDetails->setValue(row, -1, state);
    grdRecoveryDetails->setPicture(row, -1, state == Marked ? widgets::EditGrid::deletionMark() : QIcon());
}

void frmEntRecovery::grdRecoveryDetails_Click(int row, int column)
{
    widgets::EditGrid *g = grdRecoveryDetails;
    // A second click takes the mark back. Nothing is deleted here; the sums below just stop
    // counting the row.
    if (column == ColDel && row >= 0 && g->text(row, ColDel) == Del)
        markRow(row, g->value(row, -1).toString() == Marked ? Loaded : Marked);
    // Runs for a click in any column, because leaving the Paid cell can also change the payment
    // offered on a new row.
    RecalculateDueBalance();
}

void frmEntRecovery::grdRecoveryDetails_KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // Other modifiers, such as the keypad's, are masked out so that they don't spoil the
    // comparison. Ctrl+Shift+W does not match, while F5 works with any modifier.
    const Qt::KeyboardModifiers held = shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (key == Qt::Key_F5 || (key == Qt::Key_W && held == Qt::ControlModifier)) {
        // Only moves the focus to the button; zeroing the key keeps the grid from acting on it
        // too.
        cmdAddRecovery->setFocus();
        key = 0;
    }
}

void frmEntRecovery::grdRecoveryDetails_KeyPress(QChar &key)
{
    widgets::EditGrid *g = grdRecoveryDetails;
    try {
        const int row = g->currentRow();
        int column = g->currentColumn();
        // Backspace passes before the length test, or a full cell could not be shortened.
        if (row < 0 || column < 0 || key == QChar(8))
            return;
        // Enter circles within the row. With a discount of 50 it goes from discount to reason to
        // paid and back to discount; with a blank or zero discount the reason is passed over.
        if (key == QChar(13)) {
            if (column == ColDiscAmount)
                column = amountIn(g, row, ColDiscAmount) > Currency() ? ColReason : ColPaid;
            else
                column = column == ColReason ? ColPaid : ColDiscAmount;
            g->goToCell(row, column);
            g->beginEdit();
        }
        // After Enter this is already the new column. A reason of 25 characters takes no 26th. A
        // column without a stored limit reads as 0, so every typed character is replaced there.
        const int limit = g->value(-1, column).toString().toInt();
        if (g->text(row, column).size() >= limit)
            key = QChar(1);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Detail Key press Failed"));
    }
}

void frmEntRecovery::grdRecoveryDetails_EditorChange(int row, int column)
{
    widgets::EditGrid *g = grdRecoveryDetails;
    if (column == ColDiscAmount) {
        // Each edit of the amount sets the reason back to NoReason, so the reason is to be chosen
        // after the amount. With no discount, giver and reason are emptied and the reason cell is
        // locked.
        if (amountIn(g, row, ColDiscAmount) > Currency()) {
            g->setText(row, ColGivenBy, gUserName.toString());
            g->setText(row, ColReason, NoReason);
            g->setCellKind(row, ColReason, CK::List);
        } else {
            g->setText(row, ColGivenBy, QString());
            g->setText(row, ColReason, QString());
            g->setCellKind(row, ColReason, CK::None);
        }
    } else if (column == ColPaid) {
        // From now on RecalculateDueBalance leaves this row's payment alone. One index is enough,
        // as only the last row is ever offered one.
        m_paidTypedRow = row;
    }
    RecalculateDueBalance();
}

// The grid's rows as recoveries, marks included.
QList<RecoveryRow> frmEntRecovery::gridRows() const
{
    const widgets::EditGrid *g = grdRecoveryDetails;
    QList<RecoveryRow> rows;
    for (int r = 0; r < g->rows(); ++r) {
        RecoveryRow row;
        const QString serial = g->text(r, ColSerial).trimmed();
        // An empty serial leaves recoverySerial null, which marks the row as new. Shift and
        // employee are not in the grid, so they are not filled in here.
        if (!serial.isEmpty())
            row.recoverySerial = serial.toInt();
        row.paymentDate = text::parseDate(g->text(r, ColPaymentDate)).value_or(QDate());
        row.discAmount = amountIn(g, r, ColDiscAmount);
        row.discountGivenBy = g->text(r, ColGivenBy);
        row.discountReason = g->text(r, ColReason);
        row.paid = amountIn(g, r, ColPaid);
        row.dueBalance = amountIn(g, r, ColDue);
        row.markedForDeletion = g->value(r, -1).toString() == Marked;
        rows << row;
    }
    return rows;
}

QString frmEntRecovery::recoveryRefusal(int &row, int &column) const
{
    const widgets::EditGrid *g = grdRecoveryDetails;
    for (int r = 0; r < g->rows(); ++r) {
        if (isManager() && g->value(r, -1).toString() == Marked)
            continue; // deleted by the save
        for (int c : {int(ColDiscAmount), int(ColPaid)}) {
            const QString typed = g->text(r, c);
            const text::TypedAmount amount = text::readTypedAmount(typed, text::TypedAmount::Sign::NotNegative);
            if (amount.isAmount() || amount.isBlank())
                continue;
            row = r;
            column = c;
            const QString cell =
                QStringLiteral("%1 in Line %2").arg(QLatin1String(RecoveryColumns[c].caption)).arg(r + 1);
            return text::amountRefusal(cell, typed, amount.problem);
        }
    }
    return {};
}

// The due after each counted row, and in box 15 the visit's due after them
// all. An operator's new row is offered the whole remaining due as its
// payment until he types one himself.
void frmEntRecovery::RecalculateDueBalance()
{
    widgets::EditGrid *g = grdRecoveryDetails;
    // Without recoveries the due box keeps what it shows.
    if (g->rows() == 0)
        return;
    VisitAmounts visit;
    visit.amountTotal = amountIn(boxText(BoxAmountTotal));
    visit.discAmount = amountIn(boxText(BoxDiscAmount));
    visit.paid = amountIn(boxText(BoxPaid));
    visit.otherCharges = amountIn(boxText(BoxOtherCharges));
    QList<RecoveryRow> rows = gridRows();
    // Only the last row can be the new one, since appendRow adds at the end. The offer waits while
    // the cursor is in its Paid cell, so it doesn't overwrite what is being typed.
    const int last = g->rows() - 1;
    if (!isManager() && g->currentRow() == last && g->currentColumn() != ColPaid && !rows[last].markedForDeletion
        && db::isNullValue(rows[last].recoverySerial) && m_paidTypedRow != last) {
        // The new row is left out, or its earlier offer would be counted against itself. If the
        // rows before leave 500 due and the discount is 50, 450 is offered.
        QList<RecoveryRow> before = rows.mid(0, last);
        rows[last].paid = dueBalance(visit, before) - rows[last].discAmount;
        g->setText(last, ColPaid, rows[last].paid.toString());
    }
    // Uses the list with the offered payment in it, and relies on dueBalance to set each counted
    // row's dueBalance as well as return the final due. Marked rows keep the due they showed.
    const Currency due = dueBalance(visit, rows);
    for (int r = 0; r <= last; ++r)
        if (!rows[r].markedForDeletion)
            g->setText(r, ColDue, rows[r].dueBalance.toString());
    setBoxText(BoxDue, due.toString());
}

// ------------------------------------------------------- the found list

void frmEntRecovery::grdFoundRecords_KeyPress(QChar &key)
{
    switch (foundListKey(key)) {
    case FoundListKey::SearchAgain:
        // Taking the focus from the list also sets off its focusLost handler, which hides it.
        txtRsFields[BoxDate]->editor()->setFocus();
        setPanel(QStringLiteral("Give New Values to search again"));
        break;
    case FoundListKey::Show:
        // With no current row there is no visit to open, so the key does nothing.
        if (grdFoundRecords->currentRow() >= 0)
            PrepareRecoveryEdit();
        break;
    case FoundListKey::Resize:
        m_foundWide = !m_foundWide;
        placeFoundGrid();
        break;
    case FoundListKey::None:
        break;
    }
}

} // namespace lab::accounts
