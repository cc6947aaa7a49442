/*
 * Builds a window for booking a patient's tests and steers it between browsing, adding, finding
 * and modifying. The constructor lays out the controls, then Form_Load reads the customer,
 * consultant and test lists, fills the pickers and locks the fields. The same two buttons first
 * open an entry and then save it: m_mode decides which a click means, m_add decides which save
 * runs, and after a save the window returns to Browse before its slip is printed or previewed.
 * BookedTests runs the tests grid and reaches this window through the callbacks in BookingHost,
 * which lead back to CalcEntryAmounts when the total has to be worked out again.
 */
#include "reception/frmentpatcounter1.h"

#include "common/entrysearch.h"
#include "common/globals.h"
#include "platform/db/schema.h"
#include "platform/report/preview.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/settings.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/textbox.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/bookedtests.h"
#include "reception/sliprules.h"
#include "reception/windowconstants.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lab::reception {

using text::Currency;
using widgets::FieldDef;
using Kind = widgets::FieldKind;

namespace {

const QString BookingCaption = QStringLiteral("Booking Slips");
// SettingsApp and SettingsSection are part of the address under which the settings are stored, so
// changing either makes the values already saved unreachable and the defaults come back.
const QString SettingsApp = QStringLiteral("Patient");
const QString SettingsSection = QStringLiteral("Startup");

// The counter's boxes: its customers are "inwards", and its referrer a
// consultant's number.
QList<FieldDef> counterFields()
{
    // defs is a list of this function's own, so the changes below do not reach other windows that
    // use entryFieldDefs. The Box constants are used as indexes into it, which means the order of
    // the definitions has to match them.
    QList<FieldDef> defs = entryFieldDefs();
    defs[BoxCustomer].caption = QStringLiteral("Patient Inwards:");
    defs[BoxReferedBy].size = 5;
    return defs;
}

// Finds the main window as the top-level window around the MDI area. The result is null when no
// MDI area is registered or when that top-level window is not a QMainWindow, so callers have to
// test it.
QMainWindow *mainWindow()
{
    QMdiArea *area = ui::WindowRegistry::instance().mdiArea();
    return area ? qobject_cast<QMainWindow *>(area->window()) : nullptr;
}

// Puts the employee's id in front of a setting name so that each employee keeps a value of their
// own: id 7 with CodeLen gives 7CodeLen.
QString employeeKey(const QString &name)
{
    return gEmployeeId.toString() + name;
}

} // namespace

frmEntPatCounter1::frmEntPatCounter1(QWidget *parent)
    : EntryWindow(QStringLiteral("frmEntPatCounter1"), counterFields(), parent)
{
    setWindowTitle(BookingCaption);
    // The controls have to exist before Form_Load, which fills, locks and ticks them without
    // testing for null.
    buildControls();
    Form_Load();
}

frmEntPatCounter1::~frmEntPatCounter1() = default;

// ---------------------------------------------------------------- building

void frmEntPatCounter1::buildControls()
{
    // A field may come without a label, hence the test. The filter lets this window see the events
    // of the captions as well as those of its own controls.
    for (widgets::FieldEditor *field : std::as_const(txtRsFields)) {
        if (field->label())
            field->label()->installEventFilter(this);
    }
    txtRsFields[BoxName]->editor()->setToolTip(QStringLiteral("0. For Sample collection intimations"));
    txtRsFields[BoxFName]->editor()->setToolTip(
        QStringLiteral("Hide Patient Details Ctrl+ALT+P ; Hide ReferedBy CTRL+ALT+R"));
    TabStripOptions = new QTabBar(this);
    TabStripOptions->setObjectName(QStringLiteral("TabStripOptions"));
    TabStripOptions->addTab(QStringLiteral("Patients"));
    TabStripOptions->setTabToolTip(0, QStringLiteral("See the patients with name and date"));
    TabStripOptions->addTab(QStringLiteral("Tests &Help"));
    TabStripOptions->setTabToolTip(1, QStringLiteral("Showing  The Tests"));
    tabPages = new QStackedWidget(this);
    FramePatients = new QWidget(tabPages);
    FramePatients->setObjectName(QStringLiteral("FramePatients"));
    grdFoundRecords = new widgets::EditGrid(FramePatients);
    grdFoundRecords->setObjectName(QStringLiteral("grdFoundRecords"));
    grdFoundRecords->setCaption(QStringLiteral("Records Found"));
    grdFoundRecords->setAllowEdit(false);
    (new QVBoxLayout(FramePatients))->addWidget(grdFoundRecords);
    FrameTests = new QWidget(tabPages);
    FrameTests->setObjectName(QStringLiteral("FrameTests"));
    TVTests = new QTreeWidget(FrameTests);
    TVTests->setObjectName(QStringLiteral("TVTests"));
    TVTests->setHeaderHidden(true);
    (new QVBoxLayout(FrameTests))->addWidget(TVTests);
    // The pages go into the stack in the same order as the tabs were added. The tab index is
    // passed straight to the stack below, so a tab inserted at one place needs its page at the
    // same place.
    for (QWidget *page : {FramePatients, FrameTests}) {
        page->layout()->setContentsMargins(0, 0, 0, 0);
        tabPages->addWidget(page);
    }
    connect(TabStripOptions, &QTabBar::currentChanged, tabPages, &QStackedWidget::setCurrentIndex);
    tabPages->setMinimumWidth(170);
    auto *side = new QVBoxLayout;
    side->setSpacing(0);
    side->addWidget(TabStripOptions);
    side->addWidget(tabPages, 1);

    // The frame is built before BookedTests is created further down, because that constructor is
    // given grdTestDetails by pointer.
    QWidget *frame = buildFrameMain();

    auto *body = new QHBoxLayout;
    body->addLayout(side, 1);
    body->addWidget(frame, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(body, 1);
    layout->addWidget(makeStatusBar());

    // The host holds callbacks rather than copied values, so BookedTests sees the mode, the tick
    // boxes and the manager flag as they are at the moment it asks.
    BookingHost host;
    host.addMode = [this] { return m_add; };
    host.isManager = [] { return isTrue(gIsManager); };
    host.modifying = [this] {
        return m_mode == Mode::Finding || m_mode == Mode::Modifying; // the search boxes are yellow
    };
    host.entrySerialText = [this] { return boxText(BoxSerial); };
    host.refuse = [this] { txtRsFields[BoxReferedBy]->editor()->setFocus(); };
    // This goes round in a circle: BookedTests calls it, and CalcEntryAmounts then asks m_tests
    // for the total. m_tests is assigned only when the BookedTests constructor has returned, so
    // the callback must not be used from inside that constructor.
    host.updateAmountTotal = [this] { CalcEntryAmounts(); };
    host.duplicatesAllowed = [this] { return chkTestDuplicate->isChecked(); };
    host.changeRateTicked = [this] { return chkChangeRate->isChecked(); };
    host.fixedLengthCodes = [this] { return chkFixLengthTestCodes->isChecked(); };
    m_tests = new BookedTests(grdTestDetails, TVTests, std::move(host), this);

    m_keys = new ui::Keyboard(this);
    // Alt+W is also the main menu's "&Windows": the counter takes it first.
    m_keys->claimKey(QKeySequence(Qt::ALT | Qt::Key_W));
    // Sees key presses ahead of the focused control. Shortcuts are tried first, then Enter and Tab
    // are turned into steps through m_order; other keys continue to the control.
    m_keys->setPreview([this](QWidget *target, QKeyEvent *event) {
        const int key = event->key();
        // The keypad flag is dropped so that it cannot spoil the comparisons with NoModifier
        // below.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if ((key == Qt::Key_F4 && mods == Qt::NoModifier) || (key == Qt::Key_W && mods == Qt::AltModifier)) {
            // F4 and Alt+W jump into the tests grid from outside it. When the focus is already
            // inside, or the grid is not open for editing, the key is not consumed and travels on,
            // so the grid can still get its own F4.
            if (grdTestDetails->allowEdit() && !grdTestDetails->isAncestorOf(target) && target != grdTestDetails) {
                grdTestDetails->setFocus();
                return ui::Keyboard::KeyAction::Consume;
            }
        } else if ((key == Qt::Key_F5 && mods == Qt::NoModifier) || (key == Qt::Key_W && mods == Qt::ControlModifier)) {
            // The way back out of the grid, to the referrer box. It works only while the grid can
            // be edited, that is, while an entry is open.
            if (grdTestDetails->allowEdit()) {
                txtRsFields[BoxReferedBy]->editor()->setFocus();
                return ui::Keyboard::KeyAction::Consume;
            }
        } else if (target == txtRsFields[BoxFName]->editor()
                   && (mods & (Qt::ControlModifier | Qt::AltModifier)) == (Qt::ControlModifier | Qt::AltModifier)
                   && (key == Qt::Key_P || key == Qt::Key_R)) {
            // Both Ctrl and Alt must be down, but the mask ignores further modifiers, so Shift
            // held as well makes no difference. Consuming the press keeps the letter from being
            // handled by the box on the way down.
            return ui::Keyboard::KeyAction::Consume; // the marker is put in when the key comes up
        } else if (target == chkMale && mods == Qt::NoModifier && (key == Qt::Key_M || key == Qt::Key_F)) {
            // On the sex box a plain M ticks it and a plain F clears it, whatever its state was,
            // so pressing the same letter twice does not toggle it.
            chkMale->setChecked(key == Qt::Key_M);
            return ui::Keyboard::KeyAction::Consume;
        }
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool tab = key == Qt::Key_Tab && mods == Qt::NoModifier;
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, so no modifier is tested here.
        // Tab above requires no modifier, which leaves combinations such as Ctrl+Tab alone.
        const bool backTab = key == Qt::Key_Backtab;
        if (!enter && !tab && !backTab)
            return ui::Keyboard::KeyAction::Continue;
        // Enter belongs to the grid and the tree; so does Tab in the grid.
        if (grdTestDetails->isAncestorOf(target) || target == TVTests || TVTests->isAncestorOf(target))
            return ui::Keyboard::KeyAction::PassToControl;
        // QCheckBox is also a QAbstractButton, so it is excluded by name: Enter on a tick box
        // moves on to the next field, while Enter on a push button is left to press it.
        if (enter && qobject_cast<QAbstractButton *>(target) && !qobject_cast<QCheckBox *>(target))
            return ui::Keyboard::KeyAction::Continue; // clicks the button
        // When no other control can take the focus, the key is passed on instead of being
        // swallowed.
        return focusNext(target, backTab ? -1 : 1) ? ui::Keyboard::KeyAction::Consume
                                                    : ui::Keyboard::KeyAction::Continue;
    });
}

// Enter and Tab go through the visit in the order a receptionist types it
// (the focus chain would run into the editable lists' own boxes).
bool frmEntPatCounter1::focusNext(QWidget *from, int step)
{
    // The focus may sit in a child of a listed control, such as the line edit inside an editable
    // combo box, so ancestors count as a match. A widget that is not in m_order leaves this at -1
    // and the caller handles the key normally.
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_order.size() && at < 0; ++i)
        if (m_order[i] == from || m_order[i]->isAncestorOf(from))
            at = i;
    if (at < 0)
        return false;
    // Tries the other entries once each and stops short of the starting one, so the loop ends even
    // if nothing else can take the focus.
    for (qsizetype n = 1; n < m_order.size(); ++n) {
        // The added multiple of the size keeps the left side of % from going negative when
        // stepping back. With 30 entries, a step of -1 from index 0 gives (0 - 1 + 30) % 30 = 29,
        // the last one; if that is skipped, n = 2 gives (0 - 2 + 60) % 30 = 28.
        QWidget *w = m_order[(at + step * n + m_order.size() * n) % m_order.size()];
        // Disabled controls, hidden ones and those that refuse Tab focus are stepped over.
        // isVisibleTo(this) also turns false for the controls in FrameMain while that frame is
        // hidden.
        if (w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

// Arranges the fields in a grid of four columns, mostly two caption and editor pairs to a row,
// then sets the keyboard order and connects the buttons. The editors in txtRsFields already exist
// by now; adding them to the layout makes them children of the frame.
QWidget *frmEntPatCounter1::buildFrameMain()
{
    FrameMain = new QGroupBox(QStringLiteral("Patient's Data"), this);
    FrameMain->setObjectName(QStringLiteral("FrameMain"));
    auto *grid = new QGridLayout(FrameMain);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(6, 4, 6, 4);
    auto field = [this](int box) { return txtRsFields[box]; };
    // Puts the caption at the given column and the editor in the one after it, so the span counts
    // editor columns only. place(BoxName, 2, 0, 3) gives the caption column 0 and the editor
    // columns 1 to 3. A missing or empty caption leaves its cell free.
    auto place = [&](int box, int row, int column, int span = 1) {
        if (field(box)->label() && !field(box)->label()->text().isEmpty())
            grid->addWidget(field(box)->label(), row, column);
        grid->addWidget(field(box)->editor(), row, column + 1, 1, span);
    };
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };

    place(BoxSerial, 0, 0);
    place(BoxDate, 0, 2);
    place(BoxLabNo, 1, 0);
    grid->addWidget(field(BoxRegisterNo)->editor(), 1, 3);
    place(BoxName, 2, 0, 3);
    grid->addWidget(field(BoxFName)->editor(), 3, 1, 1, 3);
    place(BoxAge, 4, 0);
    chkMale = new QCheckBox(QStringLiteral("Male"), FrameMain);
    named(chkMale, "chkMale");
    auto *sexCaption = new QLabel(QStringLiteral("Sex:"), FrameMain);
    sexCaption->setBuddy(chkMale);
    grid->addWidget(sexCaption, 4, 2);
    grid->addWidget(chkMale, 4, 3);
    place(BoxPhone, 5, 0);
    place(BoxReportDate, 5, 2);
    place(BoxCustomer, 6, 0);
    cboHelpCustomers = new QComboBox(FrameMain);
    named(cboHelpCustomers, "cboHelpCustomers");
    grid->addWidget(cboHelpCustomers, 6, 2, 1, 2);
    place(BoxReferedBy, 7, 0);
    cboHelpReferedBy = new QComboBox(FrameMain);
    named(cboHelpReferedBy, "cboHelpReferedBy");
    grid->addWidget(cboHelpReferedBy, 7, 2, 1, 2);
    // Both lists can be typed into, but NoInsert keeps typed text from becoming a new item, so the
    // items stay those loaded from the database.
    for (QComboBox *list : {cboHelpCustomers, cboHelpReferedBy}) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setMinimumContentsLength(18);
        list->installEventFilter(this);
    }

    grdTestDetails = new widgets::EditGrid(FrameMain);
    named(grdTestDetails, "grdTestDetails");
    grdTestDetails->setCaption(QStringLiteral("Test(s) Results"));
    grdTestDetails->setMinimumHeight(110);
    grdTestDetails->setMinimumWidth(770); // every shown column without scrolling
    grid->addWidget(grdTestDetails, 8, 0, 1, 4);
    grid->setRowStretch(8, 1);

    place(BoxTotal, 9, 0);
    place(BoxOtherCharges, 9, 2);
    place(BoxDiscount, 10, 0);
    txtPercentage = new QLineEdit(FrameMain);
    named(txtPercentage, "txtPercentage");
    txtPercentage->setMaxLength(10);
    txtPercentage->setToolTip(QStringLiteral("Discount %"));
    txtPercentage->installEventFilter(this);
    auto *percentCaption = new QLabel(QStringLiteral("%"), FrameMain);
    percentCaption->setBuddy(txtPercentage);
    grid->addWidget(percentCaption, 10, 2, Qt::AlignRight);
    grid->addWidget(txtPercentage, 10, 3);
    place(BoxPaid, 11, 0);
    place(BoxDue, 11, 2);

    Frame1 = new QGroupBox(QStringLiteral("Discounting:"), FrameMain);
    named(Frame1, "Frame1");
    auto *discount = new QGridLayout(Frame1);
    discount->setContentsMargins(6, 2, 6, 4);
    discount->setVerticalSpacing(2);
    // Both fields need a label here, as the pointer is used without the test that place makes.
    for (int box : {BoxDiscountBy, BoxDiscountReason})
        field(box)->label()->setParent(Frame1);
    cboHelpDiscountReason = new QComboBox(Frame1);
    named(cboHelpDiscountReason, "cboHelpDiscountReason");
    cboHelpDiscountReason->setEditable(true);
    cboHelpDiscountReason->setInsertPolicy(QComboBox::NoInsert);
    cboHelpDiscountReason->setMinimumContentsLength(14);
    cboHelpDiscountReason->installEventFilter(this);
    discount->addWidget(field(BoxDiscountBy)->label(), 0, 0);
    discount->addWidget(field(BoxDiscountBy)->editor(), 0, 1);
    discount->addWidget(cboHelpDiscountReason, 0, 2);
    discount->addWidget(field(BoxDiscountReason)->label(), 1, 0);
    discount->addWidget(field(BoxDiscountReason)->editor(), 1, 1, 1, 2);
    grid->addWidget(Frame1, 12, 0, 1, 4);

    chkPrintLetter = new QCheckBox(QStringLiteral("Print On &Letter Head"), FrameMain);
    named(chkPrintLetter, "chkPrintLetter");
    chkChangeRate = new QCheckBox(QStringLiteral("Change Rate F4"), FrameMain);
    named(chkChangeRate, "chkChangeRate");
    chkTestDuplicate = new QCheckBox(QStringLiteral("&Duplicate Test Entry  Allowed"), FrameMain);
    named(chkTestDuplicate, "chkTestDuplicate");
    chkFixLengthTestCodes = new QCheckBox(QStringLiteral("Test Codes are of"), FrameMain);
    named(chkFixLengthTestCodes, "chkFixLengthTestCodes");
    txtCodeWidth = new QLineEdit(QStringLiteral("4"), FrameMain);
    named(txtCodeWidth, "txtCodeWidth");
    // One character is the limit, which together with the check in txtCodeWidth_Validate leaves
    // widths from 2 to 9.
    txtCodeWidth->setMaxLength(1);
    txtCodeWidth->setMaximumWidth(30);
    txtCodeWidth->installEventFilter(this);
    auto *codeCaption = new QLabel(QStringLiteral("Characters  &Long"), FrameMain);
    codeCaption->setBuddy(chkFixLengthTestCodes);
    cboOrder = new QComboBox(FrameMain);
    named(cboOrder, "cboOrder");
    cboOrder->addItems({QStringLiteral("EntryDate"), QStringLiteral("EntrySerial"), QStringLiteral("PatientNo"),
                        QStringLiteral("PatientName")});
    auto *orderCaption = new QLabel(QStringLiteral("Display Order:"), FrameMain);
    orderCaption->setBuddy(cboOrder);
    auto *options = new QGridLayout;
    options->addWidget(chkPrintLetter, 0, 0);
    options->addWidget(chkChangeRate, 0, 1);
    options->addWidget(chkTestDuplicate, 1, 0);
    auto *code = new QHBoxLayout;
    code->addWidget(chkFixLengthTestCodes);
    code->addWidget(txtCodeWidth);
    code->addWidget(codeCaption);
    code->addStretch(1);
    options->addLayout(code, 1, 1);
    grid->addLayout(options, 13, 0, 1, 4);

    // This button and the next are created without text because their captions depend on the mode
    // and come from setMode.
    cmdAddNewPatient = new QPushButton(FrameMain);
    named(cmdAddNewPatient, "cmdAddNewPatient");
    cmdModifyEntry = new QPushButton(FrameMain);
    named(cmdModifyEntry, "cmdModifyEntry");
    cmdExit = new QPushButton(QStringLiteral("E&xit"), FrameMain);
    named(cmdExit, "cmdExit");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddNewPatient);
    buttons->addWidget(cmdModifyEntry);
    buttons->addWidget(cmdExit);
    buttons->addStretch(1);
    buttons->addWidget(orderCaption);
    buttons->addWidget(cboOrder);
    grid->addLayout(buttons, 14, 0, 1, 4);
    // Gives the window its starting mode and the two buttons their first captions, so both buttons
    // have to exist by this point.
    setMode(Mode::Browse);

    // The keyboard's way through a visit: particulars, customer and
    // referrer, the tests, then the money, the paid box last.
    m_order = {
        field(BoxSerial)->editor(), field(BoxDate)->editor(), field(BoxLabNo)->editor(),
        field(BoxRegisterNo)->editor(), field(BoxName)->editor(), field(BoxFName)->editor(),
        field(BoxAge)->editor(), chkMale, field(BoxPhone)->editor(), field(BoxReportDate)->editor(),
        field(BoxCustomer)->editor(), cboHelpCustomers, field(BoxReferedBy)->editor(), cboHelpReferedBy,
        grdTestDetails, field(BoxOtherCharges)->editor(), txtPercentage, field(BoxDiscount)->editor(),
        cboHelpDiscountReason, field(BoxDiscountReason)->editor(), field(BoxPaid)->editor(),
        cmdAddNewPatient, cmdModifyEntry, cmdExit, chkPrintLetter, chkChangeRate, chkTestDuplicate,
        chkFixLengthTestCodes, txtCodeWidth, cboOrder,
    };
    // Links Qt's own focus chain in the same order as m_order, so focus moves that do not pass
    // through focusNext follow the same path. A control added to the window has to be put into
    // m_order to be reached by either.
    for (int i = 1; i < m_order.size(); ++i)
        setTabOrder(m_order[i - 1], m_order[i]);

    connect(cmdAddNewPatient, &QPushButton::clicked, this, &frmEntPatCounter1::cmdAddNewPatient_Click);
    connect(cmdModifyEntry, &QPushButton::clicked, this, &frmEntPatCounter1::cmdModifyEntry_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmEntPatCounter1::cmdExit_Click);
    connectSharedControls();
    connect(chkFixLengthTestCodes, &QCheckBox::toggled, this, &frmEntPatCounter1::chkFixLengthTestCodes_Click);
    return FrameMain;
}

// ------------------------------------------------------------ load, unload

void frmEntPatCounter1::Form_Load()
{
    // The steps depend on each other. If opening the recordsets or filling the lists fails, the
    // load ends there and the later steps are not run, though the window itself stays.
    ui::trap(QStringLiteral("Form Load Error"), [this] {
        if (!gCnn.isOpen())
            gCnn.reopen();
        if (QMainWindow *main = mainWindow()) {
            // The toolbar is looked up by object name, and a main window without one of that name
            // is simply left as it is.
            if (auto *band = main->findChild<QToolBar *>(QStringLiteral("CoolBar1")))
                band->hide();
        }
        setWindowTitle(BookingCaption + QStringLiteral(": ") + ui::WindowRegistry::instance().mainPanelText());
        // Takes the starting width from the box, which was created with 4. It has to be set before
        // RestoreCodeSettings, because a stored width that is refused is replaced by this value.
        m_codeWidth = int(text::val(txtCodeWidth->text()));
        ShowDiscountControls();
        if (!ui::trap(QStringLiteral("RecordSet Opening Error"), [this] { OpenCounterRecordsets(); }))
            return;
        if (!ui::trap(QStringLiteral("Form Contols Prepare Error"), [this] { FillHelpLists(); }))
            return;
        SetEntryControls(false);
        RestoreCodeSettings();
    });
}

void frmEntPatCounter1::ShowDiscountControls()
{
    txtPercentage->setVisible(true);
    Frame1->setVisible(true);
    txtRsFields[BoxDiscount]->editor()->setEnabled(true);
}

// Reads the lists into memory once. FillHelpLists loops over m_consultants and m_customers and
// then asks m_tests for its tree, so this has to run before it.
void frmEntPatCounter1::OpenCounterRecordsets()
{
    m_consultants = counterConsultants(gCnn);
    m_customers = counterCustomers(gCnn);
    m_tests->setCatalogue(counterTests(gCnn), counterCategories(gCnn));
}

// Meant to run once per window: a second call would add the same items to the lists again and
// connect the grid's signals twice.
void frmEntPatCounter1::FillHelpLists()
{
    // The id travels with each item as its data, in text form, so the caption can be reworded
    // without affecting which customer is meant.
    for (const CounterCustomer &c : std::as_const(m_customers))
        cboHelpCustomers->addItem(c.title + QStringLiteral(": ") + c.doctor, QString::number(c.customerId));
    for (const CounterConsultant &c : std::as_const(m_consultants))
        cboHelpReferedBy->addItem(c.name, QString::number(c.consultantId));
    cboHelpDiscountReason->addItems(discountReasons(gCnn));
    // A combo box selects its first item by itself when it is filled. Index -1 clears that, so no
    // customer, referrer or reason appears chosen before anyone has picked one.
    for (QComboBox *list : {cboHelpCustomers, cboHelpReferedBy, cboHelpDiscountReason})
        list->setCurrentIndex(-1);
    // The date comes from gEntryDate and the time from the clock, so the two parts need not belong
    // to the same day.
    setBoxText(BoxDate, text::formatDate(gEntryDate) + QLatin1Char(' ') + text::formatTime(QTime::currentTime()));
    setupFoundEntriesGrid(grdFoundRecords);
    connect(grdFoundRecords, &widgets::EditGrid::keyPress, this, &frmEntPatCounter1::grdFoundRecords_KeyPress);
    connect(grdFoundRecords, &widgets::EditGrid::focusLost, this, [this] {
        grdFoundRecords->hide();
        // m_wideList tells that the list has taken the place of FrameMain. Without bringing the
        // frame back here, losing the focus would leave both hidden.
        if (m_wideList) {
            m_wideList = false;
            FrameMain->show();
        }
    });
    m_tests->SetupTestsGrid();
    m_tests->LoadTestsTree();
}

// The code width and its tick box are kept for each employee, while the duplicate and rate options
// have one value for everybody using the same settings. Where nothing is stored, the width is 4
// and the boxes are unticked; a stored number other than 0 counts as ticked.
void frmEntPatCounter1::RestoreCodeSettings()
{
    quietly([this] {
        txtCodeWidth->setText(ui::getSetting(SettingsApp, SettingsSection, employeeKey(QStringLiteral("CodeLen")),
                                             QStringLiteral("4")));
    });
    quietly([this] {
        chkFixLengthTestCodes->setChecked(
            text::val(ui::getSetting(SettingsApp, SettingsSection, employeeKey(QStringLiteral("ApplyCode")),
                                     QStringLiteral("0")))
            != 0);
    });
    const bool manager = isTrue(gIsManager);
    quietly([&] {
        chkTestDuplicate->setChecked(
            text::val(ui::getSetting(SettingsApp, SettingsSection, QStringLiteral("DuplicateTest"), QStringLiteral("0")))
            != 0);
    });
    // Someone who is not a manager still works under the stored option but cannot change it. The
    // same holds for the rate option below.
    chkTestDuplicate->setEnabled(manager);
    quietly([&] {
        chkChangeRate->setChecked(
            text::val(ui::getSetting(SettingsApp, SettingsSection, QStringLiteral("ChangeRate"), QStringLiteral("0")))
            != 0);
    });
    chkChangeRate->setEnabled(manager);
    // Setting the text from code does not move the focus, so the check and the hand-over to
    // m_tests are called directly here.
    if (txtCodeWidth_Validate())
        txtCodeWidth_LostFocus();
    // toggled is emitted only when the state changes. A stored 0 leaves the box unticked as it was
    // created, with no signal, and this call is what disables the width box then.
    chkFixLengthTestCodes_Click();
}

void frmEntPatCounter1::chkFixLengthTestCodes_Click()
{
    txtCodeWidth->setEnabled(chkFixLengthTestCodes->isChecked());
}

// Accepts a width above 1, so 1 is refused and 2 passes. After the message a refused text is
// replaced by m_codeWidth, the last width taken over.
bool frmEntPatCounter1::txtCodeWidth_Validate()
{
    if (text::val(txtCodeWidth->text()) > 1)
        return true;
    ui::msgBox(QStringLiteral("Test Codes Width Should Greater Than 1"), ui::Style::Exclamation, BoxTitle);
    txtCodeWidth->setText(QString::number(m_codeWidth));
    return false;
}

// Takes the text over without checking it, so txtCodeWidth_Validate has to have passed first.
void frmEntPatCounter1::txtCodeWidth_LostFocus()
{
    m_codeWidth = int(text::val(txtCodeWidth->text()));
    m_tests->setCodeWidth(m_codeWidth);
}

// The names and the 0 or 1 values have to agree with what RestoreCodeSettings reads. The two
// shared options are written for non-managers too, but their boxes are disabled, so such a user
// cannot have altered them by hand.
void frmEntPatCounter1::saveCodeSettings()
{
    ui::saveSetting(SettingsApp, SettingsSection, employeeKey(QStringLiteral("CodeLen")),
                    QString::number(int(text::val(txtCodeWidth->text()))));
    ui::saveSetting(SettingsApp, SettingsSection, employeeKey(QStringLiteral("ApplyCode")),
                    chkFixLengthTestCodes->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ui::saveSetting(SettingsApp, SettingsSection, QStringLiteral("DuplicateTest"),
                    chkTestDuplicate->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ui::saveSetting(SettingsApp, SettingsSection, QStringLiteral("ChangeRate"),
                    chkChangeRate->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmEntPatCounter1::closeEvent(QCloseEvent *event)
{
    // The question is put only when an entry is open and the status text has something to name; in
    // Browse the window closes at once.
    if (!statusText().isEmpty() && m_mode != Mode::Browse) {
        const ui::Button answer =
            ui::msgBox(QStringLiteral("Dear ") + gUserName.toString() + QLatin1Char('!') + LineBreak
                           + QStringLiteral("Do you want to Cancel < ") + statusText() + QStringLiteral(" >"),
                       ui::Style::YesNo + ui::Style::Question, QStringLiteral("Confirm Exit"));
        // Anything but Yes keeps the window open. The return matters as much as ignore, because
        // Form_Unload would already close the previews and save the settings.
        if (answer != ui::Button::Yes) {
            event->ignore();
            return;
        }
    }
    Form_Unload();
    event->accept();
}

void frmEntPatCounter1::Form_Unload()
{
    // Slip previews are closed by layout name, so a layout added for the slips needs its name in
    // this list to be closed with the window.
    for (const char *layout : {"ARLabReceipt0", "ARLabReceipt1", "ARLabReceipt2", "ARLabReceipt3"})
        report::closePreview(QString::fromLatin1(layout));
    ui::WindowRegistry::instance().restoreMainCaption();
    m_tests->clearListFilled();
    // Saving runs inside its own trap and comes last, so trouble with the settings does not hold
    // up the rest of the closing.
    ui::trap(QStringLiteral("Form Setting Error"), [this] { saveCodeSettings(); }, ui::Style::Information);
}

void frmEntPatCounter1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The Add button gets the focus only if no control in the window has it yet, so showing the
    // window again does not pull the user away from a field.
    if (!focusWidget())
        cmdAddNewPatient->setFocus();
    // The counter opens as large as it is laid out, within the work area.
    if (!m_placed)
        ui::WindowRegistry::instance().placeAtLaidOutSize(this);
    // Show events come more than once in a window's life. The flag limits the placing to the
    // first, so a size the user has chosen since is kept.
    m_placed = true;
}

// ------------------------------------------------------------------ modes

void frmEntPatCounter1::setMode(Mode mode)
{
    // The click handlers go by m_mode and not by the captions, so the mode should be changed
    // through this method to keep the two in step. m_add is not touched and has to be set by the
    // caller.
    m_mode = mode;
    const bool browsing = mode == Mode::Browse;
    cmdAddNewPatient->setText(browsing ? QStringLiteral("&Add") : QStringLiteral("Save And &Print"));
    cmdModifyEntry->setText(browsing ? QStringLiteral("&Modify") : QStringLiteral("&Save And Show"));
}

// Locks or opens the whole entry. Opening also empties the boxes, so an entry's values have to be
// filled in after this call; locking returns before that step and leaves the shown values in
// place.
void frmEntPatCounter1::SetEntryControls(bool editable)
{
    ui::trap(QStringLiteral("Controls Load Error"), [&] {
        for (QComboBox *list : {cboHelpCustomers, cboHelpReferedBy, cboHelpDiscountReason})
            list->setEnabled(editable);
        // This also switches the jumps to and from the grid, since the key handler asks the grid
        // whether it can be edited.
        grdTestDetails->setAllowEdit(editable);
        for (widgets::FieldEditor *box : std::as_const(txtRsFields))
            box->setLocked(!editable);
        txtPercentage->setReadOnly(!editable);
        if (!editable)
            return;
        for (widgets::FieldEditor *box : std::as_const(txtRsFields))
            box->setText(QString());
        // Changing the money of an existing entry is kept for managers, while on a new entry
        // anyone may type it. The test relies on m_add, which the button handlers set before they
        // start preparing the entry, and it follows the general unlocking so that it has the last
        // word.
        if (!m_add && !isTrue(gIsManager)) {
            for (int box : {BoxTotal, BoxPaid, BoxDiscount, BoxOtherCharges})
                txtRsFields[box]->setLocked(true);
            txtPercentage->setReadOnly(true);
        }
    });
}

// The first click opens a new entry and the next one saves. m_add and the mode are set before
// PrepareAddEntry runs, so code called from there already sees an entry being added.
void frmEntPatCounter1::cmdAddNewPatient_Click()
{
    if (m_mode == Mode::Browse) {
        m_add = true;
        setMode(Mode::Adding);
        PrepareAddEntry();
        return;
    }
    saveAndSlip(true);
}

// Once an entry is being added, this button saves that new entry too and previews its slip; it
// does not turn the addition into a modification.
void frmEntPatCounter1::cmdModifyEntry_Click()
{
    if (m_mode == Mode::Browse) {
        m_add = false;
        setMode(Mode::Finding);
        PrepareFindEntry();
        return;
    }
    saveAndSlip(false);
}

// Either save button saves what is being edited; the button only chooses
// between printing the slip and previewing it.
void frmEntPatCounter1::saveAndSlip(bool print)
{
    // When the save is refused, the mode and the boxes are left alone, so the user can correct the
    // entry and press the button again.
    const bool saved = m_add ? SavePatientEntry() : SaveModification();
    if (!saved)
        return;
    // Back in Browse before the slip is made, so the buttons offer Add and Modify again and
    // closing the window no longer asks about cancelling an entry that is already stored.
    setMode(Mode::Browse);
    PrintPatientSlip(print);
}

// -------------------------------------------------------------- amounts

void frmEntPatCounter1::CalcEntryAmounts()
{
    // The total is written to its box before the due amount is worked out, because recalculateDue
    // reads its figures from the boxes and would otherwise use the previous total.
    const Currency total = m_tests->total();
    setBoxText(BoxTotal, total.toString());
    quietly([this] { recalculateDue(); });
    // On a new entry a paid amount typed earlier does not survive a recalculation of the tests. On
    // a modification the box keeps what it holds.
    if (m_add)
        setBoxText(BoxPaid, QStringLiteral("0"));
}

// amountRule is handed a way to read any box by number instead of fixed figures, so the result
// follows what is on the screen. Only its due amount is used here.
void frmEntPatCounter1::recalculateDue()
{
    setBoxText(BoxDue, amountRule([this](int box) { return boxText(box); }).due);
}

} // namespace lab::reception
