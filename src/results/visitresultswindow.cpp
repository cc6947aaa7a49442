/*
 * Takes a patient's visit through result entry: find it, show it, type results, save, and release
 * its report. PrepareSearch opens the search boxes, leaving the lab number box queues
 * SearchResultEntry, and a single hit goes straight to PrepareResultEdit while a list goes to
 * listFoundVisits. m_editing decides what the Search and Add buttons do; in editing mode both call
 * SaveResults and, if it succeeds, printAfterSave. The derived window has to call buildVisitFrame,
 * buildCommands and buildStatusBar before these steps, because the boxes, buttons and panel do not
 * exist until then.
 */
#include "results/visitresultswindow.h"

#include "common/duescheck.h"
#include "common/entrysearch.h"
#include "common/globals.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "results/resultsshared.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace lab::results {

using widgets::FieldDef;
using Kind = widgets::FieldKind;

namespace {

// Shows that the search boxes are open to typing; clearVisit paints them white again.
const QColor Yellow(255, 255, 0);

// The order must follow the Box enum, since buildVisitFrame takes entry i for box i. There have to
// be at least BoxCount entries, ten now, or that loop reads past the end of the list.
QList<FieldDef> visitFields()
{
    return {
        FieldDef(QStringLiteral("EntrySerial"), QStringLiteral("Entry Serial:"), Kind::Line, 8),
        FieldDef(QStringLiteral("EntryDate"), QStringLiteral("Entry Date:"), Kind::Line, 22),
        FieldDef(QStringLiteral("PatientNo"), QStringLiteral("Lab No:"), Kind::Line, 4),
        FieldDef(QStringLiteral("PatientName"), QStringLiteral("Name:")),
        FieldDef(QStringLiteral("FName"), QString()),
        FieldDef(QStringLiteral("Age"), QStringLiteral("Age:"), Kind::Line, 6),
        FieldDef(QStringLiteral("Male"), QStringLiteral("Sex:"), Kind::Line, 5),
        FieldDef(QStringLiteral("Phone"), QStringLiteral("Phone:")),
        FieldDef(QStringLiteral("ReportDateTime"), QStringLiteral("Report Date Time:"), Kind::Line, 22),
        FieldDef(QStringLiteral("CustomerId"), QStringLiteral("Cust Id:"), Kind::Line, 3),
    };
}

// PrepareSearch opens these three; the code here never enables the other boxes, which stay
// disabled as they were built.
constexpr int SearchBoxes[] = {VisitResultsWindow::BoxSerial, VisitResultsWindow::BoxDate,
                               VisitResultsWindow::BoxLabNo};

} // namespace

VisitResultsWindow::VisitResultsWindow(RecoveryCaller caller, QWidget *parent)
    : QWidget(parent)
    , m_caller(caller)
{
}

QString VisitResultsWindow::boxText(int box) const
{
    return txtRsFields[box]->text();
}

void VisitResultsWindow::setBoxText(int box, const QString &text)
{
    txtRsFields[box]->setText(text);
}

QString VisitResultsWindow::statusText() const
{
    return m_panels->text(1);
}

void VisitResultsWindow::setPanel(const QString &text)
{
    m_panels->setText(1, text);
}

// ---------------------------------------------------------------- building

QGridLayout *VisitResultsWindow::buildVisitFrame(QGroupBox *frame)
{
    const QList<FieldDef> defs = visitFields();
    for (int i = 0; i < BoxCount; ++i) {
        widgets::FieldEditor *field = widgets::makeFieldEditor(defs[i], frame, i);
        // Appending in enum order is what makes an index such as txtRsFields[BoxDate] reach the
        // right box.
        txtRsFields.append(field);
        field->editor()->setEnabled(false);
        // The editor inside the field receives the focus events, so the filter sits on it, and
        // eventFilter compares against the same pointer.
        field->editor()->installEventFilter(this);
    }
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(6, 4, 6, 4);
    chkMale = new QCheckBox(QStringLiteral("Male"), frame);
    chkMale->setObjectName(QStringLiteral("chkMale"));
    placeVisitBoxes(grid, txtRsFields, chkMale);
    auto *dueCaption = new QLabel(QStringLiteral("Due:"), frame);
    txtDue = new QLineEdit(frame);
    txtDue->setObjectName(QStringLiteral("txtDue"));
    txtDue->setReadOnly(true);
    // Connected before any text is set, so each later change of the text, by clear() in clearVisit
    // too, passes through txtDue_Change.
    connect(txtDue, &QLineEdit::textChanged, this, &VisitResultsWindow::txtDue_Change);
    grid->addWidget(dueCaption, 6, 0);
    grid->addWidget(txtDue, 6, 1);
    grdTestResults = new widgets::EditGrid(frame);
    grdTestResults->setObjectName(QStringLiteral("grdTestResults"));
    grid->addWidget(grdTestResults, 7, 0, 1, 4);
    grid->setRowStretch(7, 1);
    return grid;
}

void VisitResultsWindow::buildCommands()
{
    cmdSearchEntry = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearchEntry->setObjectName(QStringLiteral("cmdSearchEntry"));
    cmdAddResults = new QPushButton(QStringLiteral("&Add"), this);
    cmdAddResults->setObjectName(QStringLiteral("cmdAddResults"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    connect(cmdSearchEntry, &QPushButton::clicked, this, &VisitResultsWindow::cmdSearchEntry_Click);
    connect(cmdAddResults, &QPushButton::clicked, this, &VisitResultsWindow::cmdAddResults_Click);
    connect(cmdExit, &QPushButton::clicked, this, &VisitResultsWindow::cmdExit_Click);
}

QStatusBar *VisitResultsWindow::buildStatusBar()
{
    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    using PanelKind = ui::StatusPanels::Kind;
    m_panels = new ui::StatusPanels(statusBar, {PanelKind::Text, PanelKind::CapsLock, PanelKind::NumLock, PanelKind::Date});
    return statusBar;
}

ui::Keyboard *VisitResultsWindow::keyboard()
{
    // Created on the first call and handed out again after that; as a child of the window it is
    // deleted with it.
    if (!m_keys) {
        m_keys = new ui::Keyboard(this);
        // Alt+W is also the main menu's "&Windows": this window takes it first.
        m_keys->claimKey(QKeySequence(Qt::ALT | Qt::Key_W));
    }
    return m_keys;
}

void VisitResultsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window that already has a focus widget, chosen while it was built or left from an earlier
    // showing, keeps it.
    if (!focusWidget())
        cmdSearchEntry->setFocus();
    // Placement belongs to the first showing, so hiding and showing the window again leaves it
    // where the user put it.
    if (!m_placed)
        ui::WindowRegistry::instance().placeAtLaidOutSize(this);
    m_placed = true;
}

void VisitResultsWindow::cmdExit_Click()
{
    // Inside an MDI area the surrounding frame has to go too, so the close is sent to it; standing
    // alone, this widget closes itself.
    if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        close();
}

// ------------------------------------------------------------------ modes

void VisitResultsWindow::SwitchCommandMode()
{
    // A plain toggle: callers test m_editing first, because a second call undoes the first. Alt+S
    // stays with cmdSearchEntry in both modes, while cmdAddResults changes from Alt+A to Alt+P.
    m_editing = !m_editing;
    cmdAddResults->setText(m_editing ? QStringLiteral("Save And &Print") : QStringLiteral("&Add"));
    cmdSearchEntry->setText(m_editing ? QStringLiteral("&Save And Show") : QStringLiteral("&Search"));
}

void VisitResultsWindow::paintSearchBoxes(const QColor &colour)
{
    for (int box : SearchBoxes)
        txtRsFields[box]->setBackground(colour);
}

void VisitResultsWindow::cmdSearchEntry_Click()
{
    if (!m_editing) {
        PrepareSearch();
        return;
    }
    // Editing ends before SaveResults runs, so its override sees editing() as false and the
    // buttons already read Search and Add.
    SwitchCommandMode();
    if (SaveResults())
        printAfterSave(false);
}

void VisitResultsWindow::cmdAddResults_Click()
{
    if (m_editing) {
        SwitchCommandMode();
        if (SaveResults())
            printAfterSave(true);
        return;
    }
    // Both halves are needed: a serial typed into the box is not enough until a visit has been
    // prepared and m_loaded holds its entry serial.
    if (text::val(boxText(BoxSerial)) == 0 || !m_loaded.entrySerial) {
        ui::msgBox(QStringLiteral("First Search the Patient's Record for Results Entry"), ui::Style::Information, BoxTitle);
        cmdSearchEntry->setFocus();
        return;
    }
    // The mode changes first, so EnableResultControls already finds editing() true.
    SwitchCommandMode();
    EnableResultControls(true);
    grdTestResults->setFocus();
}

// ------------------------------------------------------- finding a visit

void VisitResultsWindow::PrepareSearch()
{
    ui::trap(QStringLiteral("Modification Prepare Error"), [this] {
        for (int box : SearchBoxes) {
            txtRsFields[box]->editor()->setEnabled(true);
            // Undoes the lock set by showChosenVisit. txtRsFields_LostFocus ignores a locked lab
            // number box, so without this no search would start from it.
            txtRsFields[box]->setLocked(false);
        }
        paintSearchBoxes(Yellow);
        // A serial left from the last visit would be taken as a search condition, so it goes. The
        // date starts at gEntryDate, and the lab number box keeps its text.
        setBoxText(BoxSerial, QString());
        setBoxText(BoxDate, text::formatDate(gEntryDate));
        txtRsFields[BoxDate]->editor()->setFocus();
    });
}

void VisitResultsWindow::SearchResultEntry()
{
    try {
        EntrySearch search;
        search.serial = qint64(text::val(boxText(BoxSerial)));
        search.setDayFromBox(boxText(BoxDate));
        const QString labNo = boxText(BoxLabNo);
        // With register search on, "<345>" has 5 characters, so mid(1, 3) gives 345 as the
        // register number. "<>" fails the length test and is searched as a lab number, like text
        // without brackets.
        if (searchesRegisterNumbers() && labNo.size() > 2 && labNo.startsWith(QLatin1Char('<'))
            && labNo.endsWith(QLatin1Char('>')))
            search.registerNo = labNo.mid(1, labNo.size() - 2);
        else
            search.labNo = labNo;
        search.order = QStringLiteral("EntrySerial");
        if (!search.hasCondition()) {
            ui::msgBox(QStringLiteral("Please give some Value to search ??.."), ui::Style::Information, BoxTitle);
            txtRsFields[BoxSerial]->editor()->setFocus();
            return;
        }
        // The hits stay in the member m_found, because showChosenVisit later picks its record from
        // them.
        const QString conditions = searchEntries(gCnn, search, m_found);
        QString status;
        switch (tellWhatWasFound(m_found.recordCount(), conditions, status)) {
        case FoundVisits::One:
            // A single hit needs no choosing. The return below skips setPanel, so a message that
            // PrepareResultEdit puts in the panel is not overwritten by status.
            m_found.moveFirst();
            PrepareResultEdit();
            return;
        case FoundVisits::Listed:
            listFoundVisits();
            break;
        case FoundVisits::None:
        case FoundVisits::NotListed:
            txtRsFields[BoxDate]->editor()->setFocus();
            break;
        }
        setPanel(status);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Record Search Error"));
    }
}

void VisitResultsWindow::showChosenVisit(const widgets::EditGrid *found)
{
    for (int box : SearchBoxes) {
        // The lock comes before the disabling: an editor that has the focus loses it when
        // disabled, and the lock already tells txtRsFields_LostFocus not to start another search.
        txtRsFields[box]->setLocked(true);
        txtRsFields[box]->editor()->setEnabled(false);
    }
    EnableResultControls(false);
    m_found.moveFirst();
    // Grid rows count from 0 and record positions from 1, so row 2 is record 3. This holds only
    // while the list shows the visits in m_found's order. With no row chosen, the first record
    // stands.
    if (m_found.recordCount() > 1 && found->currentRow() >= 0)
        m_found.setAbsolutePosition(found->currentRow() + 1);
    showVisit(m_found, txtRsFields, chkMale);
    const QVariant due = m_found.value(u"DueBalance");
    // A null balance becomes 0, which txtDue_Change paints black.
    txtDue->setText(db::isNullValue(due) ? QStringLiteral("0") : db::valueText(due));
}

void VisitResultsWindow::foundListKeyPress(QChar &key, const widgets::EditGrid *found)
{
    switch (foundListKey(key)) {
    case FoundListKey::SearchAgain:
        txtRsFields[BoxDate]->editor()->setFocus();
        setPanel(QStringLiteral("Give New Values to search again"));
        break;
    case FoundListKey::Show:
        if (found->currentRow() >= 0)
            PrepareResultEdit();
        break;
    case FoundListKey::Resize:
        resizeFoundList();
        break;
    case FoundListKey::None:
        break;
    }
}

// ------------------------------------------------------------------ saving

void VisitResultsWindow::savedVisit()
{
    EnableResultControls(false);
    setPanel(QStringLiteral("Result Record Saved For Patient No:") + boxText(BoxLabNo));
    // The boxes are read before ClearResultEntry, whose job is to empty them; duesCleared then
    // works from these copies.
    m_rememberedSerial = int(text::val(boxText(BoxSerial)));
    m_rememberedLabNo = boxText(BoxLabNo);
    m_rememberedName = boxText(BoxName);
    ClearResultEntry();
}

void VisitResultsWindow::clearVisit()
{
    paintSearchBoxes(Qt::white);
    for (int box : SearchBoxes)
        txtRsFields[box]->editor()->setEnabled(false);
    for (widgets::FieldEditor *box : std::as_const(txtRsFields))
        box->setText(QString());
    txtDue->clear();
    // With an empty snapshot in place, the next visit is not compared with this one's values.
    m_loaded = ResultsSnapshot();
}

// The report follows only a save that went through, and only once the
// visit's dues are cleared.
bool VisitResultsWindow::duesCleared()
{
    // CheckDuesCleared gets a local copy, so m_rememberedSerial keeps what the save stored.
    qint32 serial = m_rememberedSerial;
    if (CheckDuesCleared(serial))
        return true;
    if (askToRunRecovery(m_rememberedName))
        handOverToRecovery(m_caller, serial, m_rememberedLabNo, true);
    // Handing over to recovery still answers false: the dues are looked at again only on another
    // call.
    return false;
}

// ---------------------------------------------------- the search boxes

bool VisitResultsWindow::eventFilter(QObject *watched, QEvent *event)
{
    const BoxFocus change = boxFocusChange(event);
    if (change != BoxFocus::None) {
        for (int box = 0; box < BoxCount; ++box) {
            if (watched != txtRsFields[box]->editor())
                continue;
            if (change == BoxFocus::Gained)
                selectOnFocus(txtRsFields[box]->editor(), box == BoxDate);
            else
                txtRsFields_LostFocus(box);
        }
    }
    // Passing the event on to the base lets the editor do its own focus handling as well.
    return QWidget::eventFilter(watched, event);
}

void VisitResultsWindow::txtRsFields_LostFocus(int box)
{
    // Only the lab number box starts a search, and only while it is open; leaving the serial or
    // date box has no effect here.
    if (box != BoxLabNo || txtRsFields[BoxLabNo]->isLocked() || !txtRsFields[BoxLabNo]->editor()->isEnabled())
        return;
    if (searchBoxesBlank(boxText(BoxSerial), boxText(BoxDate), boxText(BoxLabNo))) {
        setPanel(QStringLiteral("Please give some Value to search ??.."));
        // Moving the focus from inside a focus-out event would clash with the change still under
        // way, so it waits for the event loop.
        QTimer::singleShot(0, this, [this] { txtRsFields[BoxSerial]->editor()->setFocus(); });
        return;
    }
    // Runs at once, ahead of the queued search, so an override can prepare the window. With the
    // window as context, the timer call is dropped if the window is destroyed first.
    beforeSearch();
    // Searching opens message boxes: not from inside the focus change.
    QTimer::singleShot(0, this, [this] { SearchResultEntry(); });
}

void VisitResultsWindow::txtDue_Change()
{
    QPalette palette = txtDue->palette();
    // Any amount other than 0 shows red: 150 is red, 0 is black.
    palette.setColor(QPalette::Text, leadingNumber(txtDue->text()) != 0 ? QColor(255, 0, 0) : QColor(0, 0, 0));
    txtDue->setPalette(palette);
}

} // namespace lab::results
