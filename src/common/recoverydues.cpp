/*
 * Recomputes the running balance of a visit's recoveries and stores it back where it differs. The
 * rows are read in serial order, as each balance builds on the one before, and money() turns the
 * stored amounts into currency.
 */
#include "common/recoverydues.h"

#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/db/dialect.h"
#include "platform/db/values.h"

namespace lab {

namespace {

// A Null amount counts as zero, so a recovery with only a discount or only a payment still adds
// up.
text::Currency money(const QVariant &stored)
{
    return db::isNullValue(stored) ? text::Currency()
                                   : db::fromDatabase(stored, db::ColumnType::Currency).value<text::Currency>();
}

} // namespace

text::Currency restateRecoveryDues(db::Connection &connection, qint32 entrySerial, text::Currency dueAtEntry, bool *any)
{
    const auto rows = connection.query(QStringLiteral(R"(SELECT "RecoverySerial", "DiscAmount", "Paid", "DueBalance" )"
                                                      R"(FROM "Recovery" WHERE "EntrySerial" = ? ORDER BY "RecoverySerial")"),
                                       {entrySerial});
    if (any)
        *any = !rows.rows.isEmpty();
    text::Currency due = dueAtEntry;
    for (const QVariantList &row : rows.rows) {
        // From a due of 1000, a row with discount 100 and payment 400 leaves 500, and a next row
        // paying 500 leaves 0.
        due -= money(row[1]) + money(row[2]);
        // Null is tested apart, because money() would read it as zero and a settled visit's
        // missing balance would pass as already correct. Rows that agree are not written.
        if (db::isNullValue(row[3]) || money(row[3]) != due)
            db::updateRows(connection, u"Recovery", {{QStringLiteral("DueBalance"), QVariant::fromValue(due)}},
                           {{QStringLiteral("RecoverySerial"), row[0]}});
    }
    return due;
}

} // namespace lab
