// The counter's boxes as the receptionist types, a new visit and its save,
// and the slip.

#include "reception/frmentpatcounter1.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/bookedtests.h"
#include "reception/consultants.h"
#include "reception/entrysave.h"
#include "reception/sliprules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <limits>
#include <optional>

namespace lab::reception {

using text::Currency;

namespace {

const QString NewReferrer = QStringLiteral("<NEW>");
const QString SampleNotCollected = QStringLiteral(" ( Sample was NOT collected in the Lab )");

// Case and outer blanks do not matter, so " <new> " counts as well. The lost-focus handler and the
// save both ask here, so they agree on what the marker is.
bool isNewReferrer(const QString &text)
{
    return text.trimmed().compare(NewReferrer, Qt::CaseInsensitive) == 0;
}

} // namespace

// ---------------------------------------------------------------- events

bool frmEntPatCounter1::eventFilter(QObject *watched, QEvent *event)
{
    // The window only adds its reactions: each path ends in the base filter, whose answer decides
    // whether the watched control still gets the event.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease) {
        for (int box = 0; box < BoxCount; ++box)
            if (watched == txtRsFields[box]->label())
                Labels_Click(box);
        return QWidget::eventFilter(watched, event);
    }
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    // A focus that goes to a list's pop-up or to a message box stays.
    if (type == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return QWidget::eventFilter(watched, event);
    }
    for (int box = 0; box < BoxCount; ++box) {
        // The inner editor is what takes focus and keys, so it is compared, not the field around
        // it. After a match the filter is done, and the controls below are tested only when no box
        // matched.
        if (watched != txtRsFields[box]->editor())
            continue;
        if (type == QEvent::FocusIn)
            quietly([&] { txtRsFields_GotFocus(box); });
        else if (type == QEvent::FocusOut)
            quietly([&] { txtRsFields_LostFocus(box); });
        else {
            auto *key = static_cast<QKeyEvent *>(event);
            txtRsFields_KeyUp(box, key->key(), key->modifiers());
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == txtPercentage) {
        // The percentage starts again from 0 at each visit to the box, and leaving it leads to the
        // discount box whichever control was to come next. Both follow-ups are posted with a zero
        // timer, so they run after the current focus change; selecting at once could be undone by
        // the mouse click that brought the focus.
        if (type == QEvent::FocusIn) {
            txtPercentage->setText(QStringLiteral("0"));
            QTimer::singleShot(0, txtPercentage, &QLineEdit::selectAll);
        } else if (type == QEvent::FocusOut) {
            QTimer::singleShot(0, this, [this] { txtRsFields[BoxDiscount]->editor()->setFocus(); });
        }
    } else if (watched == cboHelpCustomers) {
        if (type == QEvent::FocusIn)
            m_customerListFocus = true;
        else if (type == QEvent::FocusOut)
            m_customerListFocus = false;
    } else if (watched == cboHelpReferedBy || watched == cboHelpDiscountReason) {
        auto *list = static_cast<QComboBox *>(watched);
        // The list drops down by itself when reached, if it is enabled and has entries. Focus that
        // returns from its own pop-up is left out, or closing the list would open it again at
        // once.
        if (type == QEvent::FocusIn && list->isEnabled() && list->count() > 0
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            QTimer::singleShot(0, list, [list] {
                // The focus may have moved on before the timer fires, and a list left behind must
                // not open.
                if (list->hasFocus())
                    list->showPopup();
            });
    } else if (watched == txtCodeWidth && type == QEvent::FocusOut) {
        // The new width is taken over only after it has been validated. A refused one brings the
        // focus back, posted because the focus is still on its way to another control.
        if (txtCodeWidth_Validate())
            txtCodeWidth_LostFocus();
        else
            QTimer::singleShot(0, txtCodeWidth, [this] { txtCodeWidth->setFocus(); });
    }
    return QWidget::eventFilter(watched, event);
}

void frmEntPatCounter1::txtRsFields_Change(int box)
{
    // The shared rules come first; only a box they did not deal with reaches the switch.
    if (followSharedRules(box))
        return;
    switch (box) {
    case BoxFName:
        // A lone 0 is shorthand for the remark. The replacement is longer than "0", so the change
        // it causes does not match again.
        if (boxText(BoxFName) == QLatin1String("0"))
            setBoxText(BoxFName, SampleNotCollected);
        break;
    case BoxReferedBy:
        quietly([this] { lookUpReferrer(); });
        break;
    default:
        break;
    }
}

void frmEntPatCounter1::lookUpReferrer()
{
    // The box is compared as a number, so the way it is written does not matter, only its value.
    const double id = text::val(boxText(BoxReferedBy));
    for (qsizetype i = 0; i < m_consultants.size(); ++i) {
        if (m_consultants[i].consultantId == id) {
            // Row i of the drop-down is taken to be entry i of m_consultants. A referrer added in
            // this session is appended to m_consultants only, so it can lie past the end: with 40
            // rows and i = 40 no row is selected and just the name is shown. The name is set after
            // the index, because changing the index rewrites the edit text.
            cboHelpReferedBy->setCurrentIndex(i < cboHelpReferedBy->count() ? int(i) : -1);
            cboHelpReferedBy->setEditText(m_consultants[i].name);
            return;
        }
    }
    cboHelpReferedBy->setCurrentIndex(-1);
    cboHelpReferedBy->setEditText(QStringLiteral("???.."));
}

void frmEntPatCounter1::txtRsFields_GotFocus(int box)
{
    // On a new visit an empty payment is preset with the amount due, so paying in full needs no
    // typing. While a stored visit is modified m_add is false, and a payment of zero stays as it
    // is.
    if (box == BoxPaid && m_add && holdsZero(BoxPaid))
        setBoxText(BoxPaid, boxText(BoxDue));
    auto *edit = qobject_cast<QLineEdit *>(txtRsFields[box]->editor());
    if (!edit->isReadOnly())
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    else
        edit->end(false);
}

void frmEntPatCounter1::txtRsFields_LostFocus(int box)
{
    // The lab number is the box whose leaving starts the search. If it, the serial and the date
    // are all blank, the focus goes back to the serial instead.
    if (box == BoxLabNo) {
        if (boxText(BoxSerial).trimmed().isEmpty() && boxText(BoxDate).trimmed().isEmpty()
            && boxText(BoxLabNo).trimmed().isEmpty()) {
            setPanel(QStringLiteral("Please give some Value to search ??.."));
            QTimer::singleShot(0, this, [this] { txtRsFields[BoxSerial]->editor()->setFocus(); });
            return;
        }
        // Searching opens message boxes: not from inside the focus change.
        QTimer::singleShot(0, this, [this] { SearchPatientEntry(); });
        return;
    }
    if (box == BoxName) {
        setWindowTitle(boxText(BoxLabNo));
        ui::WindowRegistry::instance().setMainCaption(boxText(BoxName));
        return;
    }
    if (isMoneyBox(box)) {
        // A locked box holds stored or calculated money, which merely passing through must not
        // rework.
        if (txtRsFields[box]->isLocked())
            return;
        showAmountOfBox(box);
        // Without a discount there is nothing left to type after the payment, so the focus jumps
        // to the button; with one it takes its normal course.
        if (box == BoxPaid && holdsZero(BoxDiscount))
            QTimer::singleShot(0, cmdAddNewPatient, [this] { cmdAddNewPatient->setFocus(); });
        return;
    }
    // The text is reduced to the number read from it. "<NEW>" is spared, since addTypedReferrer
    // looks for it at the save and would otherwise add nobody.
    if (box == BoxReferedBy && !isNewReferrer(boxText(BoxReferedBy)) && !txtRsFields[box]->isLocked())
        setBoxText(BoxReferedBy, text::shortestText(text::val(boxText(BoxReferedBy))));
}

void frmEntPatCounter1::txtRsFields_KeyUp(int box, int key, Qt::KeyboardModifiers modifiers)
{
    if (box != BoxFName || txtRsFields[box]->isLocked())
        return;
    // Only Ctrl, Alt and Shift are compared, so other modifiers such as the keypad's are ignored.
    // Ctrl+Alt+P appends "<H>P", while Ctrl+Alt+Shift+P does nothing.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (held != (Qt::ControlModifier | Qt::AltModifier))
        return;
    if (key == Qt::Key_P)
        setBoxText(BoxFName, boxText(BoxFName) + QStringLiteral("<H>P"));
    else if (key == Qt::Key_R)
        setBoxText(BoxFName, boxText(BoxFName) + QStringLiteral("<H>R"));
}

// -------------------------------------------------------------- new visit

void frmEntPatCounter1::PrepareAddEntry()
{
    try {
        SetEntryControls(true);
        // The serial 0 and the lab number "Next" are placeholders; SavePatientEntry replaces them
        // with the numbers the save returned.
        setBoxText(BoxSerial, QStringLiteral("0"));
        setBoxText(BoxDate, text::formatDate(gEntryDate));
        setBoxText(BoxLabNo, QStringLiteral("Next"));
        setBoxText(BoxCustomer, QStringLiteral("0"));
        // The promised time of the last visit saved, new or modified, is offered again.
        setBoxText(BoxReportDate, gReceptionLastValue.toString());
        // Checking a box that is already checked emits no signal, so in that case the handler is
        // called directly to have its effects either way.
        if (chkMale->isChecked())
            chkMale_Click();
        else
            chkMale->setChecked(true);
        setBoxText(BoxMale, QStringLiteral("1"));
        for (int box : {BoxTotal, BoxPaid, BoxDiscount, BoxOtherCharges})
            setBoxText(box, QStringLiteral("0"));
        cboHelpReferedBy->setEditText(QString());
        cboHelpDiscountReason->setEditText(QString());
        setPanel(QStringLiteral("Add Mode For Patient Entry: ") + boxText(BoxLabNo));
        m_tests->prepareNewEntry();
        txtRsFields[BoxName]->editor()->setFocus();
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("New Patient Add Error"));
        setPanel(QStringLiteral("Add Record Error"));
        // m_add goes back with the mode, or the payment preset and the check of the amounts would
        // still treat the window as holding a new visit.
        m_add = false;
        setMode(Mode::Browse);
    }
}

bool frmEntPatCounter1::entryIsComplete(std::optional<QDateTime> &reportDate)
{
    const QString reportText = boxText(BoxReportDate);
    reportDate.reset();
    // A blank report time is accepted and leaves reportDate empty; only text that cannot be read
    // as a date is refused.
    if (!reportText.trimmed().isEmpty()) {
        reportDate = text::parseDateTime(reportText);
        if (!reportDate) {
            ui::msgBox(QStringLiteral("Please Enter Valid Report Date/Time"));
            txtRsFields[BoxReportDate]->editor()->setFocus();
            return false;
        }
    }
    if (grdTestDetails->rows() <= 0 || m_tests->linesToSave().isEmpty()) {
        ui::msgBox(QStringLiteral("Please Enter Some Tests"));
        return false;
    }
    // A line whose test was not found, or that books a test twice, would be
    // dropped without a word: the receptionist corrects it first.
    if (const QString refusal = m_tests->refusalForSave(); !refusal.isEmpty()) {
        ui::msgBox(refusal, ui::Style::Exclamation);
        grdTestDetails->setFocus();
        return false;
    }
    if (boxText(BoxName).trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Please Enter Patient Name"));
        txtRsFields[BoxName]->editor()->setFocus();
        return false;
    }
    // A modified visit is judged together with its stored row, a new one with an empty list.
    if (!amountsAccepted(m_tests->total(), m_add ? QVariantList() : m_loaded.entry))
        return false;
    // Blanks become 0 only once every check has passed, so a refused save leaves these boxes as
    // typed. entryFields reads them next.
    if (boxText(BoxReferedBy).trimmed().isEmpty())
        setBoxText(BoxReferedBy, QStringLiteral("0"));
    if (boxText(BoxAge).trimmed().isEmpty())
        setBoxText(BoxAge, QStringLiteral("0"));
    return true;
}

EntryFields frmEntPatCounter1::entryFields(const std::optional<QDateTime> &reportDate) const
{
    // The total is taken from the booked tests themselves, not from the box that displays it.
    return entryFieldsOf([this](int box) { return boxText(box); }, reportDate, m_tests->total());
}

// A referrer typed as "<NEW>" is added in the caller's transaction; the
// box shows its number, and the look-ups know it, once that has committed.
std::optional<CounterConsultant> frmEntPatCounter1::addTypedReferrer(EntryFields &f)
{
    if (!isNewReferrer(boxText(BoxReferedBy)))
        return std::nullopt;
    // The referrer box holds just the marker; the new name is what was typed into the list beside
    // it.
    const QString typed = cboHelpReferedBy->currentText();
    const int id = addNewConsultant(gCnn, typed);
    // The number takes the marker's place in f, so this must run before the visit itself is
    // written from f.
    f.referedBy = QString::number(id);
    // addNewConsultant may answer with the self referrer's number, and then the fixed name is
    // remembered instead of the typed one.
    return CounterConsultant{id, id == SelfReferrerId ? SelfReferrerName : typed + QLatin1Char(' ')};
}

void frmEntPatCounter1::referrerSaved(const std::optional<CounterConsultant> &added, const EntryFields &f)
{
    if (!added)
        return;
    m_consultants.append(*added);
    setBoxText(BoxReferedBy, f.referedBy);
}

bool frmEntPatCounter1::SavePatientEntry()
{
    std::optional<QDateTime> reportDate;
    if (!entryIsComplete(reportDate))
        return false;
    try {
        // Built inside the try, since a value its column cannot take raises lab::Error here,
        // before the transaction begins.
        EntryFields f = entryFields(reportDate);
        const EntryContext context{gEntryDate, gActiveShiftId, gEmployeeId.toInt(), gSlipSerialType};
        QList<EntryLine> lines;
        for (const BookedLine &b : m_tests->linesToSave())
            lines.append({b.testId, b.testName, b.rate, b.remarks});
        // The referrer, the visit's number, its particulars and its tests
        // are stored together or not at all: a failed save leaves nothing
        // behind, and saving again takes no second number.
        db::Transaction transaction(gCnn);
        const std::optional<CounterConsultant> referrer = addTypedReferrer(f);
        const SavedEntry saved = saveNewEntry(gCnn, context, f, lines);
        transaction.commit();

        // The boxes change only after the commit. After a failed save they still show 0 and "Next"
        // and m_add is still set, so the same visit can be saved again.
        referrerSaved(referrer, f);
        setBoxText(BoxSerial, QString::number(saved.entrySerial));
        setBoxText(BoxDate, text::formatDate(saved.entryDate.date()) + QLatin1Char(' ')
                                + text::formatTime(saved.entryDate.time()));
        setBoxText(BoxLabNo, saved.labNo);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Add/Edit Save Error"));
        setPanel(QStringLiteral("Add/Edit Save Error"));
        return false;
    }
    // The visit is read back by the number in the serial box, which therefore has to be filled
    // first.
    showLoadedLines();
    SetEntryControls(false);
    m_add = false;
    setPanel(QStringLiteral("New Record Saved For PatientNo=") + boxText(BoxLabNo));
    gReceptionLastValue = boxText(BoxReportDate);
    return true;
}

// The grid shows the visit's lines as stored, with their serials.
void frmEntPatCounter1::showLoadedLines()
{
    m_loaded = readEntry(gCnn, int(text::val(boxText(BoxSerial))));
    m_tests->RefreshTestsGrid(storedLines(gCnn, m_loaded.entrySerial), m_loaded.entrySerial);
}

// ------------------------------------------------------------------ slip

void frmEntPatCounter1::PrintPatientSlip(bool print)
{
    const QString labNo = boxText(BoxLabNo);
    try {
        std::unique_ptr<report::Report> slip = createSlipLayout(gPatientSlipStyle);
        // A style without a layout ends here with no message and no change of the panel.
        if (!slip)
            return;
        // The slip is made from the stored rows of this serial, so it shows what was saved, not
        // what the boxes hold.
        auto rows = openSlipRows(gCnn, qint64(text::val(boxText(BoxSerial))));
        // The letterhead has to be applied now: sendReport takes over the slip.
        if (chkPrintLetter->isChecked())
            applyLetterHeadChanges(*slip, gTopMargin);
        if (print)
            setPanel(QStringLiteral("Data Being Sent to Printer for PatientId: ") + labNo);
        report::sendReport(std::move(slip), rows, print);
        if (print)
            setPanel(QStringLiteral("Printing Sent For PatientId: ") + labNo);
    } catch (const Error &e) {
        // The visit is saved; only its slip failed.
        ui::errorBox(e, QStringLiteral("Slip Printing Error"));
        setPanel(QStringLiteral("New Record Saved For PatientNo=") + labNo + QStringLiteral(", its slip was not printed"));
    }
}

} // namespace lab::reception
