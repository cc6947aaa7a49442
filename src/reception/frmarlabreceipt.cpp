/*
 * Finds a visit by entry date, lab number or both, and previews its receipt slip. A search opens
 * m_found; a single hit puts its EntrySerial into the first criteria box at once, while several
 * are offered in a grid whose current row does the same. A run reads only that box: OpenSlipData
 * turns it into the rows of m_slip, which are handed to the report. A change to a criteria box, by
 * hand or by code, marks m_slip stale, so the next run reads again, while a run without changes
 * reuses it. Closing or destroying the window closes the preview too.
 */
#include "reception/frmarlabreceipt.h"

#include "common/globals.h"
#include "platform/report/preview.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "reception/arlabreceipt0.h"
#include "reception/sliprules.h"
#include "reception/windowconstants.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <vector>

namespace lab::reception {

namespace {

const QString SlipLayout = QStringLiteral("ARLabReceipt0");

} // namespace

// The found entries' list. A search may find hundreds of entries while the
// list shows a dozen, so a row's items are made from the set only when the
// row is first drawn, made current, measured or searched by typing.
class FoundRecordsGrid final : public QTableWidget
{
public:
    using CellText = std::function<QString(int row, int column)>;

    using QTableWidget::QTableWidget;

    // Lists `rows` rows under `headers`; a cell's text comes from `text`.
    void list(const QStringList &headers, int rows, CellText text)
    {
        clearList();
        setColumnCount(int(headers.size()));
        setHorizontalHeaderLabels(headers);
        m_text = std::move(text);
        // The text source and the flags are set before the rows exist, because the view may ask
        // for a row as soon as there is one. `text` is kept and called later, so whatever it reads
        // must last until the list is cleared.
        m_made.assign(size_t(rows), false);
        setRowCount(rows);
        // A screen reader reads the cells straight from the model.
        if (QAccessible::isActive())
            makeRows(0, rows - 1);
    }

    // Rows go first and the source last, so a row still present always has its text source.
    // Afterwards m_made is empty, makeRows finds nothing to do, and the null m_text is not called.
    void clearList()
    {
        clearContents();
        setRowCount(0);
        m_made.clear();
        m_text = nullptr;
    }

protected:
    // Makes just the rows the repainted area touches: if it spans rows 0 to 11 of 300, twelve are
    // made. rowAt gives -1 below the last row, so a missing `last` means up to the end, and a
    // missing `first` means there is no row in the area.
    void paintEvent(QPaintEvent *event) override
    {
        const int first = rowAt(event->rect().top());
        const int last = rowAt(event->rect().bottom());
        if (first >= 0)
            makeRows(first, last >= 0 ? last : rowCount() - 1);
        QTableWidget::paintEvent(event);
    }

    // Keyboard moves can reach a row that was not drawn yet, so its items are made before the base
    // class handles the change.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        if (current.isValid())
            makeRows(current.row(), current.row());
        QTableWidget::currentChanged(current, previous);
    }

    // Typing may match a row anywhere in the list, and a row without items has no text to match,
    // so all rows are made here.
    void keyboardSearch(const QString &search) override
    {
        makeRows(0, rowCount() - 1);
        QTableWidget::keyboardSearch(search);
    }

    // Fitting a column or a row to its contents reads the cells it measures.
    int sizeHintForColumn(int column) const override
    {
        // Qt declares the size hints const, though filling a row changes the table; hence the
        // cast. A column's width may depend on any row, a row's height only on its own cells.
        const_cast<FoundRecordsGrid *>(this)->makeRows(0, rowCount() - 1);
        return QTableWidget::sizeHintForColumn(column);
    }

    int sizeHintForRow(int row) const override
    {
        const_cast<FoundRecordsGrid *>(this)->makeRows(row, row);
        return QTableWidget::sizeHintForRow(row);
    }

private:
    // Accepts any range and trims it to the rows that have a flag: 5 to 40 with 20 rows listed
    // makes 5 to 19. Rows already made are skipped, so calling it on every paint costs little.
    void makeRows(int first, int last)
    {
        last = std::min(last, int(m_made.size()) - 1);
        // The view reads the items as it draws: no change signal per cell.
        const QSignalBlocker quiet(model());
        for (int row = std::max(first, 0); row <= last; ++row) {
            if (m_made[size_t(row)])
                continue;
            // Marked before it is filled, so a request for the same row arriving meanwhile does
            // not make its items twice. The table owns the items and deletes them when it is
            // cleared.
            m_made[size_t(row)] = true;
            for (int column = 0; column < columnCount(); ++column)
                setItem(row, column, new QTableWidgetItem(m_text(row, column)));
        }
    }

    CellText m_text;
    std::vector<bool> m_made; // a row's items are made
};

frmARLabReceipt::frmARLabReceipt(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmARLabReceipt"));
    setWindowTitle(QStringLiteral(" Report Band"));
    buildControls();

    auto *keys = new ui::Keyboard(this);
    // Enter moves on to the next field from whichever control has the focus; other keys go their
    // normal way.
    keys->setPreview([keys](QWidget *target, QKeyEvent *event) {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return ui::Keyboard::KeyAction::Continue;
        keys->focusNextField(target);
        return ui::Keyboard::KeyAction::Consume;
    });

    // At the work area's top left corner, 5970 by 3690 twips.
    const QScreen *screen = ui::screenOf(this);
    // In an MDI area the sub-window around this widget takes the geometry, otherwise the widget
    // itself. At 15 twips a pixel the size comes to 398 by 246 pixels.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parent) ? parent : this;
    frame->setGeometry(0, 0, qRound(5970 / ui::twipsPerPixelX(screen)), qRound(3690 / ui::twipsPerPixelY(screen)));

    txtCriteria[1]->setText(lab::text::formatDate(gEntryDate));
    txtCriteria[2]->clear();
    // Starting stale makes the first run read the slip before anything is shown.
    m_stale = true;
    m_ready = false;
}

// Closing the preview here as well covers a window deleted without being closed, as when its
// parent is destroyed, since closeEvent does not run then.
frmARLabReceipt::~frmARLabReceipt()
{
    report::closePreview(SlipLayout);
}

void frmARLabReceipt::buildControls()
{
    auto pictureButton = [this](const char *name, const QString &caption, const QString &tip, QStyle::StandardPixmap icon) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setIcon(style()->standardIcon(icon));
        return b;
    };
    cmdRunReport = pictureButton("cmdRunReport", QStringLiteral("&Run"), QStringLiteral("Run Report"), QStyle::SP_MediaPlay);
    cmdStopReport = pictureButton("cmdStopReport", QStringLiteral("&Stop"), QStringLiteral("Stop Report"), QStyle::SP_MediaStop);
    Command1 = pictureButton("Command1", QStringLiteral("&Exit"), QStringLiteral("Exit Report Band"), QStyle::SP_DialogCloseButton);

    auto *heading = new QLabel(QStringLiteral("Patient Slip - Lab Receipt"), this);
    heading->setObjectName(QStringLiteral("lblLabels_0"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    FrameCriteria = new QGroupBox(QStringLiteral("Criteria "), this);
    FrameCriteria->setObjectName(QStringLiteral("FrameCriteria"));
    auto *grid = new QGridLayout(FrameCriteria);
    const char *const captions[] = {"Entry Serial:", "Entry Date:", "Lab No:"};
    // The index ties a caption to its box, and the rest of the class relies on it: 0 is the
    // serial, 1 the date, 2 the lab number. Label names run one ahead because lblLabels_0 is the
    // heading.
    for (int i = 0; i < 3; ++i) {
        auto *caption = new QLabel(QString::fromLatin1(captions[i]), FrameCriteria);
        caption->setObjectName(QStringLiteral("lblLabels_%1").arg(i + 1));
        txtCriteria[i] = new QLineEdit(FrameCriteria);
        txtCriteria[i]->setObjectName(QStringLiteral("txtCriteria_%1").arg(i));
        caption->setBuddy(txtCriteria[i]);
        grid->addWidget(caption, i, 0);
        grid->addWidget(txtCriteria[i], i, 1);
        connect(txtCriteria[i], &QLineEdit::textChanged, this, &frmARLabReceipt::criteriaChanged);
    }
    txtCriteria[0]->setText(QStringLiteral("??"));
    txtCriteria[1]->setMaxLength(10);
    txtCriteria[2]->setMaxLength(10);
    cmdFind = new QPushButton(QStringLiteral("&Find"), FrameCriteria);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    grid->addWidget(cmdFind, 2, 2);
    lblPatientName = new QLabel(QStringLiteral("Patient Name..."), FrameCriteria);
    lblPatientName->setObjectName(QStringLiteral("lblPatientName"));
    grid->addWidget(lblPatientName, 3, 0, 1, 3);

    fraFoundRecords = new QGroupBox(QStringLiteral("Found Record(s)"), FrameCriteria);
    auto *foundLayout = new QVBoxLayout(fraFoundRecords);
    foundLayout->setContentsMargins(2, 2, 2, 2);
    grdFoundRecords = new FoundRecordsGrid(fraFoundRecords);
    grdFoundRecords->setObjectName(QStringLiteral("grdFoundRecords"));
    grdFoundRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFoundRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFoundRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    foundLayout->addWidget(grdFoundRecords);
    fraFoundRecords->hide();
    grid->addWidget(fraFoundRecords, 4, 0, 1, 3);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdRunReport);
    buttons->addWidget(cmdStopReport);
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    buttons->addWidget(heading);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(FrameCriteria, 1);

    connect(cmdFind, &QPushButton::clicked, this, &frmARLabReceipt::cmdFind_Click);
    connect(cmdRunReport, &QPushButton::clicked, this, &frmARLabReceipt::cmdRunReport_Click);
    connect(cmdStopReport, &QPushButton::clicked, this, &frmARLabReceipt::cmdStopReport_Click);
    connect(Command1, &QPushButton::clicked, this, &frmARLabReceipt::Command1_Click);
    // The signal also comes when only the column changes; comparing rows keeps a sideways move
    // from writing the serial again and making the slip stale.
    connect(grdFoundRecords, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (row != previous)
                    foundRowChanged(row);
            });
}

// Runs for code as well as typing, so a serial filled in by a search or by the grid also forces a
// fresh read at the next run.
void frmARLabReceipt::criteriaChanged()
{
    m_stale = true;
    m_ready = false;
}

void frmARLabReceipt::cmdFind_Click()
{
    // The serial box takes no part in a search: with neither a date nor a
    // lab number there is nothing to search by.
    const QString all = txtCriteria[0]->text() + txtCriteria[1]->text() + txtCriteria[2]->text();
    if (all.trimmed().isEmpty()
        || (txtCriteria[1]->text().isEmpty() && txtCriteria[2]->text().isEmpty())) {
        ui::msgBox(QStringLiteral("No Value for Search"), ui::Style::OKOnly + ui::Style::Question, BoxTitle);
        txtCriteria[1]->setFocus();
        return;
    }
    // The grid takes its cell texts from m_found as they are needed, so the old rows have to go
    // before the search opens another set.
    grdFoundRecords->clearList();
    try {
        SearchSlipEntry();
    } catch (const lab::Error &e) {
        ui::errorBox(e, QStringLiteral("Record Search Error"));
    }
}

// Needs a date or a lab number, which cmdFind_Click makes sure of; with neither, the WHERE clause
// would be empty. The values are bound as parameters, and `shown` only words the criteria for the
// message when nothing is found.
void frmARLabReceipt::SearchSlipEntry()
{
    const QString date = txtCriteria[1]->text();
    const QString labNo = txtCriteria[2]->text();
    QStringList where;
    QVariantList params;
    QString shown;
    if (!date.isEmpty()) {
        const auto day = lab::text::parseDate(date);
        if (!day)
            throw Error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
        where << QStringLiteral(R"("EntryDate" >= ? AND "EntryDate" < ?)");
        // The day is a half-open range, since EntryDate carries a time: for the 5th it runs from
        // midnight of the 5th up to, but not including, midnight of the 6th, so an entry at
        // 23:59:59 is found.
        params << QDateTime(*day, QTime(0, 0)) << QDateTime(day->addDays(1), QTime(0, 0));
        shown += QStringLiteral("DateValue(EntryDate)='") + lab::text::formatDate(*day) + QStringLiteral("' ");
    }
    if (!labNo.isEmpty()) {
        where << QStringLiteral(R"("PatientNo" = ?)");
        params << labNo;
        if (!date.isEmpty())
            shown += QStringLiteral(" And ");
        shown += QStringLiteral("PatientNo='") + labNo + QStringLiteral("' ");
    }
    shown += QStringLiteral(" Order By EntryDate");

    m_found.open(gCnn,
                 QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE )") + where.join(QStringLiteral(" AND "))
                     + QStringLiteral(R"( ORDER BY "EntryDate")"),
                 params);
    const int count = m_found.recordCount();
    if (count == 0) {
        ui::msgBox(QStringLiteral("No Record Found for Patient/Lab No with Criteria ...") + QLatin1Char('\r') + shown,
                   ui::Style::Information, BoxTitle);
        txtCriteria[1]->setFocus();
        return;
    }
    // One hit needs no list: its serial goes straight into the box a run reads, and the focus
    // moves to the Run button.
    if (count == 1) {
        m_found.moveFirst();
        lblPatientName->setText(m_found.text(u"PatientName") + QStringLiteral(". Phone:") + m_found.text(u"Phone"));
        txtCriteria[0]->setText(m_found.text(u"EntrySerial"));
        cmdRunReport->setFocus();
        return;
    }
    if (ui::msgBox(QStringLiteral("There are more than one record searched. Do you want to display them"),
                   ui::Style::YesNo + ui::Style::Question, BoxTitle)
        != ui::Button::Yes) {
        txtCriteria[1]->setFocus();
        return;
    }
    // Blocks the grid's signals to the end of the method, so filling the list and clearing its
    // current cell do not reach foundRowChanged and change the serial.
    const QSignalBlocker quiet(grdFoundRecords);
    QStringList headers;
    for (const db::FieldInfo &f : m_found.fields())
        headers << f.name;
    // Grid rows count from 0 and record positions from 1, so row 0 shows record 1.
    grdFoundRecords->list(headers, count, [this](int row, int column) { return m_found.textAt(row + 1, column); });
    grdFoundRecords->setCurrentCell(-1, -1);
    fraFoundRecords->show();
    // The window opened too small to hold the list; it grows so that the
    // list shows at its own size.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    layout()->activate();
    // Growth only: expandedTo takes the larger of hint and present size in each direction. A hint
    // of 500 by 420 against 398 by 220 adds 102 by 200, while a window already wide enough gains
    // no width. Adding the difference to the frame leaves room for its borders.
    const QSize extra = sizeHint().expandedTo(size()) - size();
    frame->resize(frame->size() + extra);
    layout()->activate();
    grdFoundRecords->setFocus();
}

// A row of -1, meaning no current cell, is ignored, and so is one beyond the set. Row 2 moves to
// record 3, whose serial then becomes the one to run.
void frmARLabReceipt::foundRowChanged(int row)
{
    if (row < 0 || row >= m_found.recordCount())
        return;
    m_found.setAbsolutePosition(row + 1);
    txtCriteria[0]->setText(m_found.text(u"EntrySerial"));
    lblPatientName->setText(m_found.text(u"PatientName"));
}

void frmARLabReceipt::OpenSlipData()
{
    // The serial as typed: its leading number; "??" reads as 0, no entry.
    const double serial = lab::text::val(txtCriteria[0]->text());
    // A whole number is passed as an integer and anything else as a double: "125" gives the
    // integer 125, "12.5" stays 12.5. Below 1e15 a double holds whole numbers exactly, so the
    // conversion loses nothing.
    const QVariant key = serial == std::floor(serial) && std::fabs(serial) < 1e15 ? QVariant(qint64(serial)) : QVariant(serial);
    m_slip = openSlipRows(gCnn, key);
    // Reached only when the rows were opened. If openSlipRows raises an error the slip stays
    // stale, and the next run tries again.
    m_stale = false;
    m_ready = true;
}

void frmARLabReceipt::cmdRunReport_Click()
{
    if (m_stale) {
        try {
            OpenSlipData();
        } catch (const lab::Error &e) {
            ui::errorBox(e, QStringLiteral("Recordset Refresh Error"));
            return;
        }
    }
    if (!m_ready)
        return;
    // The earlier preview of this layout is closed before the new one is built, so repeated runs
    // do not pile up previews.
    report::closePreview(SlipLayout);
    auto slip = std::make_unique<ARLabReceipt0>();
    slip->DataControl1.setRecordset(m_slip);
    // The preview takes over the report object, while m_slip stays with the window for another
    // run.
    report::showPreview(std::move(slip));
}

// Leaves m_slip and the flags alone, so the slip can be run again without a new read.
void frmARLabReceipt::cmdStopReport_Click()
{
    report::stopPreview(SlipLayout);
}

// Goes through close(), so that closeEvent takes the preview down as well.
void frmARLabReceipt::Command1_Click()
{
    close();
}

void frmARLabReceipt::closeEvent(QCloseEvent *event)
{
    report::closePreview(SlipLayout);
    event->accept();
}

} // namespace lab::reception
