/*
 * Gives tests databases and process settings of their own. A TempDatabase is either a SQLite file
 * or a PostgreSQL database that TestServer copies from a schema built on first need; the server's
 * details come from LAB_TEST_PG variables. The guards for capabilities, umask and time zone change
 * state of the process or thread when made and put it back when destroyed, so nested ones must end
 * in reverse order. errorOfSaveBehind sets two connections against each other to see how the later
 * save ends.
 */
#include "testsupport.h"

#include "errorof.h"

#include "platform/db/schema.h"
#include "platform/db/server.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <grp.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <atomic>
#include <ctime>
#include <thread>
#include <unistd.h>

namespace lab::test {

using lab::db::Connection;
using lab::db::DataSource;
using lab::db::Dialect;

namespace {

// Shared by address() and dataSourceAt, so an address leads back to its database:
// "postgres:lab_test_42_1" opens lab_test_42_1.
const QString PostgresPrefix = QStringLiteral("postgres:");

} // namespace

void isolateUserFolders()
{
    // A home of this process's own: test programs run side by side, and
    // one's settings must never be written over or removed by another's.
    static QTemporaryDir home;
    // Without a valid folder HOME stays as it was, and only the test mode below redirects the
    // standard paths.
    if (home.isValid())
        qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
}

DataSource postgresTestSource(const QString &database)
{
    DataSource s;
    s.name = QStringLiteral("test");
    s.driver = DataSource::Driver::Postgres;
    s.host = qEnvironmentVariable("LAB_TEST_PGHOST");
    // Unset, zero or not a number all read as 0 and give 5432.
    s.port = qEnvironmentVariableIntValue("LAB_TEST_PGPORT") ? qEnvironmentVariableIntValue("LAB_TEST_PGPORT") : 5432;
    s.user = qEnvironmentVariable("LAB_TEST_PGUSER");
    s.password = qEnvironmentVariable("LAB_TEST_PGPASSWORD");
    s.database = database;
    return s;
}

// The section carries the main data source's name, whatever source.name says.
QByteArray mainDefinitionOf(const DataSource &source)
{
    QString text = QStringLiteral("[%1]\n").arg(QLatin1String(lab::db::MainDataSourceName));
    if (source.driver == DataSource::Driver::Sqlite)
        text += QStringLiteral("driver=sqlite\nfile=%1\n").arg(source.file);
    else
        text += QStringLiteral("driver=postgres\nhost=%1\nport=%2\ndatabase=%3\nuser=%4\npassword=%5\n")
                    .arg(source.host)
                    .arg(source.port)
                    .arg(source.database, source.user, source.password);
    return text.toUtf8();
}

DataSource dataSourceAt(const QString &address)
{
    if (address.startsWith(PostgresPrefix))
        return postgresTestSource(address.mid(PostgresPrefix.size()));
    DataSource s;
    s.name = QStringLiteral("test");
    s.driver = DataSource::Driver::Sqlite;
    s.file = address;
    return s;
}

QList<Engine> engines()
{
    return {{"sqlite", int(Dialect::Sqlite)}, {"postgres", int(Dialect::Postgres)}};
}

void addDialectRows()
{
    QTest::addColumn<int>("dialect");
    for (const Engine &engine : engines())
        QTest::newRow(engine.tag) << engine.dialect;
}

bool TempDatabase::postgresAvailable()
{
    // A variable that is set but empty counts as no server.
    return !qEnvironmentVariableIsEmpty("LAB_TEST_PGHOST");
}

namespace {

// The test server's databases, made and removed through one session of its
// maintenance database. The schema is built once per test program, in a
// database each case's own is copied from: the server builds it far slower
// than it copies its files.
class TestServer
{
public:
    static TestServer &instance()
    {
        // Allocated and not deleted, so no static destructor ends the session; the post routine
        // does, when the application object is destroyed.
        static TestServer *server = [] {
            auto *s = new TestServer;
            // While the program's Qt still stands (a static would go later).
            qAddPostRoutine([] { instance().removeSchema(); });
            return s;
        }();
        return *server;
    }

    void createCase(const DataSource &source)
    {
        if (m_schema.isEmpty())
            buildSchema();
        drop(source.database); // a leftover of a crashed run with the same process id
        m_server.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY")
                             .arg(lab::db::quoteIdentifier(source.database), lab::db::quoteIdentifier(m_schema)));
    }

    void drop(const QString &database)
    {
        // FORCE ends sessions still connected, which would otherwise make the server refuse; IF
        // EXISTS lets createCase drop a name that was never used.
        m_server.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(lab::db::quoteIdentifier(database)));
    }

private:
    // The session sits in a database that is neither copied nor dropped, as a server cannot drop
    // the one a session is using for the command.
    TestServer() { m_server.open(postgresTestSource(QStringLiteral("postgres"))); }

    void buildSchema()
    {
        const DataSource schema =
            postgresTestSource(QStringLiteral("lab_schema_%1").arg(QCoreApplication::applicationPid()));
        drop(schema.database);
        lab::db::createDatabase(schema);
        Connection connection;
        connection.open(schema);
        lab::db::createOrUpgrade(connection);
        // PostgreSQL refuses to copy a template that has other sessions, so this one must end
        // before createCase goes on.
        connection.close();
        // Set last: if a step above throws, the name stays empty, and the next case drops the
        // remains and builds again.
        m_schema = schema.database;
    }

    void removeSchema()
    {
        // Runs as a post routine with no caller to catch an exception, so a failed drop is passed
        // over.
        try {
            if (!m_schema.isEmpty())
                drop(m_schema);
            m_server.close();
        } catch (...) {
        }
    }

    Connection m_server;
    QString m_schema;
};

} // namespace

TempDatabase::TempDatabase(Dialect dialect)
{
    if (dialect == Dialect::Postgres) {
        static int counter = 0;
        // Process id and counter keep names apart between programs and cases: process 42 makes
        // lab_test_42_1, then lab_test_42_2.
        m_source = postgresTestSource(
            QStringLiteral("lab_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter));
        TestServer::instance().createCase(m_source);
    } else {
        m_source.name = QStringLiteral("test");
        m_source.driver = DataSource::Driver::Sqlite;
        m_source.file = m_dir.filePath(QStringLiteral("lab.sqlite"));
        m_source.createIfMissing = true;
    }
    m_connection.open(m_source);
    // Builds the schema from nothing for SQLite; a PostgreSQL copy already brings it along.
    lab::db::createOrUpgrade(m_connection);
    // Creation was for the first open only; openAnother reuses this source for a database that
    // must already exist.
    m_source.createIfMissing = false;
}

TempDatabase::~TempDatabase()
{
    m_connection.close();
    if (m_source.driver == DataSource::Driver::Postgres) {
        // An exception leaving a destructor would end the program.
        try {
            TestServer::instance().drop(m_source.database);
        } catch (...) {
        }
    }
}

std::unique_ptr<Connection> TempDatabase::openAnother() const
{
    auto c = std::make_unique<Connection>();
    c->open(m_source);
    return c;
}

QString TempDatabase::address() const
{
    if (m_source.driver == DataSource::Driver::Postgres)
        return PostgresPrefix + m_source.database;
    return m_source.file;
}

namespace {

bool setFileOverride(bool on)
{
    // Pid 0 means the calling thread, so threads that already run keep their capabilities.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    // capset writes whole sets, so the present ones are read first and only the wanted bits
    // changed.
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // Version 3 spreads the bits over two structs of 32. These capabilities are numbers 1, 2 and
    // 3, so the mask is 14 and lies in data[0].
    const __u32 override = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    // Only the effective set changes; the permitted set keeps the bits, which is what allows them
    // to be raised again.
    if (on)
        data[0].effective |= override & data[0].permitted;
    else
        data[0].effective &= ~override;
    return ::syscall(SYS_capset, &header, data) == 0;
}

QString groupName(gid_t gid)
{
    const struct group *g = ::getgrgid(gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

} // namespace

FilePermissionsBind::FilePermissionsBind()
{
    // Root passes over file permission bits through these capabilities. Other users are left
    // alone, and m_restore holds true only when the drop worked.
    if (::geteuid() == 0)
        m_restore = setFileOverride(false);
}

FilePermissionsBind::~FilePermissionsBind()
{
    if (m_restore)
        setFileOverride(true);
}

Umask::Umask(unsigned mask)
    : m_old(::umask(mask))
{
}

Umask::~Umask()
{
    ::umask(m_old);
}

TimeZone::TimeZone(const char *zone)
    : m_old(qgetenv("TZ"))
    , m_hadOld(qEnvironmentVariableIsSet("TZ"))
{
    // tzset makes the C library take up the new value at once.
    qputenv("TZ", zone);
    ::tzset();
}

TimeZone::~TimeZone()
{
    // An unset TZ means the system's zone and an empty one UTC, so the two are put back
    // differently.
    if (m_hadOld)
        qputenv("TZ", m_old);
    else
        qunsetenv("TZ");
    ::tzset();
}

unsigned permissionsOf(const QString &file)
{
    struct stat entry;
    if (::stat(QFile::encodeName(file).constData(), &entry) != 0)
        return 0;
    // Drops the file type and keeps the permissions with setuid, setgid and sticky: 0100640
    // becomes 0640. The 0 for a failed stat looks the same as mode 0000.
    return entry.st_mode & 07777;
}

QString groupOf(const QString &file)
{
    struct stat entry;
    if (::stat(QFile::encodeName(file).constData(), &entry) != 0)
        return QString();
    return groupName(entry.st_gid);
}

QString anotherGroup()
{
    const gid_t own = ::getegid();
    if (::geteuid() == 0) {
        // root may give a file any group.
        for (const char *name : {"nogroup", "daemon", "users"})
            if (const struct group *g = ::getgrnam(name); g && g->gr_gid != own)
                return QString::fromLocal8Bit(g->gr_name);
    }
    gid_t groups[256];
    // Only a group the process belongs to will do here. More than 256 groups give -1, and the loop
    // is skipped.
    const int n = ::getgroups(256, groups);
    for (int i = 0; i < n; ++i)
        if (groups[i] != own)
            return groupName(groups[i]);
    // With no other group to be had the result is the process's own, so a caller that needs a
    // different one must compare.
    return groupName(own);
}

QString program(const QString &target)
{
    // "lab-server" becomes LAB_PROGRAM_LAB_SERVER.
    QString variable = QStringLiteral("LAB_PROGRAM_") + target.toUpper();
    for (QChar &c : variable)
        if (!c.isLetterOrNumber())
            c = u'_';
    const QString path = qEnvironmentVariable(variable.toLatin1().constData());
    if (path.isEmpty())
        qWarning("%s is not set: run the test through CTest", qPrintable(variable));
    return path;
}

int errorOfSaveBehind(TempDatabase &db, lab::db::Transaction &first,
                      const std::function<void(lab::db::Connection &)> &second,
                      const std::function<void(lab::db::Connection &)> &read)
{
    std::atomic<int> error = 0;
    // With nothing to read, the flag starts true and the first wait ends at once.
    std::atomic<bool> hasRead = !read;
    std::thread behind([&] {
        auto other = db.openAnother(); // a connection belongs to its thread
        if (read)
            read(*other);
        // Raised only after read returns, so what the second connection read dates from before
        // first commits.
        hasRead = true;
        error = errorOf([&] { second(*other); });
    });
    bool waited = QTest::qWaitFor([&] { return hasRead.load(); });
    if (db.connection().dialect() == lab::db::Dialect::Postgres) {
        // On PostgreSQL the commit also waits until exactly one session of this database is held
        // by a lock, which shows the second save is queued. The watcher is a connection of its own
        // because activity views keep their first snapshot within a transaction.
        auto watcher = db.openAnother();
        waited = waited && QTest::qWaitFor([&] {
                     return watcher
                                ->scalar(QStringLiteral(
                                    "SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                    "AND datname = current_database()"))
                                .toInt()
                            == 1;
                 });
    }
    // Commits even when a wait timed out: a second save still held by the lock could not finish,
    // and join would hang.
    first.commit();
    behind.join();
    return waited ? error.load() : SecondNeverWaited;
}

} // namespace lab::test
