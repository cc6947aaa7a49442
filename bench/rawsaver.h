/*
 * Writes one visit with its lines through hand-written SQL and then copies the stored rows to the
 * audit tables. The constructor opens the connection, prepares the statements and counts the
 * columns the audit copy needs; save and audit reuse these on each call. save commits and returns
 * the new serial, which audit takes to read the rows back in a transaction of its own. A statement
 * that cannot be prepared or executed ends in an Error thrown by fail.
 */
#pragma once

// The raw limit of saving a new visit, shared by the benchmarks that set the
// project's save against it.

#include "platform/db/datasource.h"
#include "platform/db/dialect.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "reception/entrysave.h"
#include "reception/labnumbers.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

namespace lab::bench {

// The raw limit of a save: the statements the project's save runs, prepared
// once on a plain Qt connection opened as the project opens its own (WAL,
// foreign keys, busy timeout), values bound as the columns store them.
class RawSaver
{
public:
    // The connection name is fixed, and Qt replaces a connection when its name is added again, so
    // no other "raw" connection may be opened while this object lives.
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
            // Connect options take effect only when set before open. A locked file is waited for
            // up to 15000 ms, that is 15 seconds.
            m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        }
        if (!m_db.open())
            fail(m_db.lastError().text());
        if (!m_postgres) {
            direct(QStringLiteral("PRAGMA foreign_keys = ON"));
            direct(QStringLiteral("PRAGMA journal_mode = WAL"));
        }
        // FOR UPDATE holds the row until commit, so two Postgres clients cannot draw the same
        // number. SQLite has no such clause and relies on the BEGIN IMMEDIATE in save.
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
        // Starting at 1 leaves out the audit table's first column and takes as many as
        // PatientEntry has: with 20 entry columns, audit columns 1 to 20.
        prepare(m_auditEntry, insertSql(QStringLiteral("AuditPatientEntry"), auditEntry.mid(1, m_entryColumns))
                                  + (m_postgres ? QStringLiteral(R"( RETURNING "AuditEntrySerial")") : QString()));
        // One mark fewer than PatEntDetail has columns, because audit puts the audit serial in
        // place of a line's first two values: with 6 columns, 5 marks for the serial and values 2
        // to 5.
        prepare(m_auditLine, insertSql(QStringLiteral("AuditPatEntDetail"), auditLine.mid(1, m_lineColumns - 1)));
    }

    ~RawSaver()
    {
        // Qt wants no query or handle left on a connection when it is removed, so the statements
        // go first, then the handle, then the name.
        for (QSqlQuery *q : {&m_lockNumber, &m_markLocked, &m_newEntry, &m_nextNumber, &m_fields, &m_line, &m_readEntry,
                             &m_readLines, &m_auditEntry, &m_auditLine})
            *q = QSqlQuery();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }

    // The entry is inserted with four columns first, because its serial is needed by both the
    // field update and the lines. One transaction covers the number, the entry and the lines, so
    // they become visible together.
    int save(const reception::EntryContext &context, const reception::EntryFields &f,
             const QList<reception::EntryLine> &lines, QTime clock)
    {
        // BEGIN IMMEDIATE takes SQLite's write lock before the number is read, so no other writer
        // can change it between the read and the update.
        direct(m_postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        run(m_lockNumber);
        m_lockNumber.next();
        const QString labNo = m_lockNumber.value(0).toString();
        // The value is copied out first; finish then releases the result before other statements
        // run on the connection.
        m_lockNumber.finish();
        run(m_markLocked);
        // Rebuilding the time drops the milliseconds: 10:15:30.250 is stored as 10:15:30.
        const QDateTime entryDate(context.workingDate, QTime(clock.hour(), clock.minute(), clock.second()));
        const int serial = insert(m_newEntry, {text::isoDateTime(entryDate), labNo, context.shiftId, context.employeeId});
        // The same update that stores the following number sets FieldLocked back to 0, undoing the
        // -1 from m_markLocked.
        run(m_nextNumber, {reception::NextLabNoLettered(labNo).trimmed()});
        // The values stand in the order of the 17 marks in m_fields, with the serial last for its
        // WHERE. True is stored as -1, and amounts are bound as text.
        run(m_fields, {textOrNull(f.patientName), textOrNull(f.fName), textOrNull(f.age), f.male ? -1 : 0,
                       textOrNull(f.phone),
                       f.reportDateTime.isValid() ? QVariant(text::isoDateTime(f.reportDateTime)) : QVariant(),
                       f.customerId, f.amountTotal.toString(), textOrNull(f.referedBy), f.paid.toString(),
                       f.discAmount.toString(), f.otherCharges.toString(), f.dueBalance.toString(),
                       textOrNull(f.labRegisterNo), textOrNull(f.discountGivenBy), textOrNull(f.discountReason),
                       serial});
        // Unlike the fields bound through textOrNull, empty remarks stay an empty text; only null
        // remarks become NULL.
        for (const reception::EntryLine &line : lines)
            insert(m_line, {serial, line.testId, line.testName, line.rate.toString(),
                            line.remarks.isNull() ? QVariant() : QVariant(line.remarks)});
        direct(QStringLiteral("COMMIT"));
        return serial;
    }

    // Needs the serial of an entry save has already committed, since BEGIN cannot be nested inside
    // an open transaction.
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
        // The lines are gathered before any is inserted, because on Postgres a forward-only result
        // can be lost when another statement runs on its connection.
        std::vector<QVariantList> lines;
        while (m_readLines.next()) {
            // The audit serial replaces columns 0 and 1 of the line, so copying starts at 2.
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
        // A table that does not exist gives an empty record, not an error, so it is caught here.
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
        // Forward-only has to be set before prepare; it spares Qt from caching rows, and the
        // results here are read once from front to back.
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            fail(q.lastError().text() + QStringLiteral(" in ") + sql);
    }

    // Values bind by position from 0, so their order must follow the question marks in the
    // statement.
    void run(QSqlQuery &q, const QVariantList &values = {})
    {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            fail(q.lastError().text());
    }

    // Returns the key of the new row. On Postgres it comes from the RETURNING clause, so a
    // statement without one, such as m_auditLine, goes through run instead.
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

} // namespace lab::bench
