/*
 * Builds a criteria window from a ReportCriteriaDef, turns what the user enters into a query and
 * shows the rows in a report preview. The constructor makes the controls and Form_Load fills them;
 * after that, edits to the boxes go through markChanged, which withdraws the report's readiness.
 * Run calls BuildReportQuery, and only if its rows are accepted is a layout created, filled and
 * handed to the preview. A visit window first searches for the visit whose serial becomes the key,
 * while the other kind may offer a look-up list, a period and options. Depending on the period
 * mode, the dates are read from shared globals on load and written back on unload.
 */
#include "common/reportcriteria.h"

#include "common/boxtitle.h"
#include "common/entrysearch.h"
#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/placement.h"
#include "platform/ui/twips.h"
#include "platform/widgets/editgrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace lab {

namespace {

const QString RefreshErrorTitle = QStringLiteral("Recordset Refresh Error");

// The shared period as a box shows it: a date in the short date form, a text
// an earlier window stored as it stands.
QString periodText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return text::formatDate(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return text::formatDate(value.toDateTime().date());
    return value.toString();
}

// Goes through periodText so that a stored date and a stored text take the same parser. A text
// that is no date gives an invalid QDate.
QDate periodDate(const QVariant &value)
{
    return text::parseDate(periodText(value)).value_or(QDate());
}

// What moves and sizes a window: its frame in the work area, once it is in
// one, else the window.
QWidget *frameOf(QWidget *window)
{
    // The check on widget() makes sure the subwindow holds this window as its content, and so is
    // the frame to move and size.
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    return sub && sub->widget() == window ? sub : window;
}

QLabel *caption(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// The definition is moved into m_def first, and the code after it must read m_def, not `def`,
// which has been emptied by then.
ReportCriteriaWindow::ReportCriteriaWindow(ReportCriteriaDef def, QWidget *parent)
    : QWidget(parent)
    , m_def(std::move(def))
{
    setObjectName(m_def.windowName);
    setWindowTitle(QStringLiteral(" Report Band"));
    buildControls();
    new ui::Keyboard(this); // Enter moves on, except in boxes of several lines
}

ReportCriteriaWindow::~ReportCriteriaWindow() = default;

void ReportCriteriaWindow::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    lblTitle = caption(QStringLiteral("lblLabels_0"), m_def.title, this);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    outer->addWidget(lblTitle);

    FrameCriteria = new QGroupBox(QStringLiteral("Criteria "), this);
    FrameCriteria->setObjectName(QStringLiteral("FrameCriteria"));
    // A visit's frame holds the found visits' list and takes what the window
    // has to spare.
    outer->addWidget(FrameCriteria, m_def.kind == CriteriaKind::Visit ? 1 : 0);
    auto *grid = new QGridLayout(FrameCriteria);

    // The same three boxes serve both kinds of window: 0 is the key or entry serial, 1 the start
    // or entry date, 2 the end date or lab number. A box the definition has no use for is hidden
    // but still exists, so code can index the list without checking.
    for (int i = 0; i < 3; ++i) {
        auto *box = new QLineEdit(QStringLiteral("1"), FrameCriteria);
        box->setObjectName(QStringLiteral("txtCriteria_%1").arg(i));
        txtCriteria.append(box);
    }
    if (m_def.kind == CriteriaKind::Visit)
        buildVisitBoxes(grid);
    else
        buildReportBoxes(grid);
    // Connected after the boxes have their first texts, so that building the window does not run
    // txtCriteria_Change.
    for (int i = 0; i < 3; ++i)
        connect(txtCriteria[i], &QLineEdit::textChanged, this, [this, i] { txtCriteria_Change(i); });

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const QString &text, const QString &tip) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        buttons->addWidget(b);
        return b;
    };
    cmdRunReport = button("cmdRunReport", QStringLiteral("&Run"), QStringLiteral("Run Report"));
    cmdStopReport = button("cmdStopReport", QStringLiteral("&Stop"), m_def.stopToolTip);
    Command1 = button("Command1", QStringLiteral("&Exit"), QStringLiteral("Exit Report Band"));
    outer->addLayout(buttons);
    connect(cmdRunReport, &QPushButton::clicked, this, &ReportCriteriaWindow::cmdRunReport_Click);
    connect(cmdStopReport, &QPushButton::clicked, this, &ReportCriteriaWindow::cmdStopReport_Click);
    // Exit goes through close(), so closeEvent and Form_Unload run as they do for the window's own
    // close button.
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

// The key with its look-up list, the show-all switch, the period and the
// options, as the definition has them.
void ReportCriteriaWindow::buildReportBoxes(QGridLayout *grid)
{
    // A look-up list takes precedence over free text when a definition has both. `row` is the next
    // free grid line, so parts the definition leaves out take no space.
    const bool hasKey = m_def.lookup.has_value();
    const bool hasPeriod = m_def.period != PeriodMode::None;
    int row = 0;
    if (hasKey) {
        grid->addWidget(caption(QStringLiteral("lblLabels_3"), m_def.lookup->caption, FrameCriteria), row, 0);
        grid->addWidget(txtCriteria[0], row, 1);
        CboHelp = new QComboBox(FrameCriteria);
        CboHelp->setObjectName(QStringLiteral("CboHelp"));
        // Editable so that txtCriteria_Change can show a name or a marker that is not the selected
        // entry. NoInsert keeps typed text from becoming an entry without a key.
        CboHelp->setEditable(true);
        CboHelp->setInsertPolicy(QComboBox::NoInsert);
        grid->addWidget(CboHelp, row, 2);
        // `activated` comes only from the user's choice, not from setCurrentIndex, so loadLookup
        // calls the handler itself for the first entry.
        connect(CboHelp, &QComboBox::activated, this, &ReportCriteriaWindow::CboHelp_Click);
        ++row;
    } else if (m_def.freeText) {
        grid->addWidget(caption(QStringLiteral("lblLabels_3"), m_def.freeText->caption, FrameCriteria), row, 0);
        grid->addWidget(txtCriteria[0], row, 1, 1, 2);
        txtCriteria[0]->setText(m_def.freeText->text);
        txtCriteria[0]->setToolTip(m_def.freeText->toolTip);
        ++row;
    } else {
        txtCriteria[0]->hide();
    }
    if (!m_def.showAllCaption.isEmpty()) {
        ChkShowAll = new QCheckBox(m_def.showAllCaption, FrameCriteria);
        ChkShowAll->setObjectName(QStringLiteral("ChkShowAll"));
        ChkShowAll->setChecked(m_def.showAllTicked);
        grid->addWidget(ChkShowAll, row++, 1, 1, 2);
        // `clicked` is not sent by setChecked either, and Form_Load therefore calls the handler
        // once to match the boxes to the initial tick.
        connect(ChkShowAll, &QCheckBox::clicked, this, &ReportCriteriaWindow::ChkShowAll_Click);
    }
    if (hasPeriod) {
        grid->addWidget(caption(QStringLiteral("lblLabels_1"), QStringLiteral("Date From:"), FrameCriteria), row, 0);
        grid->addWidget(txtCriteria[1], row, 1);
        grid->addWidget(caption(QStringLiteral("lblLabels_2"), QStringLiteral("To:"), FrameCriteria), row + 1, 0);
        grid->addWidget(txtCriteria[2], row + 1, 1);
        if (m_def.period == PeriodMode::Pickers) {
            DTPicker1 = new QDateEdit(FrameCriteria);
            DTPicker2 = new QDateEdit(FrameCriteria);
            int i = 1;
            // `i` ties a picker to its box and line: DTPicker1 sits beside box 1 on `row`,
            // DTPicker2 beside box 2 on the line below.
            for (QDateEdit *picker : {DTPicker1, DTPicker2}) {
                picker->setObjectName(QStringLiteral("DTPicker%1").arg(i));
                picker->setCalendarPopup(true);
                picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
                grid->addWidget(picker, row + i - 1, 2);
                QLineEdit *box = txtCriteria[i];
                // Only one direction is wired: a picker writes its box, but a date typed into the
                // box does not move the picker.
                connect(picker, &QDateEdit::dateChanged, box,
                        [box](QDate date) { box->setText(text::formatDate(date)); });
                ++i;
            }
        }
        row += 2;
    } else {
        txtCriteria[1]->hide();
        txtCriteria[2]->hide();
    }
    for (const CriteriaOption &o : m_def.options) {
        auto *box = new QCheckBox(o.caption, FrameCriteria);
        box->setObjectName(o.name);
        box->setChecked(o.ticked);
        grid->addWidget(box, row++, 1, 1, 2);
        options.insert(o.name, box);
        // Only an option flagged `requery` marks the criteria as changed. The others are still
        // read by criteria() when the report is run.
        if (o.requery)
            connect(box, &QCheckBox::clicked, this, &ReportCriteriaWindow::markChanged);
    }
}

// The serial with Find beside it, the search's date and lab number under
// them, the name of the visit found and the list of those found.
void ReportCriteriaWindow::buildVisitBoxes(QGridLayout *grid)
{
    // Removes the "1" the box was created with, so that no visit appears chosen before a search.
    txtCriteria[0]->clear();
    grid->addWidget(caption(QStringLiteral("lblLabels_3"), QStringLiteral("Entry Serial:"), FrameCriteria), 0, 0);
    grid->addWidget(txtCriteria[0], 0, 1);
    cmdFind = new QPushButton(QStringLiteral("&Find"), FrameCriteria);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    grid->addWidget(cmdFind, 0, 3);
    grid->addWidget(caption(QStringLiteral("lblLabels_1"), QStringLiteral("Entry Date:"), FrameCriteria), 1, 0);
    grid->addWidget(txtCriteria[1], 1, 1);
    grid->addWidget(caption(QStringLiteral("lblLabels_2"), QStringLiteral("Lab No:"), FrameCriteria), 1, 2);
    grid->addWidget(txtCriteria[2], 1, 3);
    // A whole date shows in the date box.
    txtCriteria[1]->setMinimumWidth(txtCriteria[1]->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")));
    lblPatientName = new QLabel(QStringLiteral("Patient Name..."), FrameCriteria);
    lblPatientName->setObjectName(QStringLiteral("lblPatientName"));
    grid->addWidget(lblPatientName, 2, 0, 1, 4);
    grdFoundRecords = new widgets::EditGrid(FrameCriteria);
    grdFoundRecords->setObjectName(QStringLiteral("grdFoundRecords"));
    setupFoundEntriesGrid(grdFoundRecords);
    grdFoundRecords->setCaption(QStringLiteral("Found Record(s)"));
    // Listed, a few visits show at once: the window grows to hold them.
    grdFoundRecords->setMinimumHeight(txtCriteria[0]->sizeHint().height() * 7);
    grid->addWidget(grdFoundRecords, 3, 0, 1, 4);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Created before the grid's signals are connected, because grdFoundRecords_RowChange reads its
    // record count without a null check.
    m_found = std::make_unique<db::Recordset>();
    connect(cmdFind, &QPushButton::clicked, this, &ReportCriteriaWindow::cmdFind_Click);
    // Moving to a row chooses it; so does a click on the row already current.
    connect(grdFoundRecords, &widgets::EditGrid::cellChanged, this,
            [this](int row, int, const QVariant &) { grdFoundRecords_RowChange(row); });
    connect(grdFoundRecords, &widgets::EditGrid::cellClicked, this,
            [this](int row, int) { grdFoundRecords_RowChange(row); });
}

// Puts the controls into their starting state. Show-all is applied first, then the look-up and the
// period fill the boxes, and markChanged comes last so that the window starts without a ready
// report whatever those steps did.
void ReportCriteriaWindow::Form_Load()
{
    placeWindow();
    m_rsReport = std::make_shared<db::Recordset>();
    m_reportReady = false;
    m_criteriaChanged = true;
    if (ChkShowAll)
        ChkShowAll_Click();
    // Trapped on its own: a failed or empty look-up is reported, and the period and the rest of
    // the window are still loaded.
    if (m_def.lookup)
        ui::trap(RefreshErrorTitle, [this] { loadLookup(); });
    loadPeriod();
    if (m_def.kind == CriteriaKind::Visit) {
        txtCriteria[1]->setText(text::formatDate(gEntryDate));
        txtCriteria[2]->clear();
    }
    markChanged();
}

void ReportCriteriaWindow::placeWindow()
{
    // A centred window keeps its own size; sizeTwips applies only to the other placement.
    if (m_def.placement == Placement::Centred) {
        ui::CenterForm(this);
        return;
    }
    // While it loads the window is not yet in its frame; it is placed again
    // when first shown there.
    QWidget *frame = frameOf(this);
    frame->move(0, 0);
    if (!m_def.sizeTwips.isEmpty()) {
        const QScreen *screen = ui::screenOf(this);
        // Twips are 1/1440 inch, so the pixel size depends on the screen: at 96 dpi a pixel is 15
        // twips and a width of 9000 becomes 600 pixels.
        frame->resize(qRound(m_def.sizeTwips.width() / ui::twipsPerPixelX(screen)),
                      qRound(m_def.sizeTwips.height() / ui::twipsPerPixelY(screen)));
    }
}

void ReportCriteriaWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placed only at the first showing, so a window the user has moved is not put back when it is
    // hidden and shown again.
    if (!m_placed)
        placeWindow();
    m_placed = true;
}

void ReportCriteriaWindow::loadLookup()
{
    m_rsHelp = std::make_unique<db::Recordset>();
    m_rsHelp->open(gCnn, m_def.lookup->sql);
    const int name = m_rsHelp->fieldIndex(m_def.lookup->nameColumn);
    const int key = m_rsHelp->fieldIndex(m_def.lookup->keyColumn);
    // Record positions count from 1 while the combo box counts from 0, so the row at position 1
    // becomes item 0.
    for (int pos = 1; pos <= m_rsHelp->recordCount(); ++pos) {
        const QVariant k = m_rsHelp->valueAt(pos, key);
        QString entry = m_rsHelp->textAt(pos, name);
        if (m_def.lookup->keyInEntry)
            entry += QStringLiteral(" \u00bb") + k.toString();
        // The key travels as the item's data, and CboHelp_Click reads it from there. The visible
        // entry may be just a name, or with keyInEntry a name followed by the key.
        CboHelp->addItem(entry, m_def.lookup->textKey ? QVariant(k.toString()) : QVariant(k.toLongLong()));
    }
    // Raised for Form_Load's trap to report. Without it the lines below would select an entry that
    // does not exist.
    if (CboHelp->count() == 0)
        throw Error(ErrorCode::NoCurrentRecord, QStringLiteral("The look-up list has no rows"));
    // setCurrentIndex does not send `activated`, so the handler is called directly to put the
    // first key into box 0.
    CboHelp->setCurrentIndex(0);
    CboHelp_Click(0);
}

void ReportCriteriaWindow::loadPeriod()
{
    switch (m_def.period) {
    case PeriodMode::None: break;
    case PeriodMode::Stored:
        txtCriteria[1]->setText(periodText(gReportDateFrom));
        txtCriteria[2]->setText(periodText(gReportDateTo));
        break;
    case PeriodMode::Pickers:
        // QDateEdit ignores an invalid date and sends dateChanged only on a real change. The boxes
        // are therefore set from the pickers below, so both show the same day even when the stored
        // period could not be read.
        DTPicker1->setDate(periodDate(gReportDateFrom));
        DTPicker2->setDate(periodDate(gReportDateTo));
        txtCriteria[1]->setText(text::formatDate(DTPicker1->date()));
        txtCriteria[2]->setText(text::formatDate(DTPicker2->date()));
        break;
    case PeriodMode::MonthToDate: {
        const QDate today = QDate::currentDate();
        // From the first of the current month up to today: on 17 May that is 1 May to 17 May, and
        // on the first of a month both dates are the same.
        txtCriteria[1]->setText(text::formatDate(QDate(today.year(), today.month(), 1)));
        txtCriteria[2]->setText(text::formatDate(today));
        break;
    }
    }
}

// Puts the chosen entry's key into box 0. When that changes the text, txtCriteria_Change looks the
// key up and writes the name into the combo box; as setEditText does not send `activated`, the two
// do not call each other endlessly.
void ReportCriteriaWindow::CboHelp_Click(int index)
{
    if (index >= 0)
        txtCriteria[0]->setText(CboHelp->itemData(index).toString());
}

// Turns the text of box 0 into the value the query compares with. The type follows the definition:
// a number for a visit, the text itself without a look-up or with a text key, else a whole number
// or Null.
QVariant ReportCriteriaWindow::keyOf(const QString &text) const
{
    if (m_def.kind == CriteriaKind::Visit) {
        // The serial's numeric value; one with a fraction names no visit.
        const double v = text::val(text);
        // Below 1e15 a double holds whole numbers exactly and fits a qlonglong, so "12" gives the
        // integer 12. "12.5" stays a double.
        if (v == std::floor(v) && std::fabs(v) < 1e15)
            return qlonglong(v);
        return v;
    }
    if (!m_def.lookup || m_def.lookup->textKey)
        return text;
    // Only a whole number names a row: "12a" or an empty box must not pick
    // key 12 or key 0, so they give a Null key that equals no row.
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType::fromType<qlonglong>());
}

void ReportCriteriaWindow::txtCriteria_Change(int index)
{
    markChanged();
    // Only the key box goes further, and only when there is an open look-up to search; the rest
    // keeps the combo box in step with the typed key.
    if (index != 0 || !CboHelp || !m_rsHelp || !m_rsHelp->isOpen())
        return;
    if (!m_def.lookup->emptyKeyText.isEmpty() && txtCriteria[0]->text().trimmed().isEmpty()) {
        CboHelp->setEditText(m_def.lookup->emptyKeyText);
        return;
    }
    const QVariant wanted = keyOf(txtCriteria[0]->text());
    const int key = m_rsHelp->fieldIndex(m_def.lookup->keyColumn);
    const int name = m_rsHelp->fieldIndex(m_def.lookup->nameColumn);
    for (int pos = 1; pos <= m_rsHelp->recordCount(); ++pos) {
        const QVariant k = m_rsHelp->valueAt(pos, key);
        // Text keys match whatever their case. Numeric keys are tested for Null on both sides
        // first, since a Null converts to 0 and would match a row with key 0.
        const bool same = m_def.lookup->textKey
                              ? k.toString().compare(wanted.toString(), Qt::CaseInsensitive) == 0
                              : !k.isNull() && !wanted.isNull() && k.toLongLong() == wanted.toLongLong();
        if (same) {
            CboHelp->setEditText(m_rsHelp->textAt(pos, name));
            return;
        }
    }
    // No row has the typed key. The marker only tells the user; box 0 keeps its text and
    // criteria() still passes it on.
    CboHelp->setEditText(QStringLiteral("???.."));
}

void ReportCriteriaWindow::ChkShowAll_Click()
{
    // Ticking show-all disables the key box and its list but keeps their content, so unticking
    // brings the earlier choice back. criteria() reports both the key and the tick.
    const bool pick = !ChkShowAll->isChecked();
    txtCriteria[0]->setEnabled(pick);
    if (CboHelp)
        CboHelp->setEnabled(pick);
    markChanged();
}

void ReportCriteriaWindow::cmdFind_Click()
{
    // The serial takes no part in a search: with neither a date nor a lab
    // number there is nothing to search by.
    const QString date = txtCriteria[1]->text().trimmed();
    const QString labNo = txtCriteria[2]->text().trimmed();
    if (date.isEmpty() && labNo.isEmpty()) {
        ui::msgBox(QStringLiteral("No Value for Search"), ui::Style::OKOnly + ui::Style::Question, BoxTitle);
        txtCriteria[1]->setFocus();
        return;
    }
    // The old list goes before the search, so that a search without result does not leave earlier
    // visits to choose from.
    grdFoundRecords->setRows(0);
    grdFoundRecords->setCaption(QStringLiteral("Found Record(s)"));
    SearchReportEntry();
}

// Searches by the day and lab number in the boxes, and lets tellWhatWasFound decide between taking
// a single visit, listing several and sending the user back to the date box. A raised Error is
// shown here and goes no further.
void ReportCriteriaWindow::SearchReportEntry()
{
    try {
        EntrySearch search;
        search.setDayFromBox(txtCriteria[1]->text());
        search.labNo = txtCriteria[2]->text();
        search.order = QStringLiteral("EntryDate");
        const QString conditions = searchEntries(gCnn, search, *m_found);
        QString status; // the window has no status panel
        switch (tellWhatWasFound(m_found->recordCount(), conditions, status)) {
        case FoundVisits::One:
            m_found->moveFirst();
            lblPatientName->setText(m_found->text(u"PatientName") + QStringLiteral(". Phone:") + m_found->text(u"Phone"));
            // Box 0 is what criteria() reads as the key, so writing the serial there is what
            // chooses the visit. The focus then moves to Run.
            txtCriteria[0]->setText(m_found->text(u"EntrySerial"));
            cmdRunReport->setFocus();
            break;
        case FoundVisits::Listed:
            showFoundEntries(grdFoundRecords, *m_found);
            grdFoundRecords->show();
            // Grown once the grid is filled and shown, and before a cell is made current in it.
            growToHoldTheList();
            grdFoundRecords->goToCell(0, 2);
            grdFoundRecords->setFocus();
            break;
        case FoundVisits::None:
        case FoundVisits::NotListed:
            txtCriteria[1]->setFocus();
            break;
        }
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Record Search Error"));
    }
}

void ReportCriteriaWindow::growToHoldTheList()
{
    QWidget *frame = frameOf(this);
    // The layout is brought up to date first, so that minimumSizeHint counts the grid just shown.
    layout()->activate();
    // Adds only what is lacking: a window of 500 by 300 with a minimum of 480 by 420 grows by 0 by
    // 120. The difference is added to the frame's size, which keeps room for its border and title.
    frame->resize(frame->size() + (minimumSizeHint().expandedTo(size()) - size()));
}

void ReportCriteriaWindow::grdFoundRecords_RowChange(int row)
{
    // Clearing the grid or a click outside the rows can give a row that has no record behind it.
    if (row < 0 || row >= m_found->recordCount())
        return;
    // Grid rows count from 0 and records from 1, hence row + 1. Setting box 0 to a different
    // serial also marks the criteria as changed.
    txtCriteria[0]->setText(m_found->textAt(row + 1, m_found->fieldIndex(u"EntrySerial")));
    lblPatientName->setText(m_found->textAt(row + 1, m_found->fieldIndex(u"PatientName")));
}

// The two flags move together: changed criteria mean that no report is ready. Only
// BuildReportQuery sets them the other way.
void ReportCriteriaWindow::markChanged()
{
    m_criteriaChanged = true;
    m_reportReady = false;
}

// Takes a snapshot of the controls without judging it. A period text that is no date becomes an
// invalid QDate, which BuildReportQuery refuses; with no period the dates are left at their
// default.
ReportCriteria ReportCriteriaWindow::criteria() const
{
    ReportCriteria c;
    c.keyText = txtCriteria[0]->text();
    c.key = keyOf(c.keyText);
    c.showAll = ChkShowAll && ChkShowAll->isChecked();
    if (m_def.period != PeriodMode::None) {
        c.from = text::parseDate(txtCriteria[1]->text()).value_or(QDate());
        c.to = text::parseDate(txtCriteria[2]->text()).value_or(QDate());
    }
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        c.options.insert(it.key(), it.value()->isChecked());
    return c;
}

std::shared_ptr<db::Recordset> ReportCriteriaWindow::openRows(const ReportCriteria &criteria)
{
    // A new record set is opened each time, so the rows held in m_rsReport stay untouched until
    // the new ones have been accepted.
    auto rows = std::make_shared<db::Recordset>();
    const ReportQuery q = reportQuery(criteria);
    rows->open(gCnn, q.sql, q.params);
    return rows;
}

// Reads the rows for the current criteria and makes them the report's rows. It can fail by an
// error, which trap reports, or by acceptRows saying no; both leave m_reportReady false, and that
// is what stops cmdRunReport_Click.
void ReportCriteriaWindow::BuildReportQuery()
{
    bool accepted = false;
    const bool ok = ui::trap(RefreshErrorTitle, [this, &accepted] {
        const ReportCriteria c = criteria();
        // Checked before the query, so an unreadable date is reported as such and does not reach
        // the database as an empty value.
        if (m_def.period != PeriodMode::None && (!c.from.isValid() || !c.to.isValid()))
            throw Error(ErrorCode::TypeMismatch, QStringLiteral("Data type mismatch in criteria expression."));
        std::shared_ptr<db::Recordset> rows = openRows(c);
        accepted = acceptRows(*rows, c);
        if (accepted)
            m_rsReport = std::move(rows);
    });
    if (ok && accepted) {
        m_criteriaChanged = false;
        m_reportReady = true;
    } else {
        markChanged();
    }
}

void ReportCriteriaWindow::cmdRunReport_Click()
{
    // The rows are read again for every run, changed criteria or not: a run
    // shows the data as they stand now.
    BuildReportQuery();
    if (!m_reportReady)
        return;
    // The same snapshot is taken again for fillLayout, so that the headings describe the criteria
    // just used for the rows.
    const ReportCriteria c = criteria();
    ui::trap(m_def.runErrorTitle, [&] {
        // The previous preview is closed by its remembered name before a new layout takes that
        // name over.
        if (!m_layoutName.isEmpty())
            report::closePreview(m_layoutName);
        std::unique_ptr<report::Report> layout = newLayout();
        // Kept now, because the layout itself is given away to showPreview below; Stop, the next
        // run and the unloading of the window find the preview by this name.
        m_layoutName = layout->name();
        if (m_def.period != PeriodMode::None) {
            // The date labels repeat the box texts as typed. A layout without such a control is
            // passed over, and the kind is tested before the cast because a control of that name
            // need not be a label.
            for (const auto &[name, box] : {std::pair{u"lblDateFrom", 1}, std::pair{u"lblDateTo", 2}}) {
                report::Control *control = layout->control(name);
                if (control && control->kind() == report::ControlKind::Label)
                    static_cast<report::Label *>(control)->setCaption(txtCriteria[box]->text());
            }
        }
        fillLayout(*layout, c);
        // The rows are attached after fillLayout has set up the layout and before the preview
        // takes ownership of it.
        layout->dataControl().setRecordset(m_rsReport);
        report::showPreview(std::move(layout));
    });
}

void ReportCriteriaWindow::cmdStopReport_Click()
{
    // The name is empty until a first run has created a layout, and then there is no preview to
    // stop.
    if (!m_layoutName.isEmpty())
        report::stopPreview(m_layoutName);
    // Where the definition asks for it, stopping also withdraws the rows already read, as if the
    // criteria had changed.
    if (m_def.stopMarksStale)
        markChanged();
}

void ReportCriteriaWindow::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void ReportCriteriaWindow::Form_Unload()
{
    // Runs its work once. A second call would close the preview again and overwrite the shared
    // period, which another window may have changed meanwhile.
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (!m_layoutName.isEmpty())
        report::closePreview(m_layoutName);
    // Stored mode hands on the texts as typed and Pickers mode real dates; periodText accepts both
    // when a window next loads them. The other modes leave the shared period as it was.
    if (m_def.period == PeriodMode::Stored) {
        gReportDateFrom = txtCriteria[1]->text();
        gReportDateTo = txtCriteria[2]->text();
    } else if (m_def.period == PeriodMode::Pickers) {
        gReportDateFrom = DTPicker1->date();
        gReportDateTo = DTPicker2->date();
    }
}

} // namespace lab
