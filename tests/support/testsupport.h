#pragma once

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/dialect.h"

#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <functional>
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

    // Where the database is, for a helper process: the SQLite file, or
    // "postgres:" and the database name. dataSourceAt() reads it back.
    QString address() const;

private:
    QTemporaryDir m_dir;
    lab::db::DataSource m_source;
    lab::db::Connection m_connection;
};

// The data source of an address() given to a helper process. The server,
// user and password of a PostgreSQL address come from the LAB_TEST_PG*
// settings, which the helper inherits, so no password is ever on a
// command line.
lab::db::DataSource dataSourceAt(const QString &address);

// A database named `database` on the server given to the suite.
lab::db::DataSource postgresTestSource(const QString &database);

// The lines of a data-source file that make `source` the main data source.
QByteArray mainDefinitionOf(const lab::db::DataSource &source);

// A "dialect" column with a row for each engine, for tests that run on both.
void addDialectRows();

// The engines, for a table of cases that runs on each: the tag to put before
// a row's name, and the value of its "dialect" column.
struct Engine
{
    const char *tag;
    int dialect;
};
QList<Engine> engines();

// Files' permissions bind this thread while it lives, even when the tests
// run as root (whose overriding capabilities it sets aside), so a test can
// meet a file it may not read or write.
class FilePermissionsBind
{
public:
    FilePermissionsBind();
    ~FilePermissionsBind();
    FilePermissionsBind(const FilePermissionsBind &) = delete;
    FilePermissionsBind &operator=(const FilePermissionsBind &) = delete;

private:
    bool m_restore = false;
};

// The process's umask while it lives; the old one afterwards.
class Umask
{
public:
    explicit Umask(unsigned mask);
    ~Umask();
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    unsigned m_old;
};

// The process's time zone (TZ) while it lives; the old one afterwards.
class TimeZone
{
public:
    explicit TimeZone(const char *zone);
    ~TimeZone();
    TimeZone(const TimeZone &) = delete;
    TimeZone &operator=(const TimeZone &) = delete;

private:
    QByteArray m_old;
    bool m_hadOld;
};

// Two workstations' saves from one reading. The caller has made its save on
// db.connection() inside `first`, still open; `second` then saves on a
// connection of its own, in a thread. Once the second waits for the first
// (on PostgreSQL a lock wait shows; on SQLite it waits for the write lock),
// `first` commits. Returns the number of the lab::Error the second save
// threw (as errorOf), or SecondNeverWaited. A second workstation whose
// reading lives on its own connection (a recordset) makes it in `read`,
// which runs there before `second` and before `first` may commit.
inline constexpr int SecondNeverWaited = INT_MIN;
int errorOfSaveBehind(TempDatabase &db, lab::db::Transaction &first,
                      const std::function<void(lab::db::Connection &)> &second,
                      const std::function<void(lab::db::Connection &)> &read = {});

// A file's permission bits (as 0640) and the name of its group.
unsigned permissionsOf(const QString &file);
QString groupOf(const QString &file);
// A group this process may give its files, other than its own when it may.
QString anotherGroup();

// The helper program a test names in its PROGRAMS (lab_add_test), from the
// environment CTest gives it; empty, with a warning, when run without it.
QString program(const QString &target);

inline constexpr const char *NoServerMessage =
    "PostgreSQL case skipped: no server given (set LAB_TEST_PGHOST, LAB_TEST_PGPORT, LAB_TEST_PGUSER, "
    "LAB_TEST_PGPASSWORD)";

} // namespace lab::test

// Declares `name`, a fresh TempDatabase of the current row's dialect (see
// addDialectRows). A PostgreSQL row is skipped, saying so, when the suite
// has no server.
#define LAB_DATABASE_FOR_ROW(name)                                                                          \
    QFETCH(int, dialect);                                                                                   \
    if (lab::db::Dialect(dialect) == lab::db::Dialect::Postgres && !lab::test::TempDatabase::postgresAvailable()) \
        QSKIP(lab::test::NoServerMessage);                                                                  \
    lab::test::TempDatabase name{lab::db::Dialect(dialect)}
