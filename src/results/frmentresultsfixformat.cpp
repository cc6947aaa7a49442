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

const QString Caption = QStringLiteral("Test Results Fix Formats");
const QString Title = QStringLiteral("Korvi Vemo");
const QString KeysHelp =
    QStringLiteral("F2=Test Line Remarks in Test Grid, CTRL+F2= General Remarks, CTRL+W & F5 = Save Button");
const QColor Yellow(255, 255, 0);

QList<FieldDef> resultFields()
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

int definedSize(const char *table, const char *column)
{
    const db::Column *c = db::Catalogue::instance().column(QString::fromLatin1(table), QString::fromLatin1(column));
    return c ? c->definedSize() : 0;
}

} // namespace

frmEntResultsFixFormat::frmEntResultsFixFormat(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEntResultsFixFormat"));
    setWindowTitle(Caption);
    buildControls();
    Form_Load();
}

frmEntResultsFixFormat::~frmEntResultsFixFormat() = default;

QString frmEntResultsFixFormat::boxText(int box) const
{
    return txtRsFields[box]->text();
}

void frmEntResultsFixFormat::setBoxText(int box, const QString &text)
{
    txtRsFields[box]->setText(text);
}

QString frmEntResultsFixFormat::statusText() const
{
    return m_panels->text(1);
}

void frmEntResultsFixFormat::setPanel(const QString &text)
{
    m_panels->setText(1, text);
}

// ---------------------------------------------------------------- building

void frmEntResultsFixFormat::buildControls()
{
    FramePatient = new QGroupBox(QStringLiteral("Patient's Data"), this);
    FramePatient->setObjectName(QStringLiteral("FramePatient"));
    const QList<FieldDef> defs = resultFields();
    for (int i = 0; i < BoxCount; ++i) {
        widgets::FieldEditor *field = widgets::makeFieldEditor(defs[i], FramePatient, i);
        txtRsFields.append(field);
        field->editor()->setEnabled(false);
        field->editor()->installEventFilter(this);
    }
    // A register number is searched for as "<number>", longer than a lab number.
    txtRsFields[BoxLabNo]->setMaxLength(definedSize("PatientEntry", "LabRegisterNo") + 2);

    auto *grid = new QGridLayout(FramePatient);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(6, 4, 6, 4);
    chkMale = new QCheckBox(QStringLiteral("Male"), FramePatient);
    chkMale->setObjectName(QStringLiteral("chkMale"));
    placeVisitBoxes(grid, txtRsFields, chkMale);
    auto *dueCaption = new QLabel(QStringLiteral("Due:"), FramePatient);
    txtDue = new QLineEdit(FramePatient);
    txtDue->setObjectName(QStringLiteral("txtDue"));
    txtDue->setReadOnly(true);
    txtDue->setToolTip(QStringLiteral("Click here to see recoveries details..."));
    txtDue->installEventFilter(this);
    connect(txtDue, &QLineEdit::textChanged, this, &frmEntResultsFixFormat::txtDue_Change);
    grid->addWidget(dueCaption, 6, 0);
    grid->addWidget(txtDue, 6, 1);
    grdTestResults = new widgets::EditGrid(FramePatient);
    grdTestResults->setObjectName(QStringLiteral("grdTestResults"));
    grdTestResults->setMinimumSize(800, 220);
    grid->addWidget(grdTestResults, 7, 0, 1, 4);
    grid->setRowStretch(7, 1);

    FrameHotKeys = new QGroupBox(QStringLiteral("Hot Keys For Tests"), this);
    FrameHotKeys->setObjectName(QStringLiteral("FrameHotKeys"));
    auto *hotKeys = new QVBoxLayout(FrameHotKeys);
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

    cmdSearchEntry = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearchEntry->setObjectName(QStringLiteral("cmdSearchEntry"));
    cmdAddResults = new QPushButton(QStringLiteral("&Add"), this);
    cmdAddResults->setObjectName(QStringLiteral("cmdAddResults"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdSearchEntry, cmdAddResults, cmdExit})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    using PanelKind = ui::StatusPanels::Kind;
    m_panels = new ui::StatusPanels(statusBar, {PanelKind::Text, PanelKind::CapsLock, PanelKind::NumLock, PanelKind::Date});
    setPanel(KeysHelp);

    auto *body = new QHBoxLayout;
    body->addWidget(FramePatient, 3);
    body->addWidget(rightSide, 2);
    auto *remarks = new QGridLayout;
    remarks->addWidget(lblRemarks, 0, 0);
    remarks->addWidget(txtDoctorRemarks, 1, 0);
    remarks->addLayout(buttons, 0, 1, 2, 1);
    remarks->setColumnStretch(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(body, 1);
    layout->addLayout(remarks);
    layout->addWidget(statusBar);
    setTabOrder(cmdSearchEntry, cmdAddResults);
    setTabOrder(cmdAddResults, cmdExit);

    connect(cmdSearchEntry, &QPushButton::clicked, this, &frmEntResultsFixFormat::cmdSearchEntry_Click);
    connect(cmdAddResults, &QPushButton::clicked, this, &frmEntResultsFixFormat::cmdAddResults_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmEntResultsFixFormat::cmdExit_Click);

    m_keys = new ui::Keyboard(this);
    // Alt+W is also the main menu's "&Windows": this window takes it first.
    m_keys->claimKey(QKeySequence(Qt::ALT | Qt::Key_W));
    m_keys->setPreview([this](QWidget *target, QKeyEvent *event) {
        const int key = event->key();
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
        setWindowTitle(Caption + QStringLiteral(": ") + ui::WindowRegistry::instance().mainPanelText());
        FormatGrids();
        EnableResultControls(false);
        FrameHotKeys->hide();
    });
}

void frmEntResultsFixFormat::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!focusWidget())
        cmdSearchEntry->setFocus();
    if (!m_placed)
        ui::WindowRegistry::instance().placeAtLaidOutSize(this);
    m_placed = true;
}

void frmEntResultsFixFormat::cmdExit_Click()
{
    if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        close();
}

// ------------------------------------------------------------------ modes

void frmEntResultsFixFormat::SwitchCommandMode()
{
    m_editing = !m_editing;
    cmdAddResults->setText(m_editing ? QStringLiteral("Save And &Print") : QStringLiteral("&Add"));
    cmdSearchEntry->setText(m_editing ? QStringLiteral("&Save And Show") : QStringLiteral("&Search"));
}

void frmEntResultsFixFormat::EnableResultControls(bool enabled)
{
    ui::trap(QStringLiteral("Controls Open Error"), [&] {
        grdTestResults->setEnabled(enabled);
        txtDoctorRemarks->setEnabled(enabled);
    });
}

void frmEntResultsFixFormat::paintSearchBoxes(const QColor &colour)
{
    for (int box : {BoxSerial, BoxDate, BoxLabNo})
        txtRsFields[box]->setBackground(colour);
}

void frmEntResultsFixFormat::cmdSearchEntry_Click()
{
    if (!m_editing) {
        PrepareSearch();
        return;
    }
    SwitchCommandMode();
    if (SaveResults())
        PrintResultReport(false);
}

void frmEntResultsFixFormat::cmdAddResults_Click()
{
    if (m_editing) {
        SwitchCommandMode();
        if (SaveResults())
            PrintResultReport(true);
        return;
    }
    if (text::val(boxText(BoxSerial)) == 0 || !m_loaded.entrySerial) {
        ui::msgBox(QStringLiteral("First Search the Patient's Record for Results Entry"), ui::Style::Information, Title);
        cmdSearchEntry->setFocus();
        return;
    }
    SwitchCommandMode();
    EnableResultControls(true);
    grdTestResults->setFocus();
}

// ------------------------------------------------------- finding a visit

void frmEntResultsFixFormat::PrepareSearch()
{
    ui::trap(QStringLiteral("Modification Prepare Error"), [this] {
        for (int box : {BoxSerial, BoxDate, BoxLabNo}) {
            txtRsFields[box]->editor()->setEnabled(true);
            txtRsFields[box]->setLocked(false);
        }
        paintSearchBoxes(Yellow);
        setBoxText(BoxSerial, QString());
        setBoxText(BoxDate, text::formatDate(gEntryDate));
        txtRsFields[BoxDate]->editor()->setFocus();
    });
}

void frmEntResultsFixFormat::SearchResultEntry()
{
    try {
        EntrySearch search;
        search.serial = qint64(text::val(boxText(BoxSerial)));
        search.setDayFromBox(boxText(BoxDate));
        const QString labNo = boxText(BoxLabNo);
        if (labNo.size() > 2 && labNo.startsWith(QLatin1Char('<')) && labNo.endsWith(QLatin1Char('>')))
            search.registerNo = labNo.mid(1, labNo.size() - 2);
        else
            search.labNo = labNo;
        search.order = QStringLiteral("EntrySerial");
        if (!search.hasCondition()) {
            ui::msgBox(QStringLiteral("Please give some Value to search ??.."), ui::Style::Information, Title);
            txtRsFields[BoxSerial]->editor()->setFocus();
            return;
        }
        const QString conditions = searchEntries(gCnn, search, m_found);
        QString status;
        switch (tellWhatWasFound(m_found.recordCount(), conditions, status)) {
        case FoundVisits::One:
            m_found.moveFirst();
            PrepareResultEdit();
            return;
        case FoundVisits::Listed:
            RefreshFoundGrid();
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

void frmEntResultsFixFormat::PrepareResultEdit()
{
    try {
        for (int box : {BoxSerial, BoxDate, BoxLabNo}) {
            txtRsFields[box]->setLocked(true);
            txtRsFields[box]->editor()->setEnabled(false);
        }
        EnableResultControls(false);
        m_found.moveFirst();
        if (m_found.recordCount() > 1 && ScGrdRecFound->currentRow() >= 0)
            m_found.setAbsolutePosition(ScGrdRecFound->currentRow() + 1);
        showVisit(m_found, txtRsFields, chkMale);
        const QVariant due = m_found.value(u"DueBalance");
        txtDue->setText(db::isNullValue(due) ? QStringLiteral("0") : db::valueText(due));
        // Shown whole, though typing stops at the box's limit.
        const QVariant remarks = m_found.value(u"DoctorRemarks");
        txtDoctorRemarks->setPlainText(db::isNullValue(remarks) ? QString() : db::valueText(remarks));

        const int serial = int(text::val(boxText(BoxSerial)));
        m_loaded = readResults(gCnn, serial);
        openResults(gCnn, serial, m_results);
        RefreshResultGrid();
        QList<int> testIds;
        for (int r = 0; r < grdTestResults->rows(); ++r)
            testIds << int(text::val(grdTestResults->text(r, ColTestId)));
        m_ranges = normalRanges(gCnn, testIds);
        m_hotKeys = hotKeys(gCnn, testIds);
        setPanel(QStringLiteral("Ready to Add/Edit Results for Patient with Lab Id: ") + boxText(BoxLabNo));
        if (grdTestResults->rows() == 0)
            ui::msgBox(QStringLiteral("No test is booked for this visit."), ui::Style::Information, Title);
        cmdAddResults->setFocus();
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Record Prepare Edit Error"));
    }
}

// ------------------------------------------------------------------ saving

bool frmEntResultsFixFormat::SaveResults()
{
    try {
        checkTypedResult();
        grdTestResults->endEdit();
        const int resultSize = definedSize("PatEntDetail", "Result");
        const int remarksSize = definedSize("PatEntDetail", "Remarks");
        const int nameSize = definedSize("PatEntDetail", "TestName");
        // A text longer than its column is cut, and the grid shows what is kept.
        auto cut = [this](int row, int column, int size) {
            QString text = grdTestResults->text(row, column);
            if (size > 0 && text.size() > size) {
                text.truncate(size);
                grdTestResults->setText(row, column, text);
            }
            return text;
        };
        QList<ResultEdit> edits;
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
        saveResults(gCnn, m_loaded, edits, txtDoctorRemarks->toPlainText(), AuditLine());
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Add/Edit Save Error"));
        setPanel(QStringLiteral("Add/Edit Save Error"));
        SwitchCommandMode();
        return false;
    }
    EnableResultControls(false);
    setPanel(QStringLiteral("Result Record Saved For Patient No:") + boxText(BoxLabNo));
    m_rememberedSerial = int(text::val(boxText(BoxSerial)));
    m_rememberedLabNo = boxText(BoxLabNo);
    m_rememberedName = boxText(BoxName);
    ClearResultEntry();
    return true;
}

void frmEntResultsFixFormat::ClearResultEntry()
{
    ui::trap(QStringLiteral("Controls Load Error"), [this] {
        paintSearchBoxes(Qt::white);
        for (int box : {BoxSerial, BoxDate, BoxLabNo})
            txtRsFields[box]->editor()->setEnabled(false);
        for (widgets::FieldEditor *box : std::as_const(txtRsFields))
            box->setText(QString());
        txtDue->clear();
        txtDoctorRemarks->clear();
        grdTestResults->clear();
        grdTestResults->setRows(0);
        grdTestResults->setEnabled(false);
        grdTestResults->setCaption(QStringLiteral("Enter Date and LabID to Enter Results..."));
        m_loaded = ResultsSnapshot();
        cmdSearchEntry->setFocus();
    });
}

// The report follows only a save that went through, and only once the
// visit's dues are cleared.
void frmEntResultsFixFormat::PrintResultReport(bool print)
{
    ui::trap(QStringLiteral("Printing Error"), [&] {
        qint32 serial = m_rememberedSerial;
        if (!CheckDuesCleared(serial)) {
            if (askToRunRecovery(m_rememberedName))
                handOverToRecovery(RecoveryCaller::FixFormat, serial, m_rememberedLabNo, true);
            return;
        }
        ui::Hourglass pointer;
        cmdSearchEntry->setFocus();
        if (print)
            setPanel(QStringLiteral("Result Report Data Being Sent to Printer..."));
        sendFixFormatResults(serial, print);
        if (print)
            setPanel(QStringLiteral("Printing Sent on Printer !"));
    });
}

} // namespace lab::results
