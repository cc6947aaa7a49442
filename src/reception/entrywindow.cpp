/*
 * Common base of the windows that show a visit: it builds the boxes, keeps dependent ones in step
 * and checks the amounts of a save. Each change of a box's text, typed or set by code, reaches the
 * window's own txtRsFields_Change, for which followSharedRules holds the common reactions. The
 * base makes only the boxes and, on request, the status bar. The derived window must create the
 * check box, lists and percentage box before it calls connectSharedControls.
 */
#include "reception/entrywindow.h"

#include "common/globals.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/statuspanels.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/sliprules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace lab::reception {

// `boxes` needs a definition for each of the BoxCount columns, in column order, because the index
// also serves as box number.
EntryWindow::EntryWindow(const QString &name, const QList<widgets::FieldDef> &boxes, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    for (int i = 0; i < BoxCount; ++i) {
        widgets::FieldEditor *field = widgets::makeFieldEditor(boxes[i], this, i);
        txtRsFields.append(field);
        auto *box = qobject_cast<QLineEdit *>(field->editor());
        // The handler is pure virtual, so no box may change its text until the derived window is
        // being constructed.
        connect(box, &QLineEdit::textChanged, this, [this, i] { txtRsFields_Change(i); });
        box->installEventFilter(this);
        if (disabledAtDesign(i))
            box->setEnabled(false);
        if (isMoneyBox(i) || i == BoxDue)
            box->setAlignment(Qt::AlignRight);
        if (const db::Column *column =
                db::Catalogue::instance().column(QStringLiteral("PatientEntry"), boxes[i].column))
            field->takeColumnSize(column->definedSize());
    }
    txtRsFields[BoxRegisterNo]->editor()->setToolTip(QStringLiteral("Click To Enter Lab Register No"));
    // The hidden box still holds the sex as "1" or "0"; the user sees chkMale instead.
    txtRsFields[BoxMale]->editor()->hide();
}

QString EntryWindow::boxText(int box) const
{
    return txtRsFields[box]->text();
}

void EntryWindow::setBoxText(int box, const QString &text)
{
    txtRsFields[box]->setText(text);
}

// Must run before setPanel or statusText, which use m_panels unchecked. Panels are counted from 1,
// so their panel 1 is the Text one listed first.
QStatusBar *EntryWindow::makeStatusBar()
{
    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    using PanelKind = ui::StatusPanels::Kind;
    m_panels = new ui::StatusPanels(statusBar, {PanelKind::Text, PanelKind::CapsLock, PanelKind::NumLock, PanelKind::Date});
    return statusBar;
}

QString EntryWindow::statusText() const
{
    return m_panels->text(1);
}

void EntryWindow::setPanel(const QString &text)
{
    m_panels->setText(1, text);
}

void EntryWindow::cmdExit_Click()
{
    if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        close();
}

void EntryWindow::connectSharedControls()
{
    connect(chkMale, &QCheckBox::toggled, this, &EntryWindow::chkMale_Click);
    // `activated` comes from a choice by the user, not from code selecting an item, so
    // showCustomer moving the list does not write back into the customer box.
    connect(cboHelpCustomers, &QComboBox::activated, this, [this](int index) {
        setBoxText(BoxCustomer, cboHelpCustomers->itemData(index).toString());
    });
    connect(cboHelpReferedBy, &QComboBox::activated, this, [this](int index) {
        setBoxText(BoxReferedBy, cboHelpReferedBy->itemData(index).toString());
    });
    connect(cboHelpDiscountReason, &QComboBox::activated, this, [this](int index) {
        setBoxText(BoxDiscountReason, cboHelpDiscountReason->itemText(index));
    });
    connect(txtPercentage, &QLineEdit::textChanged, this, [this] { quietly([this] { txtPercentage_Change(); }); });
}

bool EntryWindow::followSharedRules(int box)
{
    if (box == BoxCustomer) {
        if (!m_customerListFocus)
            quietly([this] {
                m_customerFound = showCustomer(cboHelpCustomers, m_customers, boxText(BoxCustomer));
                if (!m_customerFound && txtRsFields[BoxCustomer]->editor()->hasFocus())
                    cboHelpCustomers->setFocus();
            });
        return true;
    }
    if (!isMoneyBox(box))
        return false;
    // A money box that changes while the due balance and giver are being written counts as
    // handled, which keeps the rule from running inside itself.
    if (m_recalculating)
        return true;
    m_recalculating = true;
    quietly([this] {
        const AmountRule rule = amountRule([this](int b) { return boxText(b); });
        setBoxText(BoxDue, rule.due);
        setBoxText(BoxDiscountBy, rule.discountGiven ? gUserName.toString() : QString());
    });
    m_recalculating = false;
    return true;
}

// With 2000 in the total box, 10 typed here makes the discount 200. A percentage that reads as
// zero leaves the present discount alone instead of clearing it.
void EntryWindow::txtPercentage_Change()
{
    const text::Currency percent = text::valMoney(txtPercentage->text());
    if (percent.isZero())
        return;
    // The discount is a share of the tests alone, not of other charges.
    setBoxText(BoxDiscount, amountOfBox(boxText(BoxTotal)).amount.percent(percent).toString());
}

void EntryWindow::showAmountOfBox(int box)
{
    if (const text::TypedAmount typed = amountOfBox(boxText(box)); typed.isAmount())
        setBoxText(box, typed.amount.toString());
}

bool EntryWindow::amountsAccepted(text::Currency amountTotal, const QVariantList &stored)
{
    const auto box = [this](int b) { return boxText(b); };
    int refused = BoxPaid;
    if (const QString refusal = amountsRefusal(box, amountTotal, refused); !refusal.isEmpty()) {
        ui::msgBox(refusal, ui::Style::Exclamation);
        txtRsFields[refused]->editor()->setFocus();
        return false;
    }
    if (!paidBeyondDueAccepted(box, amountTotal, stored)) {
        txtRsFields[BoxPaid]->editor()->setFocus();
        return false;
    }
    return true;
}

// A blank box counts as zero too, while a text that is no amount does not.
bool EntryWindow::holdsZero(int box) const
{
    const text::TypedAmount typed = amountOfBox(boxText(box));
    return typed.isAmount() && typed.amount.isZero();
}

void EntryWindow::chkMale_Click()
{
    setBoxText(BoxMale, chkMale->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    chkMale->setText(chkMale->isChecked() ? QStringLiteral("Male") : QStringLiteral("Female"));
}

// Boxes fill in ascending order: the amounts in 10, 12, 13 and 14 come before the due balance in
// 15 and the giver in 17, so stored values replace calculated ones. A Null column is skipped and
// its box keeps its text, so a caller showing another visit has to clear the boxes first.
void EntryWindow::showEntryRow(const QVariantList &row)
{
    for (int box = 0; box < BoxCount; ++box) {
        const QVariant value = row.value(box);
        if (db::isNullValue(value))
            continue;
        if (box == BoxDate || box == BoxReportDate)
            setBoxText(box, text::formatDate(value.toDateTime().date()) + QLatin1Char(' ')
                                + text::formatTime(value.toDateTime().time()));
        else if (box == BoxMale)
            setBoxText(box, isTrue(value) ? QStringLiteral("1") : QStringLiteral("0"));
        else
            setBoxText(box, db::valueText(value));
    }
    chkMale->setChecked(isTrue(row.value(BoxMale)));
    // Called directly because setChecked emits `toggled` only when the state changes; otherwise
    // the caption and box 6 could miss a visit whose sex equals the state already shown.
    chkMale_Click();
}

} // namespace lab::reception
