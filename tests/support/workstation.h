#pragma once

#include "testsupport.h"

#include <QString>

class QWidget;

#include <memory>

namespace lab::test {

// One workstation on a new laboratory database: the process-wide values
// reset, the shared connection open on a fresh database, the settings row
// loaded and the record-editor options set, as start-up leaves them. Tear
// down closes every window and forgets it all again.
class Workstation
{
public:
    explicit Workstation(lab::db::Dialect dialect = lab::db::Dialect::Sqlite);
    ~Workstation();
    Workstation(const Workstation &) = delete;
    Workstation &operator=(const Workstation &) = delete;

    TempDatabase &database() { return *m_db; }

    // The login state the login window leaves behind.
    void logInAsManager(const QString &name = QStringLiteral("Manager"));
    void logInAsOperator(int employeeId, const QString &name);

private:
    std::unique_ptr<TempDatabase> m_db;
};

// Clicks `button` and answers each real message box it shows with Enter, as
// the user closes it, then lets what follows run a moment.
void clickAnsweringBoxes(QWidget *button);

} // namespace lab::test

// Replaces `station` (a std::unique_ptr<Workstation>) by one on the current
// row's engine (see addDialectRows). A PostgreSQL row is skipped, saying so,
// when the suite has no server.
#define LAB_WORKSTATION_FOR_ROW(station)                                                                    \
    QFETCH(int, dialect);                                                                                   \
    if (lab::db::Dialect(dialect) == lab::db::Dialect::Postgres && !lab::test::TempDatabase::postgresAvailable()) \
        QSKIP(lab::test::NoServerMessage);                                                                  \
    station.reset();                                                                                        \
    station = std::make_unique<lab::test::Workstation>(lab::db::Dialect(dialect))
