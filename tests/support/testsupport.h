#pragma once

#include "platform/db/connection.h"
#include "platform/db/datasource.h"

#include <QTemporaryDir>

#include <memory>

namespace lab::test {

// Points the user's settings and data folders at a private temporary tree,
// so no test reads or writes the real user's files.
void isolateUserFolders();

// A fresh database made complete from the catalogue, removed afterwards.
// SQLite always; PostgreSQL when the suite is given a server through
// LAB_TEST_PGHOST (and LAB_TEST_PGPORT, LAB_TEST_PGUSER, LAB_TEST_PGPASSWORD).
class TempDatabase
{
public:
    explicit TempDatabase(lab::db::Dialect dialect = lab::db::Dialect::Sqlite);
    ~TempDatabase();

    static bool postgresAvailable();

    lab::db::Connection &connection() { return m_connection; }
    const lab::db::DataSource &dataSource() const { return m_source; }
    // Another connection to the same database, as a second workstation has.
    std::unique_ptr<lab::db::Connection> openAnother() const;

private:
    QTemporaryDir m_dir;
    lab::db::DataSource m_source;
    lab::db::Connection m_connection;
    QString m_pgDatabase;
};

} // namespace lab::test
