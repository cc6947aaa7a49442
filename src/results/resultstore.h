#pragma once

#include "common/normalrange.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace lab::db {
class Connection;
class Recordset;
} // namespace lab::db

// What fixed-format result entry reads and writes of a visit: its booked
// tests with their results, their normal ranges and hot keys, and the save
// of the results typed.
namespace lab::results {

// The booked tests of a visit as result entry shows them, in booking order:
// EntrySerial, DetailSerial, TestId, SampleDue, TestName, Result, Value,
// AbnormalResult, TestDetailFileName, FixFormatFrom, OLEPrintHeight, Remarks.
void openResults(db::Connection &connection, int entrySerial, db::Recordset &into);

// By TestId.
QHash<int, NormalRange> normalRanges(db::Connection &connection, const QList<int> &testIds);

struct HotKey
{
    QString key;
    QString text;
};
// By TestId, each test's keys in HotKey order.
QHash<int, QList<HotKey>> hotKeys(db::Connection &connection, const QList<int> &testIds);

// The result columns of a visit's tests and its remarks, as read when the
// visit was opened for results: what a save compares with.
struct ResultsSnapshot
{
    int entrySerial = 0;
    QHash<int, QVariantList> lines; // by DetailSerial: SampleDue, Result, AbnormalResult, OLEPrintHeight, Remarks, TestName
    QVariant doctorRemarks;
};
ResultsSnapshot readResults(db::Connection &connection, int entrySerial);

// One test's result columns as the grid holds them.
struct ResultEdit
{
    int detailSerial = 0;
    QString sampleDue; // "True" or "False"
    QString result;    // already cut to the column's size
    QString abnormalResult;
    QString olePrintHeight;
    QString remarks;
    QString testName;
};

// Writes, in one transaction, only what differs from what was read: each
// changed column of each test, an audit line on each test that changed,
// and the remarks when they changed. A column the save would write that
// another workstation changed since the visit was read refuses the whole
// save (lab::Error RowChanged, naming the test) and writes nothing. Returns
// how many tests changed.
int saveResults(db::Connection &connection, const ResultsSnapshot &loaded, const QList<ResultEdit> &edits,
                const QString &doctorRemarks, const QString &auditLine);

} // namespace lab::results
