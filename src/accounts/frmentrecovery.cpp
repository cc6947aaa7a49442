/*
 * Records what a patient pays, or is let off, after the visit. Search opens the serial, date and
 * lab number boxes; leaving the lab number runs SearchPatientEntry, and a single visit found goes
 * to PrepareRecoveryEdit, which shows it and keeps its recoveries in m_loaded. Add then turns on
 * recovery mode, in which the same two buttons save through SaveRecovery. If another window asked
 * for the recovery, ReleaseResultReport checks the dues and prints or shows the report.
 * receiveVisit lets such a window hand over a visit and runs the same search.
 */
#include "accounts/frmentrecovery.h"

#include "accounts/recoveryconstants.h"
#include "common/duescheck.h"
#include "common/entrysearch.h"
#include "common/globals.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace lab::accounts {

using widgets::FieldDef;
using Kind = widgets::FieldKind;

namespace {

const QString Caption = QStringLiteral("Recoveries");
const QString Title = QStringLiteral("Korvi Vemo");

// Turns twips, 1440 to the inch, into pixels of the screen in use: at 96 dots per inch a pixel is
// 15 twips, so 3720 twips make 248 pixels.
int twipsWide(int twips)
{
    return qRound(twips / ui::twipsPerPixelX(ui::screenOf()));
}

// The columns several found visits may be listed by; nothing else reaches
// the query.
const QStringList OrderColumns = {
    QStringLiteral("EntrySerial"), QStringLiteral("EntryDate"), QStringLiteral("ReportDateTime"),
    QStringLiteral("PatientNo"),   QStringLiteral("PatientName"), QStringLiteral("Phone"),
    QStringLiteral("Age"),         QStringLiteral("AmountTotal"), QStringLiteral("Paid"),
    QStringLiteral("CustomerId"),
};

// buildControls pairs these with the Box values by position, so the order has to match them and
// there must be at least BoxCount entries.
QList<FieldDef> recoveryFields()
{
    return {
        FieldDef(QStringLiteral("EntrySerial"), QStringLiteral("Entry Serial:"), Kind::Line, 8),
        FieldDef(QStringLiteral("EntryDate"), QStringLiteral("Entry Date:"), Kind::Line, 22),
        // Lab numbers run past four characters: the box takes the column's size.
        FieldDef(QStringLiteral("PatientNo"), QStringLiteral("Lab No:"), Kind::Line, 10),
        FieldDef(QStringLiteral("PatientName"), QStringLiteral("Name:")),
        FieldDef(QStringLiteral("FName"), QString()),
        FieldDef(QStringLiteral("Age"), QStringLiteral("Age:"), Kind::Line, 6),
        FieldDef(QStringLiteral("Male"), QStringLiteral("Sex:"), Kind::Line, 5),
        FieldDef(QStringLiteral("Phone"), QStringLiteral("Phone:")),
        FieldDef(QStringLiteral("ReportDateTime"), QStringLiteral("Report Date Time:"), Kind::Line, 22),
        FieldDef(QStringLiteral("CustomerId"), QStringLiteral("Customer Id:"), Kind::Line, 3),
        FieldDef(QStringLiteral("AmountTotal"), QStringLiteral("Amount Total:")),
        FieldDef(QStringLiteral("ReferedBy"), QStringLiteral("Refered By:")),
        FieldDef(QStringLiteral("Paid"), QStringLiteral("Paid:")),
        FieldDef(QStringLiteral("DiscAmount"), QStringLiteral("Disc Amount:")),
        FieldDef(QStringLiteral("OtherCharges"), QStringLiteral("Other Charges:")),
        FieldDef(QStringLiteral("DueBalance"), QStringLiteral("Due:")),
        FieldDef(QStringLiteral("LabRegisterNo"), QString()),
        FieldDef(QStringLiteral("DiscountGivenBy"), QStringLiteral("Discount By:")),
        FieldDef(QStringLiteral("DiscountReason"), QStringLiteral("Reason:")),
    };
}

} // namespace

frmEntRecovery::frmEntRecovery(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEntRecovery"));
    setWindowTitle(Caption);
    // The controls have to exist before Form_Load, which sets up and disables the grids among
    // them.
    buildControls();
    Form_Load();
}

frmEntRecovery::~frmEntRecovery() = default;

QString frmEntRecovery::boxText(int box) const
{
    return txtRsFields[box]->text();
}

void frmEntRecovery::setBoxText(int box, const QString &text)
{
    txtRsFields[box]->setText(text);
}

// Panel 1 is the text panel, the first of the four that buildControls makes.
QString frmEntRecovery::statusText() const
{
    return m_panels->text(1);
}

void frmEntRecovery::setPanel(const QString &text)
{
    m_panels->setText(1, text);
}

// ---------------------------------------------------------------- building

void frmEntRecovery::buildControls()
{
    Frame2 = new QGroupBox(QStringLiteral("Patient's Data"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame1 = new QGroupBox(QStringLiteral("Discounting:"), Frame2);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    const QList<FieldDef> defs = recoveryFields();
    for (int i = 0; i < BoxCount; ++i) {
        // The two discount boxes belong to the inner frame and the rest to the outer one. A box's
        // index stays its place in txtRsFields, whichever frame holds it.
        QWidget *parent = i == BoxDiscountBy || i == BoxReason ? static_cast<QWidget *>(Frame1) : Frame2;
        widgets::FieldEditor *field = widgets::makeFieldEditor(defs[i], parent, i);
        txtRsFields.append(field);
        // Boxes start disabled. The three used for searching are opened by PrepareRecoverySearch;
        // the others just show the visit.
        field->editor()->setEnabled(false);
        // Brings the focus changes of the boxes to eventFilter, from where leaving the lab number
        // starts a search.
        field->editor()->installEventFilter(this);
    }
    for (int box : {BoxAmountTotal, BoxPaid, BoxDiscAmount, BoxOtherCharges, BoxDue})
        if (auto *edit = qobject_cast<QLineEdit *>(txtRsFields[box]->editor()))
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Hidden but still made, so that the boxes after it keep their index.
    txtRsFields[BoxRegisterNo]->editor()->hide();

    auto *grid = new QGridLayout(Frame2);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(6, 4, 6, 4);
    chkMale = new QCheckBox(QStringLiteral("Male"), Frame2);
    chkMale->setObjectName(QStringLiteral("chkMale"));
    // Lays out the boxes that describe the visit; the amounts and the referrer are placed by hand
    // from row 6 down.
    placeVisitBoxes(grid, txtRsFields, chkMale);
    // The label goes into the given column and the editor into the next; span widens the editor
    // alone.
    auto place = [&](int box, int row, int column, int span = 1) {
        grid->addWidget(txtRsFields[box]->label(), row, column);
        grid->addWidget(txtRsFields[box]->editor(), row, column + 1, 1, span);
    };
    place(BoxReferedBy, 6, 0, 3);
    place(BoxAmountTotal, 7, 0);
    place(BoxPaid, 7, 2);
    place(BoxDiscAmount, 8, 0);
    place(BoxOtherCharges, 8, 2);
    place(BoxDue, 9, 0);
    auto *discounting = new QGridLayout(Frame1);
    discounting->setContentsMargins(6, 2, 6, 2);
    for (int box : {BoxDiscountBy, BoxReason}) {
        // The two boxes are neighbours in the field list, so the difference gives rows 0 and 1.
        const int row = box - BoxDiscountBy;
        discounting->addWidget(txtRsFields[box]->label(), row, 0);
        discounting->addWidget(txtRsFields[box]->editor(), row, 1);
    }
    grid->addWidget(Frame1, 10, 0, 1, 4);
    grdRecoveryDetails = new widgets::EditGrid(Frame2);
    grdRecoveryDetails->setObjectName(QStringLiteral("grdRecoveryDetails"));
    grdRecoveryDetails->setMinimumSize(690, 180);
    grid->addWidget(grdRecoveryDetails, 11, 0, 1, 4);
    grid->setRowStretch(11, 1);

    cmdAddRecovery = new QPushButton(QStringLiteral("&Add"), this);
    cmdAddRecovery->setObjectName(QStringLiteral("cmdAddRecovery"));
    cmdSearchEntry = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearchEntry->setObjectName(QStringLiteral("cmdSearchEntry"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto *orderCaption = new QLabel(QStringLiteral("Display Order:"), this);
    cboOrder = new QComboBox(this);
    cboOrder->setObjectName(QStringLiteral("cboOrder"));
    cboOrder->setEditable(false);
    cboOrder->addItems(OrderColumns);
    cboOrder->setCurrentText(QStringLiteral("EntryDate"));
    orderCaption->setBuddy(cboOrder);
    auto *right = new QVBoxLayout;
    for (QPushButton *b : {cmdAddRecovery, cmdSearchEntry, cmdExit})
        right->addWidget(b);
    right->addWidget(orderCaption);
    right->addWidget(cboOrder);
    right->addStretch(1);
    auto *rightSide = new QWidget(this);
    rightSide->setFixedWidth(twipsWide(3720));
    // Also makes this panel the parent of the buttons and the list, which were created with the
    // window as theirs. placeFoundGrid counts on that.
    rightSide->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);

    // The visits found lie over the window, under the buttons.
    grdFoundRecords = new widgets::EditGrid(this);
    // Belongs to no layout: placeFoundGrid sets its place by hand whenever the window is shown or
    // resized.
    grdFoundRecords->setObjectName(QStringLiteral("grdFoundRecords"));

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    using PanelKind = ui::StatusPanels::Kind;
    m_panels = new ui::StatusPanels(statusBar, {PanelKind::Text, PanelKind::CapsLock, PanelKind::NumLock, PanelKind::Date});

    auto *body = new QHBoxLayout;
    body->addWidget(Frame2, 1);
    body->addWidget(rightSide);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(body, 1);
    layout->addWidget(statusBar);
    setTabOrder(cmdAddRecovery, cmdSearchEntry);
    setTabOrder(cmdSearchEntry, cmdExit);
    setTabOrder(cmdExit, cboOrder);

    connect(cmdSearchEntry, &QPushButton::clicked, this, &frmEntRecovery::cmdSearchEntry_Click);
    connect(cmdAddRecovery, &QPushButton::clicked, this, &frmEntRecovery::cmdAddRecovery_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmEntRecovery::cmdExit_Click);

    m_keys = new ui::Keyboard(this);
    // Alt+W is also the main menu's "&Windows": this window takes it first.
    m_keys->claimKey(QKeySequence(Qt::ALT | Qt::Key_W));
    m_keys->setPreview([this](QWidget *target, QKeyEvent *event) {
        const int key = event->key();
        // Other modifiers, such as the one for the numeric keypad, are masked out before the
        // comparison.
        const Qt::KeyboardModifiers mods =
            event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if ((key == Qt::Key_W && mods == Qt::AltModifier) || key == Qt::Key_F4) {
            // A disabled grid cannot take the focus. The key is then not consumed here and goes on
            // to the checks below.
            if (grdRecoveryDetails->isEnabled()) {
                grdRecoveryDetails->setFocus();
                return ui::Keyboard::KeyAction::Consume;
            }
        }
        // Enter in the grids is theirs.
        for (QWidget *g : {static_cast<QWidget *>(grdRecoveryDetails), static_cast<QWidget *>(grdFoundRecords)})
            if (target == g || g->isAncestorOf(target))
                return ui::Keyboard::KeyAction::PassToControl;
        return ui::Keyboard::KeyAction::Continue;
    });
}

void frmEntRecovery::Form_Load()
{
    ui::trap(QStringLiteral("Form Load Error"), [this] {
        // The connection is shared by the program and may have been closed since; the queries
        // below need it open.
        if (!gCnn.isOpen())
            gCnn.reopen();
        setWindowTitle(Caption + QStringLiteral(": ") + ui::WindowRegistry::instance().mainPanelText());
        // ReleaseResultReport goes by this copy when it decides which window to return to, not by
        // the global.
        intRecoveryCaller = gRecoveryCaller;
        OpenRecoveryRecordsets();
        SetupGrids();
        // Recoveries can be typed once Add has turned on recovery mode, not before.
        SetRecoveryGridEnabled(false);
    });
}

// The recoveries themselves are read with the visit, when it is shown.
void frmEntRecovery::OpenRecoveryRecordsets()
{
    ui::trap(QStringLiteral("RecordSet Opening Error"), [this] {
        db::Recordset reasons;
        reasons.open(gCnn, QStringLiteral(R"(SELECT "DiscountReason" FROM "vDiscountsReasons")"));
        // Emptied after the query has opened: if opening fails, the reasons read earlier stay.
        m_discountReasons.clear();
        for (reasons.moveFirst(); !reasons.eof(); reasons.moveNext())
            m_discountReasons << reasons.text(0);
    });
}

void frmEntRecovery::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Leaves the focus alone if a control of the window has been given it already, as receiveVisit
    // does.
    if (!focusWidget())
        cmdSearchEntry->setFocus();
    // Done at the first showing; later ones keep the size and place the window has by then.
    if (!m_placed)
        ui::WindowRegistry::instance().placeAtLaidOutSize(this);
    m_placed = true;
    // The grid is placed by the geometry of other controls, so this follows the sizing above.
    placeFoundGrid();
}

void frmEntRecovery::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFoundGrid();
}

// Narrow, under the buttons; wide, over the patient's data.
void frmEntRecovery::placeFoundGrid()
{
    const int top = cboOrder->geometry().bottom() + 8;
    const int bottom = Frame2->geometry().bottom();
    // Wide, it is the window's width less 300 twips, 20 pixels at 15 twips each. Narrow, it is as
    // wide as the panel of buttons and starts at that panel's left edge.
    if (m_foundWide)
        grdFoundRecords->setGeometry(Frame2->x(), top, width() - twipsWide(300), bottom - top);
    else
        grdFoundRecords->setGeometry(cmdAddRecovery->parentWidget()->x(), top, twipsWide(3720), bottom - top);
}

// Inside the main window the widget sits in a subwindow frame. Closing just the widget would leave
// the empty frame standing, so the frame is closed instead.
void frmEntRecovery::closeWindow()
{
    if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        close();
}

void frmEntRecovery::cmdExit_Click()
{
    closeWindow();
}

// ------------------------------------------------------------------ modes

void frmEntRecovery::ToggleRecoveryButtons()
{
    m_recoveryMode = !m_recoveryMode;
    cmdAddRecovery->setText(m_recoveryMode ? QStringLiteral("Save And &Print") : QStringLiteral("&Add"));
    cmdSearchEntry->setText(m_recoveryMode ? QStringLiteral("&Save And Show") : QStringLiteral("&Search"));
}

void frmEntRecovery::SetRecoveryGridEnabled(bool enabled)
{
    ui::trap(QStringLiteral("Controls Open Error"), [&] { grdRecoveryDetails->setEnabled(enabled); });
}

void frmEntRecovery::paintSearchBoxes(const QColor &colour)
{
    for (int box : {BoxSerial, BoxDate, BoxLabNo})
        txtRsFields[box]->setBackground(colour);
}

void frmEntRecovery::cmdAddRecovery_Click()
{
    if (m_recoveryMode) {
        // Before the save, because SaveRecovery switches back if it fails.
        ToggleRecoveryButtons();
        if (SaveRecovery())
            ReleaseResultReport(true);
        return;
    }
    const int serial = int(text::val(boxText(BoxSerial)));
    // The serial may have been typed without a search having run. It counts if it is the serial of
    // the visit whose recoveries are loaded.
    if (serial == 0 || serial != m_loaded.entrySerial) {
        ui::msgBox(QStringLiteral("First Search the Patient's Record for Recovery"), ui::Style::Critical, Title);
        cmdSearchEntry->setFocus();
        return;
    }
    // Asks when the due is exactly 0, since there is then nothing left to recover. Answering No
    // stays out of recovery mode; any other due goes on without a question.
    if (text::readTypedAmount(boxText(BoxDue)).amount.isZero()
        && ui::msgBox(QStringLiteral("Zero Due Balance For the Lab No: ") + boxText(BoxLabNo) + QLatin1Char('\r')
                          + QStringLiteral("Do you still want to Enter in Recovery Mode."),
                      ui::Style::YesNo + ui::Style::Question, Title)
               == ui::Button::No)
        return;
    ToggleRecoveryButtons();
    // Before the focus is set, as a disabled grid would not accept it.
    SetRecoveryGridEnabled(true);
    grdRecoveryDetails->setFocus();
}

// Outside recovery mode it opens the search boxes. In it, this button saves and then shows the
// report, where the other one prints it.
void frmEntRecovery::cmdSearchEntry_Click()
{
    if (!m_recoveryMode) {
        PrepareRecoverySearch();
        return;
    }
    ToggleRecoveryButtons();
    if (SaveRecovery())
        ReleaseResultReport(false);
}

// ------------------------------------------------------- finding a visit

void frmEntRecovery::PrepareRecoverySearch()
{
    ui::trap(QStringLiteral("Modification Prepare Error"), [this] {
        for (int box : {BoxSerial, BoxDate, BoxLabNo}) {
            txtRsFields[box]->editor()->setEnabled(true);
            // Unlocked as well as enabled: txtRsFields_LostFocus searches only if both are so.
            txtRsFields[box]->setLocked(false);
        }
        paintSearchBoxes(Yellow);
        // A visit handed over is in the boxes already.
        if (gRecoveryCaller < 1) {
            // The working date is offered and the serial emptied, so that typing a lab number is
            // enough to search that day.
            setBoxText(BoxSerial, QString());
            setBoxText(BoxDate, text::formatDate(gEntryDate));
            txtRsFields[BoxDate]->editor()->setFocus();
        } else {
            // Leaving this box is what starts the search for the visit handed over.
            txtRsFields[BoxLabNo]->editor()->setFocus();
        }
    });
}

// Runs the search for what the three boxes hold and acts on the number of visits found: one is
// opened, several are listed, and otherwise the user is sent back to the date.
void frmEntRecovery::SearchPatientEntry()
{
    if (m_searching)
        return;
    // Set while message boxes and focus changes may happen. Both can make the lab number box lose
    // the focus, which would start a second search inside this one.
    m_searching = true;
    try {
        EntrySearch search;
        search.serial = qint64(text::val(boxText(BoxSerial)));
        search.setDayFromBox(boxText(BoxDate));
        search.labNo = boxText(BoxLabNo);
        const QString order = cboOrder->currentText();
        // The column name goes into the query, so a text outside the list is replaced by the entry
        // date.
        search.order = OrderColumns.contains(order) ? order : QStringLiteral("EntryDate");
        const QString conditions = searchEntries(gCnn, search, rsPatientEntry);
        QString status;
        switch (tellWhatWasFound(rsPatientEntry.recordCount(), conditions, status)) {
        case FoundVisits::One:
            rsPatientEntry.moveFirst();
            // This case returns early and would miss the reset at the end, after which no further
            // search could run.
            m_searching = false;
            PrepareRecoveryEdit();
            return;
        case FoundVisits::Listed:
            grdFoundRecords->show();
            FillFoundRecordsGrid();
            grdFoundRecords->setFocus();
            grdFoundRecords->goToCell(1, BoxLabNo);
            break;
        case FoundVisits::None:
        case FoundVisits::NotListed:
            txtRsFields[BoxDate]->editor()->setFocus();
            break;
        }
        // A single visit does not get here: PrepareRecoveryEdit writes a message of its own.
        setPanel(status);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Record Search Error"));
    }
    // Also reached after an error, so that a failed search does not block the next.
    m_searching = false;
}

// Shows the visit chosen and loads its recoveries, ready for Add. It serves both a search that
// found one visit and a choice from the list of several.
void frmEntRecovery::PrepareRecoveryEdit()
{
    try {
        blnOwnRow = false;
        m_paidTypedRow = -1;
        for (int box : {BoxSerial, BoxDate, BoxLabNo}) {
            // The lock doubles as a sign that the search is over: a search queued by
            // txtRsFields_LostFocus looks at it and does nothing.
            txtRsFields[box]->setLocked(true);
            txtRsFields[box]->editor()->setEnabled(false);
        }
        SetRecoveryGridEnabled(false);
        rsPatientEntry.moveFirst();
        // Several visits: the grid counts its rows from 0 and the recordset its positions from 1,
        // so row 2 is the third record.
        if (rsPatientEntry.recordCount() > 1 && grdFoundRecords->currentRow() >= 0)
            rsPatientEntry.setAbsolutePosition(grdFoundRecords->currentRow() + 1);
        showVisit(rsPatientEntry, txtRsFields, chkMale);
        // Reads the serial from the box showVisit has just filled, so the order matters. The
        // result is what Add checks the serial against and what SaveRecovery compares the new rows
        // with.
        m_loaded = readRecoveries(gCnn, int(text::val(boxText(BoxSerial))));
        FillRecoveryGrid();
        setPanel(QStringLiteral("Ready to Add/Edit Recovery for Patient with Lab Id: ") + boxText(BoxLabNo));
        cmdAddRecovery->setFocus();
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Record Prepare Edit Error"));
    }
}

// Brings the window back to its state before a search. With the serial box empty, Add reads a
// serial of 0 and asks for a search first.
void frmEntRecovery::ClearRecoveryForm()
{
    ui::trap(QStringLiteral("Controls Load Error"), [this] {
        for (int box : {BoxSerial, BoxDate, BoxLabNo})
            txtRsFields[box]->editor()->setEnabled(false);
        paintSearchBoxes(Qt::white);
        for (widgets::FieldEditor *box : std::as_const(txtRsFields))
            box->setText(QString());
        chkMale->setChecked(false);
        blnOwnRow = false;
        m_paidTypedRow = -1;
        // Dropped together with the boxes, so that the recoveries of the last visit cannot be
        // taken for those of the next.
        m_loaded = RecoverySnapshot();
        grdRecoveryDetails->clear();
        grdRecoveryDetails->setRows(0);
        grdRecoveryDetails->setEnabled(false);
        cmdSearchEntry->setFocus();
    });
}

// ------------------------------------------------------ the search boxes

bool frmEntRecovery::eventFilter(QObject *watched, QEvent *event)
{
    // Events other than a change of focus are passed on at once, before the boxes are gone
    // through.
    const BoxFocus change = boxFocusChange(event);
    if (change == BoxFocus::None)
        return QWidget::eventFilter(watched, event);
    for (int box = 0; box < BoxCount; ++box) {
        if (watched != txtRsFields[box]->editor())
            continue;
        if (change == BoxFocus::Gained)
            selectOnFocus(txtRsFields[box]->editor(), box == BoxDate);
        else
            txtRsFields_LostFocus(box);
    }
    // The event is passed on in this case too, or the editor would miss its own focus change.
    return QWidget::eventFilter(watched, event);
}

void frmEntRecovery::txtRsFields_LostFocus(int box)
{
    // A search moving the focus on is not the box being left.
    if (m_searching)
        return;
    // Just the lab number starts a search, and just while the search boxes are open. On a visit
    // that is already shown the box is locked.
    if (box != BoxLabNo || txtRsFields[BoxLabNo]->isLocked() || !txtRsFields[BoxLabNo]->editor()->isEnabled())
        return;
    if (searchBoxesBlank(boxText(BoxSerial), boxText(BoxDate), boxText(BoxLabNo))) {
        setPanel(QStringLiteral("Please give some Value to search ??.."));
        // Put off until the present focus change is finished, which would otherwise override it.
        QTimer::singleShot(0, this, [this] { txtRsFields[BoxSerial]->editor()->setFocus(); });
        return;
    }
    // Searching opens message boxes: not from inside the focus change. A
    // search that already ran (a hand-over) locked the boxes meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (!txtRsFields[BoxLabNo]->isLocked())
            SearchPatientEntry();
    });
}

// ------------------------------------------------------------ the hand-over

QString frmEntRecovery::recoveryBeingTyped() const
{
    // The lab number of the visit whose recovery is being entered, or an empty text outside
    // recovery mode.
    return m_recoveryMode ? boxText(BoxLabNo) : QString();
}

// The search runs here, not from box 2 losing the focus: a window that is
// not active gets no focus events.
void frmEntRecovery::receiveVisit(qint32 entrySerial, const QString &labNo, bool repaint)
{
    // Filled before the click: PrepareRecoverySearch leaves the serial and the lab number as they
    // are for a visit handed over.
    setBoxText(BoxLabNo, labNo);
    setBoxText(BoxSerial, QString::number(entrySerial));
    cmdSearchEntry_Click();
    // Searches only if the click has opened the search boxes.
    if (txtRsFields[BoxLabNo]->editor()->isEnabled() && !txtRsFields[BoxLabNo]->isLocked())
        SearchPatientEntry();
    if (repaint)
        Frame2->repaint();
    cmdAddRecovery->setFocus();
}

// ------------------------------------------------------------------ saving

bool frmEntRecovery::SaveRecovery()
{
    // Takes over the cell still being typed in, which would otherwise be missing from the rows
    // read below.
    grdRecoveryDetails->endEdit();
    int row = 0, column = 0;
    // recoveryRefusal also sets the row and column of the cell at fault, and the focus is sent
    // there.
    if (const QString refusal = recoveryRefusal(row, column); !refusal.isEmpty()) {
        ui::msgBox(refusal, ui::Style::Exclamation, Title);
        ToggleRecoveryButtons();
        grdRecoveryDetails->setFocus();
        grdRecoveryDetails->goToCell(row, column);
        return false;
    }
    try {
        QList<RecoveryRow> rows = gridRows();
        // A row added and left at nothing records no recovery.
        rows.removeIf([](const RecoveryRow &row) {
            // A row already stored has a serial, so it stays in the list when its amounts are set
            // to nothing, and saveRecoveries gets to see it.
            return db::isNullValue(row.recoverySerial) && row.discAmount.isZero() && row.paid.isZero();
        });
        // Recovered beyond the due, further than the visit stood: an advance
        // or money to give back, or a slip of the keys. The discounts alone
        // may take it there.
        const auto dueAfter = [this](QList<RecoveryRow> counted, bool paid) {
            // Leaves the payments out to show what the discounts alone do. The list is taken by
            // value, so the rows to be saved are not touched.
            if (!paid)
                for (RecoveryRow &row : counted)
                    row.paid = {};
            return dueBalance(m_loaded.amounts, counted);
        };
        const Currency due = dueAfter(rows, true);
        // Names the column that took the due below zero. With 100 due, a discount of 30 and a
        // payment of 90 leave -20, but the discount alone leaves 70, so it is Paid; a discount of
        // 120 gives -20 by itself, so it is Disc Amount.
        const QString box = dueAfter(rows, false) < Currency() ? QStringLiteral("Disc Amount") : QStringLiteral("Paid");
        // Asks only if the due is below zero and lower than when the visit was loaded. From -20, a
        // change to -10 is saved without a question, while one to -30 asks about 30.
        if (due < Currency() && due < dueAfter(m_loaded.rows, true) && !beyondDueSaved(box, -due)) {
            ToggleRecoveryButtons();
            grdRecoveryDetails->setFocus();
            return false;
        }
        saveRecoveries(gCnn, m_loaded, rows, loggedInRecoverer());
    } catch (const Error &e) {
        // The user can correct the rows and save again, as the grid has not been cleared.
        ui::errorBox(e, QStringLiteral("Add/Edit Save Error"));
        setPanel(QStringLiteral("Add/Edit Save Error"));
        ToggleRecoveryButtons();
        return false;
    }
    SetRecoveryGridEnabled(false);
    setPanel(QStringLiteral("Recovery Record Saved For PatientNo=") + boxText(BoxLabNo));
    blnOwnRow = false;
    // Kept before the form is cleared, which empties the serial box: ReleaseResultReport needs the
    // visit afterwards.
    lngSavedEntrySerial = int(text::val(boxText(BoxSerial)));
    ClearRecoveryForm();
    return true;
}

// Runs only after a save that went through, for the visit saved.
void frmEntRecovery::ReleaseResultReport(bool print)
{
    // With 0 the window was opened for itself, and no report is waiting for the dues.
    if (intRecoveryCaller == 0)
        return;
    const auto caller = RecoveryCaller(intRecoveryCaller);
    try {
        qint32 serial = lngSavedEntrySerial;
        // With dues still open no report is released: the user is told and goes back to the
        // calling window.
        if (!CheckDuesCleared(serial)) {
            showDuesOutstanding();
            closeWindow();
            focusCallerSearch(caller);
            return;
        }
        ui::msgBox(QStringLiteral("Dues are Clear. You can Produce Result Report!"), ui::Style::Information, Title);
        ui::Hourglass pointer;
        if (print)
            setPanel(caller == RecoveryCaller::OpenFormat ? QStringLiteral("Report Data Being Sent to Printer...")
                                                          : QStringLiteral("Result Report Data Being Sent to Printer..."));
        // A preview stays in front of the window the keyboard goes back to.
        if (!print)
            focusCallerSearch(caller);
        releaseReport(caller, serial, print);
        if (print) {
            setPanel(QStringLiteral("Printing Sent on Printer."));
            focusCallerSearch(caller);
        }
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Printing Error"));
        // The recovery is saved by now and just the report failed, so the window stays open and
        // the error is not taken for a lost entry.
        return;
    }
    // Reached by both a print and a preview that went through.
    closeWindow();
}

} // namespace lab::accounts
