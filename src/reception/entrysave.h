#pragma once

#include "platform/text/currency.h"
#include "reception/labnumbers.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace lab::reception {

// The particulars and amounts of a visit: PatientEntry columns 3 to 18.
// An empty text is stored as Null, as an empty box of the windows is.
struct EntryFields
{
    QString patientName;
    QString fName;
    QString age;
    bool male = false;
    QString phone;
    QDateTime reportDateTime; // invalid: none promised
    int customerId = 0;       // 0: a patient of the counter itself
    lab::text::Currency amountTotal;
    QString referedBy;
    lab::text::Currency paid;
    lab::text::Currency discAmount;
    lab::text::Currency otherCharges;
    lab::text::Currency dueBalance;
    QString labRegisterNo;
    QString discountGivenBy;
    QString discountReason;
};

// One booked test: the booking columns of PatEntDetail.
struct EntryLine
{
    int testId = 0;
    QString testName;
    lab::text::Currency rate;
    QString remarks; // a null text is stored as Null
};

struct SavedEntry : NewEntry
{
    QList<int> detailSerials; // one per line, in order
};

// Saves a new visit: issues its lab number and creates its PatientEntry row
// (AddNewPatientEntry), writes its particulars and amounts, and adds its
// booked tests, all in one transaction. A failure anywhere rolls all of it
// back and raises lab::Error: no entry, no lines, and the lab number stays
// unused, so saving again does not take a second number for the same visit.
// Inside a caller's write transaction the save becomes part of it, and a
// failure leaves the caller's transaction able only to roll back.
SavedEntry saveNewEntry(db::Connection &connection, const EntryContext &context, const EntryFields &fields,
                        const QList<EntryLine> &lines, QTime clockTime = QTime::currentTime());

} // namespace lab::reception
