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

// A line of a visit being modified: a stored line keeps its DetailSerial,
// a new one has none (null).
struct ModifiedLine : EntryLine
{
    QVariant detailSerial;
};

// A visit as read for modification: its PatientEntry row and its booked
// lines, every column, so that a save can tell whether another workstation
// (or a recovery) changed it meanwhile.
struct EntrySnapshot
{
    int entrySerial = 0;
    QVariantList entry;               // the PatientEntry row; empty when there is none
    QList<QVariantList> lines;        // its PatEntDetail rows in DetailSerial order
    bool exists() const { return !entry.isEmpty(); }
};

EntrySnapshot readEntry(db::Connection &connection, int entrySerial, bool lock = false);

// Whether a booked test of the visit has a result already.
bool entryHasResults(db::Connection &connection, int entrySerial);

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

// Saves a modification of a visit in one transaction: checks that the visit
// and its lines still hold what `loaded` read (else raises lab::Error
// RowChanged and writes nothing), copies them into the audit tables, writes
// the particulars, deletes the lines `removed` names, rewrites the stored
// lines and adds the new ones, and appends `auditLine` to EditedBy.
void saveModifiedEntry(db::Connection &connection, const EntrySnapshot &loaded, const EntryFields &fields,
                       const QList<ModifiedLine> &lines, const QList<QVariant> &removed, const QString &auditLine);

} // namespace lab::reception
