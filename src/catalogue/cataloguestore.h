#pragma once

#include <QString>
#include <QVariant>

namespace lab::db {
class Connection;
}

// What the catalogue's windows read from and write to the database beside
// their records: bookings and hot keys of a test, tests of a category.
namespace lab::catalogue {

int bookingsOfTest(db::Connection &connection, const QVariant &testId);
int testsInCategory(db::Connection &connection, const QString &categoryId);

void deleteHotKeysOfTest(db::Connection &connection, const QVariant &testId);
void deleteHotKey(db::Connection &connection, const QVariant &hotKeyId);
// Writes the hot key `hotKeyId` names, or a new one for the test when there
// is none (anymore); returns its HotKeyId. An empty description keeps the
// stored one.
QVariant saveHotKey(db::Connection &connection, const QVariant &hotKeyId, const QVariant &testId,
                    const QString &hotKey, const QString &description);

} // namespace lab::catalogue
