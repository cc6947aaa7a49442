/*
 * Fills and inspects a database for tests that save visits. addSampleCatalogue lays down the
 * tests, sampleContext, sampleFields and line supply what a save is given, and storedLabNo and the
 * counting helpers read back what it left. refuseInserts plants a trigger that makes inserts fail,
 * and allowInserts finds it again by building the same name from the table. The helpers use the
 * connection passed to them, except storedRowCount, which reads the global one.
 */
#pragma once

// Shared set-up of the reception tests: a database per dialect, a small
// test catalogue, sample visits, and refusals planted in the database.

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/currency.h"
#include "platform/text/error.h"
#include "reception/entrysave.h"
#include "errorof.h"
#include "moneyfixture.h"
#include "testsupport.h"

#include <QTest>

#include <memory>

namespace lab::test {

using lab::text::Currency;

// The date is fixed, so results that depend on it do not change with the day the tests run.
inline lab::reception::EntryContext sampleContext(int slipSerialType = 0)
{
    return {QDate(2024, 3, 15), 2, 7, slipSerialType};
}

// Categories HAE and BIO with four tests (10, 11 in HAE; 20, 21 in BIO).
inline void addSampleCatalogue(lab::db::Connection &c)
{
    // Categories go in first, so each test names one that exists.
    c.execute(QStringLiteral(R"(INSERT INTO "TestCategory" ("CategoryId", "CategoryName") VALUES ('HAE', 'Haematology'), ('BIO', 'Biochemistry'))"));
    // Rates are bound as text, so 120.5 does not pass through a double here. An empty QVariant
    // binds null, as for the normals of Urea.
    const QString sql = QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "Value", "Normals", "CategoryId", "TestNotes", "FixFormatFrom") VALUES (?, ?, ?, ?, ?, ?, ?, ?))");
    c.execute(sql, {10, QStringLiteral("Haemoglobin"), QStringLiteral("150"), QStringLiteral("g/dl"),
                    QStringLiteral("12-16"), QStringLiteral("HAE"), QStringLiteral("Fasting not needed"), QVariant()});
    c.execute(sql, {11, QStringLiteral("Complete Blood Count"), QStringLiteral("400"), QVariant(), QVariant(),
                    QStringLiteral("HAE"), QVariant(), QStringLiteral("tblCbc")});
    c.execute(sql, {20, QStringLiteral("Blood Sugar"), QStringLiteral("120.5"), QStringLiteral("mg/dl"),
                    QStringLiteral("70-110"), QStringLiteral("BIO"), QStringLiteral("Fasting"), QVariant()});
    c.execute(sql, {21, QStringLiteral("Urea"), QStringLiteral("200"), QStringLiteral("mg/dl"), QVariant(),
                    QStringLiteral("BIO"), QVariant(), QVariant()});
}

inline lab::reception::EntryFields sampleFields()
{
    lab::reception::EntryFields f;
    f.patientName = QStringLiteral("Amina Bibi");
    f.fName = QStringLiteral("W/O Karim");
    f.age = QStringLiteral("34.06");
    f.male = false;
    f.phone = QStringLiteral("0300-1234567");
    f.reportDateTime = QDateTime(QDate(2024, 3, 16), QTime(17, 30));
    f.customerId = 0;
    // The sums agree: tests 10, 11 and 20 cost 150 + 400 + 120.5 = 670.5, and 670.5 + 20 other
    // charges - 50.25 discount - 500 paid leaves the 140.25 due. Change one and the others must
    // follow.
    f.amountTotal = money("670.5");
    f.referedBy = QStringLiteral("12");
    f.paid = money("500");
    f.discAmount = money("50.25");
    f.otherCharges = money("20");
    f.dueBalance = money("140.25");
    f.labRegisterNo = QStringLiteral("R-77");
    f.discountGivenBy = QStringLiteral("Manager");
    f.discountReason = QStringLiteral("Staff relative");
    return f;
}

// Name and rate are taken as given and not looked up in the catalogue, so the caller keeps them in
// step. The rate must be a text that parses.
inline lab::reception::EntryLine line(int testId, const QString &name, const char *rate, const QString &remarks = {})
{
    return {testId, name, money(rate), remarks};
}

// Makes the database refuse inserts into `table` that meet `condition`
// (over NEW), as a constraint or a failing disk would.
inline void refuseInserts(lab::db::Connection &c, const QString &table, const QString &condition)
{
    // Made from the table alone, so a table can carry one refusal at a time; a second needs
    // allowInserts first.
    const QString name = QStringLiteral("refuse_") + table;
    if (c.dialect() == lab::db::Dialect::Sqlite) {
        // A TEMP trigger belongs to this connection and goes when it closes, so other connections
        // still insert. ABORT undoes the failing statement but leaves an open transaction open.
        c.execute(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE INSERT ON main.%2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                      .arg(name, lab::db::quoteIdentifier(table), condition));
        return;
    }
    // PostgreSQL triggers call a function, so that comes first. OR REPLACE is needed for planting
    // a refusal again, as allowInserts drops the trigger and leaves the function.
    c.execute(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                             "'BEGIN RAISE EXCEPTION ''refused''; END'")
                  .arg(name));
    c.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION %1()")
                  .arg(name, lab::db::quoteIdentifier(table), condition));
}

// Takes back refuseInserts.
inline void allowInserts(lab::db::Connection &c, const QString &table)
{
    const QString name = QStringLiteral("refuse_") + table;
    if (c.dialect() == lab::db::Dialect::Sqlite)
        c.execute(QStringLiteral("DROP TRIGGER %1").arg(name));
    else
        c.execute(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, lab::db::quoteIdentifier(table)));
}

inline QString storedLabNo(lab::db::Connection &c)
{
    return c.scalar(QStringLiteral(R"(SELECT "PatientNo" FROM "SysValues")")).toString();
}

inline void setStoredLabNo(lab::db::Connection &c, const QString &labNo)
{
    // There is no WHERE, so every row would be changed; the table is taken to hold a single one.
    c.execute(QStringLiteral(R"(UPDATE "SysValues" SET "PatientNo" = ?)"), {labNo});
}

inline int countOf(lab::db::Connection &c, const QString &table)
{
    // Takes the bare table name and quotes it here, unlike storedRowCount.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(lab::db::quoteIdentifier(table))).toInt();
}

// The rows of a table of the workstation's database; the name comes quoted.
inline int storedRowCount(const QString &table)
{
    return lab::gCnn.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM )") + table).toInt();
}

} // namespace lab::test
