#pragma once

#include "reception/bookedtests.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lab::db {
class Connection;
}

// What the reception counter reads when it opens: its help lists and the
// test catalogue it books from. Each is a snapshot; rows added elsewhere
// meanwhile are seen when the window is opened again.
namespace lab::reception {

struct CounterCustomer
{
    int customerId = 0;
    QString title;
    QString doctor;
};

struct CounterConsultant
{
    int consultantId = 0;
    QString name;
};

// In Title order.
QList<CounterCustomer> counterCustomers(db::Connection &connection);
// In Name order.
QList<CounterConsultant> counterConsultants(db::Connection &connection);
// The referrers visits were given before: each stored value once, in order;
// a consultant's number shows the consultant's name.
struct UsedReferrer
{
    QString value;
    QString text;
};
QList<UsedReferrer> usedReferrers(db::Connection &connection);
// The discount reasons given before, as the view lists them.
QStringList discountReasons(db::Connection &connection);
// The tests that can be booked, in TestName order, and their categories.
QList<CounterTest> counterTests(db::Connection &connection);
QList<CounterCategory> counterCategories(db::Connection &connection);
// The booked lines of a visit, in the order they were booked.
QList<BookedLine> storedLines(db::Connection &connection, int entrySerial);
// The years that have visits, in order.
QList<int> visitYears(db::Connection &connection);

} // namespace lab::reception
