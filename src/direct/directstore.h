#pragma once

#include "platform/db/rowwrite.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace lab::db {
class Connection;
}

namespace lab::direct {

// One booked test as the direct entry's grid holds it: a stored booking keeps
// its DetailSerial, a new one has none (null).
struct DirectLine
{
    QVariant detailSerial;
    QString testId;   // as typed; its leading number is stored
    QString testName;
    QString result;   // not stored for a fixed-format test: its sheet holds the result
    QString remarks;
    bool fixedFormat = false;
};

// The referrer a visit names: the chosen customer, written into Consultant
// under the customer's number when no consultant has that number yet.
// Referrer 0 is the counter's own patients and always takes its own name.
struct Referrer
{
    int id = 0;
    QString name;
};

// The list entry, and consultant 0's name, of the counter's own patients.
QString counterReferrerName();

// Consultant 0 written under a customer's name (a save whose list still
// showed that customer) is named the counter's again, with a note in the
// log; true when it was.
bool repairCounterReferrer(db::Connection &connection);

struct SavedVisit
{
    int entrySerial = 0;
    QString labNo;
    QList<int> detailSerials; // one per line, in order
};

// The lab number of a new visit of `year`: the highest leading number among
// the PatientNo of the year's visits plus one; 1 in a year without numbered
// visits.
QString nextDirectLabNo(db::Connection &connection, int year);

// Saves a new visit of `year` in one transaction, under the lab-number lock:
// its referrer, its PatientEntry row (`fields`: column and value, a column
// left out keeps its default) with the lab number issued then, and its
// booked tests. A failure rolls all of it back and raises lab::Error: no
// visit, no tests, and the number stays unused.
SavedVisit saveNewVisit(db::Connection &connection, int year, const db::ColumnValues &fields,
                        const Referrer &referrer, const QList<DirectLine> &lines);

// A visit as the window showed it, for its save to compare with: the
// PatientEntry columns the save writes, as the window's recordset read them,
// and the bookings as the grid read them (readBookings).
struct ShownVisit
{
    int entrySerial = 0;
    db::ColumnValues entry;
    QList<QVariantList> bookings;
};

// A visit's bookings as the grid shows them: DetailSerial, EntrySerial,
// TestId, TestName, Result and Remarks, in DetailSerial order.
QList<QVariantList> readBookings(db::Connection &connection, int entrySerial);

// Saves a change of the visit `shown` in one transaction: its referrer, its
// columns, the bookings `removed` names deleted with their sheet results, the
// stored bookings rewritten and the new ones added. The visit is read again
// locked first: a visit another workstation changed since it was shown
// raises RowChanged, one it deleted NoCurrentRecord, and nothing is written.
// A lab number (or a date) that puts the visit on a number another visit of
// its year holds is refused, naming that visit.
// A failure rolls all of it back.
QList<int> saveEditedVisit(db::Connection &connection, const ShownVisit &shown, const db::ColumnValues &fields,
                           const Referrer &referrer, const QList<DirectLine> &lines, const QList<QVariant> &removed);

// Deletes a visit with its booked tests and their sheet results, in one
// transaction.
void deleteVisit(db::Connection &connection, int entrySerial);

} // namespace lab::direct
