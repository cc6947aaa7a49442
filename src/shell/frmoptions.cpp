/*
 * Lets the user change the entry date with the active shift, saved by OK, and the printing
 * settings, saved by their own button. loadValues fills the controls from the globals and
 * remembers the date and shift as opened; OK compares against these to see whether there is
 * anything to save. The next-date and next-shift buttons alter only the boxes. OK works in a fixed
 * order: read the date, confirm, take a backup where one is demanded, write. Closing hands over to
 * the main window, which then shows the current values.
 */
#include "shell/frmoptions.h"

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "shell/frmdialogdb.h"
#include "shell/frmmainmdi.h"
#include "shell/shellstore.h"
#include "shell/windowconstants.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lab::shell {

namespace {

// The position in this list is the number stored as the slip style, so the order must stay and a
// new style belongs at the end: the two half pages are style 3.
const char *const SlipStyles[] = {
    "Pateint Slip Style = Left/Right Page",
    "Pateint Slip Style = Top/Bottom Page",
    "Pateint Slip Style = Left Single Only",
    "Patient Slip Style = Two Half Pages",
};

// The margin in inches, to the hundredth: finer than any printer keeps to.
QString inchesText(double twips)
{
    // An inch has 1440 twips, so 2160 gives 1.5 and 2000 gives 1.39.
    return QStringLiteral("Inches=") + text::formatNumber(twips / 1440.0, u"0.##") + QStringLiteral("''");
}

QPushButton *button(const char *name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Sees Ctrl+Tab in a window before anything else in the program does.
class CtrlTab : public QObject
{
public:
    // The window becomes the parent, so the filter is destroyed with it and leaves the application
    // by itself.
    CtrlTab(QWidget *window, std::function<void()> action)
        : QObject(window)
        , m_window(window)
        , m_action(std::move(action))
    {
    }

protected:
    // A filter on the application sees the events of all objects, so the tests of event and object
    // type come first; they also make the two casts valid. The modifiers must be Ctrl alone, so
    // Ctrl+Shift+Tab passes on. isAncestorOf holds only within one top-level window, so a dialog
    // opened from here keeps its own Ctrl+Tab.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *target = static_cast<QWidget *>(watched);
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier
            || (target != m_window && !m_window->isAncestorOf(target)))
            return false;
        m_action();
        // Returning true ends the event, so the focused widget does not act on the same key.
        return true;
    }

private:
    QWidget *m_window;
    std::function<void()> m_action;
};

} // namespace

const QColor frmOptions::Yellow = QColor(255, 255, 0);

// A line edit paints its background from Base, while Button serves controls drawn like buttons.
// The text is set to black in both roles because the light text of a dark desktop theme would be
// hard to read on yellow or white.
void frmOptions::setBackColor(QWidget *box, const QColor &colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    box->setPalette(palette);
}

QColor frmOptions::backColor(const QWidget *box)
{
    return box->palette().color(QPalette::Base);
}

frmOptions::frmOptions(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    // The signals are connected while the controls are built, so filling them in loadValues
    // already runs change handlers such as txtSysDate_Change.
    buildControls();
    loadValues();

    auto *keys = new ui::Keyboard(this);
    // Escape takes the same path as the Cancel button, and Enter moves on to the next field
    // instead of confirming the window. Keys that are not consumed here continue on their normal
    // way.
    keys->setPreview([this, keys](QWidget *target, QKeyEvent *key) {
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            cmdCancel_Click();
            return ui::Keyboard::KeyAction::Consume;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            keys->focusNextField(target);
            return ui::Keyboard::KeyAction::Consume;
        }
        return ui::Keyboard::KeyAction::Continue;
    });

    // The work area takes Ctrl+Tab to move between windows before any
    // window sees it; inside this window it moves between the tabs.
    qApp->installEventFilter(new CtrlTab(this, [this] {
        // Qt asks the filter installed last first, which puts this one ahead of those already on
        // the application. The remainder leads from the last tab back to the first: with two tabs,
        // (1 + 1) % 2 is 0.
        selectTab((TabStrip1->currentIndex() + 1) % TabStrip1->count());
    }));

    // Centred across, a quarter of the free height from the top.
    adjustSize();
    // Inside the work area the widget sits in a QMdiSubWindow, and that frame has to move; moving
    // the widget would only shift it within the frame. On a screen of 1920 by 1080, a window of
    // 520 by 280 leaves 1400 by 800 free and goes to 700, 200.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    if (const QScreen *screen = ui::screenOf(this)) {
        const QSize free = screen->geometry().size() - size();
        frame->move(free.width() / 2, free.height() / 4);
    }
}

void frmOptions::buildControls()
{
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("System Values"));
    TabStrip1->setTabToolTip(0, QStringLiteral("Set Options System Values"));
    TabStrip1->setTabData(0, QStringLiteral("Group1"));
    TabStrip1->addTab(QStringLiteral("Print Management"));
    TabStrip1->setTabToolTip(1, QStringLiteral("Set Options for Printing"));
    TabStrip1->setTabData(1, QStringLiteral("Group2"));

    m_pages = new QStackedWidget(this);
    buildSystemPage();
    buildPrintingPage();

    cmdOK = button("cmdOK", "OK", this);
    cmdCancel = button("cmdCancel", "Cancel", this);
    cmdApply = button("cmdApply", "Apply", this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    connect(TabStrip1, &QTabBar::currentChanged, this, &frmOptions::selectTab);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
}

void frmOptions::buildSystemPage()
{
    // The page starts without a parent, and addWidget below makes the stack its owner. Pages must
    // be added in the order of the tabs, because selectTab uses one index for both.
    picOptions_0 = new QWidget;
    picOptions_0->setObjectName(QStringLiteral("picOptions_0"));
    fraSample1 = new QGroupBox(QStringLiteral("System Date and Shift"), picOptions_0);
    fraSample1->setObjectName(QStringLiteral("fraSample1"));
    auto *label1 = new QLabel(QStringLiteral("System Date:"), fraSample1);
    label1->setObjectName(QStringLiteral("Label1"));
    txtSysDate = new QLineEdit(fraSample1);
    txtSysDate->setObjectName(QStringLiteral("txtSysDate"));
    // QLineEdit has no signal that tells why the focus left, so the focus event itself is watched
    // in eventFilter.
    txtSysDate->installEventFilter(this);
    auto *label2 = new QLabel(QStringLiteral("Active Shift:"), fraSample1);
    label2->setObjectName(QStringLiteral("Label2"));
    cboShifts = new QComboBox(fraSample1);
    cboShifts->setObjectName(QStringLiteral("cboShifts"));
    cmdSetNextDate = button("cmdSetNextDate", "Set Next &Date", fraSample1);
    cmdNextShift = button("cmdNextShift", "Set Other &Shift", fraSample1);
    cmdNextBoth = button("cmdNextBoth", "&Change Both Date AND Shift", fraSample1);

    auto *grid = new QGridLayout(fraSample1);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(txtSysDate, 0, 1);
    grid->addWidget(cmdSetNextDate, 0, 2);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(cboShifts, 1, 1);
    grid->addWidget(cmdNextShift, 1, 2);
    grid->addWidget(cmdNextBoth, 2, 1, 1, 2);
    (new QVBoxLayout(picOptions_0))->addWidget(fraSample1);
    m_pages->addWidget(picOptions_0);

    connect(txtSysDate, &QLineEdit::textChanged, this, &frmOptions::txtSysDate_Change);
    connect(cmdSetNextDate, &QPushButton::clicked, this, &frmOptions::cmdSetNextDate_Click);
    connect(cmdNextShift, &QPushButton::clicked, this, &frmOptions::cmdNextShift_Click);
    connect(cmdNextBoth, &QPushButton::clicked, this, &frmOptions::cmdNextBoth_Click);
}

void frmOptions::buildPrintingPage()
{
    picOptions_1 = new QWidget;
    picOptions_1->setObjectName(QStringLiteral("picOptions_1"));
    fraSample2 = new QGroupBox(QStringLiteral("Printing"), picOptions_1);
    fraSample2->setObjectName(QStringLiteral("fraSample2"));
    auto *label3 = new QLabel(QStringLiteral("Print Result On Letter Head/Pad:"), fraSample2);
    label3->setObjectName(QStringLiteral("Label3"));
    chkPrintOnPad = new QCheckBox(fraSample2);
    chkPrintOnPad->setObjectName(QStringLiteral("chkPrintOnPad"));
    auto *label4 = new QLabel(QStringLiteral("Letter Head/Pad Top Margin Value:"), fraSample2);
    label4->setObjectName(QStringLiteral("Label4"));
    txtPrintTopMargin = new QLineEdit(QStringLiteral("0"), fraSample2);
    txtPrintTopMargin->setObjectName(QStringLiteral("txtPrintTopMargin"));
    txtPrintTopMargin->setMaxLength(4);
    txtPrintTopMargin->setToolTip(QStringLiteral("e.g. 1440=1\""));
    lblInches = new QLabel(QStringLiteral("Inches="), fraSample2);
    lblInches->setObjectName(QStringLiteral("lblInches"));
    // Room for the widest margin the four characters allow, so that neither
    // the label nor the box changes size while a margin is typed.
    const QFontMetrics metrics = lblInches->fontMetrics();
    lblInches->setMinimumWidth(
        std::max(metrics.horizontalAdvance(inchesText(9999)), metrics.horizontalAdvance(inchesText(-999))));
    txtPrintTopMargin->setMinimumWidth(txtPrintTopMargin->fontMetrics().horizontalAdvance(QStringLiteral("99999")) * 2);
    cboPatSlipStyle = new QComboBox(fraSample2);
    cboPatSlipStyle->setObjectName(QStringLiteral("cboPatSlipStyle"));
    for (const char *style : SlipStyles)
        cboPatSlipStyle->addItem(QString::fromLatin1(style));
    cmdSetPrinting = button("cmdSetPrinting", "Set Printings", fraSample2);

    auto *grid = new QGridLayout(fraSample2);
    grid->addWidget(label3, 0, 0);
    grid->addWidget(chkPrintOnPad, 0, 1);
    grid->addWidget(label4, 1, 0);
    grid->addWidget(txtPrintTopMargin, 1, 1);
    grid->addWidget(lblInches, 1, 2);
    grid->addWidget(cboPatSlipStyle, 2, 0, 1, 3);
    grid->addWidget(cmdSetPrinting, 3, 2);
    (new QVBoxLayout(picOptions_1))->addWidget(fraSample2);
    m_pages->addWidget(picOptions_1);

    connect(txtPrintTopMargin, &QLineEdit::textChanged, this, &frmOptions::txtPrintTopMargin_Change);
    connect(cmdSetPrinting, &QPushButton::clicked, this, &frmOptions::cmdSetPrinting_Click);
}

void frmOptions::loadValues()
{
    db::Recordset shifts;
    openShiftsInOrder(shifts, gCnn);
    int active = -1;
    for (; !shifts.eof(); shifts.moveNext()) {
        // The count is read before the item is added, so it is the index the item is about to get:
        // with shifts 3, 5 and 8 and 5 active, the count is 1 at the match.
        if (shifts.value(u"ShiftId").toLongLong() == gActiveShiftId)
            active = cboShifts->count();
        cboShifts->addItem(shifts.text(u"ShiftName"), shifts.value(u"ShiftId"));
    }
    // Adding the first item to an empty combo box selects it, so the index is set even when no
    // shift matched; -1 then clears the selection.
    cboShifts->setCurrentIndex(active);

    txtSysDate->setText(text::formatDate(gEntryDate));
    // Yellow marks an entry date other than today's. txtSysDate_Change takes it away as soon as
    // the box holds today's date.
    if (QDate::currentDate() != gEntryDate)
        setBackColor(txtSysDate, Yellow);

    // The opening state is read back from the filled controls, so changeMessage compares text that
    // was written in the same format.
    m_openedDateText = txtSysDate->text();
    m_openedShiftId = qint16(gActiveShiftId);
    m_openedShiftName = cboShifts->currentText();

    chkPrintOnPad->setChecked(gPrintOnLetterPad);
    txtPrintTopMargin->setText(QString::number(gTopMargin));
    // The box is created with "0", and setText sends no signal for an unchanged text. With a
    // stored margin of 0 the inches would stay blank without this call.
    txtPrintTopMargin_Change();
    // A stored style beyond the list selects nothing, and cmdSetPrinting_Click then saves the
    // stored number again.
    cboPatSlipStyle->setCurrentIndex(gPatientSlipStyle < cboPatSlipStyle->count() ? gPatientSlipStyle : -1);
    fraSample2->setEnabled(true);
    cmdSetPrinting->setEnabled(true);

    // The tab bar has stood at 0 since its first tab was added, so this line sends no signal. The
    // direct call after it is what disables the second page.
    TabStrip1->setCurrentIndex(0);
    selectTab(0);
}

void frmOptions::selectTab(int index)
{
    // The nested call finds the index already equal and does the whole job, so the recursion ends
    // after one step. The outer call then repeats the same settings without effect.
    if (TabStrip1->currentIndex() != index)
        TabStrip1->setCurrentIndex(index); // comes back here through currentChanged
    m_pages->setCurrentIndex(index);
    // The hidden page is disabled too, so its controls take no input while the other page is in
    // front.
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->widget(i)->setEnabled(i == index);
}

std::optional<QDate> frmOptions::typedDate() const
{
    return text::parseDate(txtSysDate->text());
}

void frmOptions::txtSysDate_Change()
{
    // Text that is not a date gives an empty optional, which equals no date, so the colour stays
    // as it is during typing.
    if (typedDate() == QDate::currentDate())
        setBackColor(txtSysDate, Qt::white);
}

// Moves a past date forward by one day and keeps today or a later date, so repeated steps stop at
// today. If today is the 15th, the 12th becomes the 13th and the 15th stays. The box is rewritten
// even when the date is kept, which brings a typed date into the standard format.
void frmOptions::applyNextDate()
{
    const std::optional<QDate> date = typedDate();
    if (!date)
        return; // not a date: left as typed, and OK says so
    const QDate next = *date >= QDate::currentDate() ? *date : date->addDays(1);
    txtSysDate->setText(text::formatDate(next));
}

void frmOptions::txtSysDate_LostFocus()
{
    applyNextDate();
}

void frmOptions::cmdSetNextDate_Click()
{
    applyNextDate();
}

void frmOptions::cmdNextShift_Click()
{
    // Without this test an empty list would mean a remainder by zero. With no shift selected the
    // index is -1, and the step below then selects the first one.
    if (cboShifts->count() == 0)
        return;
    cboShifts->setCurrentIndex((cboShifts->currentIndex() + 1) % cboShifts->count());
}

void frmOptions::cmdNextBoth_Click()
{
    // Both steps change only the boxes; nothing is stored before OK.
    applyNextDate();
    cmdNextShift_Click();
}

void frmOptions::txtPrintTopMargin_Change()
{
    lblInches->setText(inchesText(text::val(txtPrintTopMargin->text())));
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSysDate && event->type() == QEvent::FocusOut) {
        // Leaving the box, not the window: another window coming up leaves it alone.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // The popup case covers the box's own context menu: opening it to paste must not change
        // the date.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtSysDate_LostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

qint32 frmOptions::selectedShiftId() const
{
    // With no shift to choose from, the active shift stays as it is.
    if (cboShifts->currentIndex() < 0)
        return m_openedShiftId;
    return qint32(cboShifts->currentData().toLongLong());
}

// Describes the pending changes for the confirmation, and an empty result tells cmdOK_Click that
// there are none. The date is compared as text and the shift by its id. When both differ, the
// first sentence ends in " AND" and the second starts on a new line.
QString frmOptions::changeMessage() const
{
    QString message;
    if (txtSysDate->text() != m_openedDateText)
        message = QStringLiteral("Setting Current System Date <") + txtSysDate->text() + QStringLiteral("> Instead of <")
            + m_openedDateText + QLatin1Char('>');
    if (selectedShiftId() != m_openedShiftId) {
        if (!message.isEmpty())
            message += QStringLiteral(" AND") + LineBreak;
        message += QStringLiteral("Setting Current Shift As <") + cboShifts->currentText()
            + QStringLiteral("> Instead of <") + m_openedShiftName + QLatin1Char('>');
    }
    return message;
}

bool frmOptions::forcedBackupTaken()
{
    // Where no backup is demanded, this is the whole answer and no dialog appears.
    if (!gForceBackupOnShiftChange)
        return true;
    // Only the manager is offered the compaction beside the backup.
    frmDialogDB utilities(window(), isTrue(gIsManager) ? frmDialogDB::Mode::Full : frmDialogDB::Mode::BackupOnly,
                          this);
    utilities.exec();
    // The dialog's return value is not used. The backup counts as taken only if the global flag is
    // no longer set after the dialog closes.
    return !gForceBackupOnShiftChange;
}

void frmOptions::saveDateAndShift(QDate date, qint32 shiftId)
{
    // The database comes first: if the write throws, the globals keep the old date and shift and
    // still match what is stored. The qualifier is needed because this method hides the free
    // function of the same name.
    shell::saveDateAndShift(gCnn, date, shiftId);
    gActiveShiftId = shiftId;
    // The name belongs to the previous shift. Left empty, it makes the main window look up the new
    // one at its next activation.
    gActiveShiftName = QString();
    gEntryDate = date;
}

void frmOptions::cmdOK_Click()
{
    const std::optional<QDate> date = typedDate();
    if (!date) {
        // Nothing is asked or written for a date that cannot be read.
        ui::msgBox(QStringLiteral("System Date <") + txtSysDate->text() + QStringLiteral("> Is Not A Valid Date.")
                       + LineBreak + QStringLiteral("Please Type It As Day/Month/Year, e.g. ")
                       + text::formatDate(QDate::currentDate()) + QLatin1Char('.'),
                   ui::Style::Critical, QStringLiteral("System Values Save Error"));
        txtSysDate->setFocus();
        txtSysDate->selectAll();
        return;
    }
    const QString message = changeMessage();
    // With nothing changed, OK closes without a question, a backup or a write.
    if (message.isEmpty()) {
        close();
        return;
    }
    const ui::Button answer = ui::msgBox(QStringLiteral("Dear ") + gUserName.toString() + QLatin1Char('!') + LineBreak + message,
                                         ui::Style::OKCancel + ui::Style::Information,
                                         QStringLiteral("Confirm Date/Shift Changes"));
    // Declining leaves the window open with the values as typed.
    if (answer != ui::Button::OK)
        return;
    // The backup comes before the write, so it holds the data as it was under the old date and
    // shift.
    if (!forcedBackupTaken()) {
        ui::msgBox(QStringLiteral("Could Not Set Date / Shift. Please Take Backup First. Lab Admin Requires To Take "
                                  "Backup Before Continuing to Next Shift."),
                   ui::Style::Critical, BoxTitle);
        close();
        return;
    }
    try {
        saveDateAndShift(*date, selectedShiftId());
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("System Values Save Error"));
    }
    close();
}

void frmOptions::cmdSetPrinting_Click()
{
    try {
        // A fraction of exactly one half goes to the even neighbour: 720.5 becomes 720 and 721.5
        // becomes 722. The range test keeps the later cast to 32 bits exact, and its error lands
        // in the catch below before anything is written.
        const qint64 margin = text::roundHalfEven(text::val(txtPrintTopMargin->text()));
        if (margin < INT32_MIN || margin > INT32_MAX)
            throw Error(ErrorCode::Overflow, QStringLiteral("Overflow"));
        const bool onPad = chkPrintOnPad->isChecked();
        // A stored style the list does not know is kept as it is.
        const int style = cboPatSlipStyle->currentIndex() >= 0 ? cboPatSlipStyle->currentIndex() : gPatientSlipStyle;
        // The globals follow only after the save has succeeded, so a failure leaves them as they
        // were.
        savePrintingOptions(gCnn, onPad, qint32(margin), style);
        gPrintOnLetterPad = onPad;
        gTopMargin = qint32(margin);
        gPatientSlipStyle = quint8(style);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Printing Values Save Error"));
        return;
    }
    // Reached only after a successful save. The window stays open, so the date and shift can still
    // be changed.
    ui::msgBox(QStringLiteral("Printing Options Saved!"), ui::Style::Information, BoxTitle);
}

void frmOptions::cmdApply_Click()
{
    ui::msgBox(QStringLiteral("Default Applied Again"));
    LoadSysValues();
}

void frmOptions::cmdCancel_Click()
{
    // A typed date or chosen shift is dropped, while printing options already saved by their own
    // button stay saved.
    close();
}

void frmOptions::closeEvent(QCloseEvent *event)
{
    // Cancel, Escape, the frame's close button and the closing paths of OK all arrive here, so the
    // hand-over below needs no call of its own in those handlers.
    QWidget::closeEvent(event);
    // The main window takes over again and shows the date and shift as they now are.
    if (auto *main = qobject_cast<frmMainMDI *>(window()))
        QTimer::singleShot(0, main, &frmMainMDI::MDIForm_Activate);
}

} // namespace lab::shell
