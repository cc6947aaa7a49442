#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/tables/tables.h"

namespace lab::db {

void defineCatalogueTables(Catalogue &catalogue)
{
    // Category codes are typed in capitals and keep their leading zeros.
    Table categories;
    categories.name = QStringLiteral("TestCategory");
    categories.columns = {
        text(QStringLiteral("CategoryId"), 3),
        text(QStringLiteral("CategoryName"), 50),
    };
    categories.primaryKey = QStringLiteral("CategoryId");
    catalogue.addTable(categories);

    // The record editor binds its boxes to columns 0 to 15 by position;
    // FixFormatFrom (the result sheet of the test) follows them.
    Table tests;
    tests.name = QStringLiteral("Tests");
    tests.columns = {
        longCol(QStringLiteral("TestId")),
        text(QStringLiteral("TestName"), 60),
        currencyCol(QStringLiteral("Rate")),
        text(QStringLiteral("Value"), 12),
        memo(QStringLiteral("Normals")),
        doubleCol(QStringLiteral("ResultMin")),
        doubleCol(QStringLiteral("ResultMax")),
        yesNo(QStringLiteral("HidePrice")),
        text(QStringLiteral("LookForNote"), 50),
        text(QStringLiteral("TestDetailFileName"), 80),
        text(QStringLiteral("CategoryId"), 3),
        yesNo(QStringLiteral("HideHeadingResult")),
        memo(QStringLiteral("TestNotes")),
        text(QStringLiteral("Sample"), 50),
        text(QStringLiteral("Performed"), 50),
        text(QStringLiteral("Report"), 50),
        text(QStringLiteral("FixFormatFrom"), 50),
    };
    tests.primaryKey = QStringLiteral("TestId");
    // A test without its category would break the reception's test tree.
    tests.foreignKeys = {{QStringLiteral("CategoryId"), QStringLiteral("TestCategory"), QStringLiteral("CategoryId")}};
    tests.indexes = {{QStringLiteral("CategoryId")}};
    catalogue.addTable(tests);

    // A test may have the same hot key twice; the first one found wins.
    Table hotKeys;
    hotKeys.name = QStringLiteral("TestsHotKeys");
    hotKeys.columns = {
        autoNumber(QStringLiteral("HotKeyId")),
        longCol(QStringLiteral("TestId")),
        text(QStringLiteral("HotKey"), 1),
        text(QStringLiteral("HotKeyText"), 30),
    };
    hotKeys.primaryKey = QStringLiteral("HotKeyId");
    hotKeys.indexes = {{QStringLiteral("TestId")}};
    catalogue.addTable(hotKeys);

    // The catalogue by category, for the test, price and normal-range lists;
    // a test without a category is still listed, under its own key.
    View byCategory;
    byCategory.name = QStringLiteral("vTestsCategoryWise");
    byCategory.columns << *tests.column(u"CategoryId") << *categories.column(u"CategoryName");
    QString select = QStringLiteral(R"(SELECT t."CategoryId" AS "CategoryId", c."CategoryName" AS "CategoryName")");
    for (const QString &name :
         QString::fromLatin1("TestId TestName Rate HidePrice Sample Performed Report Value Normals")
             .split(QLatin1Char(' '))) {
        byCategory.columns << *tests.column(name);
        select += QStringLiteral(R"(, t."%1" AS "%1")").arg(name);
    }
    byCategory.sqliteSql = byCategory.postgresSql =
        select + QStringLiteral(R"( FROM "Tests" t LEFT JOIN "TestCategory" c ON c."CategoryId" = t."CategoryId")");
    catalogue.addView(byCategory);

    catalogue.addStep(
        {28, QStringLiteral("the price and normal-range lists' view and the rate list's heading"), [](Connection &c) {
             const Column *heading = Catalogue::instance().column(u"SysValues", u"RateListHeading");
             const QStringList has = c.query(QStringLiteral(R"(SELECT * FROM "SysValues" WHERE 1 = 0)")).columns;
             if (!has.contains(heading->name, Qt::CaseInsensitive))
                 c.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                               .arg(quoteIdentifier(u"SysValues"), columnDefinitionSql(*heading, c.dialect(), false)));
             ensureViews(c, {QStringLiteral("vTestsCategoryWise")});
         }});
}

} // namespace lab::db
