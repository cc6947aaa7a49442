#include "testsupport.h"

#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace lab::test {

using lab::db::Connection;
using lab::db::DataSource;
using lab::db::Dialect;

void isolateUserFolders()
{
    QStandardPaths::setTestModeEnabled(true);
}

static DataSource postgresServer(const QString &database)
{
    DataSource s;
    s.name = QStringLiteral("test");
    s.driver = DataSource::Driver::Postgres;
    s.host = qEnvironmentVariable("LAB_TEST_PGHOST");
    s.port = qEnvironmentVariableIntValue("LAB_TEST_PGPORT") ? qEnvironmentVariableIntValue("LAB_TEST_PGPORT") : 5432;
    s.user = qEnvironmentVariable("LAB_TEST_PGUSER");
    s.password = qEnvironmentVariable("LAB_TEST_PGPASSWORD");
    s.database = database;
    return s;
}

bool TempDatabase::postgresAvailable()
{
    return qEnvironmentVariableIsSet("LAB_TEST_PGHOST");
}

TempDatabase::TempDatabase(Dialect dialect)
{
    if (dialect == Dialect::Postgres) {
        static int counter = 0;
        m_pgDatabase = QStringLiteral("lab_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        Connection admin;
        admin.open(postgresServer(QStringLiteral("postgres")));
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_pgDatabase));
        admin.execute(QStringLiteral("CREATE DATABASE %1").arg(m_pgDatabase));
        m_source = postgresServer(m_pgDatabase);
    } else {
        m_source.name = QStringLiteral("test");
        m_source.driver = DataSource::Driver::Sqlite;
        m_source.file = m_dir.filePath(QStringLiteral("lab.sqlite"));
        m_source.createIfMissing = true;
    }
    m_connection.open(m_source);
    lab::db::createOrUpgrade(m_connection);
    m_source.createIfMissing = false;
}

TempDatabase::~TempDatabase()
{
    m_connection.close();
    if (!m_pgDatabase.isEmpty()) {
        try {
            Connection admin;
            admin.open(postgresServer(QStringLiteral("postgres")));
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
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

} // namespace lab::test
