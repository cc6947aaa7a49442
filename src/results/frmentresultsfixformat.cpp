/*
 * Runs the window where a visit's fixed-format results are typed, saved and printed.
 * PrepareResultEdit loads the chosen visit into the boxes and the grid, and keeps the results as
 * loaded in m_loaded. SaveResults gathers the grid's rows into edits and passes them on with
 * m_loaded, so a visit has to be prepared before it is saved. ClearResultEntry empties the window
 * for the next visit, and PrintResultReport works from the remembered serial. Errors are shown in
 * message boxes under a title for the step that failed.
 */
#include "results/frmentresultsfixformat.h"

#include "common/auditline.h"
#include "common/duescheck.h"
#include "common/entrysearch.h"
#include "common/globals.h"
#include "common/recoveryhandover.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/textbox.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "results/arpatientresultsff.h"
#include "results/resultsshared.h"

#include <QCheckBox>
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

namespace lab::results {

using widgets::FieldDef;
using Kind = widgets::FieldKind;

namespace {

const QString FixFormatCaption = QStringLiteral("Test Results Fix Formats");
const QString KeysHelp =
    QStringLiteral("F2=Test Line Remarks in Test Grid, CTRL+F2= General Remarks, CTRL+W & F5 = Save Button");
// Gives 0 when the catalogue does not know the column, which the cutting in SaveResults takes as
// no limit.
int definedSize(const char *table, const char *column)
{
    const db::Column *c = db::Catalogue::instance().column(QString::fromLatin1(table), QString::fromLatin1(column));
    return c ? c->definedSize() : 0;
}

} // namespace

frmEntResultsFixFormat::frmEntResultsFixFormat(QWidget *parent)
    : VisitResultsWindow(RecoveryCaller::FixFormat, parent)
{
    setObjectName(QStringLiteral("frmEntResultsFixFormat"));
    setWindowTitle(FixFormatCaption);
    buildControls();
    Form_Load();
}

frmEntResultsFixFormat::~frmEntResultsFixFormat() = default;

// ---------------------------------------------------------------- building

void frmEntResultsFixFormat::buildControls()
{
    FramePatient = new QGroupBox(QStringLiteral("Patient's Data"), this);
    FramePatient->setObjectName(QStringLiteral("FramePatient"));
    buildVisitFrame(FramePatient);
    // A register number is searched for as "<number>", longer than a lab number.
    txtRsFields[BoxLabNo]->setMaxLength(definedSize("PatientEntry", "LabRegisterNo") + 2);
    txtDue->setToolTip(QStringLiteral("Click here to see recoveries details..."));
    txtDue->installEventFilter(this);
    grdTestResults->setMinimumSize(800, 220);

    FrameHotKeys = new QGroupBox(QStringLiteral("Hot Keys For Tests"), this);
    FrameHotKeys->setObjectName(QStringLiteral("FrameHotKeys"));
    auto *hotKeys = new QVBoxLayout(FrameHotKeys);
    // Takes place 0 in lblTestHotKeys and stays hidden, so position 0 is not a usable hot key. The
    // stretch added after it takes the spare height; a label has to go in before the stretch to
    // stand at the top.
    auto *templateLabel = new QLabel(FrameHotKeys);
    templateLabel->setObjectName(QStringLiteral("lblTestHotKeys_0"));
    templateLabel->hide();
    lblTestHotKeys.append(templateLabel);
    hotKeys->addWidget(templateLabel);
    hotKeys->addStretch(1);
    FrameHotKeys->setMinimumWidth(180);
    ScGrdRecFound = new widgets::EditGrid(this);
    ScGrdRecFound->setObjectName(QStringLiteral("ScGrdRecFound"));
    // The list of visits found lies over the hot keys; the place of both
    // stays when neither is shown.
    auto *rightSide = new QWidget(this);
    rightSide->setMinimumWidth(220);
    auto *right = new QGridLayout(rightSide);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(FrameHotKeys, 0, 0);
    right->addWidget(ScGrdRecFound, 0, 0);

    lblRemarks = new QLabel(QStringLiteral("Remarks:"), this);
    lblRemarks->setObjectName(QStringLiteral("lblRemarks"));
    txtDoctorRemarks = new ui::TextBox(this);
    txtDoctorRemarks->setObjectName(QStringLiteral("txtDoctorRemarks"));
    txtDoctorRemarks->setMaxLength(786);
    txtDoctorRemarks->setFont(QFont(QStringLiteral("Courier New")));
    txtDoctorRemarks->setFixedHeight(70);
    lblRemarks->setBuddy(txtDoctorRemarks);

    buildCommands();
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdSearchEntry, cmdAddResults, cmdExit})
        buttons->addWidget(b);
    buttons->addStretch(1);

    QStatusBar *statusBar = buildStatusBar();
    setPanel(KeysHelp);

    auto *body = new QHBoxLayout;
    body->addWidget(FramePatient, 3);
    body->addWidget(rightSide, 2);
    auto *remarks = new QGridLayout;
    remarks->addWidget(lblRemarks, 0, 0);
    remarks->addWidget(txtDoctorRemarks, 1, 0);
    // Spans both rows, so the buttons stand beside the remarks label and its box together, while
    // column 0 takes the spare width.
    remarks->addLayout(buttons, 0, 1, 2, 1);
    remarks->setColumnStretch(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(body, 1);
    layout->addLayout(remarks);
    layout->addWidget(statusBar);
    setTabOrder(cmdSearchEntry, cmdAddResults);
    setTabOrder(cmdAddResults, cmdExit);

    // Sees a key before the control does and answers in one of three ways: Consume when it has
    // moved the focus itself, PassToControl for the grids, Continue for the rest. A shortcut whose
    // target is hidden or disabled is not swallowed but falls through to the grid test: F4 pressed
    // in the results grid with no list showing goes to that grid.
    keyboard()->setPreview([this](QWidget *target, QKeyEvent *event) {
        const int key = event->key();
        // The keypad flag is masked out so that it cannot spoil the exact comparisons with Alt and
        // Ctrl below.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if ((key == Qt::Key_W && mods == Qt::AltModifier) || key == Qt::Key_F4) {
            if (ScGrdRecFound->isEnabled() && ScGrdRecFound->isVisible()) {
                ScGrdRecFound->setFocus();
                return ui::Keyboard::KeyAction::Consume;
            }
        } else if (key == Qt::Key_F2 && mods == Qt::ControlModifier && txtDoctorRemarks->isEnabled()) {
            txtDoctorRemarks->setFocus();
            return ui::Keyboard::KeyAction::Consume;
        }
        // Enter in the grids is theirs.
        for (QWidget *g : {static_cast<QWidget *>(grdTestResults), static_cast<QWidget *>(ScGrdRecFound)})
            if (target == g || g->isAncestorOf(target))
                return ui::Keyboard::KeyAction::PassToControl;
        return ui::Keyboard::KeyAction::Continue;
    });
}

void frmEntResultsFixFormat::Form_Load()
{
    ui::trap(QStringLiteral("Form Load Error"), [this] {
        if (!gCnn.isOpen())
            gCnn.reopen();
        setWindowTitle(FixFormatCaption + QStringLiteral(": ") + ui::WindowRegistry::instance().mainPanelText());
        FormatGrids();
        // Results and remarks stay closed until a visit has been found; there is nothing yet to
        // type them against.
        EnableResultControls(false);
        FrameHotKeys->hide();
    });
}

void frmEntResultsFixFormat::EnableResultControls(bool enabled)
{
    ui::trap(QStringLiteral("Controls Open Error"), [&] {
        grdTestResults->setEnabled(enabled);
        txtDoctorRemarks->setEnabled(enabled);
    });
}

// ------------------------------------------------------- finding a visit

void frmEntResultsFixFormat::PrepareResultEdit()
{
    // The order matters: showChosenVisit comes first because the remarks and the serial are read
    // from what it found, and the grid is refreshed before the test ids are collected from it.
    try {
        showChosenVisit(ScGrdRecFound);
        // Shown whole, though typing stops at the box's limit.
        const QVariant remarks = m_found.value(u"DoctorRemarks");
        txtDoctorRemarks->setPlainText(db::isNullValue(remarks) ? QString() : db::valueText(remarks));

        const int serial = int(text::val(boxText(BoxSerial)));
        // Kept as the state before editing; SaveResults hands it to saveResults beside the new
        // values.
        m_loaded = readResults(gCnn, serial);
        openResults(gCnn, serial, m_results);
        RefreshResultGrid();
        // The ranges and hot keys are fetched for just the tests in the grid, in one call each,
        // and held for this visit.
        QList<int> testIds;
        for (int r = 0; r < grdTestResults->rows(); ++r)
            testIds << int(text::val(grdTestResults->text(r, ColTestId)));
        m_ranges = normalRanges(gCnn, testIds);
        m_hotKeys = hotKeys(gCnn, testIds);
        setPanel(QStringLiteral("Ready to Add/Edit Results for Patient with Lab Id: ") + boxText(BoxLabNo));
        // Only a notice: the visit stays loaded, with an empty grid and no test ids.
        if (grdTestResults->rows() == 0)
            ui::msgBox(QStringLiteral("No test is booked for this visit."), ui::Style::Information, BoxTitle);
        cmdAddResults->setFocus();
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Record Prepare Edit Error"));
    }
}

// ------------------------------------------------------------------ saving

bool frmEntResultsFixFormat::SaveResults()
{
    try {
        // Both calls come before any cell is read, so that a result still being typed is checked
        // and settled before the edits are gathered.
        checkTypedResult();
        grdTestResults->endEdit();
        const int resultSize = definedSize("PatEntDetail", "Result");
        const int remarksSize = definedSize("PatEntDetail", "Remarks");
        const int nameSize = definedSize("PatEntDetail", "TestName");
        // A text longer than its column is cut, and the grid shows what is kept.
        auto cut = [this](int row, int column, int size) {
            // With a column of 50, a text of 60 characters keeps its first 50 and the cell is
            // rewritten to match. A text that fits leaves the cell untouched.
            QString text = grdTestResults->text(row, column);
            if (size > 0 && text.size() > size) {
                text.truncate(size);
                grdTestResults->setText(row, column, text);
            }
            return text;
        };
        QList<ResultEdit> edits;
        // Every row becomes an edit, changed or not, and is identified by its detail serial, not
        // by its place in the grid.
        for (int r = 0; r < grdTestResults->rows(); ++r) {
            ResultEdit e;
            e.detailSerial = int(text::val(grdTestResults->text(r, ColDetailSerial)));
            e.sampleDue = grdTestResults->text(r, ColSampleDue);
            e.result = cut(r, ColResult, resultSize);
            e.abnormalResult = grdTestResults->text(r, ColAbnormal);
            e.olePrintHeight = grdTestResults->text(r, ColOlePrintHeight);
            e.remarks = cut(r, ColRemarks, remarksSize);
            e.testName = cut(r, ColTestName, nameSize);
            edits << e;
        }
        saveResults(gCnn, m_loaded, edits, txtDoctorRemarks->text(), AuditLine());
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Add/Edit Save Error"));
        setPanel(QStringLiteral("Add/Edit Save Error"));
        // The grid and the remarks are not cleared on this path, so what was typed is still there
        // after a failed save.
        SwitchCommandMode();
        return false;
    }
    // Stands outside the try block, so it runs only after saveResults has returned normally, and
    // an error raised here is not reported as a failed save.
    savedVisit();
    return true;
}

void frmEntResultsFixFormat::ClearResultEntry()
{
    ui::trap(QStringLiteral("Controls Load Error"), [this] {
        clearVisit();
        txtDoctorRemarks->clear();
        grdTestResults->clear();
        // The row count has to go back to zero as well, since SaveResults and PrepareResultEdit
        // both go by it.
        grdTestResults->setRows(0);
        grdTestResults->setEnabled(false);
        grdTestResults->setCaption(QStringLiteral("Enter Date and LabID to Enter Results..."));
        cmdSearchEntry->setFocus();
    });
}

// The report follows only a save that went through, and only once the
// visit's dues are cleared.
void frmEntResultsFixFormat::PrintResultReport(bool print)
{
    ui::trap(QStringLiteral("Printing Error"), [&] {
        if (!duesCleared())
            return;
        // Lives to the end of the lambda, so the pointer is restored on an error as well as after
        // a normal print.
        ui::Hourglass pointer;
        cmdSearchEntry->setFocus();
        if (print)
            setPanel(QStringLiteral("Result Report Data Being Sent to Printer..."));
        // Uses the remembered serial, not the serial box, so the report does not depend on the box
        // still being filled. If sending throws, the message below that printing was sent is not
        // reached.
        sendFixFormatResults(m_rememberedSerial, print);
        if (print)
            setPanel(QStringLiteral("Printing Sent on Printer !"));
    });
}

} // namespace lab::results
