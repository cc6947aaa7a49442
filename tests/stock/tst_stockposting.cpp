/*
 * Checks how purchases and test consumptions become rows of the items register, first as plain
 * arithmetic, then through the database, and last through the posting window. The database tests
 * fill tables with suppliers, items, tests, uses and visits, call postStock, and read back the
 * item's quantity and average, the register and the two marks that say how far posting has come.
 * They repeat for each engine, so the same figures must come out of each one. Order matters
 * throughout: a movement is judged from the state the one before it left, so what is added before
 * a run and what after it decides the expected numbers. Separate processes test posting at the
 * same moment, and scripted message boxes stand in for the user of the window.
 */
#include "common/globals.h"
#include "platform/db/schema.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "stock/frmstkpost.h"
#include "stock/stockposting.h"
#include "errorof.h"
#include "stockfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

using namespace lab;
using namespace lab::test;
using namespace lab::test::stock;
using lab::stock::balanceOf;
using lab::stock::postStock;

namespace {

// "+40@1.5" a purchase of 40 small units at 1.5 each, "-7" a consumption of 7.
void addMovement(db::Connection &c, const QString &movement, int &nextTest)
{
    if (movement.startsWith(QLatin1Char('+'))) {
        const QStringList parts = movement.mid(1).split(QLatin1Char('@'));
        addPurchase(c, QStringLiteral("K1"), parts[0].toDouble(), *Currency::parse(parts[1]));
        return;
    }
    // A use belongs to a test, so each consumption gets a test of its own, whose use is exactly
    // the amount wanted. With the counter at 100, "-7" becomes test 100 using 7 of K1 and a visit
    // L100 that has this test. The caller keeps the counter, so later movements do not reuse the
    // number.
    const int test = nextTest++;
    addTest(c, test, QStringLiteral("Test %1").arg(test));
    addUsage(c, QStringLiteral("K1"), test, movement.mid(1).toDouble());
    addVisit(c, QStringLiteral("L%1").arg(test), {test});
}

// Reads the balance from the newest register row, the one with the highest id, as text and counts
// together, such as "1 Box 20 Vial | 1 20". An empty register gives an empty string.
QString lastBalance(db::Connection &c)
{
    const auto r = c.query(QStringLiteral(R"(SELECT "BalanceStock", "BalanceBig", "BalanceSmall" FROM "ItemsRegister" )"
                                          R"(ORDER BY "ItemRegisterId" DESC)"));
    return r.rows.isEmpty() ? QString()
                            : QStringLiteral("%1 | %2 %3")
                                  .arg(r.rows[0][0].toString())
                                  .arg(r.rows[0][1].toLongLong())
                                  .arg(r.rows[0][2].toLongLong());
}

// The longest wait for one poster process, in milliseconds. The processes are waited for one after
// another, so this is not a limit on the whole test.
constexpr int PosterTimeoutMs = 120000;

} // namespace

class tst_StockPosting : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

private Q_SLOTS:
    void initTestCase()
    {
        text::registerTextTypes();
        isolateUserFolders();
    }

    // Qt Test calls this after each data row, also after a failed one, so a workstation does not
    // live on into the next row. For tests that never set one up, the reset does nothing.
    void cleanup() { m_station.reset(); }

    // The balance text, whole big units and small units left over.
    void balanceInBigAndSmallUnits_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("big");
        QTest::addColumn<qint64>("small");
        // 120 holds two whole boxes of 50, and 20 vials are left over.
        QTest::newRow("big and small") << 120.0 << 50 << "2 Box 20 Vial" << qint64(2) << qint64(20);
        QTest::newRow("whole boxes") << 100.0 << 50 << "2 Box" << qint64(2) << qint64(0);
        QTest::newRow("less than a box") << 30.0 << 50 << "30 Vial" << qint64(0) << qint64(30);
        // A part that is zero is left out of the text, but an empty stock still needs something to
        // show, so it reads as zero big units.
        QTest::newRow("nothing") << 0.0 << 50 << "0 Box" << qint64(0) << qint64(0);
        // The division goes towards zero: -7 with 5 to a box is -1 box and -2 vials. Rounding down
        // would give -2 boxes and 3 vials, a mix of signs.
        QTest::newRow("negative keeps its boxes") << -7.0 << 5 << "-1 Box -2 Vial" << qint64(-1) << qint64(-2);
        QTest::newRow("negative below a box") << -3.0 << 5 << "-3 Vial" << qint64(0) << qint64(-3);
        // The quantity is rounded to whole small units before it is split: 12.5 goes to the even
        // 12, which is 2 boxes and 2 vials, where rounding up would leave 3.
        QTest::newRow("halves to even") << 12.5 << 5 << "2 Box 2 Vial" << qint64(2) << qint64(2);
        // With one small unit to a big one nothing can be left over, so the small unit's name does
        // not appear.
        QTest::newRow("one to one") << 7.0 << 1 << "7 Box" << qint64(7) << qint64(0);
    }

    void balanceInBigAndSmallUnits()
    {
        QFETCH(double, quantity);
        QFETCH(int, multiplier);
        QFETCH(QString, text);
        const auto b = balanceOf(quantity, multiplier, QStringLiteral("Box"), QStringLiteral("Vial"));
        QCOMPARE(b.text, text);
        QFETCH(qint64, big);
        QFETCH(qint64, small);
        QCOMPARE(b.big, big);
        QCOMPARE(b.small, small);
        // A multiplier of zero must be refused with an error. errorOf gives 0 only when nothing is
        // thrown, so any other value passes. The check does not depend on the row's data.
        QVERIFY(errorOf([] { balanceOf(5, 0, QStringLiteral("Box"), QStringLiteral("Vial")); }) != 0);
    }

    // Each movement is posted by a run of its own, through the database, from
    // the item's stock and average before it.
    void movementsMoveTheAverage_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QString>("movements");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("balance");
        // The average is kept as text and parsed as Currency in the test, so it is compared as
        // exact money and not as a binary fraction.
        struct Case
        {
            const char *name;
            int multiplier;
            const char *movements;
            double quantity;
            const char *average;
            const char *balance;
        };
        // The first row: 40 at 1.5 and 60 at 2 are worth 60 + 120 = 180, and 180 / 100 is 1.8.
        // Stock at or below zero has no weight: 3 - 13 + 20 leaves 10 at the new rate of 3. The
        // last row gives 6.0009 / 6 = 1.00015, which goes to the even fourth decimal, 1.0002. In
        // the row with fractions the item keeps 7.5, and just the balance is rounded, to 8.
        const Case cases[] = {
            {"a weighted average", 50, "+40@1.5 +60@2", 100, "1.8", "2 Box | 2 0"},
            {"the first purchase sets the average", 50, "+30@2.5", 30, "2.5", "30 Vial | 0 30"},
            {"a consumption keeps the average", 50, "+40@1.5 +60@2 -30", 70, "1.8", "1 Box 20 Vial | 1 20"},
            {"emptied stock has no average", 10, "+20@3 -20", 0, "0", "0 Box | 0 0"},
            {"the next purchase after empty sets it", 10, "+20@3 -20 +5@4", 5, "4", "5 Vial | 0 5"},
            {"below zero is stored, average kept", 5, "+3@2 -10", -7, "2", "-1 Box -2 Vial | -1 -2"},
            {"back to exactly zero", 5, "+3@2 -10 +7@9", 0, "0", "0 Box | 0 0"},
            {"a purchase into negative stock takes its rate", 5, "+3@2 -13 +20@3", 10, "3", "2 Box | 2 0"},
            {"fractions of a small unit", 10, "+10@1 -2.5", 7.5, "1", "8 Vial | 0 8"},
            {"rounded half to even", 1, "+3@1 +3@1.0003", 6, "1.0002", "6 Box | 6 0"},
        };
        for (const Engine &e : engines())
            for (const Case &c : cases)
                QTest::addRow("%s: %s", e.tag, c.name)
                    << e.dialect << c.multiplier << c.movements << c.quantity << c.average << c.balance;
    }

    // Posts after each movement, so that the average of the next one has to come from what the
    // last run stored. One run at the end would take the purchases first: "+20@3 -20 +5@4" would
    // then average 80 / 25 = 3.2, and the moment of empty stock that lets the last purchase set 4
    // would never occur.
    void movementsMoveTheAverage()
    {
        LAB_DATABASE_FOR_ROW(db);
        QFETCH(int, multiplier);
        QFETCH(QString, movements);
        db::Connection &c = db.connection();
        addSupplier(c, 1, QStringLiteral("Acme"));
        addItem(c, QStringLiteral("K1"), QStringLiteral("Kit"), multiplier);
        int nextTest = 100;
        int posted = 0;
        for (const QString &m : movements.split(QLatin1Char(' '))) {
            addMovement(c, m, nextTest);
            // Exactly one, as the earlier movements were posted by the runs before; a higher count
            // would mean that one of them was taken again.
            QCOMPARE(postStock(c).posted, 1);
            ++posted;
        }
        QFETCH(double, quantity);
        QFETCH(QString, average);
        QFETCH(QString, balance);
        const ItemNow now = itemNow(c, QStringLiteral("K1"));
        QCOMPARE(now.quantity, quantity);
        QCOMPARE(now.averageRate, *Currency::parse(average));
        QCOMPARE(lastBalance(c), balance);
        QCOMPARE(registerRows(c), posted);
        QCOMPARE(postStock(c).posted, 0); // a second run finds nothing
    }

    // One run: purchases first, each movement from the state the one before
    // left; the register rows carry the movement and the state after it.
    void oneRunPostsEveryMovementInTurn_data() { addDialectRows(); }

    void oneRunPostsEveryMovementInTurn()
    {
        LAB_DATABASE_FOR_ROW(db);
        db::Connection &c = db.connection();
        addSupplier(c, 1, QStringLiteral("Acme"));
        addItem(c, QStringLiteral("K1"), QStringLiteral("Kit"), 50);
        addItem(c, QStringLiteral("R1"), QStringLiteral("Reagent"), 10, QStringLiteral("Pack"), QStringLiteral("ml"));
        addTest(c, 1, QStringLiteral("Sugar"));
        addTest(c, 2, QStringLiteral("Urea"));
        addUsage(c, QStringLiteral("K1"), 1, 2);
        addUsage(c, QStringLiteral("R1"), 1, 1.5);
        addUsage(c, QStringLiteral("k1"), 2, 1); // codes compare without case
        const qint64 p1 = addPurchase(c, QStringLiteral("K1"), 40, money("1.5"));
        const qint64 p2 = addPurchase(c, QStringLiteral("R1"), 20, money("3"));
        const qint64 p3 = addPurchase(c, QStringLiteral("K1"), 60, money("2"), QDate(2024, 2, 1)); // backdated
        const qint64 v1 = addVisit(c, QStringLiteral("A001"), {1, 2});
        const qint64 v2 = addVisit(c, QStringLiteral("A002"), {2});
        // No item is tied to test 3, so this visit adds no movement, and the mark is expected to
        // stay at the visit before it.
        addVisit(c, QStringLiteral("A003"), {3}); // a test that uses nothing

        // Three purchases and four consumptions: the first visit uses K1 and R1 for test 1 and K1
        // for test 2, the second visit K1 for test 2.
        QCOMPARE(lab::stock::countUnposted(c), 7);
        QList<int> seen;
        // The callback gets the number done and the total, and its answer decides whether the run
        // goes on. A wrong total therefore stops the run, and the comparisons below fail.
        const auto result = postStock(c, [&](int done, int total) {
            seen << done;
            return total == 7;
        });
        QCOMPARE(result.posted, 7);
        QCOMPARE(seen, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(result.lastPurchaseId, p3);
        QCOMPARE(result.lastEntrySerial, v2);
        QCOMPARE(mark(c, "LastPurchaseId"), p3);
        QCOMPARE(mark(c, "LastEntrySerial"), v2);

        // Ordering by the register's own id gives the rows in the order they were posted, which is
        // what the expected list is about.
        const auto rows = c.query(QStringLiteral(
            R"(SELECT "ItemId", "Type", "ReferenceNo", "Description", "StockIn", "StockOut", "SupplierId", "AverageRate", )"
            R"("ValueStocks", "BalanceStock" FROM "ItemsRegister" ORDER BY "ItemRegisterId")"));
        QStringList lines;
        for (const auto &r : rows.rows) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << db::valueText(v.typeId() == QMetaType::Double ? QVariant(v.toDouble()) : v);
            lines << cells.join(QLatin1Char('|'));
        }
        const auto num = [](qint64 n) { return QString::number(n); };
        // Each row shows the state after its movement. K1 is worth 60, then 60 + 120 = 180 for 100
        // units, so 1.8 each; taking 2 leaves 98 units worth 176.4, which is 1 box and 48 vials.
        // R1 keeps 18.5 units worth 55.5, and the balance text rounds them to 18. The backdated
        // purchase stands third, because purchases go by their id and not by their date.
        // Consumptions have no supplier, so that cell is empty.
        const QStringList expected = {
            "K1|In|" + num(p1) + "|bought|40|0|1|1.5|60|40 Vial",
            "R1|In|" + num(p2) + "|bought|20|0|1|3|60|2 Pack",
            "K1|In|" + num(p3) + "|bought|60|0|1|1.8|180|2 Box",
            "K1|Out|" + num(v1) + "|A001 Test 1|0|2||1.8|176.4|1 Box 48 Vial",
            "R1|Out|" + num(v1) + "|A001 Test 1|0|1.5||3|55.5|1 Pack 8 ml",
            "K1|Out|" + num(v1) + "|A001 Test 2|0|1||1.8|174.6|1 Box 47 Vial",
            "K1|Out|" + num(v2) + "|A002 Test 2|0|1||1.8|172.8|1 Box 46 Vial",
        };
        // Asking for a line by value gives an empty text when the register has too few rows, so a
        // missing row fails the comparison instead of reading past the end.
        for (int i = 0; i < expected.size(); ++i) {
            // Money as the engine gives it back may carry trailing zeros.
            QStringList got = lines.value(i).split(QLatin1Char('|'));
            for (QString &cell : got)
                if (text::isNumeric(cell))
                    cell = Currency::parse(cell)->toString();
            QCOMPARE(got.join(QLatin1Char('|')), expected[i]);
        }
        QCOMPARE(itemNow(c, QStringLiteral("K1")).quantity, 96.0);
        QCOMPARE(itemNow(c, QStringLiteral("R1")).quantity, 18.5);
        // Posted purchases and visits are behind the marks for good.
        QCOMPARE(lab::stock::countUnposted(c), 0);
        // One visit, but two movements wait, since test 1 uses both K1 and R1: the count is of
        // movements, not of visits.
        addVisit(c, QStringLiteral("A004"), {1});
        QCOMPARE(lab::stock::countUnposted(c), 2);
    }

    // Edits of a visit after a posting run: what the next run must leave in
    // stock. K1 starts at 100; Sugar uses 2.5 of it, Urea 1, Bilirubin none
    // until it is given a use of 4 after the first run.
    void editsAfterAPostingArePostedOnce_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<double>("stock");
        QTest::addColumn<int>("movements");
        for (const Engine &e : engines()) {
            QTest::addRow("%s: nothing", e.tag) << e.dialect << "" << 97.5 << 0;
            // A second Sugar on the posted visit takes another 2.5: 97.5 goes down to 95 with one
            // movement.
            QTest::addRow("%s: a test added", e.tag) << e.dialect << "add Sugar" << 95.0 << 1;
            // Striking a posted test is a movement too; it gives the 2.5 back.
            QTest::addRow("%s: a test struck", e.tag) << e.dialect << "strike Sugar" << 100.0 << 1;
            // A change counts as two movements, 2.5 given back for Sugar and 1 taken for Urea:
            // 97.5 + 2.5 - 1 = 99.
            QTest::addRow("%s: a test changed", e.tag) << e.dialect << "change Sugar Urea" << 99.0 << 2;
            // Added and struck between two runs, the test was never posted, so there is nothing to
            // take and nothing to give back.
            QTest::addRow("%s: a test added and struck", e.tag) << e.dialect << "add Urea;strike Urea" << 97.5 << 0;
            QTest::addRow("%s: a new visit", e.tag) << e.dialect << "visit Urea" << 96.5 << 1;
            // The visit was posted while Bilirubin used nothing. A use set afterwards holds for
            // later tests and must not charge the posted one with 4.
            QTest::addRow("%s: a use given later", e.tag) << e.dialect << "use Bilirubin" << 97.5 << 0;
            QTest::addRow("%s: a test without use struck", e.tag) << e.dialect << "strike Bilirubin" << 97.5 << 0;
        }
    }

    void editsAfterAPostingArePostedOnce()
    {
        LAB_DATABASE_FOR_ROW(db);
        QFETCH(QString, edit);
        QFETCH(double, stock);
        QFETCH(int, movements);
        db::Connection &c = db.connection();
        addSupplier(c, 1, QStringLiteral("Acme"));
        addItem(c, QStringLiteral("K1"), QStringLiteral("Reagent"), 10, QStringLiteral("Pack"), QStringLiteral("ml"));
        // The numbers are given explicitly, so the order in which the hash hands out its entries
        // makes no difference.
        const QHash<QString, int> tests = {{"Sugar", 1}, {"Urea", 2}, {"Bilirubin", 3}};
        for (auto it = tests.begin(); it != tests.end(); ++it)
            addTest(c, it.value(), it.key());
        addUsage(c, QStringLiteral("K1"), 1, 2.5);
        addUsage(c, QStringLiteral("K1"), 2, 1);
        addPurchase(c, QStringLiteral("K1"), 100, money("2"));
        const qint64 visit = addVisit(c, QStringLiteral("A001"), {1, 3});
        // The purchase and the Sugar test. Bilirubin has no use yet and makes no movement.
        QCOMPARE(postStock(c).posted, 2);
        QCOMPARE(itemNow(c, QStringLiteral("K1")).quantity, 97.5);

        // Finds the row of a test in the first visit, the newest one if there are several. It
        // looks when the step runs, so in "add Urea;strike Urea" the second step finds the row
        // that the first one wrote.
        const auto detailOf = [&](int test) {
            return c
                .scalar(QStringLiteral(R"(SELECT "DetailSerial" FROM "PatEntDetail" WHERE "EntrySerial" = ? AND )"
                                       R"("TestId" = ? ORDER BY "DetailSerial" DESC)"),
                        {visit, test})
                .toLongLong();
        };
        // An edit is a list of steps, each a verb and a test name, with a second name for
        // "change". Empty parts are skipped so that the row without an edit runs no step; an empty
        // step would have no word to index.
        for (const QString &step : edit.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList w = step.split(QLatin1Char(' '));
            const int test = tests.value(w[1]);
            if (w[0] == QLatin1String("add"))
                db::insertRow(c, u"PatEntDetail",
                              {{QStringLiteral("EntrySerial"), visit},
                               {QStringLiteral("TestId"), test},
                               {QStringLiteral("TestName"), w[1]}});
            else if (w[0] == QLatin1String("strike"))
                db::deleteRows(c, u"PatEntDetail", {{QStringLiteral("DetailSerial"), detailOf(test)}});
            else if (w[0] == QLatin1String("change"))
                db::updateRows(c, u"PatEntDetail",
                               {{QStringLiteral("TestId"), tests.value(w[2])}, {QStringLiteral("TestName"), w[2]}},
                               {{QStringLiteral("DetailSerial"), detailOf(test)}});
            else if (w[0] == QLatin1String("visit"))
                addVisit(c, QStringLiteral("A002"), {test});
            else if (w[0] == QLatin1String("use"))
                addUsage(c, QStringLiteral("K1"), test, 4);
        }
        // The number waiting has to agree with what the run then posts, because the window tells
        // the user this number beforehand.
        QCOMPARE(lab::stock::countUnposted(c), movements);
        QCOMPARE(postStock(c).posted, movements);
        QCOMPARE(itemNow(c, QStringLiteral("K1")).quantity, stock);
        // Posting again counts nothing twice.
        QCOMPARE(lab::stock::countUnposted(c), 0);
        QCOMPARE(postStock(c).posted, 0);
        QCOMPARE(itemNow(c, QStringLiteral("K1")).quantity, stock);
        // The mark stands at the newest visit after each of the edits; giving back or adding a
        // test of an older visit does not pull it down.
        QCOMPARE(mark(c, "LastEntrySerial"),
                 c.scalar(QStringLiteral(R"(SELECT MAX("EntrySerial") FROM "PatientEntry")")).toLongLong());
    }

    // A database from before the per-test record: the tests of visits behind
    // the entry mark count as posted, those above it are posted next.
    void upgradeKeepsWhatWasPosted_data() { addDialectRows(); }

    // Posts one visit, saves a second, then takes the database back to version 29 and upgrades it.
    // The line between the two visits can then only be drawn from the entry mark, as the table of
    // posted consumptions is gone.
    void upgradeKeepsWhatWasPosted()
    {
        LAB_DATABASE_FOR_ROW(db);
        db::Connection &c = db.connection();
        addItem(c, QStringLiteral("K1"), QStringLiteral("Reagent"), 10);
        addTest(c, 1, QStringLiteral("Sugar"));
        addUsage(c, QStringLiteral("K1"), 1, 2.5);
        const qint64 first = addVisit(c, QStringLiteral("A001"), {1});
        postStock(c);
        const qint64 second = addVisit(c, QStringLiteral("A002"), {1});
        // The view, the table and the version number go back together. Without the lower version
        // the upgrade would have no reason to build the two again.
        c.execute(QStringLiteral(R"(DROP VIEW "vNonPostedInAndOut")"));
        c.execute(QStringLiteral(R"(DROP TABLE "PostedConsumption")"));
        c.execute(QStringLiteral(R"(UPDATE "SchemaVersion" SET "Version" = 29)"));
        db::createOrUpgrade(c);
        QCOMPARE(mark(c, "LastEntrySerial"), first);
        // Only the second visit waits. Two would mean that the upgrade had forgotten the first one
        // was posted.
        QCOMPARE(lab::stock::countUnposted(c), 1);
        QCOMPARE(postStock(c).lastEntrySerial, second);
        // No purchase was made, so two visits of 2.5 each take the stock from zero to -5.
        QCOMPARE(itemNow(c, QStringLiteral("K1")).quantity, -5.0);
        // A test struck from the visit posted before is given back.
        db::deleteRows(c, u"PatEntDetail", {{QStringLiteral("EntrySerial"), first}});
        QCOMPARE(postStock(c).posted, 1);
        // The 2.5 of the first visit comes back. This works only if the upgrade recorded that
        // visit's test as posted, since a test not known as posted has nothing to return.
        QCOMPARE(itemNow(c, QStringLiteral("K1")).quantity, -2.5);
    }

    // A failure or a stop part-way leaves everything as it was: no register
    // row, the items and the marks unchanged; the next run posts it all.
    void aRunThatEndsPartWayPostsNothing_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<bool>("stop");
        for (const Engine &e : engines()) {
            QTest::addRow("%s: failure", e.tag) << e.dialect << false;
            QTest::addRow("%s: stop", e.tag) << e.dialect << true;
        }
    }

    void aRunThatEndsPartWayPostsNothing()
    {
        LAB_DATABASE_FOR_ROW(db);
        QFETCH(bool, stop);
        db::Connection &c = db.connection();
        addSupplier(c, 1, QStringLiteral("Acme"));
        addItem(c, QStringLiteral("K1"), QStringLiteral("Kit"), 10);
        addTest(c, 1, QStringLiteral("Sugar"));
        addUsage(c, QStringLiteral("K1"), 1, 1);
        addPurchase(c, QStringLiteral("K1"), 50, money("2"));
        for (int i = 0; i < 5; ++i)
            addVisit(c, QStringLiteral("A%1").arg(i), {1});

        // Ends the run at its third movement, by an error or by asking it to stop. The purchase
        // comes first, so by then stock has gone both in and out, and there is work of both kinds
        // to take back.
        const auto endAtThird = [stop](int done, int) {
            if (done == 3 && !stop)
                throw Error(ErrorCode::RowChanged, QStringLiteral("the disk is full"));
            return done < 3;
        };
        if (stop) {
            // A stop is an ordinary result and not an error: the flag is set, and the count is 0
            // although the run had reached its third movement.
            const auto result = postStock(c, endAtThird);
            QVERIFY(result.stopped);
            QCOMPARE(result.posted, 0);
        } else {
            // An error from the callback must come out of postStock with its own number, after the
            // work has been taken back.
            QCOMPARE(errorOf([&] { postStock(c, endAtThird); }), ErrorCode::RowChanged);
        }
        QCOMPARE(registerRows(c), 0);
        QCOMPARE(itemNow(c, QStringLiteral("K1")).quantity, 0.0);
        QCOMPARE(mark(c, "LastPurchaseId"), 0);
        QCOMPARE(mark(c, "LastEntrySerial"), 0);
        // A transaction left open here would enclose the next run, whose rows would then not be
        // final when it ends.
        QCOMPARE(c.transactionDepth(), 0);

        // One purchase and five visits, the same six as before the run that was cut short, leaving
        // 50 - 5 = 45.
        QCOMPARE(postStock(c).posted, 6);
        QCOMPARE(itemNow(c, QStringLiteral("K1")).quantity, 45.0);
        QCOMPARE(itemNow(c, QStringLiteral("K1")).averageRate, money("2"));
    }

    // Workstations posting at the same moment: each movement is posted once,
    // and the marks stand at the last purchase and visit.
    void postingsAtOncePostEachMovementOnce_data() { addDialectRows(); }

    void postingsAtOncePostEachMovementOnce()
    {
        LAB_DATABASE_FOR_ROW(db);
        db::Connection &c = db.connection();
        constexpr int Visits = 300;
        {
            // Everything is committed before the posters start, because their connections cannot
            // count on seeing rows of an open transaction. A single transaction also spares a
            // commit for each of the 300 visits.
            db::Transaction t(c);
            addSupplier(c, 1, QStringLiteral("Acme"));
            addItem(c, QStringLiteral("K1"), QStringLiteral("Kit"), 10);
            addItem(c, QStringLiteral("K2"), QStringLiteral("Strip"), 25);
            addTest(c, 1, QStringLiteral("Sugar"));
            addTest(c, 2, QStringLiteral("Urea"));
            addUsage(c, QStringLiteral("K1"), 1, 1);
            addUsage(c, QStringLiteral("K2"), 1, 2);
            addUsage(c, QStringLiteral("K2"), 2, 1);
            addPurchase(c, QStringLiteral("K1"), 500, money("2"));
            addPurchase(c, QStringLiteral("K2"), 1000, money("0.5"));
            for (int i = 0; i < Visits; ++i)
                addVisit(c, QStringLiteral("V%1").arg(i), i % 2 ? QList<int>{1, 2} : QList<int>{1});
            t.commit();
        }
        const int movements = lab::stock::countUnposted(c);
        // Two purchases, two movements for each visit's Sugar, and one more for the Urea of every
        // second visit: 2 + 600 + 150 = 752.
        QCOMPARE(movements, 2 + Visits * 2 + Visits / 2);

        std::vector<std::unique_ptr<QProcess>> posters;
        // Four processes with a connection each. Starting one does not wait for it to end, so
        // their runs can overlap. Their error output is passed on to this test's own, while
        // standard output is kept back to be read as a number.
        for (int i = 0; i < 4; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(lab::test::program(QStringLiteral("stockposter")), {db.address()});
            posters.push_back(std::move(p));
        }
        int posted = 0;
        // How the movements are shared out among the posters is left open; just the sum is fixed.
        // Output that is not a number counts as 0 and makes the sum fall short.
        for (auto &p : posters) {
            QVERIFY(p->waitForFinished(PosterTimeoutMs));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
            posted += p->readAllStandardOutput().trimmed().toInt();
        }
        QCOMPARE(posted, movements);
        QCOMPARE(registerRows(c), movements);
        // Item, type, reference and description together tell any two of these movements apart, so
        // a movement posted twice would leave fewer distinct rows than rows. The subquery is named
        // because some engines refuse one without a name.
        const int distinct =
            c.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM (SELECT DISTINCT "ItemId", "Type", "ReferenceNo", )"
                                    R"("Description" FROM "ItemsRegister") x)"))
                .toInt();
        QCOMPARE(distinct, movements);
        // 500 - 300 = 200.
        QCOMPARE(itemNow(c, QStringLiteral("K1")).quantity, 500.0 - Visits);
        // Sugar takes 2 in each visit and Urea 1 in every second: 1000 - 600 - 150 = 250.
        QCOMPARE(itemNow(c, QStringLiteral("K2")).quantity, 1000.0 - 2 * Visits - Visits / 2);
        QCOMPARE(lab::stock::countUnposted(c), 0);
    }

    // The window: the question with the number waiting, Cancel writing
    // nothing, a run leaving its last progress in the caption.
    void windowAsksThenPosts_data() { addDialectRows(); }

    void windowAsksThenPosts()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        db::Connection &c = gCnn;
        addSupplier(c, 1, QStringLiteral("Acme"));
        addItem(c, QStringLiteral("K1"), QStringLiteral("Kit"), 10);
        addTest(c, 1, QStringLiteral("Sugar"));
        addUsage(c, QStringLiteral("K1"), 1, 1);
        addPurchase(c, QStringLiteral("K1"), 50, money("2"));
        for (int i = 0; i < 11; ++i)
            addVisit(c, QStringLiteral("A%1").arg(i), {1});

        lab::stock::frmStkPost w;
        w.show();
        {
            // The guard must exist before the click, since the question is asked and answered
            // while the click is being handled. The block ends its life before the next guard with
            // other answers is made.
            ui::BoxGuard boxes({ui::Button::Cancel});
            QTest::mouseClick(w.cmdPost, Qt::LeftButton);
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(
                boxes.requests()[0].text,
                QStringLiteral("Do You Want to Post at least 12 Non Posted Records.\nPosting cannot be Undone later."));
            QCOMPARE(boxes.requests()[0].title, QStringLiteral("Korvi Vemo"));
        }
        QCOMPARE(registerRows(c), 0);
        {
            // A visit saved elsewhere while the question waits is posted too.
            ui::BoxGuard boxes([&](const ui::BoxRequest &) {
                // The question has already counted 12, one purchase and 11 visits, when this visit
                // is saved. The run therefore has to count again after the answer, which is why
                // the text says "at least" and 13 rows are expected.
                addVisit(c, QStringLiteral("Meanwhile"), {1});
                return ui::BoxAnswer(ui::Button::OK);
            });
            QTest::mouseClick(w.cmdPost, Qt::LeftButton);
            QCOMPARE(boxes.requests().size(), 1);
            QVERIFY(boxes.requests()[0].text.startsWith(QStringLiteral("Do You Want to Post at least 12 ")));
        }
        QCOMPARE(registerRows(c), 13);
        // The caption keeps the last progress after a finished run, while the bar goes back to 0
        // and the button can be pressed again.
        QCOMPARE(w.windowTitle(), QStringLiteral("Posting Of Stock Items...   Processing Record:  13 / 13"));
        QCOMPARE(w.ProgressBar1->value(), 0);
        QVERIFY(w.cmdPost->isEnabled());
        {
            ui::BoxGuard boxes;
            QTest::mouseClick(w.cmdPost, Qt::LeftButton); // nothing waits: no question
            QCOMPARE(boxes.requests().size(), 0);
        }
        QCOMPARE(registerRows(c), 13);
    }

    void windowStopPostsNothing_data() { addDialectRows(); }

    void windowStopPostsNothing()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        db::Connection &c = gCnn;
        addItem(c, QStringLiteral("K1"), QStringLiteral("Kit"), 10);
        addTest(c, 1, QStringLiteral("Sugar"));
        addUsage(c, QStringLiteral("K1"), 1, 1);
        for (int i = 0; i < 40; ++i)
            addVisit(c, QStringLiteral("A%1").arg(i), {1});
        lab::stock::frmStkPost w;
        w.show();
        // Stop is pressed while the run shows its progress.
        connect(w.ProgressBar1, &QProgressBar::valueChanged, &w, [&](int v) {
            // The slot runs inside the change of the bar's value, so the click on Stop arrives
            // while the run is still under way. Equality lets it fire at this one value and not at
            // each later step.
            if (v == 5)
                QTest::mouseClick(w.cmdStop, Qt::LeftButton);
        });
        ui::BoxGuard boxes({ui::Button::OK});
        QTest::mouseClick(w.cmdPost, Qt::LeftButton);
        // The first box is the question, the second the message that the run was stopped.
        QCOMPARE(boxes.requests().size(), 2);
        QCOMPARE(boxes.requests()[1].text, QStringLiteral("Posting Stopped: nothing was posted."));
        QCOMPARE(registerRows(c), 0);
        QCOMPARE(mark(c, "LastEntrySerial"), 0);
        // Unlike a finished run, a stopped one puts the plain caption back, so no progress is
        // shown for work that was undone.
        QCOMPARE(w.windowTitle(), QStringLiteral("Posting Of Stock Items"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class; without it the program would not link.
LAB_TEST_MAIN(tst_StockPosting)
#include "tst_stockposting.moc"
