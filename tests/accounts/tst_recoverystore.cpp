/*
 * Runs the recovery store against a real database: a visit is entered with a known due, rows of
 * payments and discounts are saved for it, and the stored rows, the stored due and the views are
 * compared with worked amounts. Most cases follow the same path: readRecoveries takes a snapshot,
 * the test changes a copy of its rows, and saveRecoveries receives both, so it can tell what the
 * user changed from what another connection changed meanwhile. The order matters, since a snapshot
 * read before a rival save is what provokes the refusals. Only the running due is checked without
 * a database.
 */
#include "accounts/recoverystore.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/text/dates.h"
#include "receptionfixture.h"
#include "reception/entrysave.h"
#include "testmain.h"

#include <QTest>

using namespace lab::accounts;
using namespace lab::test;
using lab::db::Connection;
using lab::db::Recordset;

namespace {

// The line ends in CRLF, so a row edited n times must hold exactly Line.repeated(n).
// auditLineOnlyOnChange counts edits that way.
const QString Line = QStringLiteral("ShiftId=2,EmployeeId=7,EmployeeName=Op,EditsDateTime=16/03/2024 10:00:00 AM;\r\n");

// The manager saves under shift 1, which is why the manager's payment is listed under Morning in
// dailyRecoveriesList.
Recoverer manager()
{
    return {true, 0, 1, Line};
}

// Employee 7 and shift 2 are the values newRowsAreSaved expects in the stored row. Without the
// manager flag, rows marked for deletion stay in the table.
Recoverer operatorOfShift2()
{
    return {false, 7, 2, Line};
}

// A visit of 1000 with a discount of 100, 500 paid and 20 other charges:
// 420 due before any recovery.
int visitOwing(Connection &c, const char *total = "1000", const char *disc = "100", const char *paid = "500",
               const char *other = "20")
{
    lab::reception::EntryFields fields = sampleFields();
    fields.amountTotal = money(total);
    fields.discAmount = money(disc);
    fields.paid = money(paid);
    fields.otherCharges = money(other);
    // The due is worked out from the four amounts set just above, so it has to come after them. A
    // test that overrides one of the defaults still enters a visit whose due agrees with its other
    // amounts.
    fields.dueBalance = fields.amountTotal - fields.discAmount - fields.paid + fields.otherCharges;
    return lab::reception::saveNewEntry(c, sampleContext(), fields, {line(10, QStringLiteral("Haemoglobin"), "150")})
        .entrySerial;
}

// The row has no serial and no due of its own; the serial is read back from a new snapshot after
// saving, and the due is worked out by the store.
RecoveryRow newRow(const char *disc, const char *paid, const QString &reason = {})
{
    RecoveryRow row;
    row.paymentDate = QDate(2024, 3, 16);
    row.discAmount = money(disc);
    row.paid = money(paid);
    // A giver is named only where there is a discount, so a plain payment such as "0"/"100" goes
    // in with that field blank.
    if (!row.discAmount.isZero())
        row.discountGivenBy = QStringLiteral("Op");
    row.discountReason = reason;
    return row;
}

// Rows written as "discount/paid", a leading "x" marking one for deletion.
QList<RecoveryRow> rowsOf(const QString &spec)
{
    QList<RecoveryRow> rows;
    // The loop takes a copy of each item because the leading "x" is cut off it. An empty spec
    // gives no rows, since empty parts are skipped.
    for (QString item : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool marked = item.startsWith(QLatin1Char('x'));
        if (marked)
            item.remove(0, 1);
        // Both amounts must be written, even a zero: "0/300" is a payment alone, and an item
        // without the slash would have no parts[1] to read.
        const QStringList parts = item.split(QLatin1Char('/'));
        RecoveryRow row = newRow(qPrintable(parts[0]), qPrintable(parts[1]));
        row.markedForDeletion = marked;
        row.dueBalance = money("-1"); // what a marked row keeps
        rows << row;
    }
    return rows;
}

// Amounts are compared as text, so a failing test prints the dues themselves and trailing zeros
// must already be gone: "300", not "300.0000".
QStringList duesOf(const QList<RecoveryRow> &rows)
{
    QStringList dues;
    for (const RecoveryRow &row : rows)
        dues << row.dueBalance.toString();
    return dues;
}

// Reads the due kept on the visit's own row, not the one on the last recovery. The two are stored
// separately, and a save has to bring both up to date.
Currency storedDue(Connection &c, int entrySerial)
{
    Recordset rs;
    rs.open(c, QStringLiteral(R"(SELECT "DueBalance" FROM "PatientEntry" WHERE "EntrySerial" = ?)"), {entrySerial});
    return rs.value(0).value<Currency>();
}

// Saves rows for a fresh snapshot of the visit.
Currency recover(Connection &c, int entrySerial, const QList<RecoveryRow> &rows, const Recoverer &by = manager())
{
    // The snapshot is read right before the save, so it can't be out of date here. Tests of stale
    // snapshots call saveRecoveries directly instead.
    const RecoverySnapshot loaded = readRecoveries(c, entrySerial);
    // The stored rows go back along with the new ones, because the grid stands for the whole list
    // as the user sees it and not just for the additions.
    QList<RecoveryRow> grid = loaded.rows;
    grid += rows;
    return saveRecoveries(c, loaded, grid, by);
}

// Gives null a visible text, so a test can tell a column left null from one holding an empty
// string. The serial must be that of a stored row, as the lookup doesn't check for an empty
// result.
QString stored(Connection &c, const QString &column, int recoverySerial)
{
    Recordset rs;
    rs.open(c, QStringLiteral(R"(SELECT * FROM "Recovery" WHERE "RecoverySerial" = ?)"), {recoverySerial});
    return rs.isNull(rs.fieldIndex(column)) ? QStringLiteral("<null>") : rs.text(column);
}

} // namespace

// Qt Test runs each slot ending in _data first and then calls the slot of the same name once for
// each row it added. Cases with an engine tag therefore repeat on each entry of engines().
class tst_RecoveryStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the text types are registered and the user folders set
    // apart before a database is opened.
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
    }

    void runningDue_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("dues");
        QTest::addColumn<QString>("due");
        // The expected due starts from 1000 - 100 - 500 + 20 = 420, and each row then takes off
        // its discount and its payment: 420 - 20 - 100 = 300, then 300 - 300 = 0.
        QTest::newRow("no recovery: the due at entry") << "" << QStringList() << "420";
        QTest::newRow("each row's due after it") << "20/100 0/300" << QStringList{"300", "0"} << "0";
        // The middle row is passed over: 300 - 50 = 250, as if its 300 had never been there. Its
        // own due stays at the -1 that rowsOf put in.
        QTest::newRow("a marked row counts nothing and keeps its due")
            << "20/100 x0/300 0/50" << QStringList{"300", "-1", "250"} << "250";
        QTest::newRow("every row marked: the due at entry") << "x20/100 x0/300" << QStringList{"-1", "-1"} << "420";
        // 420 - 0.1 - 0.2 is exactly 419.7, and taking off 0.0001 and 419.6999 leaves exactly 0.
        // Sums in binary floating point could leave a tiny remainder and fail here.
        QTest::newRow("tenths of a paisa add up exactly") << "0.1/0.2 0.0001/419.6999" << QStringList{"419.7", "0"} << "0";
        // The calculation itself has no floor at zero: 420 - 500 gives -80. Turning down an
        // overpayment is left to the save.
        QTest::newRow("paid beyond the due") << "0/500" << QStringList{"-80"} << "-80";
    }

    void runningDue()
    {
        QFETCH(QString, rows);
        QFETCH(QStringList, dues);
        QFETCH(QString, due);
        // The last amount, 999, disagrees with the 420 that the other four give, so a result based
        // on it would show up at once.
        const VisitAmounts visit{money("1000"), money("100"), money("500"), money("20"), money("999")};
        QList<RecoveryRow> grid = rowsOf(rows);
        // The call returns the final due and also writes the due after each counted row into the
        // grid, so the rows can only be compared after it.
        QCOMPARE(dueBalance(visit, grid).toString(), due);
        QCOMPARE(duesOf(grid), dues);
    }

    void newRowsAreSaved_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("disc");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("storedReason");
        QTest::addColumn<QString>("due");
        for (const Engine &e : engines()) {
            // A payment without a discount keeps a null reason, while the discount itself is
            // stored as 0 and not as null.
            QTest::addRow("%s: a payment", e.tag) << e.dialect << "0" << "" << "400" << "<null>" << "20";
            QTest::addRow("%s: a discount with its reason", e.tag) << e.dialect << "20" << "Staff" << "0" << "Staff" << "400";
            QTest::addRow("%s: a discount without a reason", e.tag) << e.dialect << "20" << "" << "400" << "??.." << "0";
            QTest::addRow("%s: amounts in tenths", e.tag) << e.dialect << "0.1" << "Staff" << "0.2" << "Staff" << "419.7";
        }
    }

    void newRowsAreSaved()
    {
        QFETCH(QString, disc);
        QFETCH(QString, reason);
        QFETCH(QString, paid);
        QFETCH(QString, storedReason);
        QFETCH(QString, due);
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const int entry = visitOwing(c);

        // The same due is checked in four places: returned by the save, on the visit, in a new
        // snapshot and on the recovery row.
        QCOMPARE(recover(c, entry, {newRow(qPrintable(disc), qPrintable(paid), reason)}, operatorOfShift2()).toString(), due);
        QCOMPARE(storedDue(c, entry).toString(), due);
        const RecoverySnapshot now = readRecoveries(c, entry);
        QCOMPARE(now.amounts.dueBalance.toString(), due);
        QCOMPARE(now.rows.size(), 1);
        // The serial is given out during the save, so it is taken from the new snapshot before the
        // columns are looked up by it.
        const int serial = now.rows[0].recoverySerial.toInt();
        QCOMPARE(stored(c, QStringLiteral("EntrySerial"), serial), QString::number(entry));
        QCOMPARE(stored(c, QStringLiteral("PaymentDate"), serial), QStringLiteral("16/03/2024"));
        QCOMPARE(stored(c, QStringLiteral("DiscAmount"), serial), disc);
        QCOMPARE(stored(c, QStringLiteral("DiscountReason"), serial), storedReason);
        QCOMPARE(stored(c, QStringLiteral("Paid"), serial), paid);
        QCOMPARE(stored(c, QStringLiteral("DueBalance"), serial), due);
        QCOMPARE(stored(c, QStringLiteral("EmployeeId"), serial), QStringLiteral("7"));
        QCOMPARE(stored(c, QStringLiteral("ShiftId"), serial), QStringLiteral("2"));
        // A row that was added and never changed has no audit line, even though the operator
        // handed one in.
        QCOMPARE(stored(c, QStringLiteral("EditedBy"), serial), QStringLiteral("<null>"));
    }

    // The due is what the database holds, whatever the grid says it is.
    void theDueIsComputedFromWhatIsStored_data()
    {
        addDialectRows();
    }

    void theDueIsComputedFromWhatIsStored()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const int entry = visitOwing(c);
        // This payment brings the stored due to 320, which the next row knows nothing about.
        recover(c, entry, {newRow("0", "100")});
        RecoveryRow stale = newRow("0", "0.3");
        stale.dueBalance = money("420"); // the box as shown before any recovery
        // 320 - 0.3 = 319.7. Had the 420 on the stale row been used, the result would be 419.7.
        QCOMPARE(recover(c, entry, {stale}).toString(), QStringLiteral("319.7"));
        QCOMPARE(duesOf(readRecoveries(c, entry).rows), (QStringList{"320", "319.7"}));
        QCOMPARE(storedDue(c, entry).toString(), QStringLiteral("319.7"));
    }

    void markedRows_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<bool>("isManager");
        QTest::addColumn<QStringList>("dues");
        QTest::addColumn<QString>("due");
        for (const Engine &e : engines()) {
            // The dues before the deletion are 400, 300 and 250. Without the payment of 100, the
            // last row is worked out again as 400 - 50 = 350.
            QTest::addRow("%s: the manager deletes", e.tag) << e.dialect << true << QStringList{"400", "350"} << "350";
            // The operator's mark is passed over without an error: the row stays, and the dues
            // after it still count its 100.
            QTest::addRow("%s: an operator cannot", e.tag) << e.dialect << false << QStringList{"400", "300", "250"} << "250";
        }
    }

    void markedRows()
    {
        QFETCH(bool, isManager);
        QFETCH(QStringList, dues);
        QFETCH(QString, due);
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const int entry = visitOwing(c);
        recover(c, entry, {newRow("20", "0", QStringLiteral("Staff")), newRow("0", "100"), newRow("0", "50")});

        const RecoverySnapshot loaded = readRecoveries(c, entry);
        QList<RecoveryRow> grid = loaded.rows;
        grid[1].markedForDeletion = true;
        Recoverer by = isManager ? manager() : operatorOfShift2();
        QCOMPARE(saveRecoveries(c, loaded, grid, by).toString(), due);
        const RecoverySnapshot now = readRecoveries(c, entry);
        QCOMPARE(duesOf(now.rows), dues);
        QCOMPARE(now.amounts.dueBalance.toString(), due);
    }

    void auditLineOnlyOnChange_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("linesOnFirst");
        QTest::addColumn<int>("linesOnSecond");
        for (const Engine &e : engines()) {
            QTest::addRow("%s: nothing changed", e.tag) << e.dialect << "" << 0 << 0;
            // A changed date alone adds no audit line, unlike a changed reason or amount.
            QTest::addRow("%s: only the date", e.tag) << e.dialect << "date" << 0 << 0;
            QTest::addRow("%s: the reason", e.tag) << e.dialect << "reason" << 1 << 0;
            // The second row's due changes with the first row's payment.
            QTest::addRow("%s: the payment", e.tag) << e.dialect << "paid" << 1 << 1;
            // The second save appends to the line of the first instead of replacing it, hence two
            // lines on both rows.
            QTest::addRow("%s: saved twice", e.tag) << e.dialect << "paid twice" << 2 << 2;
        }
    }

    void auditLineOnlyOnChange()
    {
        QFETCH(QString, change);
        QFETCH(int, linesOnFirst);
        QFETCH(int, linesOnSecond);
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const int entry = visitOwing(c);
        recover(c, entry, {newRow("20", "100", QStringLiteral("Staff")), newRow("0", "50")});

        // The snapshot is read again on each pass. Reusing the first one would make the second
        // save look like a clash with another workstation.
        for (int time = 0; time < (change == u"paid twice" ? 2 : 1); ++time) {
            const RecoverySnapshot loaded = readRecoveries(c, entry);
            QList<RecoveryRow> grid = loaded.rows;
            if (change == u"date")
                grid[0].paymentDate = QDate(2024, 3, 17);
            if (change == u"reason")
                grid[0].discountReason = QStringLiteral("Poor patient");
            // The rows start at dues of 300 and 250. Ten more on the first makes them 290 and 240,
            // so the untouched second row is rewritten too.
            if (change.startsWith(u"paid"))
                grid[0].paid += money("10");
            saveRecoveries(c, loaded, grid, manager());
        }

        const RecoverySnapshot now = readRecoveries(c, entry);
        const QString first = stored(c, QStringLiteral("EditedBy"), now.rows[0].recoverySerial.toInt());
        const QString second = stored(c, QStringLiteral("EditedBy"), now.rows[1].recoverySerial.toInt());
        // Zero lines means a null column and not an empty text, so that case needs its own
        // expected value.
        QCOMPARE(first, linesOnFirst ? Line.repeated(linesOnFirst) : QStringLiteral("<null>"));
        QCOMPARE(second, linesOnSecond ? Line.repeated(linesOnSecond) : QStringLiteral("<null>"));
    }

    void anotherWorkstationMeanwhile_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("secondPays");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("due");
        for (const Engine &e : engines()) {
            // The second payment would take the due from 0 to -420, so it is refused and the first
            // one stands.
            QTest::addRow("%s: both take the whole due", e.tag)
                << e.dialect << "pays 420" << "420" << lab::ErrorCode::RowChanged << "0";
            // A rival's new row is no clash by itself. The second save doesn't have that row in
            // its grid, yet it counts: 420 - 200 - 220 = 0.
            QTest::addRow("%s: both take part of it", e.tag) << e.dialect << "pays 200" << "220" << 0 << "0";
            // The row goes from 50 to 51, which leaves 420 - 51 = 369. The second save still holds
            // the row at 50 and is refused.
            QTest::addRow("%s: a changed row", e.tag) << e.dialect << "changes the row" << "0" << lab::ErrorCode::RowChanged << "369";
            QTest::addRow("%s: a deleted row", e.tag)
                << e.dialect << "deletes the row" << "0" << lab::ErrorCode::NoCurrentRecord << "420";
            QTest::addRow("%s: a deleted visit", e.tag)
                << e.dialect << "deletes the visit" << "0" << lab::ErrorCode::NoCurrentRecord << "";
        }
    }

    // Two workstations show the same visit; the first saves, then the second.
    void anotherWorkstationMeanwhile()
    {
        QFETCH(QString, first);
        QFETCH(QString, secondPays);
        QFETCH(int, error);
        QFETCH(QString, due);
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const int entry = visitOwing(c);
        // Only the cases that change or delete a row need one to begin with, so this must be
        // stored before either workstation reads.
        if (first.contains(u"row"))
            recover(c, entry, {newRow("0", "50")});
        auto other = db.openAnother();

        // Both snapshots are taken before the first save, so the one used here is out of date by
        // the time it is saved.
        const RecoverySnapshot seenHere = readRecoveries(c, entry);
        const RecoverySnapshot seenThere = readRecoveries(*other, entry);
        // The amount is the text after the five characters of "pays ", so "pays 420" pays 420.
        if (first.startsWith(u"pays"))
            saveRecoveries(*other, seenThere, {newRow("0", qPrintable(first.mid(5)))}, operatorOfShift2());
        if (first == u"changes the row") {
            QList<RecoveryRow> grid = seenThere.rows;
            grid[0].paid = money("51");
            saveRecoveries(*other, seenThere, grid, manager());
        }
        if (first == u"deletes the row") {
            QList<RecoveryRow> grid = seenThere.rows;
            grid[0].markedForDeletion = true;
            saveRecoveries(*other, seenThere, grid, manager());
        }
        if (first == u"deletes the visit")
            other->execute(QStringLiteral(R"(DELETE FROM "PatientEntry" WHERE "EntrySerial" = ?)"), {entry});
        // Read after the rival's change, so it holds what the refused save has to leave as it was.
        const QList<QVariantList> before = readRecoveries(c, entry).storedRows;

        QList<RecoveryRow> grid = seenHere.rows;
        grid << newRow("0", qPrintable(secondPays));
        QCOMPARE(errorOf([&] { saveRecoveries(c, seenHere, grid, manager()); }), error);
        const RecoverySnapshot now = readRecoveries(c, entry);
        if (error)
            QCOMPARE(now.storedRows, before);
        // With the visit deleted there is no due to compare, which is why that case leaves the
        // expected due empty.
        if (now.exists)
            QCOMPARE(now.amounts.dueBalance.toString(), due);
        // Whether the save went through or was refused, it must not leave a transaction open on
        // the connection.
        QCOMPARE(c.transactionDepth(), 0);
    }

    void aSaveWaitsForAnotherInProgress_data()
    {
        addDialectRows();
    }

    // While one workstation's save is open, a second cannot slip in between
    // its read and its write: it waits, and then meets what the first stored.
    void aSaveWaitsForAnotherInProgress()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const int entry = visitOwing(c);
        const RecoverySnapshot seen = readRecoveries(c, entry);
        // This outer transaction must be opened before the save, so that the saved rows stay
        // uncommitted while the second connection tries its own save.
        lab::db::Transaction inProgress(c);
        saveRecoveries(c, seen, {newRow("0", "420")}, manager());
        // Both saves start from the same snapshot. If the second one worked from that alone, it
        // would take the 420 again and leave two rows.
        QCOMPARE(errorOfSaveBehind(
                     db, inProgress,
                     [&](Connection &other) { saveRecoveries(other, seen, {newRow("0", "420")}, manager()); }),
                 lab::ErrorCode::RowChanged);
        QCOMPARE(readRecoveries(c, entry).rows.size(), 1);
        QCOMPARE(storedDue(c, entry), Currency());
    }

    void aFailureMidwayWritesNothing_data()
    {
        addDialectRows();
    }

    void aFailureMidwayWritesNothing()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const int entry = visitOwing(c);
        recover(c, entry, {newRow("0", "100"), newRow("0", "50")});
        const RecoverySnapshot loaded = readRecoveries(c, entry);
        QList<RecoveryRow> grid = loaded.rows;
        grid[0].markedForDeletion = true;
        grid[1].paid = money("60");
        grid << newRow("0", "10") << newRow("0", "7");
        // The grid holds a deletion, an update and two new rows, and only the last insert, the one
        // paying 7, is refused. The other changes are valid by themselves, so the test shows that
        // they are undone with it.
        refuseInserts(c, QStringLiteral("Recovery"), QStringLiteral(R"(NEW."Paid" = 7)"));

        // Only a nonzero error is asked for, since the refusal comes from the database and its
        // number isn't what matters here.
        QVERIFY(errorOf([&] { saveRecoveries(c, loaded, grid, manager()); }) != 0);
        const RecoverySnapshot now = readRecoveries(c, entry);
        QCOMPARE(now.storedRows, loaded.storedRows);
        QCOMPARE(now.storedAmounts, loaded.storedAmounts);

        allowInserts(c, QStringLiteral("Recovery"));
        // The old snapshot must still be accepted, which shows that the failed save left no trace.
        // Without the deleted 100 the due is 420 - 60 - 10 - 7 = 343.
        QCOMPARE(saveRecoveries(c, loaded, grid, manager()).toString(), QStringLiteral("343"));
    }

    void dailyRecoveriesList_data()
    {
        addDialectRows();
    }

    void dailyRecoveriesList()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const int entry = visitOwing(c);
        recover(c, entry, {newRow("20", "100", QStringLiteral("Staff"))}, operatorOfShift2());
        RecoveryRow morning = newRow("0", "50.5");
        morning.paymentDate = QDate(2024, 3, 17);
        recover(c, entry, {morning}, manager());
        RecoveryRow later = newRow("0", "1");
        later.paymentDate = QDate(2024, 3, 18); // after the period
        recover(c, visitOwing(c), {later}, manager());

        Recordset rs;
        // The end of the period is excluded, so the row of 18 March stays out while the one of 17
        // March is listed.
        rs.open(c, QStringLiteral(R"(SELECT * FROM "vDailyRecoveries" WHERE "RepDate" >= ? AND "RepDate" < ? )"
                                  R"(ORDER BY "ShiftId", "RepDate")"),
                {lab::text::wallClock(QDate(2024, 3, 16)), lab::text::wallClock(QDate(2024, 3, 18))});
        QStringList columns;
        for (const auto &field : rs.fields())
            columns << field.name;
        QCOMPARE(columns, (QStringList{"EntrySerial", "ShiftId", "ShiftName", "RepDate", "PatientNo", "DueAtTime", "DiscAmount",
                                       "DiscountGivenByEmp", "DiscountReason", "Paid", "DueBalance"}));
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList values;
            // Starts at 1 to leave out EntrySerial, whose value is given out when the visit is
            // saved.
            for (int i = 1; i < rs.fieldCount(); ++i)
                values << rs.text(i);
            rows << values.join(QLatin1Char('|'));
        }
        // Shift comes before date in the order, so the payment of the 17th is listed first.
        // DueAtTime is the due before the row: 300 - 50.5 = 249.5, and 420 - 20 - 100 = 300.
        QCOMPARE(rows, (QStringList{"1|Morning|17/03/2024|A001|300|0|||50.5|249.5",
                                    "2|Evening|16/03/2024|A001|420|20|Op|Staff|100|300"}));
    }

    void discountReasonsIncludeTheRecoveries_data()
    {
        addDialectRows();
    }

    void discountReasonsIncludeTheRecoveries()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const int entry = visitOwing(c); // the visit's own reason: "Staff relative"
        // Four discounts give two reasons: the blank one is left out of the list, and the capitals
        // don't make a reason of their own.
        recover(c, entry, {newRow("1", "0", QStringLiteral("Poor patient")), newRow("1", "0"),
                           newRow("1", "0", QStringLiteral("STAFF RELATIVE"))});
        Recordset rs;
        rs.open(c, QStringLiteral(R"(SELECT "DiscountReason" FROM "vDiscountsReasons" ORDER BY 1)"));
        QStringList reasons;
        // Which spelling of a repeated reason the view returns is left open, so the texts are
        // compared in lower case.
        for (; !rs.eof(); rs.moveNext())
            reasons << rs.text(0).toLower();
        QCOMPARE(reasons, (QStringList{"poor patient", "staff relative"}));
    }

    void earlierDatabaseGetsTheRecoveries_data()
    {
        addDialectRows();
    }

    void earlierDatabaseGetsTheRecoveries()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        // The views go first because they read from the Recovery table, and an engine may refuse
        // to drop a table that views depend on.
        c.execute(QStringLiteral(R"(DROP VIEW "vDailyRecoveries")"));
        c.execute(QStringLiteral(R"(DROP VIEW "vDiscountsReasons")"));
        c.execute(QStringLiteral(R"(DROP VIEW "vDailyCashCollections")")); // a later view over the recoveries
        c.execute(QStringLiteral(R"(DROP VIEW "vConsultantDiscounts")"));
        c.execute(QStringLiteral(R"(DROP TABLE "Recovery")"));
        // Puts back a form of the view that knows only the visits, so the upgrade has to replace
        // an existing view and not just add a missing one.
        c.execute(QStringLiteral(R"(CREATE VIEW "vDiscountsReasons" AS SELECT DISTINCT "DiscountReason" FROM "PatientEntry")"));
        // The version is set back last, once the tables and views have been brought to match it.
        // createOrUpgrade goes by this number to decide which steps to run.
        c.execute(QStringLiteral(R"(UPDATE "SchemaVersion" SET "Version" = 4)"));
        lab::db::createOrUpgrade(c);
        QCOMPARE(lab::db::storedSchemaVersion(c), lab::db::Catalogue::instance().latestVersion());
        const int entry = visitOwing(c);
        recover(c, entry, {newRow("1", "0", QStringLiteral("Poor patient"))});
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "vDailyRecoveries")")).toInt(), 1);
        // One reason comes from the visit and one from the recovery. With the old view still in
        // place the count would be 1.
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "vDiscountsReasons")")).toInt(), 2);
    }
};

LAB_TEST_GUILESS_MAIN(tst_RecoveryStore)
#include "tst_recoverystore.moc"
