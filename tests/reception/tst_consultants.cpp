#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/text/currency.h"
#include "platform/text/error.h"
#include "reception/consultants.h"
#include "testmain.h"
#include "testsupport.h"

#include <QTest>

#include <future>

using namespace lab::reception;
using namespace lab::test;
using lab::db::Connection;

namespace {

const QString ConsultantTable = QStringLiteral("Consultant");

// Every referrer as "id|name|notes", in id order.
QStringList referrers(Connection &c)
{
    QStringList rows;
    const auto result =
        c.query(QStringLiteral(R"(SELECT "ConsultantId", "Name", "Notes" FROM "Consultant" ORDER BY "ConsultantId")"));
    for (const QVariantList &row : result.rows)
        rows << QStringLiteral("%1|%2|%3").arg(row[0].toString(), row[1].toString(), row[2].toString());
    return rows;
}

void addReferrer(Connection &c, int id, const QString &name, const QVariant &notes = {})
{
    lab::db::insertRow(
        c, ConsultantTable,
        {{QStringLiteral("ConsultantId"), id}, {QStringLiteral("Name"), name}, {QStringLiteral("Notes"), notes}});
}

// The table as an earlier version made it: ids were typed, not numbered.
void makeEarlierConsultantTable(Connection &c)
{
    lab::db::Table earlier = *lab::db::Catalogue::instance().table(ConsultantTable);
    earlier.columns[0].type = lab::db::ColumnType::Long;
    // Nor had it the consultant reports' views, which read the table.
    for (const char *view : {"vDailyPatientsJoined", "vConsultantDiscounts"})
        c.execute(QStringLiteral(R"(DROP VIEW "%1")").arg(QLatin1String(view)));
    c.execute(QStringLiteral(R"(DROP TABLE "Consultant")"));
    for (const QString &sql : lab::db::createTableSql(earlier, c.dialect()))
        c.execute(sql);
}

} // namespace

class tst_Consultants : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
    }

    void earlierDatabaseKeepsItsReferrersAndNumbersPastThem_data() { addDialectRows(); }

    // Entries hold referrers' ids as text: every id stays, and one that was
    // given is never given again, even after its referrer is deleted.
    void earlierDatabaseKeepsItsReferrersAndNumbersPastThem()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        makeEarlierConsultantTable(c);
        addReferrer(c, 0, SelfReferrerName);
        addReferrer(c, 3, QStringLiteral("Dr. Rashid "), QStringLiteral("Eye clinic"));
        addReferrer(c, 7, QStringLiteral("Dr. Noor "));
        c.execute(QStringLiteral(R"(UPDATE "SchemaVersion" SET "Version" = 2)"));

        lab::db::createOrUpgrade(c);
        QCOMPARE(lab::db::storedSchemaVersion(c), lab::db::Catalogue::instance().latestVersion());
        const QStringList kept = {QStringLiteral("0|SELF No Referal|"), QStringLiteral("3|Dr. Rashid |Eye clinic"),
                                  QStringLiteral("7|Dr. Noor |")};
        QCOMPARE(referrers(c), kept);

        lab::db::deleteRows(c, ConsultantTable, {{QStringLiteral("ConsultantId"), 7}});
        QCOMPARE(addNewConsultant(c, QStringLiteral("Dr. Saba")), 8);
        // A second workstation, whose statements were never made on the old table.
        QCOMPARE(addNewConsultant(*db.openAnother(), QStringLiteral("Dr. Imran")), 9);
    }

    void keysOfTheirOwnMoveTheNumberingOn_data() { addDialectRows(); }

    // An import keeps the ids of the help file; the numbering then goes on
    // past the largest of them, and never back below a key once given.
    void keysOfTheirOwnMoveTheNumberingOn()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const lab::db::Table &table = *lab::db::Catalogue::instance().table(ConsultantTable);
        QCOMPARE(addNewConsultant(c, QStringLiteral("ignored")), 0);
        QCOMPARE(addNewConsultant(c, QStringLiteral("Dr. Noor")), 1);
        addReferrer(c, 40, QStringLiteral("Dr. Imported "));
        lab::db::numberPastKeys(c, table);
        QCOMPARE(addNewConsultant(c, QStringLiteral("Dr. Saba")), 41);

        lab::db::deleteRows(c, ConsultantTable, {{QStringLiteral("ConsultantId"), 40}});
        lab::db::deleteRows(c, ConsultantTable, {{QStringLiteral("ConsultantId"), 41}});
        lab::db::numberPastKeys(c, table, 30);
        QCOMPARE(addNewConsultant(c, QStringLiteral("Dr. Zain")), 42);
    }

    void firstReferrerIsSelfThenTheNamesTyped_data() { addDialectRows(); }

    void firstReferrerIsSelfThenTheNamesTyped()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        QCOMPARE(addNewConsultant(c, QStringLiteral("Dr. Rashid")), 0);
        const int noor = addNewConsultant(c, QStringLiteral("Dr. Noor"));
        const int saba = addNewConsultant(c, QStringLiteral("Dr. Saba"));
        QVERIFY2(noor > 0 && saba > noor, qPrintable(QStringLiteral("%1, %2").arg(noor).arg(saba)));
        QCOMPARE(referrers(c),
                 (QStringList{QStringLiteral("0|SELF No Referal|"), QStringLiteral("%1|Dr. Noor |").arg(noor),
                              QStringLiteral("%1|Dr. Saba |").arg(saba)}));
    }

    void referrersAddedAtOnceGetDifferentIds_data() { addDialectRows(); }

    // The second workstation adds while the first one's save is still open.
    void referrersAddedAtOnceGetDifferentIds()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &first = db.connection();
        addReferrer(first, 0, SelfReferrerName);
        lab::db::Transaction save(first);
        const int a = addNewConsultant(first, QStringLiteral("Dr. A"));
        auto second = std::async(std::launch::async, [&db] {
            const auto station = db.openAnother();
            return addNewConsultant(*station, QStringLiteral("Dr. B"));
        });
        int b = 0;
        QString refused;
        const auto takeSecondsId = [&] {
            try {
                b = second.get();
            } catch (const lab::Error &e) {
                refused = e.description();
            }
        };
        // PostgreSQL numbers without waiting for the open save; SQLite's
        // second writer waits for it to end.
        if (first.dialect() == lab::db::Dialect::Postgres)
            takeSecondsId();
        save.commit();
        if (first.dialect() == lab::db::Dialect::Sqlite)
            takeSecondsId();
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        QVERIFY2(a > 0 && b > 0 && a != b, qPrintable(QStringLiteral("%1, %2").arg(a).arg(b)));
        QCOMPARE(referrers(first).size(), 3);
    }

    void aRolledBackSaveLeavesNoReferrer_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<bool>("firstReferrer");
        for (const Engine &e : engines()) {
            QTest::addRow("%s: the first referrer", e.tag) << e.dialect << true;
            QTest::addRow("%s: another referrer", e.tag) << e.dialect << false;
        }
    }

    void aRolledBackSaveLeavesNoReferrer()
    {
        QFETCH(bool, firstReferrer);
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        if (!firstReferrer)
            addReferrer(c, 0, SelfReferrerName);
        const QStringList before = referrers(c);
        {
            lab::db::Transaction save(c);
            addNewConsultant(c, QStringLiteral("Dr. Noor"));
            // The visit's own writes fail here; the save is not committed.
        }
        QCOMPARE(referrers(c), before);
    }
};

LAB_TEST_GUILESS_MAIN(tst_Consultants)
#include "tst_consultants.moc"
