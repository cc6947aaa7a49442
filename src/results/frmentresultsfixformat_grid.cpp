// What happens inside the result window's two grids, its search boxes and
// its due box.

#include "results/frmentresultsfixformat.h"

#include "common/entrysearch.h"
#include "common/fixformats.h"
#include "common/globals.h"
#include "common/recoveryhandover.h"
#include "platform/db/values.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/textbox.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "results/resultsshared.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lab::results {

namespace {

// One entry for each column of the test grid, in the order of the Column enum: FormatGrids picks
// entries by column number, so a new column needs its entry at the same place.
struct ResultColumn
{
    const char *caption;
    int width;
    bool shown;
    widgets::CellKind kind;
};
using CK = widgets::CellKind;
// Widths in pixels, for the captions and the texts a result takes.
constexpr ResultColumn ResultColumns[] = {
    {"EntrySerial", 50, false, CK::None},   {"DetailSerial", 50, false, CK::None},
    {"ID", 40, true, CK::None},             {"SampleDue", 72, true, CK::Check},
    {"TestName", 230, true, CK::None},      {"Action", 50, true, CK::None},
    {"Result", 150, true, CK::Text},        {"Value", 70, true, CK::None},
    {"AbnormalResult", 50, false, CK::None}, {"DetailFileName", 50, false, CK::None},
    {"FixFormatForm", 50, false, CK::None}, {"OlePrintHeight", 150, false, CK::None},
    {"Remarks", 160, true, CK::Text},
};

// The found visits' columns that differ from the reception's list.
void labelFoundGrid(widgets::EditGrid *g)
{
    g->setText(-1, 2, QStringLiteral("LabNo"));
    g->setColumnWidth(1, 160);
}

} // namespace

// ------------------------------------------------------------- the look

void frmEntResultsFixFormat::FormatGrids()
{
    setupFoundEntriesGrid(ScGrdRecFound);
    labelFoundGrid(ScGrdRecFound);
    ScGrdRecFound->setCaption(QStringLiteral("Records Found"));
    connect(ScGrdRecFound, &widgets::EditGrid::keyPress, this, [this](QChar &key) { foundListKeyPress(key, ScGrdRecFound); });
    connect(ScGrdRecFound, &widgets::EditGrid::focusLost, this, [this] {
        ScGrdRecFound->hide();
        FramePatient->show();
        // An empty name means no visit was taken from the list, so the cursor returns to the date
        // box for another search.
        if (boxText(BoxName).trimmed().isEmpty() && txtRsFields[BoxDate]->editor()->isEnabled())
            txtRsFields[BoxDate]->editor()->setFocus();
    });

    widgets::EditGrid *g = grdTestResults;
    g->setColumns(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c) {
        g->setText(-1, c, QString::fromLatin1(ResultColumns[c].caption));
        g->setColumnWidth(c, ResultColumns[c].width);
        g->setColumnHidden(c, !ResultColumns[c].shown);
        g->setCellKind(-1, c, ResultColumns[c].kind);
    }
    g->setColumnAlignment(ColAction, Qt::AlignCenter);
    g->setCaption(QStringLiteral("Test(s) Results"));
    connect(g, &widgets::EditGrid::focusGained, this, &frmEntResultsFixFormat::grdTestResults_GotFocus);
    // Leaving the grid need not move its cursor, so cellChanged may not come for the result typed
    // last; it is checked here.
    connect(g, &widgets::EditGrid::gridLeft, this, [this](QWidget *) {
        grdTestResults->setBorderStyle(0);
        FrameHotKeys->hide();
        checkTypedResult();
    });
    connect(g, &widgets::EditGrid::cellChanged, this, [this](int row, int column, const QVariant &) {
        // The cursor leaves a Result typed into: its range is checked now.
        checkTypedResult();
        showHotKeys(row);
        const QString text = grdTestResults->text(row, column);
        grdTestResults->setEditorSelection(0, int(text.size()));
    });
    // Just the row is noted; the check waits for checkTypedResult, which runs when the cursor
    // moves, on Enter and when the grid is left.
    connect(g, &widgets::EditGrid::cellEdited, this, [this](int row, int column) {
        if (column == ColResult)
            m_typedResultRow = row;
    });
    // Keeps Action in step with the tick: a ticked sample shows D, a cleared one Y, the pairing
    // RefreshResultGrid and the typed keys Y and D also keep.
    connect(g, &widgets::EditGrid::cellClicked, this, [this](int row, int column) {
        if (column == ColSampleDue)
            grdTestResults->setText(row, ColAction,
                                    isTrue(grdTestResults->text(row, ColSampleDue)) ? QStringLiteral("D")
                                                                                     : QStringLiteral("Y"));
    });
    connect(g, &widgets::EditGrid::keyPress, this, &frmEntResultsFixFormat::grdTestResults_KeyPress);
    connect(g, &widgets::EditGrid::keyDown, this, &frmEntResultsFixFormat::grdTestResults_KeyDown);
    connect(g, &widgets::EditGrid::keyUp, this, &frmEntResultsFixFormat::grdTestResults_KeyUp);
}

// ------------------------------------------------------------ the fills

void frmEntResultsFixFormat::RefreshResultGrid()
{
    widgets::EditGrid *g = grdTestResults;
    try {
        g->setRows(0);
        if (m_results.recordCount() == 0)
            return;
        g->setRedraw(false);
        for (m_results.moveFirst(); !m_results.eof(); m_results.moveNext()) {
            const int r = g->rows();
            g->setRows(r + 1);
            for (int field = 0; field < 12; ++field) {
                const QVariant value = m_results.value(field);
                if (db::isNullValue(value))
                    continue;
                // Action has no field in the record, so fields from 5 on move one column right:
                // field 4 goes to TestName (4), field 5 to Result (6), field 11 to Remarks (12).
                const int column = field < ColAction ? field : field + 1;
                g->setText(r, column,
                           column == ColSampleDue ? (isTrue(value) ? True : False) : db::valueText(value));
            }
            // A null tick was skipped above; writing False gives the next line and later readers a
            // definite value.
            if (g->text(r, ColSampleDue).isEmpty())
                g->setText(r, ColSampleDue, False);
            g->setText(r, ColAction, g->text(r, ColSampleDue) == True ? QStringLiteral("D") : QStringLiteral("Y"));
            // A fixed-format test's result is entered on its sheet.
            if (!g->text(r, ColFixFormat).isEmpty())
                g->setCellKind(r, ColResult, widgets::CellKind::Display);
        }
        g->setCaption(QString::number(g->rows()) + QStringLiteral(" Test(s)"));
        g->setRedraw(true);
        g->setEnabled(false);
    } catch (const Error &e) {
        // The error can come while redrawing is off; without this the grid would stay frozen.
        g->setRedraw(true);
        ui::errorBox(e, QStringLiteral("Refresh Grid Failed(Edit Recs)"));
    }
}

// Fills and shows the list of found visits. With no record it gives a message and returns before
// show(), which is how listFoundVisits tells the two outcomes apart.
void frmEntResultsFixFormat::RefreshFoundGrid()
{
    try {
        if (m_found.recordCount() == 0) {
            ui::msgBox(QStringLiteral("No Records For this Searching Criteria"));
            return;
        }
        showFoundEntries(ScGrdRecFound, m_found, FoundCaption::Plain);
        ScGrdRecFound->show();
        ScGrdRecFound->goToCell(0, 0);
        ScGrdRecFound->setFocus();
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Refresh Grid Failed(Found Recs)"));
    }
}

// The search lists the visits and puts the cursor on the second one's lab number.
void frmEntResultsFixFormat::listFoundVisits()
{
    RefreshFoundGrid();
    // Rows count from 0, so row 1 is the second visit. This replaces the cell (0, 0) chosen in
    // RefreshFoundGrid; a hidden list is left alone.
    if (ScGrdRecFound->isVisible())
        ScGrdRecFound->goToCell(1, 2);
}

// ------------------------------------------------------- the test grid

// The hot keys of the test on `row`, one line each under the frame's caption.
void frmEntResultsFixFormat::showHotKeys(int row)
{
    if (row < 0 || row >= grdTestResults->rows())
        return;
    // The first label stays; those added for the previous test go. grdTestResults_KeyPress relies
    // on this: more than one label means the current test has hot keys.
    while (lblTestHotKeys.size() > 1)
        delete lblTestHotKeys.takeLast();
    const QString id = grdTestResults->text(row, ColTestId);
    FrameHotKeys->setTitle(QStringLiteral("Hot Keys For Test Id: ") + id);
    const QList<HotKey> keys = m_hotKeys.value(int(text::val(id)));
    m_hotKeyList.clear();
    FrameHotKeys->setEnabled(!keys.isEmpty());
    auto *layout = static_cast<QVBoxLayout *>(FrameHotKeys->layout());
    for (const HotKey &k : keys) {
        auto *label = new QLabel(k.key + QStringLiteral(" = ") + k.text, FrameHotKeys);
        label->setObjectName(QStringLiteral("lblTestHotKeys_") + QString::number(lblTestHotKeys.size()));
        layout->insertWidget(int(lblTestHotKeys.size()), label);
        lblTestHotKeys.append(label);
        m_hotKeyList += k.key + QLatin1Char(';');
    }
}

// Shows the row's keys together with the move, because the next key press is judged by the labels
// and m_hotKeyList, which must belong to the row under the cursor.
void frmEntResultsFixFormat::moveToAction(int row)
{
    grdTestResults->goToCell(row, ColAction);
    showHotKeys(row);
}

// The first entry starts on the Action cell of row 0; a later one keeps the cursor's cell and just
// redraws its hot keys.
void frmEntResultsFixFormat::grdTestResults_GotFocus()
{
    try {
        widgets::EditGrid *g = grdTestResults;
        g->setBorderStyle(1);
        if (g->rows() > 0 && g->currentRow() < 0)
            moveToAction(0);
        else
            showHotKeys(g->currentRow());
        g->beginEdit();
        if (m_results.recordCount() > 0)
            FrameHotKeys->show();
    } catch (const Error &e) {
        ui::msgBox(e.description(), ui::Style::Information, QStringLiteral("Grid Got Focus"));
    }
}

// Outside Action just Enter acts. In Action the fixed keys Enter, Y, D and N are tried before the
// hot keys, so a hot key with one of those letters does not fire. The key comes by reference: one
// used in Action is replaced by QChar(1), so the typed character does not go back to the grid.
void frmEntResultsFixFormat::grdTestResults_KeyPress(QChar &key)
{
    widgets::EditGrid *g = grdTestResults;
    const int row = g->currentRow();
    const int last = g->rows() - 1;
    if (key == QChar(8) || row < 0 || g->currentColumn() < 0)
        return;
    const bool enter = key == QChar(13);
    if (g->currentColumn() != ColAction) {
        if (!enter)
            return;
        // The check clears m_typedResultRow, so a cellChanged raised by the move does not check
        // the same result again.
        checkTypedResult();
        // Enter wraps round: with three tests, row 0 leads to row 1 and row 2 back to row 0.
        moveToAction(row < last ? row + 1 : 0);
        return;
    }
    const QChar k = key.toUpper();
    if (enter || k == QLatin1Char('Y')) {
        g->setText(row, ColSampleDue, False);
        g->setText(row, ColAction, QStringLiteral("Y"));
        const QString code = g->text(row, ColFixFormat);
        if (!code.isEmpty()) {
            g->setText(row, ColResult, QString());
            OpenFixFormatSheet(code);
            // The cursor moves after the sheet is opened, because OpenFixFormatSheet builds its
            // request from the current row. On the last row std::min keeps it where it is.
            moveToAction(std::min(row + 1, last));
        } else {
            // An open-format test: typing replaces the result.
            g->goToCell(row, ColResult);
            g->beginEdit();
            g->setEditorSelection(0, int(g->text(row, ColResult).size()));
        }
        key = QChar(1);
        return;
    }
    // N passes over the test and leaves its tick, action and result as they are; D marks the
    // sample as due. On the last row both stay put.
    if (k == QLatin1Char('D') || k == QLatin1Char('N')) {
        if (k == QLatin1Char('D')) {
            g->setText(row, ColSampleDue, True);
            g->setText(row, ColAction, QStringLiteral("D"));
        }
        if (row < last)
            moveToAction(row + 1);
        key = QChar(1);
        return;
    }
    // A hot key of the current test; the list's ";" is none.
    if (lblTestHotKeys.size() <= 1 || !m_hotKeyList.contains(key, Qt::CaseInsensitive))
        return;
    key = QChar(1);
    for (const HotKey &h : m_hotKeys.value(int(text::val(g->text(row, ColTestId))))) {
        if (h.key.compare(QString(k), Qt::CaseInsensitive) == 0) {
            g->setText(row, ColResult, h.text);
            // Marking the row as typed lets checkTypedResult judge the hot key's text like a typed
            // result, before the cursor moves on.
            m_typedResultRow = row;
            checkTypedResult();
            if (row < last)
                moveToAction(row + 1);
            return;
        }
    }
}

// Sets the key to 0 once it is used. Masking drops flags such as the keypad's, so W needs Ctrl
// alone, while F5 works with any modifier. The button is focused, not pressed; leaving the grid
// runs the range check through gridLeft.
void frmEntResultsFixFormat::grdTestResults_KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers held = shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (key == Qt::Key_F5 || (key == Qt::Key_W && held == Qt::ControlModifier)) {
        cmdAddResults->setFocus();
        key = 0;
    } else if (key == Qt::Key_F2 && held == Qt::ControlModifier && txtDoctorRemarks->isEnabled()) {
        txtDoctorRemarks->setFocus();
        key = 0;
    }
}

void frmEntResultsFixFormat::grdTestResults_KeyUp(int key, Qt::KeyboardModifiers)
{
    widgets::EditGrid *g = grdTestResults;
    const int row = g->currentRow();
    if (row < 0)
        return;
    if (key == Qt::Key_F2) {
        // A test whose template is "<remark>" offers that remark.
        const QString file = g->text(row, ColDetailFileName);
        // The marks are cut off: "<repeat>" has 8 characters and mid(1, 6) gives "repeat"; "<>"
        // gives an empty remark. What Remarks held before is replaced.
        if (file.size() >= 2 && file.startsWith(QLatin1Char('<')) && file.endsWith(QLatin1Char('>')))
            g->setText(row, ColRemarks, file.mid(1, file.size() - 2));
        g->goToCell(row, ColRemarks);
        g->beginEdit();
        g->setEditorSelection(0, int(g->text(row, ColRemarks).size()));
    } else if (key == Qt::Key_F4) {
        // The TestName column is not set up for typing, so this one cell is turned into a text
        // cell before its edit begins.
        g->setCellKind(row, ColTestName, widgets::CellKind::Text);
        g->goToCell(row, ColTestName);
        g->beginEdit();
        g->setEditorSelection(0, int(g->text(row, ColTestName).size()));
    }
}

// The range check, once a Result typed into is left.
void frmEntResultsFixFormat::checkTypedResult()
{
    // The row is taken and cleared first: the message box in checkRange can move the focus and
    // lead here again, and that second call must find nothing to do.
    const int row = m_typedResultRow;
    m_typedResultRow = -1;
    if (row >= 0 && row < grdTestResults->rows())
        checkRange(row);
}

void frmEntResultsFixFormat::checkRange(int row)
{
    // A result read as 0 is not checked, and neither is one whose test has no bounds; the abnormal
    // mark then stays as it was.
    const double result = leadingNumber(grdTestResults->text(row, ColResult));
    if (result == 0)
        return;
    const auto range = m_ranges.constFind(int(text::val(grdTestResults->text(row, ColTestId))));
    if (range == m_ranges.constEnd() || !range->isBounded())
        return;
    if (range->isOutside(result)) {
        // The keyboard comes back to the grid once the box is answered and
        // the window is active again.
        QWidget *had = QApplication::focusWidget();
        // The focus is read before the box takes it. If it had already gone to another control, it
        // is not pulled back.
        const bool inGrid = had && (had == grdTestResults || grdTestResults->isAncestorOf(had));
        ui::msgBox(range->message(), ui::Style::Exclamation, BoxTitle);
        if (inGrid)
            QTimer::singleShot(0, grdTestResults, [g = grdTestResults] {
                // By the time this runs the grid may be disabled, or an editor inside it may
                // already have the keyboard.
                if (g->isEnabled() && !g->isAncestorOf(QApplication::focusWidget()))
                    g->setFocus();
            });
        grdTestResults->setText(row, ColAbnormal, QStringLiteral("Abnormal Value"));
    } else {
        // The space replaces a mark left by an earlier value: with bounds 4 and 11, a first entry
        // of 12 is marked abnormal and its correction to 7 clears the mark.
        grdTestResults->setText(row, ColAbnormal, QStringLiteral(" "));
    }
}

void frmEntResultsFixFormat::OpenFixFormatSheet(const QString &code)
{
    const int row = grdTestResults->currentRow();
    SheetRequest request;
    request.code = code;
    request.detailSerial = grdTestResults->text(row, ColDetailSerial);
    request.testName = grdTestResults->text(row, ColTestName);
    request.labNo = boxText(BoxLabNo);
    request.patientName = boxText(BoxName);
    request.fName = boxText(BoxFName);
    QMdiArea *area = ui::WindowRegistry::instance().mdiArea();
    openFixFormatSheet(SheetCaller::ResultEntry, request, area ? area->window() : window());
    // The sheet gives the keyboard back to the grid.
    if (!gDirectLab)
        grdTestResults->setFocus();
}

// ------------------------------------------------------- the found list

// The list takes the patient's room, and gives it back.
void frmEntResultsFixFormat::resizeFoundList()
{
    // A toggle: each call swaps between hidden and shown. The list's focusLost handler shows the
    // frame again whichever state it is in.
    FramePatient->setVisible(!FramePatient->isVisible());
}

// ---------------------------------------------------- the search boxes

bool frmEntResultsFixFormat::eventFilter(QObject *watched, QEvent *event)
{
    // Events of the due box go to QWidget's filter and pass by that of VisitResultsWindow; the
    // click counts when the left button is released.
    if (watched == txtDue) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            txtDue_Click();
        return QWidget::eventFilter(watched, event);
    }
    return VisitResultsWindow::eventFilter(watched, event);
}

void frmEntResultsFixFormat::beforeSearch()
{
    FrameHotKeys->hide();
}

// ------------------------------------------------------------ the due box

// The visit shown goes to the recovery window, dues or not.
void frmEntResultsFixFormat::txtDue_Click()
{
    // An empty serial box reads as 0: nothing is handed over, though the remembered pair has been
    // overwritten by then.
    m_rememberedSerial = int(text::val(boxText(BoxSerial)));
    m_rememberedLabNo = boxText(BoxLabNo);
    if (m_rememberedSerial == 0)
        return;
    ui::trap(QStringLiteral("Recovery Form Error"),
             [this] { handOverToRecovery(RecoveryCaller::FixFormat, m_rememberedSerial, m_rememberedLabNo, true); });
}

} // namespace lab::results
