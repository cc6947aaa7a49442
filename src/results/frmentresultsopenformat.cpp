/*
 * Enters the results of one visit's tests in a grid and saves them together with the visit's
 * documents. A search ends in listFoundVisits; PrepareResultEdit then fills the grid with the
 * chosen visit and keeps m_loaded. An edited Result is noted in m_typedResultRow, and
 * checkTypedResult judges it against m_ranges once the cursor or the focus moves. SaveResults
 * turns the rows into edits, takes from m_loaded what the window does not show, and commits
 * everything in one transaction, so PrepareResultEdit has to run before it. m_blnGridSaved tells
 * the save whether the grid has been left.
 */
#include "results/frmentresultsopenformat.h"

#include "common/auditline.h"
#include "common/duescheck.h"
#include "common/entrysearch.h"
#include "common/globals.h"
#include "common/recoveryhandover.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "results/arpatientresultsof.h"
#include "results/resultsshared.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace lab::results {

using widgets::FieldDef;
using Kind = widgets::FieldKind;
using CK = widgets::CellKind;

namespace {

const QString OpenFormatCaption = QStringLiteral("Test Results");
// The index in the table is the grid's column number. The field name is both the heading and the
// name under which PrepareResultEdit reads the value.
struct OpenFormatColumn
{
    const char *field;
    int width; // pixels
    bool shown;
    bool editable;
    int size; // what a fixed-length text field holds; 0 for others
};
constexpr OpenFormatColumn OpenFormatColumns[] = {
    {"DetailSerial", 0, false, false, 0},    {"EntrySerial", 0, false, false, 0},
    {"TestId", 34, true, false, 0},          {"SampleDue", 40, true, true, 0},
    {"TestName", 194, true, false, 60},      {"Result", 100, true, true, 30},
    {"Value", 67, true, false, 12},          {"TestDetailFileName", 0, false, false, 80},
    {"AbnormalResult", 90, true, false, 20},
};

} // namespace

// What the save writes of one test: the typed result unless it is "?" or
// empty, the sample-due tick and the abnormal mark; the columns this window
// does not show stay as they were read.
ResultEdit openFormatEdit(const QVariantList &loaded, int detailSerial, const QString &sampleDue,
                          const QString &result, const QString &abnormal)
{
    // Positions in the value list that readResults keeps for each test; the order here must match
    // the order stored there.
    enum { SampleDue, Result, AbnormalResult, OLEPrintHeight, Remarks, TestName };
    ResultEdit e;
    e.detailSerial = detailSerial;
    e.sampleDue = sampleDue;
    const QString typed = result.trimmed();
    // Clearing a cell does not erase a stored result: with "5.1" loaded, an empty cell or "?"
    // saves "5.1", while " 5.4 " saves "5.4".
    e.result = typed.isEmpty() || typed == QLatin1String("?") ? textOf(loaded.value(Result)) : typed;
    // checkTypedResult marks a normal value with one space, which trimming turns into an empty
    // text.
    e.abnormalResult = abnormal.trimmed();
    e.olePrintHeight = textOf(loaded.value(OLEPrintHeight));
    e.remarks = textOf(loaded.value(Remarks));
    e.testName = textOf(loaded.value(TestName));
    return e;
}

frmEntResultsOpenFormat::frmEntResultsOpenFormat(QWidget *parent)
    : VisitResultsWindow(RecoveryCaller::OpenFormat, parent)
{
    setObjectName(QStringLiteral("frmEntResultsOpenFormat"));
    setWindowTitle(OpenFormatCaption);
    buildControls();
    buildDocumentArea();
    Form_Load();
}

frmEntResultsOpenFormat::~frmEntResultsOpenFormat() = default;

// ---------------------------------------------------------------- building

void frmEntResultsOpenFormat::buildControls()
{
    Frame2 = new QGroupBox(QStringLiteral("Patient's Data"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    QGridLayout *grid = buildVisitFrame(Frame2);
    chkGridLock = new QCheckBox(QStringLiteral("&LG"), Frame2);
    chkGridLock->setObjectName(QStringLiteral("chkGridLock"));
    chkGridLock->setToolTip(QStringLiteral("Lock Result Grid"));
    grid->addWidget(chkGridLock, 6, 3);
    grdTestResults->setMinimumSize(560, 220);

    // The found list is in no layout; placeFoundGrid sets its place and size by hand.
    grdFoundRecords = new widgets::EditGrid(this);
    grdFoundRecords->setObjectName(QStringLiteral("grdFoundRecords"));
    grdFoundRecords->hide();

    buildCommands();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {cmdAddResults, cmdSearchEntry, cmdExit})
        buttons->addWidget(b);
    // Tab walks the buttons as they stand.
    setTabOrder(cmdAddResults, cmdSearchEntry);
    setTabOrder(cmdSearchEntry, cmdExit);

    QStatusBar *statusBar = buildStatusBar();

    // The document area is placed by hand beside the patient's frame or
    // over it; this keeps its room when it lies beside.
    auto *body = new QHBoxLayout;
    body->addWidget(Frame2, 0);
    auto *room = new QWidget(this);
    room->setMinimumWidth(420);
    body->addWidget(room, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);

    // Looks at a key before the focused control gets it. F4 or Alt+W goes to the test grid while
    // that is enabled; otherwise it is passed on like other keys.
    keyboard()->setPreview([this](QWidget *target, QKeyEvent *event) {
        const int key = event->key();
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (key == Qt::Key_F4 || (key == Qt::Key_W && mods == Qt::AltModifier)) {
            if (grdTestResults->isEnabled()) {
                grdTestResults->setFocus();
                return ui::Keyboard::KeyAction::Consume;
            }
        }
        // An editor open in a cell is a child of its grid, so isAncestorOf counts it as the grid.
        // The grids' keys go to the handlers SetResultGridColumns connects.
        for (QWidget *g : {static_cast<QWidget *>(grdTestResults), static_cast<QWidget *>(grdFoundRecords)})
            if (target == g || g->isAncestorOf(target))
                return ui::Keyboard::KeyAction::PassToControl;
        return ui::Keyboard::KeyAction::Continue;
    });
}

void frmEntResultsOpenFormat::Form_Load()
{
    ui::trap(QStringLiteral("Form Load Error"), [this] {
        if (!gCnn.isOpen())
            gCnn.reopen();
        setWindowTitle(OpenFormatCaption + QStringLiteral(": ") + ui::WindowRegistry::instance().mainPanelText());
        SetResultGridColumns();
        EnableResultControls(false);
        // Beside the patient's frame, where the window's first sizing put it
        // when every sizing flipped it; the grid stays in sight.
        m_beside = true;
    });
}

// No layout moves the document area, so its place is worked out anew whenever the window is shown.
void frmEntResultsOpenFormat::showEvent(QShowEvent *event)
{
    VisitResultsWindow::showEvent(event);
    applyDocumentLayout();
}

// A new size keeps the layout the area has; only its button flips it.
void frmEntResultsOpenFormat::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyDocumentLayout();
}

// ------------------------------------------------------------------ modes

void frmEntResultsOpenFormat::EnableResultControls(bool enabled)
{
    // The document frame is not switched here: grdTestResults_GotFocus enables it and
    // ClearResultEntry disables it.
    ui::trap(QStringLiteral("Controls Open Error"), [&] { grdTestResults->setEnabled(enabled); });
}

// ------------------------------------------------------- finding a visit

void frmEntResultsOpenFormat::listFoundVisits()
{
    showFoundEntries(grdFoundRecords, m_found);
    // The list has to be visible before it can take the focus. Its focusGained handler then places
    // it beside the patient's frame and hides the document area.
    grdFoundRecords->show();
    grdFoundRecords->raise();
    grdFoundRecords->goToCell(0, 2);
    grdFoundRecords->setFocus();
}

// The results are read twice: m_loaded keeps them for openFormatEdit to fall back on at the save,
// and m_results supplies the rows of the grid.
void frmEntResultsOpenFormat::PrepareResultEdit()
{
    try {
        // The boxes are filled before the list is hidden: hiding can raise focusLost, whose
        // handler sends the cursor to the date box while the name is empty.
        showChosenVisit(grdFoundRecords);
        grdFoundRecords->hide();

        const int serial = int(text::val(boxText(BoxSerial)));
        m_loaded = readResults(gCnn, serial);
        openResults(gCnn, serial, m_results);
        widgets::EditGrid *g = grdTestResults;
        g->setRows(0);
        QList<int> testIds;
        for (m_results.moveFirst(); !m_results.eof(); m_results.moveNext()) {
            const int r = g->rows();
            g->setRows(r + 1);
            g->setText(r, ColEntrySerial, QString::number(serial));
            for (int c = ColDetailSerial; c < ColumnCount; ++c) {
                if (c == ColEntrySerial)
                    continue;
                const QVariant value = m_results.value(QString::fromLatin1(OpenFormatColumns[c].field));
                if (db::isNullValue(value))
                    continue;
                QString text = c == ColSampleDue ? (isTrue(value) ? True : False) : db::valueText(value);
                // Cut to the size of the field: a result of 35 characters keeps its first 30.
                if (OpenFormatColumns[c].size > 0)
                    text.truncate(OpenFormatColumns[c].size);
                g->setText(r, c, text);
            }
            if (g->text(r, ColSampleDue).isEmpty())
                g->setText(r, ColSampleDue, False);
            if (!g->text(r, ColTestId).isEmpty())
                testIds << int(text::val(g->text(r, ColTestId)));
        }
        g->setCaption(QStringLiteral("Patient's Result Entries"));
        if (g->rows() > 0)
            g->goToCell(0, ColSampleDue);
        PrepareResultDocuments(serial);
        m_ranges = normalRanges(gCnn, testIds);
        // A visit without tests is treated as an error, after its documents and ranges are set, so
        // the ready message and the move to the button are skipped.
        if (g->rows() == 0)
            throw Error(ErrorCode::NoCurrentRecord, QStringLiteral("No test is booked for this visit."));
        setPanel(QStringLiteral("Ready to Add/Edit Results for Patient with Lab Id: ") + boxText(BoxLabNo));
        cmdAddResults->setFocus();
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Record Prepare Edit Error"));
    }
}

// ------------------------------------------------------------------ saving

bool frmEntResultsOpenFormat::SaveResults()
{
    // False means the grid took the focus and has not been left since. Its leaving steps are run
    // by hand, so that an open cell's text reaches the table.
    if (!m_blnGridSaved) {
        grdTestResults_LostFocus();
        ui::msgBox(QStringLiteral("Ctrl+W or F5 Pressed To Save Grid Entires."), ui::Style::Information, BoxTitle);
    }
    // The tick is off while the results are saved and savedVisit runs, and is put back after that.
    const bool followed = ChkMoveRdo->isChecked();
    ChkMoveRdo->setChecked(false);
    try {
        // Both calls come before the rows are read, so the table holds the last typed text and its
        // abnormal mark.
        checkTypedResult();
        grdTestResults->endEdit();
        QList<ResultEdit> edits;
        for (int r = 0; r < grdTestResults->rows(); ++r) {
            const int detail = int(text::val(grdTestResults->text(r, ColDetailSerial)));
            edits << openFormatEdit(m_loaded.lines.value(detail), detail, grdTestResults->text(r, ColSampleDue),
                                    grdTestResults->text(r, ColResult), grdTestResults->text(r, ColAbnormal));
        }
        // The results and the documents of the visit go in together or not at all.
        db::Transaction transaction(gCnn);
        saveResults(gCnn, m_loaded, edits, textOf(m_loaded.doctorRemarks), AuditLine());
        saveDocuments();
        transaction.commit();
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Add/Edit Save Error"));
        setPanel(QStringLiteral("Add/Edit Save Error"));
        SwitchCommandMode();
        return false;
    }
    savedVisit();
    ChkMoveRdo->setChecked(followed);
    return true;
}

void frmEntResultsOpenFormat::ClearResultEntry()
{
    ui::trap(QStringLiteral("Controls Load Error"), [this] {
        clearVisit();
        grdTestResults->setRows(0);
        grdTestResults->setEnabled(false);
        // Emptied before showDocument(0), so that no document of the old visit is left to show.
        m_documents.clear();
        m_openedFiles.clear();
        showDocument(0);
        FrameOleInput->setEnabled(false);
        cmdSearchEntry->setFocus();
    });
}

// The report follows only a save that went through, and only once the
// visit's dues are cleared.
void frmEntResultsOpenFormat::PrintOpenFormatReport(bool print)
{
    ui::trap(QStringLiteral("Printing Error"), [&] {
        if (!duesCleared())
            return;
        ui::msgBox(QStringLiteral("Dues are Clear. You can Produce Result Report"), ui::Style::Information, BoxTitle);
        ui::Hourglass pointer;
        // A document area lying over the patient's frame shares its left edge. The resize button's
        // handler moves it aside, so that the patient's data can be seen again.
        if (!m_beside && FrameOleInput->geometry().left() == Frame2->geometry().left())
            cmdOleResize_Click();
        cmdSearchEntry->setFocus();
        if (print)
            setPanel(QStringLiteral("Result Report Data Being Sent to Printer..."));
        // The remembered serial is used, not the serial box, because the boxes may have been
        // cleared after the save.
        sendOpenFormatResults(m_rememberedSerial, print);
        if (print)
            setPanel(QStringLiteral("Printing Sent on Printer."));
    });
}

// --------------------------------------------------------------- the grids

void frmEntResultsOpenFormat::SetResultGridColumns()
{
    // Connects the handlers as well as setting up the columns, so it should run once per window: a
    // second call would run each handler twice per event.
    ui::trap(QStringLiteral("Form Contols Prepare Error"), [this] {
        setupFoundEntriesGrid(grdFoundRecords);
        connect(grdFoundRecords, &widgets::EditGrid::keyPress, this,
                [this](QChar &key) { foundListKeyPress(key, grdFoundRecords); });
        connect(grdFoundRecords, &widgets::EditGrid::focusGained, this, [this] { placeFoundGrid(false); });
        connect(grdFoundRecords, &widgets::EditGrid::focusLost, this, [this] {
            grdFoundRecords->hide();
            // placeFoundGrid hid the document area; it comes back when the list is left.
            FrameOleInput->show();
            if (boxText(BoxName).trimmed().isEmpty() && txtRsFields[BoxDate]->editor()->isEnabled())
                txtRsFields[BoxDate]->editor()->setFocus();
        });

        widgets::EditGrid *g = grdTestResults;
        g->setColumns(ColumnCount);
        for (int c = 0; c < ColumnCount; ++c) {
            const OpenFormatColumn &column = OpenFormatColumns[c];
            g->setText(-1, c, QString::fromLatin1(column.field));
            g->setColumnWidth(c, column.width);
            g->setColumnHidden(c, !column.shown);
            g->setColumnLocked(c, !column.editable);
            g->setColumnSkipped(c, !column.editable);
            // Gives the grid the size to which PrepareResultEdit cuts loaded texts, such as 30 for
            // Result; a size of 0 sets nothing.
            if (column.size > 0)
                g->setValue(-1, c, column.size);
        }
        g->setCellKind(-1, ColSampleDue, CK::Check);
        g->setCellKind(-1, ColResult, CK::Text);
        g->setColumnAlignment(ColSampleDue, Qt::AlignCenter);
        g->setCaption(QStringLiteral("Patient's Result Entries"));
        connect(g, &widgets::EditGrid::focusGained, this, &frmEntResultsOpenFormat::grdTestResults_GotFocus);
        connect(g, &widgets::EditGrid::focusLost, this, &frmEntResultsOpenFormat::grdTestResults_LostFocus);
        connect(g, &widgets::EditGrid::cellChanged, this, [this](int, int, const QVariant &) {
            checkTypedResult();
            // The grid has moved once this returns.
            QTimer::singleShot(0, this, [this] {
                // The position is read here and not taken from the signal, since the cursor may
                // have moved on. With no current row it is -1, which grdTestResults_RowColChange
                // ignores.
                const int row = grdTestResults->currentRow();
                grdTestResults_RowColChange(row, grdTestResults->currentColumn());
                // Typing replaces what the cell held.
                if (grdTestResults->isEditing() && row >= 0)
                    grdTestResults->setEditorSelection(0, int(grdTestResults->text(row, grdTestResults->currentColumn()).size()));
            });
        });
        connect(g, &widgets::EditGrid::cellEdited, this, [this](int row, int column) {
            if (column == ColResult)
                m_typedResultRow = row;
        });
        connect(g, &widgets::EditGrid::keyDown, this, [this](int &key, Qt::KeyboardModifiers &shift) {
            const Qt::KeyboardModifiers held = shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
            if (key == Qt::Key_F5 || (key == Qt::Key_W && held == Qt::ControlModifier)) {
                // Moving the focus raises focusLost, so the cell's edit ends and m_blnGridSaved is
                // set before the button is pressed.
                cmdAddResults->setFocus();
                key = 0;
            }
        });
        connect(g, &widgets::EditGrid::keyPress, this, [this](QChar &key) {
            // Enter ends the cell's edit and walks on, as Tab does.
            if (key == QChar(13)) {
                checkTypedResult();
                QTimer::singleShot(0, this, [this] {
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                    if (QWidget *w = QApplication::focusWidget())
                        QApplication::sendEvent(w, &tab);
                });
            }
        });
    });
}

void frmEntResultsOpenFormat::grdTestResults_GotFocus()
{
    try {
        grdTestResults->setBorderStyle(1);
        m_blnGridSaved = false;
        FrameOleInput->setEnabled(true);
        if (grdTestResults->rows() > 0 && grdTestResults->currentRow() < 0)
            grdTestResults->goToCell(0, ColSampleDue);
        grdTestResults_RowColChange(grdTestResults->currentRow(), grdTestResults->currentColumn());
        // With one test there is no row to choose, so the cursor goes straight to its Result.
        if (grdTestResults->rows() == 1) {
            grdTestResults->goToCell(0, ColResult);
            grdTestResults->beginEdit();
        }
    } catch (const Error &e) {
        ui::msgBox(e.description(), ui::Style::Information, QStringLiteral("Grid Got Focus"));
    }
}

// Leaving the grid ends the cell's edit: the table holds what was typed.
void frmEntResultsOpenFormat::grdTestResults_LostFocus()
{
    // SaveResults also calls this directly, so it has to work while the grid still has the focus.
    grdTestResults->setBorderStyle(0);
    checkTypedResult();
    grdTestResults->endEdit();
    m_blnGridSaved = true;
}

// Keeps the file, caption and detail serial boxes on the test under the cursor. Without a valid
// row they keep their text.
void frmEntResultsOpenFormat::grdTestResults_RowColChange(int row, int column)
{
    Q_UNUSED(column);
    if (row < 0 || row >= grdTestResults->rows())
        return;
    txtFilePath->setText(grdTestResults->text(row, ColDetailFileName).trimmed());
    txtDisplayCaption->setText(QStringLiteral("Qentos: Name: ") + boxText(BoxName) + QStringLiteral(" Lab Id: ")
                               + boxText(BoxLabNo));
    txtDetailSerial->setText(grdTestResults->text(row, ColDetailSerial));
}

// The end of an edit of a Result: "?" asks for the test's template name;
// a number is checked against the test's range.
void frmEntResultsOpenFormat::checkTypedResult()
{
    // Cleared before anything else, as a message box below can shift the focus and lead to a
    // second call, which then returns at once.
    const int row = m_typedResultRow;
    m_typedResultRow = -1;
    if (row < 0 || row >= grdTestResults->rows())
        return;
    widgets::EditGrid *g = grdTestResults;
    const QString typed = g->text(row, ColResult);
    // With a template the "?" stays in the cell, and openFormatEdit keeps the loaded result for
    // it. Without one the cell becomes a space, which saves the same way.
    if (typed.trimmed() == QLatin1String("?")) {
        const QString file = g->text(row, ColDetailFileName).trimmed();
        if (!file.isEmpty())
            ui::msgBox(file, ui::Style::OKOnly);
        else
            g->setText(row, ColResult, QStringLiteral(" "));
        return;
    }
    const double result = leadingNumber(typed);
    if (result == 0)
        return;
    const auto range = m_ranges.constFind(int(text::val(g->text(row, ColTestId))));
    if (range == m_ranges.constEnd() || !range->isBounded())
        return;
    // For bounds 4 and 11, a result of 12 gets the mark and a correction to 7 replaces it with a
    // space.
    if (range->isOutside(result)) {
        ui::msgBox(range->message(), ui::Style::Exclamation, BoxTitle);
        g->setText(row, ColAbnormal, QStringLiteral("Abnormal Value"));
    } else {
        g->setText(row, ColAbnormal, QStringLiteral(" "));
    }
}

void frmEntResultsOpenFormat::resizeFoundList()
{
    // A toggle: a list at the left edge of the patient's frame is wide now and goes beside it;
    // otherwise it becomes wide.
    placeFoundGrid(grdFoundRecords->x() != Frame2->x());
}

// The found visits lie over the document area, or over the whole window.
void frmEntResultsOpenFormat::placeFoundGrid(bool wide)
{
    // right() is the last pixel inside the frame, hence + 1. In a window 1000 wide with the frame
    // from 4 to 503, the narrow list starts at 504 and is 486 wide; the wide one starts at 4 and
    // is 986 wide.
    const int left = wide ? Frame2->x() : Frame2->geometry().right() + 1;
    grdFoundRecords->setGeometry(left, Frame2->y(), std::max(width() - left - 10, 100), Frame2->height());
    grdFoundRecords->raise();
    FrameOleInput->hide();
}

} // namespace lab::results
