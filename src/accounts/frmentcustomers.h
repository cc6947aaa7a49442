#pragma once

#include "common/recordeditor.h"

namespace lab::accounts {

// What tells the customers' window from the suppliers': the table, its
// name and contact columns and the words shown.
struct PartyWords
{
    QString windowName;   // "frmEntCustomers"
    QString caption;      // "Customers"
    QString table;
    QString keyColumn;    // "CustomerId"
    QString keyCaption;   // "Customer Id:"
    int keyLength = 0;
    QString treeName;     // "TVCustomer"
    QString nodePrefix;   // "KeyCusto"
    QString nameColumn;   // "Title"
    QString nameCaption;
    QColor nameColour;
    QString contactColumn; // "Doctor"
    QString contactCaption;
    QString notesCaption;
    QString frameCaption; // "Customer's Data"
    QString noun;         // "Customer", of the duplicate-number message
    QList<RecordReference> referredBy;
};

// A firm the laboratory keeps an account with: its number, name, contact,
// address, telephones, an amount never typed here, and notes.
class PartyEditor : public RecordEditor
{
    Q_OBJECT

public:
    enum Box { BoxId = 0, BoxName = 1, BoxAmount = 7, BoxNotes = 8 };

    PartyEditor(const PartyWords &words, QWidget *parent = nullptr);

protected:
    void cmdAdd() override;
};

// The panels and firms whose patients pay later.
class frmEntCustomers : public PartyEditor
{
    Q_OBJECT

public:
    explicit frmEntCustomers(QWidget *parent = nullptr);

protected:
    QString referredMessage(const QList<qint64> &counts) const override;
};

} // namespace lab::accounts
