/*
 * Saves a visit with known contents, copies it with SaveEntryAudit and compares the audit tables
 * with the source tables. The comparison goes by column position, so the first test checks that
 * the column order and types of both table pairs line up, and the later ones build on that. The
 * other tests look at the copied values, at two copies taken around an edit, and at a copy that
 * fails. Three of the four start from savedVisit, whose Nulls, binary value and third test row
 * they rely on.
 */
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/text/dates.h"
#include "reception/entryaudit.h"
#include "reception/entrysave.h"
#include "receptionfixture.h"
#include "testmain.h"

#include <QTest>

using namespace lab::reception;
using namespace lab::test;
using lab::db::Connection;
using lab::db::QueryResult;

namespace {

// A visit with three booked tests, one of them with a result, a document
// and a Null result; the entry has Nulls too (phone, discount reason).
SavedEntry savedVisit(Connection &c)
{
    EntryFields fields = sampleFields();
    fields.phone.clear();
    fields.discountReason.clear();
    const SavedEntry saved = saveNewEntry(c, sampleContext(), fields,
                                          {line(10, QStringLiteral("Haemoglobin"), "150", QStringLiteral("")),
                                           line(20, QStringLiteral("Blood Sugar"), "120.5"),
                                           line(21, QStringLiteral("Urea"), "200", QStringLiteral("Repeat"))},
                                          QTime(10, 0));
    // The edit mark is bound as a parameter because it ends in a real carriage return and line
    // feed; inside the raw string literal, \r\n would stay four plain characters.
    c.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "DoctorRemarks" = 'Seen', "EditedBy" = ? WHERE "EntrySerial" = ?)"),
              {QStringLiteral("ShiftId=2,EmployeeId=7,EmployeeName=Asif,EditsDateTime=15/03/2024 10:30:00;\r\n"),
               saved.entrySerial});
    // The explicit length of 8 is needed because the seventh byte is zero. Without it QByteArray
    // would stop there and keep only six bytes, and the copy would no longer be tested with an
    // embedded zero.
    c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = '13.5', "SampleDue" = -1, "OLEPrintHeight" = 1440.5, "DetailedResult" = ? WHERE "DetailSerial" = ?)"),
              {QByteArray("\x89PNG\r\n\x00\x01", 8), saved.detailSerials[0]});
    // This is the row with TestId 21. copyGoesByPosition expects its Null at row index 2, so the
    // position of this line in the visit matters.
    c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = NULL WHERE "DetailSerial" = ?)"),
              {saved.detailSerials[2]});
    return saved;
}

} // namespace

// Qt Test runs initTestCase first, then calls each test once for every row that its _data slot
// added. A test body therefore runs once per dialect, or twice where the rows also vary the
// failure.
class tst_EntryAudit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
    }

    // Entry column i has audit column i + 1 of the same name and kind;
    // test-row columns from TestId on keep their positions.
    void auditTablesMirrorTheirSources_data()
    {
        addDialectRows();
    }

    void auditTablesMirrorTheirSources()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        const auto &catalogue = lab::db::Catalogue::instance();
        // The condition is never true, so the query returns no rows but still reports the column
        // names in table order, as the database itself has them.
        const auto columnsOf = [&](const char *table) {
            return c.query(QStringLiteral("SELECT * FROM \"%1\" WHERE 1 <> 1").arg(QLatin1String(table))).columns;
        };
        // AutoNumber counts as Long, because a copy must hold the number its source generated
        // instead of generating one of its own. Types come from the catalogue, whereas the names
        // and their order come from the database.
        const auto typeOf = [&](const char *table, const QString &column) {
            const auto type = catalogue.column(QString::fromLatin1(table), column)->type;
            return type == lab::db::ColumnType::AutoNumber ? lab::db::ColumnType::Long : type;
        };

        const QStringList entry = columnsOf("PatientEntry");
        const QStringList auditEntry = columnsOf("AuditPatientEntry");
        // The key, the entry's columns, then when the copy was taken.
        QCOMPARE(auditEntry.size(), entry.size() + 2);
        QCOMPARE(auditEntry[0], QStringLiteral("AuditEntrySerial"));
        QCOMPARE(auditEntry.last(), QStringLiteral("AuditDateTime"));
        // A failed QCOMPARE leaves the test, so the size check above keeps i + 1 in range. An
        // entry table of 40 columns would need 42 here: index 0 is the audit key, 1 to 40 the
        // entry's columns and 41 the time.
        for (int i = 0; i < entry.size(); ++i) {
            QCOMPARE(auditEntry[i + 1], entry[i]);
            QCOMPARE(typeOf("AuditPatientEntry", auditEntry[i + 1]), typeOf("PatientEntry", entry[i]));
        }

        const QStringList line = columnsOf("PatEntDetail");
        const QStringList auditLine = columnsOf("AuditPatEntDetail");
        QCOMPARE(auditLine.size(), line.size());
        QCOMPARE(auditLine.mid(0, 2), (QStringList{QStringLiteral("AuditDetailSerial"), QStringLiteral("AuditEntrySerial")}));
        // The two audit keys stand in the places of the first two source columns, so the rest
        // match without a shift and the comparison starts at 2.
        for (int i = 2; i < line.size(); ++i) {
            QCOMPARE(auditLine[i], line[i]);
            QCOMPARE(typeOf("AuditPatEntDetail", auditLine[i]), typeOf("PatEntDetail", line[i]));
        }
    }

    void copyGoesByPosition_data()
    {
        addDialectRows();
    }

    void copyGoesByPosition()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        const SavedEntry saved = savedVisit(c);

        // A fixed time is passed in so that the stored AuditDateTime can be compared exactly; the
        // other tests leave that argument out.
        const QDateTime editedAt = lab::text::wallClock(QDate(2024, 3, 16), QTime(11, 45, 30));
        const int auditSerial = SaveEntryAudit(c, saved.entrySerial, editedAt);

        // Neither query has a filter, so row 0 is the right one only while savedVisit's entry is
        // the only one in the database.
        const QueryResult entry = c.query(QStringLiteral(R"(SELECT * FROM "PatientEntry")"));
        const QueryResult copy = c.query(QStringLiteral(R"(SELECT * FROM "AuditPatientEntry")"));
        QCOMPARE(copy.rows.size(), 1);
        QCOMPARE(copy.rows[0][0].toInt(), auditSerial);
        for (int i = 0; i < entry.columns.size(); ++i)
            QCOMPARE(copy.rows[0][i + 1], entry.rows[0][i]);
        // The loop shows only that both sides agree. This line shows that the value they share is
        // Null and not an empty text.
        QVERIFY(copy.rows[0][copy.columns.indexOf(QStringLiteral("Phone"))].isNull());
        QCOMPARE(lab::text::wallClock(copy.rows[0].last().toDateTime()), editedAt);

        const QueryResult lines = c.query(QStringLiteral(R"(SELECT * FROM "PatEntDetail" ORDER BY "DetailSerial")"));
        const QueryResult copies = c.query(QStringLiteral(R"(SELECT * FROM "AuditPatEntDetail" ORDER BY "AuditDetailSerial")"));
        QCOMPARE(copies.rows.size(), 3);
        // Rows are paired by rank in the two serial orders, so this also requires the lines to be
        // copied in the order of their DetailSerial.
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(copies.rows[r][1].toInt(), auditSerial);
            for (int i = 2; i < lines.columns.size(); ++i)
                QCOMPARE(copies.rows[r][i], lines.rows[r][i]);
        }
        // A Null result stays Null in the copy; "..." is the booked test's
        // default, not the copy's.
        QVERIFY(copies.rows[2][copies.columns.indexOf(QStringLiteral("Result"))].isNull());
    }

    void eachModificationKeepsItsOwnCopy_data()
    {
        addDialectRows();
    }

    void eachModificationKeepsItsOwnCopy()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        const SavedEntry saved = savedVisit(c);

        // The first copy must be taken before the edits and the second after them; the edits go
        // straight to the source tables and must not reach the first copy.
        const int first = SaveEntryAudit(c, saved.entrySerial);
        c.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "Paid" = 600 WHERE "EntrySerial" = ?)"), {saved.entrySerial});
        c.execute(QStringLiteral(R"(DELETE FROM "PatEntDetail" WHERE "DetailSerial" = ?)"), {saved.detailSerials[1]});
        const int second = SaveEntryAudit(c, saved.entrySerial);

        QVERIFY(first != second);
        const auto paidIn = [&](int auditSerial) {
            return c.scalar(QStringLiteral(R"(SELECT "Paid" FROM "AuditPatientEntry" WHERE "AuditEntrySerial" = ?)"), {auditSerial})
                .toDouble();
        };
        const auto linesIn = [&](int auditSerial) {
            return c.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "AuditPatEntDetail" WHERE "AuditEntrySerial" = ?)"), {auditSerial})
                .toInt();
        };
        // 500 is the amount paid in the sample fields and 600 the edited one. The deleted row
        // likewise shows as 3 lines in the first copy and 2 in the second.
        QCOMPARE(paidIn(first), 500.0);
        QCOMPARE(paidIn(second), 600.0);
        QCOMPARE(linesIn(first), 3);
        QCOMPARE(linesIn(second), 2);
    }

    // A copy is whole or absent.
    void failedCopyLeavesNoAuditRow_data()
    {
        // Each engine gets two rows here, one for each way to fail, so addDialectRows is not
        // enough.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<bool>("entryExists");
        for (const Engine &e : engines()) {
            QTest::addRow("%s: no such entry", e.tag) << e.dialect << false;
            QTest::addRow("%s: the third test row is refused", e.tag) << e.dialect << true;
        }
    }

    void failedCopyLeavesNoAuditRow()
    {
        QFETCH(bool, entryExists);
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        const SavedEntry saved = savedVisit(c);
        // Only the last of the three test rows has TestId 21. By the time it is refused, the
        // entry's copy and the rows before it may already be inserted, which is the state that
        // must be undone.
        refuseInserts(c, QStringLiteral("AuditPatEntDetail"), QStringLiteral(R"(NEW."TestId" = 21)"));

        // Only one entry was saved, so its serial plus one belongs to none.
        QVERIFY(errorOf([&] { SaveEntryAudit(c, entryExists ? saved.entrySerial : saved.entrySerial + 1); }) != 0);
        // Checked before the counts, which are read over the same connection: with a transaction
        // still open they would show its view and not what was finally kept.
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(countOf(c, QStringLiteral("AuditPatientEntry")), 0);
        QCOMPARE(countOf(c, QStringLiteral("AuditPatEntDetail")), 0);
    }
};

LAB_TEST_GUILESS_MAIN(tst_EntryAudit)
#include "tst_entryaudit.moc"
