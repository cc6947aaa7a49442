/*
 * Builds a four-column grid over a medicine list and keeps order numbers and ticks in step with
 * what the operator does. Edits arrive in cellChanged through the grid's itemChanged signal, while
 * writes from code raise m_writing first so that the same signal is ignored. In Reactions mode an
 * event filter takes the reaction letters before the grid sees them. The application's
 * focusChanged signal decides when the picker hides and emits closed; the cells keep their
 * contents then, so they can still be read.
 */
#include "sheets/microbiology/medicinepicker.h"

#include "sheets/microbiology/medicinelist.h"
#include "platform/text/numbers.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lab::microbiology {

namespace {

// A number read from a cell: its leading number, 0 when it begins with none.
double number(const QString &text)
{
    return text::val(text);
}

} // namespace

MedicinePicker::MedicinePicker(Mode mode, QWidget *parent)
    : QFrame(parent)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("grdMediCodes"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    m_caption = new QLabel(QStringLiteral("Select Medicines For ..."), this);
    m_caption->setObjectName(QStringLiteral("lblPickerCaption"));
    m_caption->setAutoFillBackground(true);
    m_caption->setStyleSheet(QStringLiteral("QLabel { background: #000080; color: white; font-weight: bold; padding: 2px; }"));
    layout->addWidget(m_caption);
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName(QStringLiteral("grdMediCodesGrid"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("SNo"), QStringLiteral("Code"), QStringLiteral("Medicine Name"), QStringLiteral("Select")});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(false); // Tab leaves the picker, which closes it
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                            | QAbstractItemView::EditKeyPressed);
    // Widths in the proportions of the grid's units: 40, 60, 250, 50.
    const int unit = m_grid->fontMetrics().averageCharWidth();
    // Multiplying before dividing by 5 loses less to rounding: with characters 7 wide, 40 becomes
    // 40 * 7 / 5 = 56 and 50 becomes 70. The stretch set below overrides the 250.
    const int widths[] = {40, 60, 250, 50};
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnWidth(c, widths[c] * unit / 5);
    // The name takes what the picker's width leaves, so every column shows.
    m_grid->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid);
    connect(m_grid, &QTableWidget::itemChanged, this, &MedicinePicker::cellChanged);
    // Listens to the whole application because the focus usually sits in the grid or a cell
    // editor, whose loss of it would not reach a focus handler of this frame.
    connect(qApp, &QApplication::focusChanged, this, &MedicinePicker::focusChanged);
    hide();
}

void MedicinePicker::fill(const MedicineList &list)
{
    // Setting items makes the table emit itemChanged; without the flag a new row would pass
    // through cellChanged while some of its cells are still missing.
    m_writing = true;
    m_grid->setRowCount(0);
    for (const Medicine &m : list.rows()) {
        const int r = m_grid->rowCount();
        m_grid->setRowCount(r + 1);
        auto *sno = new QTableWidgetItem(QString());
        auto *code = new QTableWidgetItem(m.code);
        auto *name = new QTableWidgetItem(m.name);
        auto *select = new QTableWidgetItem(QString());
        code->setFlags(code->flags() & ~Qt::ItemIsEditable);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        // A numbered row is chosen by its check box, so the cell's text is not editable; in the
        // other mode the cell stays editable and holds the letter as text.
        if (m_mode == Mode::Numbered) {
            select->setFlags((select->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            select->setCheckState(Qt::Unchecked);
        } else {
            select->setTextAlignment(Qt::AlignCenter);
        }
        m_grid->setItem(r, SNo, sno);
        m_grid->setItem(r, Code, code);
        m_grid->setItem(r, Name, name);
        m_grid->setItem(r, Select, select);
    }
    m_writing = false;
}

int MedicinePicker::rowCount() const
{
    return m_grid->rowCount();
}

QTableWidgetItem *MedicinePicker::cell(int row, int column) const
{
    return m_grid->item(row, column);
}

QString MedicinePicker::cellText(int row, int column) const
{
    const QTableWidgetItem *item = cell(row, column);
    if (!item)
        return {};
    if (column == Select && m_mode == Mode::Numbered)
        return item->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return item->text();
}

void MedicinePicker::setCellText(int row, int column, const QString &text)
{
    QTableWidgetItem *item = cell(row, column);
    if (!item)
        return;
    // The earlier value is put back, not false, so a call made while the flag is already up leaves
    // it up for the outer writer.
    const bool writing = m_writing;
    m_writing = true;
    // Text whose number is not 0 ticks the box: "1" ticks it, "0" or an empty text clears it.
    if (column == Select && m_mode == Mode::Numbered)
        item->setCheckState(number(text) != 0 ? Qt::Checked : Qt::Unchecked);
    else
        item->setText(text);
    m_writing = writing;
}

QString MedicinePicker::caption() const
{
    return m_caption->text();
}

void MedicinePicker::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

void MedicinePicker::open(bool toSelect)
{
    show();
    raise();
    // currentRow is -1 while no cell is current, and the first row is taken then; otherwise the
    // current row is kept.
    if (toSelect && rowCount() > 0)
        m_grid->setCurrentCell(qMax(0, m_grid->currentRow()), Select);
    m_grid->setFocus(Qt::OtherFocusReason);
}

// What the operator changed in a row: typing a number into "SNo" ticks the
// row (or clears the tick for 0) without renumbering; ticking, or any other
// cell, numbers the row past the highest number so far, and clearing
// leaves the other numbers as they are.
void MedicinePicker::cellChanged(QTableWidgetItem *item)
{
    if (m_writing)
        return;
    const int r = item->row();
    const int c = item->column();
    if (c == SNo) {
        setCellText(r, Select, number(cellText(r, SNo)) != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        return;
    }
    // For a tick box cellText gives "1" or "0", so clearing the tick lands here and empties the
    // number.
    if (number(cellText(r, c)) == 0) {
        setCellText(r, SNo, QString());
        return;
    }
    // With numbers 1, 2 and 3, clearing 2 leaves 1 and 3, and the next tick gets 3 + 1 = 4:
    // picking order holds and gaps are not refilled.
    qint64 highest = 0;
    for (int row = 0; row < rowCount(); ++row)
        highest = qMax(highest, text::roundHalfEven(number(cellText(row, SNo))));
    setCellText(r, SNo, QString::number(highest + 1));
}

bool MedicinePicker::eventFilter(QObject *watched, QEvent *event)
{
    // Keys reach the grid itself only while no cell is being edited.
    if (watched == m_grid && event->type() == QEvent::KeyPress && m_mode == Mode::Reactions) {
        const QString typed = static_cast<QKeyEvent *>(event)->text().toUpper();
        if ((typed == u"I" || typed == u"R" || typed == u"S") && m_grid->currentRow() >= 0) {
            // The letter goes to "Select" whichever column is current.
            setCellText(m_grid->currentRow(), Select, typed);
            // The key is consumed here, or the AnyKeyPressed trigger would go on to open an editor
            // with the letter.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Closing needs the focus to pass from a widget inside the picker to one outside it. A cell editor
// is a descendant of the picker, so starting or ending an edit does not close it.
void MedicinePicker::focusChanged(QWidget *old, QWidget *now)
{
    // Another window taking the keyboard (now null) does not close the picker.
    if (!isVisible() || !old || !now || !isAncestorOf(old) || isAncestorOf(now) || now == this)
        return;
    // Hidden before the signal, so if a slot moves the focus again the isVisible test stops a
    // second close.
    hide();
    emit closed();
}

} // namespace lab::microbiology
