/*
 * Counts, deletes and saves the rows that hang on a test or a category, each function with one
 * condition on a key column. No transaction is opened here, so a caller that needs several of
 * these steps to stand or fall together must hold one.
 */
#include "catalogue/cataloguestore.h"

#include "platform/db/rowwrite.h"
#include "platform/db/values.h"

namespace lab::catalogue {

namespace {

const QString TestId = QStringLiteral("TestId");
const QString HotKeyId = QStringLiteral("HotKeyId");

} // namespace

int bookingsOfTest(db::Connection &connection, const QVariant &testId)
{
    return int(db::countRows(connection, u"PatEntDetail", {{TestId, testId}}));
}

int testsInCategory(db::Connection &connection, const QString &categoryId)
{
    return int(db::countRows(connection, u"Tests", {{QStringLiteral("CategoryId"), categoryId}}));
}

void deleteHotKeysOfTest(db::Connection &connection, const QVariant &testId)
{
    db::deleteRows(connection, u"TestsHotKeys", {{TestId, testId}});
}

void deleteHotKey(db::Connection &connection, const QVariant &hotKeyId)
{
    // A hot key without an id was not stored yet, so there is nothing to delete.
    if (!db::isNullValue(hotKeyId))
        db::deleteRows(connection, u"TestsHotKeys", {{HotKeyId, hotKeyId}});
}

QVariant saveHotKey(db::Connection &connection, const QVariant &hotKeyId, const QVariant &testId,
                    const QString &hotKey, const QString &description)
{
    db::ColumnValues values = {{QStringLiteral("HotKey"), hotKey}};
    if (!description.isEmpty())
        values.append({QStringLiteral("HotKeyText"), description});
    // An update that meets no row means the stored hot key is gone; the code then falls through to
    // the insert and the caller gets a new id back.
    if (!db::isNullValue(hotKeyId) && db::updateRows(connection, u"TestsHotKeys", values, {{HotKeyId, hotKeyId}}) > 0)
        return hotKeyId;
    // Only the insert names the test, so an update leaves a hot key with the test it belongs to.
    values.prepend({TestId, testId});
    return db::insertRow(connection, u"TestsHotKeys", values);
}

} // namespace lab::catalogue
