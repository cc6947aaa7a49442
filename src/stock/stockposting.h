#pragma once

#include "platform/text/currency.h"

#include <QString>

#include <functional>

namespace lab::db {
class Connection;
}

// The posting of stock movements: every purchase and every consumption by a
// booked test not posted yet becomes a row of the item register, and each
// item's quantity and moving average rate follow. Purchases are posted up to
// a mark in the settings row; each booked test keeps what it took, so a test
// booked on a visit after its posting is posted, and one struck or changed
// is given back, once. The entry mark stands at the last visit posted.
namespace lab::stock {

// An item's stock in small units and its average cost of one small unit.
struct ItemState
{
    double quantity = 0;
    text::Currency averageRate;
};

// A purchase of `quantity` small units at `rate` each. The average is the
// weighted one; when the stock was empty or below zero, the purchase's rate
// is the average (a negative quantity would weigh against it); a stock that
// comes back to exactly 0 has no average.
ItemState afterPurchase(ItemState item, double quantity, text::Currency rate);
// A consumption keeps the average, except that a stock it empties has none.
ItemState afterConsumption(ItemState item, double quantity);

// A quantity in whole big units and the small units left over, as the
// register shows it: "2 Box 20 Vial", "2 Box", "30 Vial", "-1 Box -2 Vial".
// Both are taken to whole numbers first (halves to even); the small units
// carry the sign of the quantity. A multiplier below 1 raises lab::Error.
struct Balance
{
    qint64 big = 0;
    qint64 small = 0;
    QString text;
};
Balance balanceOf(double quantity, qint64 multiplier, const QString &bigUnit, const QString &smallUnit);

// The number of movements waiting to be posted.
int countUnposted(db::Connection &connection);

// Told after each movement is computed: how many of how many. Returning
// false stops the run; an exception ends it. Either way nothing is posted.
using PostingProgress = std::function<bool(int done, int total)>;

struct PostingResult
{
    int posted = 0;
    bool stopped = false;
    qint64 lastPurchaseId = 0; // the marks after the run
    qint64 lastEntrySerial = 0;
};

// Posts every unposted movement in one transaction under the database's
// write lock (the settings row locked on PostgreSQL), reading the marks
// again under it, so two workstations posting at once post each movement
// once; a failure or a stop part-way posts nothing. The marks only move
// forward. Raises lab::Error (an item missing, a multiplier below 1, the
// database's refusals).
PostingResult postStock(db::Connection &connection, const PostingProgress &progress = {});

} // namespace lab::stock
