// The counter's finding of a visit, its list of found visits, and the
// modification of the visit found.

#include "reception/frmentpatcounter1.h"

#include "common/auditline.h"
#include "common/entrysearch.h"
#include "common/globals.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/statuspanels.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/bookedtests.h"
#include "reception/windowconstants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

namespace lab::reception {

namespace {

// The orders the list may take; the box offers only these.
const QStringList Orders = {QStringLiteral("EntryDate"), QStringLiteral("EntrySerial"), QStringLiteral("PatientNo"),
                            QStringLiteral("PatientName")};

} // namespace

// Opens the three search boxes in yellow, or closes them in white. The date opens for a manager
// only, so an operator who searches gets the serial and the lab number. It is called with false
// when the search ends in a save or in a refused overwrite.
void frmEntPatCounter1::setSearchBoxes(bool searching)
{
    const bool manager = isTrue(gIsManager);
    for (int box : {BoxSerial, BoxDate, BoxLabNo}) {
        const bool open = searching && (box != BoxDate || manager);
        txtRsFields[box]->setBackground(open ? Yellow : QColor(Qt::white));
        txtRsFields[box]->setLocked(!open);
        txtRsFields[box]->editor()->setEnabled(open);
    }
}

void frmEntPatCounter1::PrepareFindEntry()
{
    try {
        // The boxes are opened before the focus is set, because a disabled editor cannot take it.
        setSearchBoxes(true);
        setBoxText(BoxSerial, QString());
        txtRsFields[BoxSerial]->editor()->setFocus();
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Modification Prepare Error"));
    }
}

void frmEntPatCounter1::SearchPatientEntry()
{
    try {
        EntrySearch search;
        const QString dateText = boxText(BoxDate).trimmed();
        // A manager's search takes its day from the date box; an operator's gets a fixed lower
        // limit instead. With a working date of 10 March it starts at 6 March.
        if (isTrue(gIsManager)) {
            search.setDayFromBox(dateText);
        } else {
            // Operators reach back four days before the working date.
            search.from = gEntryDate.addDays(-4);
        }
        // Text without a number reads as 0, which counts as no serial in the test below.
        search.serial = qint64(text::val(boxText(BoxSerial)));
        search.labNo = boxText(BoxLabNo);
        if (search.serial == 0 && search.labNo.isEmpty() && dateText.isEmpty()) {
            // Nothing to search by: every visit would be read.
            setPanel(QStringLiteral("Please give some Value to search ??.."));
            txtRsFields[BoxSerial]->editor()->setFocus();
            return;
        }
        // Only a name from Orders is passed on; other text in the box falls back to EntryDate.
        search.order = Orders.contains(cboOrder->currentText()) ? cboOrder->currentText() : Orders.first();
        // The visits found go into m_found, which the list is filled from later. The returned
        // conditions serve the message about the result.
        const QString conditions = searchEntries(gCnn, search, m_found);
        QString status;
        switch (tellWhatWasFound(m_found.recordCount(), conditions, status)) {
        // A single visit is opened straight away, without the list. The early return keeps the
        // panel text that PrepareEditEntry sets, which the status would overwrite.
        case FoundVisits::One:
            m_found.moveFirst();
            PrepareEditEntry(m_found);
            return;
        case FoundVisits::Listed:
            FillFoundRecordsGrid();
            break;
        case FoundVisits::None:
        case FoundVisits::NotListed:
            txtRsFields[BoxSerial]->editor()->setFocus();
            break;
        }
        setPanel(status);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Record Search Error"));
        if (txtRsFields[BoxSerial]->editor()->isEnabled())
            txtRsFields[BoxSerial]->editor()->setFocus();
    }
}

void frmEntPatCounter1::PrepareEditEntry(const db::Recordset &entry)
{
    try {
        const int serial = entry.value(u"EntrySerial").toInt();
        // Only a visit that has results, opened by someone other than a manager, brings up the
        // question; a manager goes on without it.
        if (entryHasResults(gCnn, serial) && !isTrue(gIsManager)) {
            const QString pronoun = isTrue(entry.value(u"Male")) ? QStringLiteral(" His ") : QStringLiteral(" Her ");
            const ui::Button answer = ui::msgBox(
                QStringLiteral("Dear ") + gUserName.toString() + QLatin1Char('!') + LineBreak
                    + entry.text(u"PatientName").trimmed() + QStringLiteral("'s Result Has Already Been Entered.")
                    + LineBreak + QStringLiteral("Modifying the Slip Entry Will Delete") + pronoun
                    + QStringLiteral("Previously Entered Results;") + LineBreak + LineBreak
                    + QStringLiteral("Confirm to Overwrite the Existing Result Entries?"),
                ui::Style::OKCancel + ui::Style::Critical, BoxTitle);
            // A refusal closes the search and returns to Browse before the visit is loaded, so
            // neither the boxes nor m_loaded have changed.
            if (answer != ui::Button::OK) {
                setSearchBoxes(false);
                cmdModifyEntry->setFocus();
                setMode(Mode::Browse);
                return;
            }
        }
        // What the save will compare with: the visit as it stands now.
        m_loaded = readEntry(gCnn, serial);
        // The visit can vanish between the search and this read. The error is caught at the end of
        // this method and shown like any other.
        if (!m_loaded.exists())
            throw Error(ErrorCode::NoCurrentRecord, QStringLiteral("The entry was deleted at another workstation."));
        // The search boxes now identify the visit being edited, so they are closed to typing. This
        // loop leaves their colour alone; setSearchBoxes(false) after the save turns them white.
        for (int box : {BoxSerial, BoxDate, BoxLabNo}) {
            txtRsFields[box]->setLocked(true);
            txtRsFields[box]->editor()->setEnabled(false);
        }
        SetEntryControls(true);
        // The boxes' reactions run as they fill; the stored due balance and
        // discount giver come later and keep their stored values.
        showEntryRow(m_loaded.entry);
        m_tests->RefreshTestsGrid(storedLines(gCnn, serial), serial);
        // The mode changes only when the visit and its tests are loaded, and SaveModification
        // refuses to run in another mode.
        setMode(Mode::Modifying);
        txtRsFields[BoxName]->editor()->setFocus();
        setPanel(QStringLiteral("Ready to Edit Patient with Lab Id: ") + boxText(BoxLabNo));
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Record Prepare Edit Error"));
    }
}

bool frmEntPatCounter1::SaveModification()
{
    // Without a loaded visit there is nothing to compare the stored one with, so nothing is saved.
    if (m_mode != Mode::Modifying || !m_loaded.exists())
        return false;
    std::optional<QDateTime> reportDate;
    if (!entryIsComplete(reportDate))
        return false;
    try {
        EntryFields f = entryFields(reportDate);
        QList<ModifiedLine> lines;
        for (const BookedLine &b : m_tests->linesToSave()) {
            ModifiedLine line;
            // The assignment fills just the EntryLine part of the line. The detail serial is set
            // separately and ties the line to its stored row.
            static_cast<EntryLine &>(line) = {b.testId, b.testName, b.rate, b.remarks};
            line.detailSerial = b.detailSerial;
            lines.append(line);
        }
        // The audit copy, the visit and its lines, and the audit line are
        // stored together, and only over what was loaded here.
        db::Transaction transaction(gCnn);
        // As with a new visit, a typed referrer is added first, because it puts its number into f.
        const std::optional<CounterConsultant> referrer = addTypedReferrer(f);
        // Lines taken off the grid are not among the lines to save; their serials are passed
        // separately for deletion. If anything here throws, the commit is not reached and the
        // boxes stay open for another try.
        saveModifiedEntry(gCnn, m_loaded, f, lines, m_tests->detailSerialsToDelete(), AuditLine());
        transaction.commit();
        referrerSaved(referrer, f);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Modification Save Error"));
        setPanel(QStringLiteral("Modification Save Error"));
        return false;
    }
    setSearchBoxes(false);
    // This also renews m_loaded, which until now held the visit as it was before the save.
    showLoadedLines();
    SetEntryControls(false);
    setPanel(QStringLiteral("Edited Record Saved For PatientNo=") + boxText(BoxLabNo));
    gReceptionLastValue = boxText(BoxReportDate);
    return true;
}

// ------------------------------------------------------- the found list

void frmEntPatCounter1::FillFoundRecordsGrid()
{
    try {
        if (m_found.recordCount() == 0) {
            ui::msgBox(QStringLiteral("No Records For this Searching Criteria"));
            return;
        }
        widgets::EditGrid *g = grdFoundRecords;
        showFoundEntries(g, m_found);
        // The page is brought forward and the grid shown before it gets the focus, which a hidden
        // control cannot hold.
        TabStripOptions->setCurrentIndex(0);
        g->show();
        g->goToCell(0, 2);
        g->setFocus();
    } catch (const Error &e) {
        // The error may have come while the grid was being filled with its drawing off, so drawing
        // is switched on again.
        grdFoundRecords->setRedraw(true);
        ui::errorBox(e, QStringLiteral("Refresh Grid Failed(Found Recs)"));
    }
}

void frmEntPatCounter1::grdFoundRecords_KeyPress(QChar &key)
{
    // The key is copied before it is overwritten, since the parameter is a reference and the grid
    // sees the new value.
    const QChar typed = key;
    key = QChar(1); // the list is never typed into
    if (typed == QLatin1Char('A') || typed == QLatin1Char('a')) {
        // The date box is open to managers only, so an operator starts again at the serial.
        txtRsFields[isTrue(gIsManager) ? BoxDate : BoxSerial]->editor()->setFocus();
        setPanel(QStringLiteral("Give New Values to search again"));
    } else if (typed == QLatin1Char('M') || typed == QLatin1Char('m')) {
        const int row = grdFoundRecords->currentRow();
        if (grdFoundRecords->rows() == 0 || row < 0)
            return;
        try {
            // Column 0 of the list holds the serial. The visit is read again by it, so one deleted
            // since the search gives no row and nothing is opened below.
            m_entries.open(gCnn, QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE "EntrySerial" = ?)"),
                           {qint64(text::val(grdFoundRecords->text(row, 0)))});
            m_entries.moveFirst();
        } catch (const Error &e) {
            ui::errorBox(e, QStringLiteral("Record Search Error"));
            return;
        }
        if (!m_entries.eof())
            PrepareEditEntry(m_entries);
    } else if (typed == QLatin1Char('d') || typed == QLatin1Char('f')) {
        // The list takes the visit's room, and gives it back.
        m_wideList = !m_wideList;
        // Both keys do the same: the first press hides FrameMain and the next one brings it back.
        FrameMain->setVisible(!m_wideList);
    }
}

} // namespace lab::reception
