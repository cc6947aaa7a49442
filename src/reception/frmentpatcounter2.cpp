/*
 * Builds and runs the window in which a stored visit is corrected. The constructor builds the
 * controls, then loads the lists, and leaves the boxes locked with the mode Idle. The Modify
 * button turns the mode to Searching; leaving the lab number box then starts the search, and a
 * visit that is picked turns the mode to Editing. From there both buttons save, one printing the
 * slip and the other showing it, and a good save returns to Idle. Focus changes arrive through
 * eventFilter, which posts its follow-up focus moves to the event loop so that the current change
 * can finish first.
 */
#include "reception/frmentpatcounter2.h"

#include "common/entrysearch.h"
#include "common/globals.h"
#include "platform/db/schema.h"
#include "platform/report/preview.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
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
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace lab::reception {


namespace {

const QString BioDataCaption = QStringLiteral("Pateint Bio Data Edits");
const QString NoCustomer = QStringLiteral("No Customer (Counter)");

} // namespace

// Doubles as a marker: commitCode writes it into the name column and linesToSave leaves out the
// lines that carry it, so it must stay different from the name of a real test.
const QString frmEntPatCounter2::UnknownTest = QStringLiteral("??..");

// Serves twice: it fills cboOrder, and SearchPatientEntry accepts a sort column only when it is in
// this list. EntryDate has to stay in it, as it is both the starting choice and the fallback.
QStringList frmEntPatCounter2::searchOrders()
{
    return {QStringLiteral("EntrySerial"), QStringLiteral("EntryDate"), QStringLiteral("ReportDateTime"),
            QStringLiteral("PatientNo"),   QStringLiteral("PatientName"), QStringLiteral("Phone"),
            QStringLiteral("Age"),         QStringLiteral("AmountTotal"), QStringLiteral("Paid"),
            QStringLiteral("CustomerId")};
}

// The controls must exist before Form_Load runs, because that fills the help lists, reads the code
// width from its box and locks the boxes.
frmEntPatCounter2::frmEntPatCounter2(QWidget *parent)
    : EntryWindow(QStringLiteral("frmEntPatCounter2"), entryFieldDefs(), parent)
{
    setWindowTitle(BioDataCaption);
    buildControls();
    Form_Load();
}

frmEntPatCounter2::~frmEntPatCounter2() = default;

// ---------------------------------------------------------------- building

void frmEntPatCounter2::buildControls()
{
    // The boxes in txtRsFields exist already when this runs; here they are only coloured and
    // placed.
    txtRsFields[BoxTotal]->setBackground(QColor(255, 224, 192));
    txtRsFields[BoxDue]->setBackground(QColor(255, 192, 128));
    // The frame comes first because the key preview below uses grdTestDetails and chkMale, which
    // buildFrame creates.
    QGroupBox *frame = buildFrame();

    grdFoundRecords = new widgets::EditGrid(this);
    grdFoundRecords->setObjectName(QStringLiteral("grdFoundRecords"));
    setupFoundEntriesGrid(grdFoundRecords);
    // Lab numbers come round again: the date tells the visits apart.
    grdFoundRecords->setColumnHidden(1, false);
    connect(grdFoundRecords, &widgets::EditGrid::keyPress, this, &frmEntPatCounter2::grdFoundRecords_KeyPress);
    // Entering the list brings the visit's frame back beside it, so the covering view lasts only
    // until the list next gains the focus or is hidden, or F is pressed again.
    connect(grdFoundRecords, &widgets::EditGrid::focusGained, this, [this] { placeFoundList(false); });
    // Leaving the list closes it. With no patient name on show and the date box open, no visit was
    // loaded, so the focus goes back to the date for another search.
    connect(grdFoundRecords, &widgets::EditGrid::focusLost, this, [this] {
        hideFoundList();
        if (boxText(BoxName).trimmed().isEmpty() && txtRsFields[BoxDate]->editor()->isEnabled())
            txtRsFields[BoxDate]->editor()->setFocus();
    });

    auto *body = new QHBoxLayout;
    body->addWidget(frame, 0);
    body->addWidget(grdFoundRecords, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(body, 1);
    layout->addWidget(makeStatusBar());

    m_keys = new ui::Keyboard(this);
    // Alt+W is also the main menu's "&Windows": this window takes it first.
    m_keys->claimKey(QKeySequence(Qt::ALT | Qt::Key_W));
    // Sees a key before the focused control does. Consume ends the key's journey here,
    // PassToControl hands it to the grid, and Continue leaves it to the keyboard helper.
    m_keys->setPreview([this](QWidget *target, QKeyEvent *event) {
        const int key = event->key();
        // Keys of the numeric pad carry their own modifier, which is masked out so that the
        // comparisons with NoModifier still hold for them.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        const bool inGrid = target == grdTestDetails || grdTestDetails->isAncestorOf(target);
        if ((key == Qt::Key_F4 && mods == Qt::NoModifier) || (key == Qt::Key_W && mods == Qt::AltModifier)) {
            // F4 or Alt+W enters the test grid only while it may be edited and the focus is
            // elsewhere. In the other cases the key is not consumed here and falls through to the
            // returns below.
            if (grdTestDetails->allowEdit() && !inGrid) {
                grdTestDetails->setFocus();
                return ui::Keyboard::KeyAction::Consume;
            }
        } else if (inGrid
                   && ((key == Qt::Key_F5 && mods == Qt::NoModifier)
                       || (key == Qt::Key_W && mods == Qt::ControlModifier))) {
            // The order matters: commitCode gives the typed code its name and rate, and
            // TotalTestLines adds up only lines with a known name. The focus moves last, which
            // also runs the grid's own lost-focus handler; that repeats the same two steps with
            // the same result.
            commitCode(grdTestDetails->currentRow());
            TotalTestLines();
            txtRsFields[BoxReferedBy]->editor()->setFocus();
            return ui::Keyboard::KeyAction::Consume;
        } else if (target == chkMale && mods == Qt::NoModifier && (key == Qt::Key_M || key == Qt::Key_F)) {
            // M ticks the box and F clears it. setChecked does not emit clicked, so the click
            // handler is called by hand.
            chkMale->setChecked(key == Qt::Key_M);
            chkMale_Click();
            return ui::Keyboard::KeyAction::Consume;
        }
        // Enter in the grids is theirs.
        if (inGrid || target == grdFoundRecords || grdFoundRecords->isAncestorOf(target))
            return ui::Keyboard::KeyAction::PassToControl;
        return ui::Keyboard::KeyAction::Continue;
    });
}

QGroupBox *frmEntPatCounter2::buildFrame()
{
    // Lays out the visit's frame and returns it for the window's layout. The grid has four
    // columns, used as two pairs of caption and box, and the boxes themselves are taken from
    // txtRsFields rather than made here.
    Frame2 = new QGroupBox(QStringLiteral("Patient's Data"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(Frame2);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(6, 4, 6, 4);
    auto field = [this](int box) { return txtRsFields[box]; };
    // Puts the caption at the given column and the editor one further on. For example
    // place(BoxName, 2, 0, 3) sets the caption in column 0 and the editor across columns 1 to 3. A
    // box without caption text leaves the caption's cell empty.
    auto place = [&](int box, int row, int column, int span = 1) {
        if (field(box)->label() && !field(box)->label()->text().isEmpty())
            grid->addWidget(field(box)->label(), row, column);
        grid->addWidget(field(box)->editor(), row, column + 1, 1, span);
    };
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    auto helpList = [&](const char *name, int width) {
        auto *list = new QComboBox(Frame2);
        named(list, name);
        // Editable, so that text outside the list can be shown, as showReferrer does; NoInsert
        // keeps such text from becoming a new item.
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setMinimumContentsLength(width);
        // The filter is what lets eventFilter open these lists, or note their focus, when they are
        // entered.
        list->installEventFilter(this);
        return list;
    };

    place(BoxSerial, 0, 0);
    place(BoxDate, 0, 2);
    place(BoxLabNo, 1, 0);
    grid->addWidget(field(BoxRegisterNo)->editor(), 1, 3);
    place(BoxName, 2, 0, 3);
    grid->addWidget(field(BoxFName)->editor(), 3, 1, 1, 3);
    place(BoxAge, 4, 0);
    chkMale = new QCheckBox(QStringLiteral("Male"), Frame2);
    named(chkMale, "chkMale");
    chkMale->setChecked(true);
    auto *sexCaption = new QLabel(QStringLiteral("Sex:"), Frame2);
    sexCaption->setBuddy(chkMale);
    grid->addWidget(sexCaption, 4, 2);
    grid->addWidget(chkMale, 4, 3);
    place(BoxPhone, 5, 0);
    place(BoxReportDate, 5, 2);
    place(BoxCustomer, 6, 0);
    cboHelpCustomers = helpList("cboHelpCustomers", 18);
    grid->addWidget(cboHelpCustomers, 6, 2, 1, 2);

    grdTestDetails = new widgets::EditGrid(Frame2);
    named(grdTestDetails, "grdTestDetails");
    grdTestDetails->setCaption(QStringLiteral("Test(s)"));
    grdTestDetails->setMinimumHeight(120);
    grid->addWidget(grdTestDetails, 7, 0, 1, 4);
    // The test grid's row takes the spare height when the window grows; the other rows keep their
    // size.
    grid->setRowStretch(7, 1);

    place(BoxReferedBy, 8, 0);
    cboHelpReferedBy = helpList("cboHelpReferedBy", 18);
    grid->addWidget(cboHelpReferedBy, 8, 2, 1, 2);

    chkFixLengthTestCodes = new QCheckBox(QStringLiteral("Test Codes are of"), Frame2);
    named(chkFixLengthTestCodes, "chkFixLengthTestCodes");
    txtCodeWidth = new QLineEdit(QStringLiteral("4"), Frame2);
    named(txtCodeWidth, "txtCodeWidth");
    // One character only, which together with txtCodeWidth_Validate limits the width to 2 to 9
    // digits. That agrees with commitCode, which parses codes of at most nine characters.
    txtCodeWidth->setMaxLength(1);
    txtCodeWidth->setMaximumWidth(30);
    txtCodeWidth->installEventFilter(this);
    auto *codeCaption = new QLabel(QStringLiteral("Characters  &Long"), Frame2);
    codeCaption->setBuddy(chkFixLengthTestCodes);
    auto *code = new QHBoxLayout;
    code->addWidget(chkFixLengthTestCodes);
    code->addWidget(txtCodeWidth);
    code->addWidget(codeCaption);
    code->addStretch(1);
    grid->addLayout(code, 9, 0, 1, 2);

    // The money in a column at the lower right.
    auto *money = new QGridLayout;
    money->setVerticalSpacing(2);
    auto moneyRow = [&](int box, int row) {
        money->addWidget(field(box)->label(), row, 0);
        money->addWidget(field(box)->editor(), row, 1);
    };
    moneyRow(BoxTotal, 0);
    moneyRow(BoxDiscount, 1);
    // The percent sign is only a resting text. eventFilter clears it when the box is entered and
    // puts it back when the box is left, so a typed percentage does not stay on show.
    txtPercentage = new QLineEdit(QStringLiteral("%"), Frame2);
    named(txtPercentage, "txtPercentage");
    txtPercentage->setMaxLength(10);
    txtPercentage->setMaximumWidth(50);
    txtPercentage->setToolTip(QStringLiteral("Discount %"));
    txtPercentage->installEventFilter(this);
    money->addWidget(txtPercentage, 1, 2);
    moneyRow(BoxOtherCharges, 2);
    moneyRow(BoxPaid, 3);
    moneyRow(BoxDue, 4);
    // Spans rows 9 and 10, beside the code width line and the discount frame, so the money column
    // can be taller than either of them.
    grid->addLayout(money, 9, 2, 2, 2);

    Frame1 = new QGroupBox(QStringLiteral("Discounting:"), Frame2);
    named(Frame1, "Frame1");
    auto *discount = new QGridLayout(Frame1);
    discount->setContentsMargins(6, 2, 6, 4);
    discount->setVerticalSpacing(2);
    for (int box : {BoxDiscountBy, BoxDiscountReason})
        field(box)->label()->setParent(Frame1);
    cboHelpDiscountReason = helpList("cboHelpDiscountReason", 14);
    // helpList makes its lists under Frame2; this one belongs inside the discount frame and is
    // moved there.
    cboHelpDiscountReason->setParent(Frame1);
    discount->addWidget(field(BoxDiscountBy)->label(), 0, 0);
    discount->addWidget(field(BoxDiscountBy)->editor(), 0, 1);
    discount->addWidget(cboHelpDiscountReason, 0, 2);
    discount->addWidget(field(BoxDiscountReason)->label(), 1, 0);
    discount->addWidget(field(BoxDiscountReason)->editor(), 1, 1, 1, 2);
    grid->addWidget(Frame1, 10, 0, 1, 2);

    cmdAddNewPatient = new QPushButton(Frame2);
    named(cmdAddNewPatient, "cmdAddNewPatient");
    cmdModifyEntry = new QPushButton(Frame2);
    named(cmdModifyEntry, "cmdModifyEntry");
    cmdExit = new QPushButton(QStringLiteral("E&xit"), Frame2);
    named(cmdExit, "cmdExit");
    cboOrder = new QComboBox(Frame2);
    named(cboOrder, "cboOrder");
    cboOrder->addItems(searchOrders());
    cboOrder->setCurrentText(QStringLiteral("EntryDate"));
    auto *orderCaption = new QLabel(QStringLiteral("Display Order:"), Frame2);
    orderCaption->setBuddy(cboOrder);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddNewPatient);
    buttons->addWidget(cmdModifyEntry);
    buttons->addWidget(cmdExit);
    buttons->addStretch(1);
    buttons->addWidget(orderCaption);
    buttons->addWidget(cboOrder);
    grid->addLayout(buttons, 11, 0, 1, 4);
    // Both buttons were made without a caption and get it here, so this call must come after they
    // are created.
    setMode(Mode::Idle);

    // The order in which Tab walks the controls. It differs from the layout: other charges and the
    // percentage come before the discount amount, and the buttons follow the paid box. The total,
    // the due balance and the discount giver are given no place in it.
    const QList<QWidget *> order = {
        field(BoxSerial)->editor(), field(BoxDate)->editor(), field(BoxLabNo)->editor(),
        field(BoxRegisterNo)->editor(), field(BoxName)->editor(), field(BoxFName)->editor(),
        field(BoxAge)->editor(), chkMale, field(BoxPhone)->editor(), field(BoxReportDate)->editor(),
        field(BoxCustomer)->editor(), cboHelpCustomers, grdTestDetails, field(BoxReferedBy)->editor(),
        cboHelpReferedBy, field(BoxOtherCharges)->editor(), txtPercentage, field(BoxDiscount)->editor(),
        cboHelpDiscountReason, field(BoxDiscountReason)->editor(), field(BoxPaid)->editor(),
        cmdAddNewPatient, cmdModifyEntry, cmdExit, chkFixLengthTestCodes, txtCodeWidth, cboOrder,
    };
    // setTabOrder links one pair at a time, so the pairs must go from first to last: A to B, then
    // B to C. Taken in another order, a later call would break a link made earlier.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdAddNewPatient, &QPushButton::clicked, this, &frmEntPatCounter2::cmdAddNewPatient_Click);
    connect(cmdModifyEntry, &QPushButton::clicked, this, &frmEntPatCounter2::cmdModifyEntry_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmEntPatCounter2::cmdExit_Click);
    connectSharedControls();
    connect(chkFixLengthTestCodes, &QCheckBox::clicked, this, &frmEntPatCounter2::chkFixLengthTestCodes_Click);
    return Frame2;
}

// ------------------------------------------------------------ load, close

void frmEntPatCounter2::Form_Load()
{
    ui::trap(QStringLiteral("Form Load Error"), [this] {
        // The reads below need an open connection, so a closed one is opened again first.
        if (!gCnn.isOpen())
            gCnn.reopen();
        setWindowTitle(BioDataCaption + QStringLiteral(": ") + ui::WindowRegistry::instance().mainPanelText());
        // Takes the starting width from the box, where the text 4 gives 4, so the box and
        // m_codeWidth agree from the beginning.
        m_codeWidth = int(text::val(txtCodeWidth->text()));
        // The recordsets come before the help lists, since FillHelpLists walks m_customers. The
        // fields are locked last, when the lists and the grid have been set up.
        ui::trap(QStringLiteral("RecordSet Opening Error"), [this] { OpenCounterRecordsets(); });
        ui::trap(QStringLiteral("Form Contols Prepare Error"), [this] { FillHelpLists(); });
        LockEntryFields(false);
    });
}

void frmEntPatCounter2::OpenCounterRecordsets()
{
    m_customers = counterCustomers(gCnn);
    // The catalogue is read once for the life of the window. commitCode looks codes up in this
    // copy, so a test added to the database later is not found until the window is opened anew.
    m_tests = counterTests(gCnn);
}

void frmEntPatCounter2::FillHelpLists()
{
    SetupTestGrid();
    // The visible text is title and doctor, while the item's data holds the customer number as
    // text.
    for (const CounterCustomer &c : std::as_const(m_customers))
        cboHelpCustomers->addItem(c.title + QStringLiteral(": ") + c.doctor, QString::number(c.customerId));
    // The data is the value as the referrer box holds it; showReferrer searches by it to turn the
    // box's content into a readable name.
    for (const UsedReferrer &r : usedReferrers(gCnn))
        cboHelpReferedBy->addItem(r.text, r.value);
    cboHelpDiscountReason->addItems(discountReasons(gCnn));
    // A combo box selects its first item as soon as one is added to it when empty. Going back to
    // -1 keeps the lists from showing a customer, referrer or reason that nobody chose.
    for (QComboBox *list : {cboHelpCustomers, cboHelpReferedBy, cboHelpDiscountReason})
        list->setCurrentIndex(-1);
}

void frmEntPatCounter2::closeEvent(QCloseEvent *event)
{
    // Closes the slip's preview and gives the main window its own caption back, which leaving the
    // name box had replaced. The mode is not looked at: closing while Editing writes nothing.
    ui::trap(
        QStringLiteral("Form Setting Error"),
        [] {
            report::closePreview(QStringLiteral("ARLabReceipt0"));
            ui::WindowRegistry::instance().restoreMainCaption();
        },
        ui::Style::Information);
    event->accept();
}

// ------------------------------------------------------------------ modes

void frmEntPatCounter2::setMode(Mode mode)
{
    // Sets the mode and the two buttons, nothing else. Locking, colours and box contents are
    // separate, so a caller that changes the mode must also bring those into step. Searching and
    // Editing share the same captions.
    m_mode = mode;
    const bool idle = mode == Mode::Idle;
    cmdAddNewPatient->setText(idle ? QStringLiteral("&Add") : QStringLiteral("Save And &Print"));
    cmdAddNewPatient->setEnabled(!idle);
    cmdModifyEntry->setText(idle ? QStringLiteral("&Modify") : QStringLiteral("&Save And Show"));
}

void frmEntPatCounter2::ToggleEditButtons()
{
    // Idle goes to Searching and both other modes go to Idle. Editing is not reached from here but
    // only at the end of PrepareEditEntry, once a visit is loaded.
    setMode(m_mode == Mode::Idle ? Mode::Searching : Mode::Idle);
}

void frmEntPatCounter2::LockEntryFields(bool unlock)
{
    ui::trap(QStringLiteral("Controls Load Error"), [&] {
        // The parameter says unlock, so true opens the boxes, the lists, the percentage and the
        // test grid, and false closes them.
        for (widgets::FieldEditor *box : std::as_const(txtRsFields))
            box->setLocked(!unlock);
        for (QComboBox *list : {cboHelpCustomers, cboHelpReferedBy, cboHelpDiscountReason})
            list->setEnabled(unlock);
        txtPercentage->setReadOnly(!unlock);
        grdTestDetails->setAllowEdit(unlock);
        grdTestDetails->setEnabled(unlock);
        // Locking keeps the texts. SaveModification and PrintPatientSlip rely on this, as they
        // still read the lab number, report date and serial from the boxes afterwards.
        if (!unlock)
            return;
        // Unlocking empties the boxes, so a caller must unlock first and fill in the visit after
        // that; the other way round would wipe what was loaded.
        for (widgets::FieldEditor *box : std::as_const(txtRsFields))
            box->setText(QString());
    });
}

void frmEntPatCounter2::paintSearchBoxes(const QColor &colour)
{
    for (int box : {BoxSerial, BoxDate, BoxLabNo})
        txtRsFields[box]->setBackground(colour);
}

void frmEntPatCounter2::cmdModifyEntry_Click()
{
    // The same button starts a search when Idle and saves otherwise. While Searching the click has
    // no effect, because saveAndSlip returns unless a visit is being edited.
    if (m_mode == Mode::Idle) {
        ToggleEditButtons();
        PrepareSearch();
        return;
    }
    saveAndSlip(false);
}

void frmEntPatCounter2::cmdAddNewPatient_Click()
{
    if (m_mode != Mode::Idle) // it never adds a visit
        saveAndSlip(true);
}

// ------------------------------------------------------------------ boxes

bool frmEntPatCounter2::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only focus changes are handled, and they are still passed on at each return, so the controls
    // also do their own focus work.
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return QWidget::eventFilter(watched, event);
    // A focus that goes to a list's pop-up or to a message box stays.
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (type == QEvent::FocusOut && (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason))
        return QWidget::eventFilter(watched, event);
    // The entry boxes are tried first and a match ends the call; what follows deals with the
    // controls that are not part of txtRsFields.
    for (int box = 0; box < BoxCount; ++box) {
        if (watched != txtRsFields[box]->editor())
            continue;
        if (type == QEvent::FocusIn)
            quietly([&] { txtRsFields_GotFocus(box); });
        else
            quietly([&] { txtRsFields_LostFocus(box); });
        return QWidget::eventFilter(watched, event);
    }
    if (watched == txtPercentage) {
        if (type == QEvent::FocusIn) {
            // An amount given already is not typed over.
            if (amountOfBox(boxText(BoxDiscount)).amount > text::Currency()) {
                // With a discount of 50 already in its box the percentage is passed over. The jump
                // waits for the event loop, as the focus is still changing now, and it is dropped
                // if the focus has meanwhile gone elsewhere.
                QTimer::singleShot(0, this, [this] {
                    if (txtPercentage->hasFocus())
                        m_keys->focusNextField(txtPercentage);
                });
            } else {
                txtPercentage->clear();
            }
        } else {
            txtPercentage->setText(QStringLiteral("%"));
        }
    } else if (watched == cboHelpCustomers) {
        // Remembers whether the customer list holds the focus. Losing it to the list's own pop-up
        // or to another window returned earlier, so the flag stays set then.
        m_customerListFocus = type == QEvent::FocusIn;
    } else if (watched == cboHelpReferedBy || watched == cboHelpDiscountReason) {
        auto *list = static_cast<QComboBox *>(watched);
        // Opens the list when it is entered. A focus that comes back from the closing pop-up is
        // left out, otherwise the list would open again each time it was closed.
        if (type == QEvent::FocusIn && list->isEnabled() && list->count() > 0 && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, list, [list] {
                if (list->hasFocus())
                    list->showPopup();
            });
        // A customer found: the money was taken at the counter, so the
        // referrer is the last thing to check.
        if (type == QEvent::FocusOut && watched == cboHelpReferedBy && m_customerFound && m_mode == Mode::Editing
            && reason == Qt::TabFocusReason)
            QTimer::singleShot(0, cmdAddNewPatient, [this] { cmdAddNewPatient->setFocus(); });
    } else if (watched == txtCodeWidth && type == QEvent::FocusOut) {
        // A good width is taken over when the box is left. A refused one sends the focus back,
        // again through the event loop because the focus is still on its way out.
        if (txtCodeWidth_Validate())
            m_codeWidth = int(text::val(txtCodeWidth->text()));
        else
            QTimer::singleShot(0, txtCodeWidth, [this] { txtCodeWidth->setFocus(); });
    }
    return QWidget::eventFilter(watched, event);
}

void frmEntPatCounter2::txtRsFields_Change(int box)
{
    // The shared rules get the change first; the referrer's list is updated only when they report
    // that they did not deal with it.
    if (!followSharedRules(box) && box == BoxReferedBy)
        quietly([this] { showReferrer(); });
}

// The list shows the referrer's name where box 11 holds a consultant's number.
void frmEntPatCounter2::showReferrer()
{
    // findData returns -1 for a value that is not in the list, and the box's own text is shown
    // then. The index is set before the text because changing the index rewrites the edit text.
    const int at = cboHelpReferedBy->findData(boxText(BoxReferedBy));
    cboHelpReferedBy->setCurrentIndex(at);
    cboHelpReferedBy->setEditText(at >= 0 ? cboHelpReferedBy->itemText(at) : boxText(BoxReferedBy));
}

void frmEntPatCounter2::txtRsFields_GotFocus(int box)
{
    // Relies on the editor of each box being a QLineEdit. The filter runs before the editor
    // handles the focus itself, so selections made at once could be undone; they are posted to run
    // afterwards.
    auto *edit = qobject_cast<QLineEdit *>(txtRsFields[box]->editor());
    // In the date box only the first two characters are selected, so typing replaces those and
    // leaves the rest of the date standing.
    if (box == BoxDate)
        QTimer::singleShot(0, edit, [edit] { edit->setSelection(0, 2); });
    else if (!edit->isReadOnly())
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    else
        edit->end(false);
}

void frmEntPatCounter2::txtRsFields_LostFocus(int box)
{
    // Leaving the lab number box is what starts a search. All three search boxes empty means there
    // is nothing to look for, so a message is shown and the focus returns to the serial.
    if (box == BoxLabNo && m_mode == Mode::Searching && !txtRsFields[BoxLabNo]->isLocked()) {
        if (boxText(BoxSerial).trimmed().isEmpty() && boxText(BoxDate).trimmed().isEmpty()
            && boxText(BoxLabNo).trimmed().isEmpty()) {
            setPanel(QStringLiteral("Please give some Value to search ??.."));
            QTimer::singleShot(0, this, [this] { txtRsFields[BoxSerial]->editor()->setFocus(); });
            return;
        }
        // Searching opens message boxes: not from inside the focus change.
        QTimer::singleShot(0, this, [this] { SearchPatientEntry(); });
    } else if (box == BoxName) {
        // Leaving the name box puts the lab number in this window's title and the patient's name
        // in the main window's caption; closeEvent undoes the latter.
        setWindowTitle(boxText(BoxLabNo));
        ui::WindowRegistry::instance().setMainCaption(boxText(BoxName));
    } else if ((box == BoxPaid || box == BoxDiscount || box == BoxOtherCharges) && !txtRsFields[box]->isLocked()) {
        showAmountOfBox(box);
    }
}

void frmEntPatCounter2::chkFixLengthTestCodes_Click()
{
    txtCodeWidth->setEnabled(chkFixLengthTestCodes->isChecked());
}

bool frmEntPatCounter2::txtCodeWidth_Validate()
{
    // A width of 1 is refused and 2 is the smallest accepted. On refusal the last good width is
    // written back, so the box shows a usable value when the focus returns to it.
    if (text::val(txtCodeWidth->text()) > 1)
        return true;
    ui::msgBox(QStringLiteral("Test Codes Width Should Greater Than 1"), ui::Style::Exclamation, BoxTitle);
    txtCodeWidth->setText(QString::number(m_codeWidth));
    return false;
}

} // namespace lab::reception
