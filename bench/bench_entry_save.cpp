// Entry saves per second with 1, 2, 4 and 8 processes saving at once, as
// that many reception workstations would, on an SQLite file and, when a
// server is given, on PostgreSQL; each against the raw limit, the same
// statements prepared once per process and run straight through QSqlQuery:
//   bench_entry_save [saves per process] [database to start from] [rounds]
// The PostgreSQL rounds run on the server named by LAB_TEST_PGHOST (with
// LAB_TEST_PGPORT, LAB_TEST_PGUSER and LAB_TEST_PGPASSWORD, as for the
// tests); that user creates and drops a database for the run.
//
// Each engine's database starts with the generated catalogue, or as a copy
// of the given SQLite file (a year made by lab_gendb, say). A save is the
// whole new visit: lab number, entry and booked tests in one transaction;
// "with audit" adds the audit copy of the saved visit in a transaction of
// its own, as a correction at the counter makes. The project's rounds and
// the raw rounds take turns on the same database, so both meet it grown
// alike. Prints the median saves per second of each and
//   ratio entry save <engine> <n> processes[ with audit]: raw/project
// (raw throughput over the project's: 1.0 is the limit).

#include "labdata.h"
#include "ratio.h"

#include "platform/db/connection.h"
#include "platform/db/databasecopy.h"
#include "platform/db/datasource.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/server.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "reception/entryaudit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace lab;

namespace {

const QDate WorkingDay(2025, 6, 2);
const QString PostgresPrefix = QStringLiteral("postgres:");

bool postgresGiven()
{
    return !qEnvironmentVariableIsEmpty("LAB_TEST_PGHOST");
}

// A database for a worker: an SQLite file, or "postgres:" and a database
// name on the given server (the password stays in the environment).
db::DataSource sourceAt(const QString &where, bool create = false)
{
    db::DataSource source;
    source.name = QStringLiteral("bench");
    if (where.startsWith(PostgresPrefix)) {
        source.driver = db::DataSource::Driver::Postgres;
        source.host = qEnvironmentVariable("LAB_TEST_PGHOST");
        source.port = qEnvironmentVariableIntValue("LAB_TEST_PGPORT") ? qEnvironmentVariableIntValue("LAB_TEST_PGPORT") : 5432;
        source.user = qEnvironmentVariable("LAB_TEST_PGUSER");
        source.password = qEnvironmentVariable("LAB_TEST_PGPASSWORD");
        source.database = where.mid(PostgresPrefix.size());
    } else {
        source.file = where;
        source.createIfMissing = create;
    }
    return source;
}

// The raw limit of a save: the statements the project's save runs, prepared
// once on a plain Qt connection opened as the project opens its own (WAL,
// foreign keys, busy timeout), values bound as the columns store them.
class RawSaver
{
public:
    explicit RawSaver(const db::DataSource &source)
    {
        m_postgres = source.driver == db::DataSource::Driver::Postgres;
        m_db = QSqlDatabase::addDatabase(m_postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
                                         QStringLiteral("raw"));
        if (m_postgres) {
            m_db.setHostName(source.host);
            m_db.setPort(source.port);
            m_db.setDatabaseName(source.database);
            m_db.setUserName(source.user);
            m_db.setPassword(source.password);
        } else {
            m_db.setDatabaseName(source.file);
            m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        }
        if (!m_db.open())
            fail(m_db.lastError().text());
        if (!m_postgres) {
            direct(QStringLiteral("PRAGMA foreign_keys = ON"));
            direct(QStringLiteral("PRAGMA journal_mode = WAL"));
        }
        prepare(m_lockNumber, QStringLiteral(R"(SELECT "PatientNo" FROM "SysValues")")
                                  + (m_postgres ? QStringLiteral(" FOR UPDATE") : QString()));
        prepare(m_markLocked, QStringLiteral(R"(UPDATE "SysValues" SET "FieldLocked" = -1)"));
        prepare(m_newEntry, QStringLiteral(R"(INSERT INTO "PatientEntry" ("EntryDate", "PatientNo", "ShiftId", "EmployeeId") )"
                                           R"(VALUES (?, ?, ?, ?))")
                                + (m_postgres ? QStringLiteral(R"( RETURNING "EntrySerial")") : QString()));
        prepare(m_nextNumber, QStringLiteral(R"(UPDATE "SysValues" SET "PatientNo" = ?, "FieldLocked" = 0)"));
        prepare(m_fields, QStringLiteral(R"(UPDATE "PatientEntry" SET "PatientName" = ?, "FName" = ?, "Age" = ?, )"
                                         R"("Male" = ?, "Phone" = ?, "ReportDateTime" = ?, "CustomerId" = ?, )"
                                         R"("AmountTotal" = ?, "ReferedBy" = ?, "Paid" = ?, "DiscAmount" = ?, )"
                                         R"("OtherCharges" = ?, "DueBalance" = ?, "LabRegisterNo" = ?, )"
                                         R"("DiscountGivenBy" = ?, "DiscountReason" = ? WHERE "EntrySerial" = ?)"));
        prepare(m_line, QStringLiteral(R"(INSERT INTO "PatEntDetail" ("EntrySerial", "TestId", "TestName", "Rate", "Remarks") )"
                                       R"(VALUES (?, ?, ?, ?, ?))")
                            + (m_postgres ? QStringLiteral(R"( RETURNING "DetailSerial")") : QString()));

        // The audit copy goes by position, as the project's does.
        const QStringList auditEntry = columnsOf(QStringLiteral("AuditPatientEntry"));
        const QStringList auditLine = columnsOf(QStringLiteral("AuditPatEntDetail"));
        m_entryColumns = int(columnsOf(QStringLiteral("PatientEntry")).size());
        m_lineColumns = int(columnsOf(QStringLiteral("PatEntDetail")).size());
        prepare(m_readEntry, QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE "EntrySerial" = ?)"));
        prepare(m_readLines, QStringLiteral(R"(SELECT * FROM "PatEntDetail" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"));
        prepare(m_auditEntry, insertSql(QStringLiteral("AuditPatientEntry"), auditEntry.mid(1, m_entryColumns))
                                  + (m_postgres ? QStringLiteral(R"( RETURNING "AuditEntrySerial")") : QString()));
        prepare(m_auditLine, insertSql(QStringLiteral("AuditPatEntDetail"), auditLine.mid(1, m_lineColumns - 1)));
    }

    ~RawSaver()
    {
        for (QSqlQuery *q : {&m_lockNumber, &m_markLocked, &m_newEntry, &m_nextNumber, &m_fields, &m_line, &m_readEntry,
                             &m_readLines, &m_auditEntry, &m_auditLine})
            *q = QSqlQuery();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }

    int save(const reception::EntryContext &context, const reception::EntryFields &f,
             const QList<reception::EntryLine> &lines, QTime clock)
    {
        direct(m_postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        run(m_lockNumber);
        m_lockNumber.next();
        const QString labNo = m_lockNumber.value(0).toString();
        m_lockNumber.finish();
        run(m_markLocked);
        const QDateTime entryDate(context.workingDate, QTime(clock.hour(), clock.minute(), clock.second()));
        const int serial = insert(m_newEntry, {text::isoDateTime(entryDate), labNo, context.shiftId, context.employeeId});
        run(m_nextNumber, {reception::NextLabNoLettered(labNo).trimmed()});
        run(m_fields, {textOrNull(f.patientName), textOrNull(f.fName), textOrNull(f.age), f.male ? -1 : 0,
                       textOrNull(f.phone),
                       f.reportDateTime.isValid() ? QVariant(text::isoDateTime(f.reportDateTime)) : QVariant(),
                       f.customerId, f.amountTotal.toString(), textOrNull(f.referedBy), f.paid.toString(),
                       f.discAmount.toString(), f.otherCharges.toString(), f.dueBalance.toString(),
                       textOrNull(f.labRegisterNo), textOrNull(f.discountGivenBy), textOrNull(f.discountReason),
                       serial});
        for (const reception::EntryLine &line : lines)
            insert(m_line, {serial, line.testId, line.testName, line.rate.toString(),
                            line.remarks.isNull() ? QVariant() : QVariant(line.remarks)});
        direct(QStringLiteral("COMMIT"));
        return serial;
    }

    void audit(int serial)
    {
        direct(m_postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        run(m_readEntry, {serial});
        if (!m_readEntry.next())
            fail(QStringLiteral("The saved entry is missing."));
        QVariantList entry;
        for (int i = 0; i < m_entryColumns; ++i)
            entry << m_readEntry.value(i);
        m_readEntry.finish();
        const int auditSerial = insert(m_auditEntry, entry);
        run(m_readLines, {serial});
        std::vector<QVariantList> lines;
        while (m_readLines.next()) {
            QVariantList line{auditSerial};
            for (int i = 2; i < m_lineColumns; ++i)
                line << m_readLines.value(i);
            lines.push_back(line);
        }
        m_readLines.finish();
        for (const QVariantList &line : lines)
            run(m_auditLine, line);
        direct(QStringLiteral("COMMIT"));
    }

private:
    [[noreturn]] static void fail(const QString &why)
    {
        throw Error(ErrorCode::DataSource, QStringLiteral("Raw save: %1").arg(why));
    }

    static QVariant textOrNull(const QString &text)
    {
        return text.isEmpty() ? QVariant() : QVariant(text);
    }

    static QString insertSql(const QString &table, const QStringList &columns)
    {
        QStringList names, marks;
        for (const QString &c : columns) {
            names << db::quoteIdentifier(c);
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(db::quoteIdentifier(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }

    QStringList columnsOf(const QString &table)
    {
        QStringList names;
        // The server folds a name without quotes to lower case.
        const QSqlRecord record = m_db.record(m_postgres ? db::quoteIdentifier(table) : table);
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        if (names.isEmpty())
            fail(QStringLiteral("no table %1").arg(table));
        return names;
    }

    void direct(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            fail(q.lastError().text());
    }

    void prepare(QSqlQuery &q, const QString &sql)
    {
        q = QSqlQuery(m_db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            fail(q.lastError().text() + QStringLiteral(" in ") + sql);
    }

    void run(QSqlQuery &q, const QVariantList &values = {})
    {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            fail(q.lastError().text());
    }

    int insert(QSqlQuery &q, const QVariantList &values)
    {
        run(q, values);
        if (m_postgres) {
            q.next();
            const int key = q.value(0).toInt();
            q.finish();
            return key;
        }
        return q.lastInsertId().toInt();
    }

    bool m_postgres = false;
    QSqlDatabase m_db;
    QSqlQuery m_lockNumber, m_markLocked, m_newEntry, m_nextNumber, m_fields, m_line;
    QSqlQuery m_readEntry, m_readLines, m_auditEntry, m_auditLine;
    int m_entryColumns = 0;
    int m_lineColumns = 0;
};

enum class Path { Project, Raw };

// One workstation: waits for "go" on its input, then saves.
int worker(const QString &where, quint32 seed, int saves, Path path, bool audit)
{
    db::Connection c;
    c.open(sourceAt(where));
    bench::VisitMaker maker(c, seed);
    std::unique_ptr<RawSaver> raw;
    if (path == Path::Raw)
        raw = std::make_unique<RawSaver>(sourceAt(where));
    std::vector<bench::Visit> visits;
    for (int i = 0; i < saves; ++i)
        visits.push_back(maker.one(WorkingDay, QTime(8, 0).addSecs(i)));
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    for (const bench::Visit &visit : visits) {
        if (path == Path::Raw) {
            const int serial = raw->save(visit.context, visit.fields, visit.lines, visit.time);
            if (audit)
                raw->audit(serial);
        } else {
            const auto saved = reception::saveNewEntry(c, visit.context, visit.fields, visit.lines, visit.time);
            if (audit)
                reception::SaveEntryAudit(c, saved.entrySerial);
        }
    }
    return 0;
}

void fill(db::Connection &c, const QString &base)
{
    if (!base.isEmpty()) {
        db::Connection from;
        from.open(sourceAt(base));
        db::copyDatabase(from, c);
        return;
    }
    db::createOrUpgrade(c);
    QRandomGenerator random(1);
    bench::addReferenceData(c, random);
}

// The engine's database for the run; returns where it is.
QString prepare(bool postgres, const QTemporaryDir &dir, const QString &base)
{
    if (postgres) {
        const QString where = PostgresPrefix + QStringLiteral("lab_bench_%1").arg(QCoreApplication::applicationPid());
        db::dropDatabase(sourceAt(where));
        db::createDatabase(sourceAt(where));
        db::Connection c;
        c.open(sourceAt(where));
        fill(c, base);
        return where;
    }
    const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
    if (!base.isEmpty()) {
        if (!QFile::copy(base, file))
            throw Error(ErrorCode::DataSource, QStringLiteral("Cannot copy %1.").arg(base));
        return file;
    }
    db::Connection c;
    c.open(sourceAt(file, true));
    fill(c, {});
    return file;
}

// Saves per second of `processes` workers saving at once.
double round(const QString &where, int processes, int saves, Path path, bool audit, quint32 seed)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int p = 0; p < processes; ++p) {
        auto w = std::make_unique<QProcess>();
        w->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        w->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--worker"), where, QString::number(seed + p), QString::number(saves),
                  path == Path::Raw ? QStringLiteral("raw") : QStringLiteral("project"),
                  audit ? QStringLiteral("audit") : QStringLiteral("save")});
        if (!w->waitForReadyRead(60000))
            throw Error(ErrorCode::DataSource, QStringLiteral("A worker did not start."));
        w->readLine(); // "ready"
        workers.push_back(std::move(w));
    }
    QElapsedTimer timer;
    timer.start();
    // Written through at once: a QProcess sends its input only when asked to.
    for (auto &w : workers) {
        w->write("go\n");
        w->waitForBytesWritten(-1);
    }
    for (auto &w : workers)
        if (!w->waitForFinished(-1) || w->exitStatus() != QProcess::NormalExit || w->exitCode() != 0)
            throw Error(ErrorCode::DataSource, QStringLiteral("A worker failed."));
    return processes * saves / (timer.nsecsElapsed() / 1e9);
}

void engine(const char *name, bool postgres, int saves, const QString &base, int rounds)
{
    QTemporaryDir dir;
    const QString where = prepare(postgres, dir, base);
    quint32 seed = 100;
    for (bool audit : {false, true})
        for (int processes : {1, 2, 4, 8}) {
            std::vector<double> project, raw;
            for (int r = 0; r < rounds; ++r) {
                // Turns alternate which path meets the database first.
                const bool rawFirst = r % 2;
                for (Path path : {rawFirst ? Path::Raw : Path::Project, rawFirst ? Path::Project : Path::Raw}) {
                    const double perSecond = round(where, processes, saves, path, audit, seed);
                    seed += processes;
                    (path == Path::Raw ? raw : project).push_back(perSecond);
                }
            }
            const double p = bench::median(project), r = bench::median(raw);
            const QString label = QStringLiteral("entry save %1 %2 process%3%4")
                                      .arg(QLatin1String(name))
                                      .arg(processes)
                                      .arg(processes == 1 ? "" : "es")
                                      .arg(audit ? " with audit" : "");
            std::printf("%-48s project %8.0f saves/s   raw %8.0f saves/s\n", qPrintable(label), p, r);
            bench::printRatio(label, p > 0 ? r / p : 0);
        }
    if (postgres)
        db::dropDatabase(sourceAt(where));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    text::registerTextTypes();
    const QStringList args = app.arguments();
    try {
        if (args.size() == 7 && args[1] == QLatin1String("--worker"))
            return worker(args[2], args[3].toUInt(), args[4].toInt(),
                          args[5] == QLatin1String("raw") ? Path::Raw : Path::Project, args[6] == QLatin1String("audit"));
        const int saves = args.size() > 1 ? args[1].toInt() : 100;
        const QString base = args.size() > 2 ? args[2] : QString();
        const int rounds = args.size() > 3 ? args[3].toInt() : 3;
        if (saves < 1 || rounds < 1) {
            std::fprintf(stderr, "usage: bench_entry_save [saves per process] [database to start from] [rounds]\n");
            return 1;
        }
        engine("SQLite", false, saves, base, rounds);
        if (postgresGiven())
            engine("PostgreSQL", true, saves, base, rounds);
        else
            std::printf("PostgreSQL: no server given (LAB_TEST_PGHOST); its rounds are left out.\n");
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
