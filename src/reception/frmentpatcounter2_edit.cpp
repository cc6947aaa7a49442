// The modification window's finding and loading of a visit, its booked
// tests, and the save with the slip.

#include "reception/frmentpatcounter2.h"

#include "common/auditline.h"
#include "common/entrysearch.h"
#include "common/globals.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/bookedtests.h"
#include "platform/report/preview.h"
#include "reception/sliprules.h"
#include "reception/windowconstants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

namespace lab::reception {

using text::Currency;

namespace {

// The test grid's columns.
enum Column { ColEntrySerial = 0, ColTestId, ColTestName, ColRate, ColumnCount };

// Twips as the grid's pixels.
constexpr int pixels(int twips)
{
    // Fifteen twips make one pixel at 96 dots per inch, as an inch has 1440 twips. The division
    // drops the remainder: 800 gives 53, 3800 gives 253 and 1000 gives 66.
    return twips / 15;
}

} // namespace

// ------------------------------------------------------- finding a visit

void frmEntPatCounter2::PrepareSearch()
{
    try {
        // Loading a visit, or declining to edit one, leaves these three boxes locked and their
        // editors disabled. Both have to be undone, or the next search could not be typed.
        for (int box : {BoxSerial, BoxDate, BoxLabNo}) {
            txtRsFields[box]->editor()->setEnabled(true);
            txtRsFields[box]->setLocked(false);
        }
        paintSearchBoxes(Yellow);
        // The serial is emptied and the date is set to the current entry date, so leaving the lab
        // number box can search that day without more typing. The lab number box is not touched
        // here.
        setBoxText(BoxSerial, QString());
        setBoxText(BoxDate, text::formatDate(gEntryDate));
        txtRsFields[BoxDate]->editor()->setFocus();
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Modification Prepare Error"));
    }
}

void frmEntPatCounter2::SearchPatientEntry()
{
    // The call comes through a timer, so the mode may have changed since the lab number box was
    // left. A search is run only if one is still wanted.
    if (m_mode != Mode::Searching)
        return;
    try {
        // Gathers the three boxes into one search. searchEntries leaves the visits in m_found,
        // which is kept because the list's rows are later matched to its records by position.
        EntrySearch search;
        search.serial = qint64(text::val(boxText(BoxSerial)));
        search.setDayFromBox(boxText(BoxDate));
        search.labNo = boxText(BoxLabNo).trimmed();
        // Only a column named by searchOrders is passed on as the sort order; other text is
        // replaced by EntryDate.
        search.order = searchOrders().contains(cboOrder->currentText()) ? cboOrder->currentText() : QStringLiteral("EntryDate");
        const QString conditions = searchEntries(gCnn, search, m_found);
        QString status;
        switch (tellWhatWasFound(m_found.recordCount(), conditions, status)) {
        case FoundVisits::One:
            // A single match needs no list and is loaded straight away. The return skips setPanel
            // below, which would write over the message that PrepareEditEntry has just shown.
            m_found.moveFirst();
            PrepareEditEntry();
            return;
        case FoundVisits::Listed:
            // The list is filled and shown before it gets the focus, since a hidden widget cannot
            // take it. The mode stays Searching until a row is picked.
            showFoundEntries(grdFoundRecords, m_found);
            grdFoundRecords->show();
            makeRoomForTheList(true);
            grdFoundRecords->goToCell(0, 2);
            grdFoundRecords->setFocus();
            break;
        case FoundVisits::None:
        case FoundVisits::NotListed:
            // Nothing to choose from: the mode stays Searching, the user changes the values, and
            // leaving the lab number box searches again.
            txtRsFields[BoxDate]->editor()->setFocus();
            break;
        }
        setPanel(status);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Record Search Error"));
        if (txtRsFields[BoxSerial]->editor()->isEnabled())
            txtRsFields[BoxSerial]->editor()->setFocus();
    }
}

// The list stands right of the visit's frame, or covers it.
void frmEntPatCounter2::placeFoundList(bool wide)
{
    Frame2->setVisible(!wide);
}

void frmEntPatCounter2::hideFoundList()
{
    // Hiding a grid that has the focus moves the focus away, and the grid's focusLost handler
    // calls this method again. The second pass does no harm: the list is hidden by then and a
    // width that was put back is cleared to 0.
    grdFoundRecords->hide();
    placeFoundList(false);
    makeRoomForTheList(false);
}

// The window widens for the list beside the visit, as far as the work area
// allows, and narrows again when the list goes.
void frmEntPatCounter2::makeRoomForTheList(bool room)
{
    QWidget *frame = parentWidget();
    QMdiArea *area = ui::WindowRegistry::instance().mdiArea();
    // Only a window inside the work area's sub-window can be resized this way; in other settings
    // the method does nothing.
    if (!frame || !area || !frame->inherits("QMdiSubWindow"))
        return;
    if (!room) {
        // A width of 0 means the window was not widened, so there is nothing to restore. It is
        // reset after use, ready for the next list.
        if (m_narrowWidth > 0)
            frame->resize(m_narrowWidth, frame->height());
        m_narrowWidth = 0;
        return;
    }
    // At most 680 pixels more, but not past the right edge of the work area. A frame 700 wide at x
    // 50 in an area of 1200 gets the smaller of 1380 and 1150, which is 1150.
    const int wanted = std::min(frame->width() + 680, area->viewport()->width() - frame->x());
    // The width is remembered only on the first widening. Without the test for 0 a second search
    // would store the widened width, and the window would never become narrow again.
    if (m_narrowWidth == 0 && frame->width() < wanted) {
        m_narrowWidth = frame->width();
        frame->resize(wanted, frame->height());
    }
}

void frmEntPatCounter2::grdFoundRecords_KeyPress(QChar &key)
{
    // A, M and F work in either case. The key is passed by reference, so the value written to it
    // next is what the grid goes on with.
    const QChar typed = key.toUpper();
    key = QChar(1); // the list is never typed into
    if (typed == QLatin1Char('A')) {
        // The mode is still Searching, so new values can be given at once. Taking the focus from
        // the list also closes it through focusLost.
        txtRsFields[BoxSerial]->editor()->setFocus();
        setPanel(QStringLiteral("Give New Values to search again"));
    } else if (typed == QLatin1Char('M')) {
        const int row = grdFoundRecords->currentRow();
        // Guards against a list with no current row, and against a row that has no record in
        // m_found.
        if (row < 0 || row >= m_found.recordCount())
            return;
        // Record positions count from 1 and grid rows from 0, so row 0 is record 1. This holds
        // only while the list keeps the order of m_found.
        m_found.setAbsolutePosition(row + 1);
        PrepareEditEntry();
    } else if (typed == QLatin1Char('F')) {
        // Works as a switch: a visible frame is hidden so that the list covers its place, and a
        // hidden one is shown again.
        placeFoundList(Frame2->isVisible());
    }
}

void frmEntPatCounter2::PrepareEditEntry()
{
    try {
        const int serial = m_found.value(u"EntrySerial").toInt();
        // A visit that has results is loaded only after the user confirms. For a visit without
        // results the question is skipped.
        if (entryHasResults(gCnn, serial)) {
            const QString pronoun = isTrue(m_found.value(u"Male")) ? QStringLiteral(" His ") : QStringLiteral(" Her ");
            const ui::Button answer = ui::msgBox(
                QStringLiteral("Dear ") + gUserName.toString() + QLatin1Char('!') + LineBreak
                    + m_found.text(u"PatientName").trimmed() + QStringLiteral("'s Result Has Been Entered.") + LineBreak
                    + QStringLiteral("You Can Modify Only ") + pronoun + QStringLiteral(" Bio Data.") + LineBreak
                    + LineBreak + QStringLiteral("Please Confirm..."),
                ui::Style::OKCancel + ui::Style::Critical, BoxTitle);
            // Declining ends the search. The three boxes are disabled before the focus moves to
            // the button, because the list's focusLost handler would otherwise send the focus to
            // the date box when no name is on show.
            if (answer != ui::Button::OK) {
                paintSearchBoxes(Qt::white);
                for (int box : {BoxSerial, BoxDate, BoxLabNo}) {
                    txtRsFields[box]->setLocked(true);
                    txtRsFields[box]->editor()->setEnabled(false);
                }
                cmdModifyEntry->setFocus();
                setMode(Mode::Idle);
                return;
            }
        }
        // What the save compares with: the visit as it stands now, which
        // the boxes show (the search's copy may be older).
        m_loaded = readEntry(gCnn, serial);
        // The visit may have gone since the search ran. The throw goes to the catch below before
        // anything on the window has changed, so the list and the Searching mode remain.
        if (!m_loaded.exists())
            throw Error(ErrorCode::NoCurrentRecord, QStringLiteral("The entry was deleted at another workstation."));
        hideFoundList();
        // Serial, date and lab number tell which visit this is, so they are closed while the rest
        // is edited.
        for (int box : {BoxSerial, BoxDate, BoxLabNo}) {
            txtRsFields[box]->setLocked(true);
            txtRsFields[box]->editor()->setEnabled(false);
        }
        // Must come before showEntryRow, because unlocking empties the boxes.
        LockEntryFields(true);
        // The boxes' reactions run as they fill; the stored due balance and
        // discount giver come later and keep their stored values.
        showEntryRow(m_loaded.entry);
        // The booked lines are read by the same serial as the entry, so the grid and m_loaded
        // belong to one visit.
        loadLines(serial);
        // The mode changes only after the visit and its lines are in place. If a step above
        // throws, it stays Searching, and saveAndSlip refuses to save a half-loaded visit.
        setMode(Mode::Editing);
        txtRsFields[BoxName]->editor()->setFocus();
        setPanel(QStringLiteral("Ready to Edit Patient with Lab Id: ") + boxText(BoxLabNo));
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Record Prepare Edit Error"));
    }
}

// ------------------------------------------------------ the booked tests

void frmEntPatCounter2::SetupTestGrid()
{
    widgets::EditGrid *g = grdTestDetails;
    g->setColumns(ColumnCount);
    const char *captions[] = {"EntrySerial", "TestId", "TestName", "Rate"};
    // Row -1 stands for the heading: text set there is a column's caption, and a cell kind set
    // there applies to the column unless a row has its own.
    for (int c = 0; c < ColumnCount; ++c)
        g->setText(-1, c, QString::fromLatin1(captions[c]));
    g->setColumnHidden(ColEntrySerial, true);
    g->setColumnWidth(ColTestId, pixels(800));
    g->setColumnWidth(ColTestName, pixels(3800));
    g->setColumnWidth(ColRate, pixels(1000));
    g->setColumnAlignment(ColRate, Qt::AlignRight | Qt::AlignVCenter);
    g->setCellKind(-1, ColTestId, widgets::CellKind::Text);
    g->setValue(-1, ColTestId, 9); // a 32-bit code
    // The cursor stays in the code column.
    g->setColumnLocked(ColTestName, true);
    g->setColumnLocked(ColRate, true);
    g->setColumnSkipped(ColTestName, true);
    g->setColumnSkipped(ColRate, true);

    connect(g, &widgets::EditGrid::focusGained, this, &frmEntPatCounter2::grdTestDetails_GotFocus);
    connect(g, &widgets::EditGrid::focusLost, this, &frmEntPatCounter2::grdTestDetails_LostFocus);
    connect(g, &widgets::EditGrid::keyPress, this, [this](QChar &key) {
        quietly([&] { grdTestDetails_KeyPress(key); });
    });
    // The digits are counted by grdTestDetails_KeyPress. With a width of 4 the code is taken at
    // its fourth digit and the cursor goes on without Enter.
    connect(g, &widgets::EditGrid::cellEdited, this, [this](int row, int column) {
        // A fixed-length code is complete at its last digit.
        if (column == ColTestId && chkFixLengthTestCodes->isChecked() && m_digits >= m_codeWidth)
            QTimer::singleShot(0, this, [this, row] {
                // Runs after the grid has finished with the edit. The row was noted when the digit
                // was typed, while moveToNextLine starts from the row that is current now.
                commitCode(row);
                moveToNextLine();
            });
    });
    // A code can be reported here, by Enter and by leaving the grid. The tag that commitCode keeps
    // makes the later reports of the same code do nothing.
    connect(g, &widgets::EditGrid::cellChanged, this, [this](int, int, const QVariant &) {
        commitCode(grdTestDetails->currentRow());
    });
}

// The visit's booked tests, as stored: they are shown, not typed over.
void frmEntPatCounter2::loadLines(int entrySerial)
{
    // Builds the grid anew so that row i shows m_stored[i]. linesToSave depends on this match, so
    // new lines may only be added after the stored ones.
    widgets::EditGrid *g = grdTestDetails;
    g->setRedraw(false);
    g->setRows(0);
    m_stored = storedLines(gCnn, entrySerial);
    for (const BookedLine &line : std::as_const(m_stored)) {
        const int r = g->rows();
        g->setRows(r + 1);
        g->setText(r, ColEntrySerial, QString::number(entrySerial));
        g->setText(r, ColTestId, QString::number(line.testId));
        // The tag marks the test as booked: commitCode compares tags to refuse the same code on a
        // new line.
        g->setTag(r, ColTestId, QString::number(line.testId));
        g->setText(r, ColTestName, line.testName);
        g->setText(r, ColRate, line.rate.toString());
        // A cell of kind None is not open for typing; grdTestDetails_KeyPress and commitCode both
        // pass over such a line, so a stored line keeps its test and rate.
        g->setCellKind(r, ColTestId, widgets::CellKind::None);
    }
    g->setRedraw(true);
}

void frmEntPatCounter2::appendLine()
{
    // The old row count is the index of the new row: with 3 rows, the new one is row 3. Its code,
    // name and tag start empty, so it adds nothing to the total or the save until a code is found.
    const int r = grdTestDetails->rows();
    grdTestDetails->setRows(r + 1);
    grdTestDetails->setText(r, ColEntrySerial, boxText(BoxSerial));
    grdTestDetails->goToCell(r, ColTestId);
}

void frmEntPatCounter2::grdTestDetails_GotFocus()
{
    try {
        widgets::EditGrid *g = grdTestDetails;
        g->setBorderStyle(1);
        // The lines may change from now on, so the total counts as out of date until
        // TotalTestLines runs again.
        m_totalCurrent = false;
        m_gridVisited = true;
        const int last = g->rows() - 1;
        // A line to type a code into.
        if (last < 0 || !g->text(last, ColTestId).trimmed().isEmpty())
            appendLine();
        else if (g->currentRow() < 0)
            g->goToCell(last, ColTestId);
        else
            g->goToCell(g->currentRow(), ColTestId);
        // The count belongs to one code cell, so it starts from 0 before the cell opens for
        // typing.
        m_digits = 0;
        g->beginEdit();
    } catch (const Error &e) {
        ui::msgBox(e.description(), ui::Style::Critical, QStringLiteral("Grid Got Focus"));
    }
}

void frmEntPatCounter2::grdTestDetails_LostFocus()
{
    grdTestDetails->setBorderStyle(0);
    // A code still being typed is looked up first, so that its rate is part of the total made
    // next.
    commitCode(grdTestDetails->currentRow());
    if (m_gridVisited)
        TotalTestLines();
}

void frmEntPatCounter2::grdTestDetails_KeyPress(QChar &key)
{
    widgets::EditGrid *g = grdTestDetails;
    if (key == QChar(13)) {
        commitCode(g->currentRow());
        moveToNextLine();
        return;
    }
    // Outside the code column, and on stored lines, keys are neither counted nor changed.
    if (g->currentColumn() != ColTestId || g->cellKind(g->currentRow(), ColTestId) != widgets::CellKind::Text)
        return;
    if (key == QChar(8)) {
        // The count follows the typing: 1, 2, backspace, 3 counts 1, 2, 1, 2. It stops at 0 when
        // backspace is pressed on an empty cell.
        m_digits = std::max(0, m_digits - 1);
    } else if (key.isDigit()) {
        ++m_digits;
    } else if (key.isPrint()) {
        key = QChar(1); // a code is a number
    }
}

// The next line's code cell; a new line after the last one that has a code.
void frmEntPatCounter2::moveToNextLine()
{
    widgets::EditGrid *g = grdTestDetails;
    const int row = g->currentRow();
    m_digits = 0;
    // From the last line a new one is added only if that line has a code; on a blank last line the
    // cursor stays where it is.
    if (row + 1 < g->rows())
        g->goToCell(row + 1, ColTestId);
    else if (row >= 0 && !g->text(row, ColTestId).trimmed().isEmpty())
        appendLine();
    g->beginEdit();
}

// A typed code takes its test from the catalogue, unless the catalogue
// lacks it or the visit has it already.
void frmEntPatCounter2::commitCode(int row)
{
    widgets::EditGrid *g = grdTestDetails;
    // Does nothing without a valid row or on a stored line, so callers may pass currentRow as it
    // comes, even when it is -1.
    if (row < 0 || row >= g->rows() || g->cellKind(row, ColTestId) != widgets::CellKind::Text)
        return;
    const QString code = g->text(row, ColTestId).trimmed();
    // A code is a whole number; anything else is looked up as typed (and found nowhere).
    qint64 wanted = -1;
    // Nine digits fit a 32-bit number: the largest, 999999999, is below 2147483647. This matters
    // because linesToSave puts the code into an int.
    if (code.size() <= 9) {
        if (const std::optional<qint64> id = text::parseWhole(code))
            wanted = *id;
    }
    // A code that was read as a number is keyed by that number, so two spellings of the same
    // number count as one test.
    const QString key = wanted >= 0 ? QString::number(wanted) : code;
    // The tag holds the code last looked up. An unchanged code is not looked up again, so a line
    // marked unknown stays so until its code changes, even if the reason has gone.
    if (key == g->tag(row, ColTestId))
        return;
    g->setTag(row, ColTestId, key);
    m_digits = 0;
    // An emptied code also clears the name and rate, which makes linesToSave leave the line out.
    if (code.isEmpty()) {
        g->setText(row, ColTestName, QString());
        g->setText(row, ColRate, QString());
        return;
    }
    // Looks for the same code on another line. Lines marked unknown do not count, so a refused
    // line does not block its code elsewhere. With test 12 already stored, typing 12 on a new line
    // gives the unknown mark.
    bool booked = false;
    for (int r = 0; r < g->rows(); ++r)
        booked = booked || (r != row && g->tag(r, ColTestId) == key && g->text(r, ColTestName) != UnknownTest);
    const CounterTest *test = nullptr;
    for (const CounterTest &t : std::as_const(m_tests))
        if (!booked && t.testId == wanted)
            test = &t;
    g->setText(row, ColTestName, test ? test->testName.trimmed() : UnknownTest);
    // An unknown line shows a zero rate, so an earlier test's rate does not stay beside it.
    g->setText(row, ColRate, (test ? test->rate : Currency()).toString());
}

// Box 10 becomes the sum of the lines' rates; the due balance follows.
void frmEntPatCounter2::TotalTestLines()
{
    // Sums what would be saved, not what the grid shows. Stored lines of 300 and 150 with a new
    // one of 200 give 650, and a line marked unknown adds nothing.
    Currency total;
    for (const ModifiedLine &line : linesToSave())
        total += line.rate;
    setBoxText(BoxTotal, total.toString());
    if (grdTestDetails->rows() > 0)
        grdTestDetails->goToCell(0, ColTestId);
    // Set last, once the total is in its box; saveAndSlip reads it to decide whether the lines
    // must be totalled first.
    m_totalCurrent = true;
}

// The stored lines as they are, and the new lines whose test was found.
QList<ModifiedLine> frmEntPatCounter2::linesToSave() const
{
    QList<ModifiedLine> lines;
    // Stored lines are taken from m_stored and not from the grid, so their remarks and detail
    // serials, which the grid does not show, come through unchanged.
    for (const BookedLine &b : m_stored) {
        ModifiedLine line;
        static_cast<EntryLine &>(line) = {b.testId, b.testName, b.rate, b.remarks};
        line.detailSerial = b.detailSerial;
        lines.append(line);
    }
    const widgets::EditGrid *g = grdTestDetails;
    // The first rows are the stored lines, already added above. With 3 stored lines the new ones
    // start at row 3.
    for (int r = int(m_stored.size()); r < g->rows(); ++r) {
        const QString name = g->text(r, ColTestName);
        if (name.isEmpty() || name == UnknownTest)
            continue;
        ModifiedLine line;
        // The number comes from the tag, not the cell: the tag is the code for which this name and
        // rate were looked up, whatever has been typed since.
        line.testId = int(text::val(g->tag(r, ColTestId)));
        line.testName = name;
        line.rate = text::readTypedAmount(g->text(r, ColRate)).amount; // the catalogue's rate
        for (const CounterTest &t : m_tests)
            if (t.testId == line.testId)
                line.remarks = BookedTests::defaultRemark(t.testDetailFileName);
        if (line.remarks.isEmpty())
            line.remarks = QString(); // stored as Null
        lines.append(line);
    }
    return lines;
}

// ------------------------------------------------------------------ saving

void frmEntPatCounter2::saveAndSlip(bool print)
{
    // Needs a loaded visit; while Idle or Searching there is nothing to save.
    if (m_mode != Mode::Editing)
        return;
    // The total was not made since the grid was last entered. The same steps as on leaving the
    // grid are run here, so a code still open in its cell is looked up and counted before the
    // save.
    if (!m_totalCurrent) {
        grdTestDetails->setBorderStyle(0);
        commitCode(grdTestDetails->currentRow());
        if (m_gridVisited)
            TotalTestLines();
        ui::msgBox(QStringLiteral("Ctrl+W or F5 Pressed To Save Grid Entires."), ui::Style::Information, BoxTitle);
    }
    // The slip is read from the database, so it follows only a save that succeeded. After a
    // refusal or an error the window stays in Editing.
    if (SaveModification())
        PrintPatientSlip(print);
}

bool frmEntPatCounter2::SaveModification()
{
    const QString reportText = boxText(BoxReportDate);
    const std::optional<QDateTime> reportDate = text::parseDateTime(reportText.trimmed());
    // A date alone can be parsed but lacks the time, which the length tells: 01/02/2024 has 10
    // characters, 01/02/24 10:30 has 14. A text that parses but is too short gets the message
    // about the time, one that does not parse the message about both.
    if (!reportDate || reportText.trimmed().size() < 14) {
        ui::msgBox(reportDate ? QStringLiteral("Please Enter Valid Report Time")
                              : QStringLiteral("Please Enter Valid Report Date/Time"));
        txtRsFields[BoxReportDate]->editor()->setFocus();
        return false;
    }
    try {
        const QList<ModifiedLine> lines = linesToSave();
        // The total is what the booked lines cost, never more.
        Currency total;
        for (const ModifiedLine &line : lines)
            total += line.rate;
        // The amounts are checked against the new total and the visit as loaded. A refusal returns
        // before anything is written, and the user can correct the boxes.
        if (!amountsAccepted(total, m_loaded.entry))
            return false;
        // The fields come from the boxes, except the report date, which was parsed above, and the
        // total, which was summed from the lines.
        const EntryFields f = entryFieldsOf([this](int box) { return boxText(box); }, reportDate, total);
        // The audit copy, the visit and its lines, and the audit line are
        // stored together, and only over what was loaded here.
        saveModifiedEntry(gCnn, m_loaded, f, lines, {}, AuditLine());
        // Shows the amounts that were stored. This stands after the save, so a failed save leaves
        // the boxes as they were typed.
        setBoxText(BoxTotal, f.amountTotal.toString());
        setBoxText(BoxDue, f.dueBalance.toString());
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Add/Edit Save Error"));
        setPanel(QStringLiteral("Add/Edit Save Error"));
        // The mode, the boxes and m_loaded are left as they were, so the save can be tried again.
        return false;
    }
    // Locks without clearing: the saved visit stays on show, and the slip still finds its serial
    // in the box.
    LockEntryFields(false);
    paintSearchBoxes(Qt::white);
    setMode(Mode::Idle);
    setPanel(QStringLiteral("Edited Record Saved For PatientNo=") + boxText(BoxLabNo));
    gReceptionLastValue = boxText(BoxReportDate);
    // What a next save of this visit would compare with.
    loadLines(m_loaded.entrySerial);
    // The snapshot is read again because the save has changed the stored visit; the old one would
    // no longer match it.
    m_loaded = readEntry(gCnn, m_loaded.entrySerial);
    return true;
}

void frmEntPatCounter2::PrintPatientSlip(bool print)
{
    const QString labNo = boxText(BoxLabNo);
    try {
        // The serial comes from its box, which was closed during the edit and still names the
        // visit just saved.
        auto rows = openSlipRows(gCnn, qint64(text::val(boxText(BoxSerial))));
        if (print)
            setPanel(QStringLiteral("Data Being Sent to Printer for PatientId: ") + labNo);
        // The same layout and rows serve both buttons; the flag chooses between printing the slip
        // and showing it.
        report::sendReport(createSlipLayout(0), rows, print);
        if (print)
            setPanel(QStringLiteral("Printing Sent For PatientId: ") + labNo);
    } catch (const Error &e) {
        // The visit is saved; only its slip failed.
        ui::errorBox(e, QStringLiteral("Slip Printing Error"));
        setPanel(QStringLiteral("Edited Record Saved For PatientNo=") + labNo + QStringLiteral(", its slip was not printed"));
    }
}

} // namespace lab::reception
