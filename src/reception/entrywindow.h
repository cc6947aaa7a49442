#pragma once

#include "platform/widgets/fielddef.h"
#include "reception/entryboxes.h"
#include "reception/receptionstore.h"

#include <QList>
#include <QVariantList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStatusBar;

namespace lab::ui {
class StatusPanels;
}

namespace lab::widgets {
class FieldEditor;
}

namespace lab::reception {

// A reception window showing one visit: box i of txtRsFields is column i of
// PatientEntry, with the sex, customer and discount percentage beside them
// and a status bar. The rules the boxes follow as they change are the
// same in every such window; each window adds its own.
class EntryWindow : public QWidget
{
    Q_OBJECT

public:
    using enum EntryBox;

    QString boxText(int box) const;
    void setBoxText(int box, const QString &text);
    QString statusText() const;

    void cmdExit_Click();

    // Controls, by the names the tests and the rest of the system use.
    QList<widgets::FieldEditor *> txtRsFields;
    QCheckBox *chkMale = nullptr;
    QComboBox *cboHelpCustomers = nullptr;
    QComboBox *cboHelpReferedBy = nullptr;      // a choice puts its value in box 11
    QComboBox *cboHelpDiscountReason = nullptr; // a choice puts its text in box 18
    QLineEdit *txtPercentage = nullptr;

protected:
    // Builds the boxes; the window places them and builds the rest.
    EntryWindow(const QString &name, const QList<widgets::FieldDef> &boxes, QWidget *parent);

    // A box's text changed, by the user or by code.
    virtual void txtRsFields_Change(int box) = 0;

    // The status bar: the window's messages in panel 1, then Caps Lock,
    // Num Lock and the date.
    QStatusBar *makeStatusBar();
    void setPanel(const QString &text);

    // Once the window has built the sex box, the three lists and the
    // percentage box: their reactions.
    void connectSharedControls();

    // The rules every visit window's boxes follow as they change: a money
    // box gives the due balance and who gave the discount; the customer box
    // (unless the customer list is being used) has the list show its
    // customer, or the list takes the focus from the box when there is none.
    // False for a box these rules leave to the window.
    bool followSharedRules(int box);
    // The percentage typed: the discount is that share of the total.
    void txtPercentage_Change();
    // A money box left shows its amount written plainly, as it will be
    // stored (an empty box 0); a text that is no amount stays as typed, for
    // the save to refuse.
    void showAmountOfBox(int box);
    // Whether a money box holds an amount of 0.
    bool holdsZero(int box) const;
    // The amounts of a save, before it writes anything: a refusal is said,
    // naming its box, which takes the focus; a payment beyond the due is
    // saved only when the user says so (see paidBeyondDueAccepted).
    bool amountsAccepted(text::Currency amountTotal, const QVariantList &stored);
    // The check box gives box 6 its value and its caption.
    void chkMale_Click();
    // The boxes show a PatientEntry row; their rules run as they fill, so
    // the columns after a rule's (the stored due balance, the discount's
    // giver) keep their stored values.
    void showEntryRow(const QVariantList &row);

    QList<CounterCustomer> m_customers;
    bool m_customerListFocus = false;
    bool m_customerFound = false; // the last look-up of the customer box found one

private:
    ui::StatusPanels *m_panels = nullptr;
    bool m_recalculating = false; // the due balance is being written
};

} // namespace lab::reception
