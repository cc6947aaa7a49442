/*
 * Checks the reception views against visits booked through saveNewEntry, on each database engine.
 * A test opens its own database, fills the catalogue where the view joins it, books visits with
 * the helper visit or directly, and compares the rows the view returns. Covered are the upgrade
 * that creates the views, their column order, their joins when a catalogue or customer row is
 * absent, writing through a view, and the lists that merge repeated values. Row order matters
 * throughout: DetailSerial follows the order in which the tests were booked.
 */
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "receptionfixture.h"
#include "reception/entrysave.h"
#include "testmain.h"

#include <QTest>

using namespace lab::reception;
using namespace lab::test;
using lab::db::Connection;
using lab::db::Recordset;

namespace {

// Reads the first column of each row as text. No rows give an empty list, while a NULL gives an
// empty string in the list, so callers can tell "no row" from "row without a value".
QStringList texts(Connection &c, const QString &sql, const QVariantList &params = {})
{
    Recordset rs;
    rs.open(c, sql, params);
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << rs.text(0);
    return values;
}

// Books one visit from the sample fields. A customerId of 0 stands for a counter patient, who has
// no row in Customers.
SavedEntry visit(Connection &c, const QList<EntryLine> &lines, int customerId = 0)
{
    EntryFields fields = sampleFields();
    fields.customerId = customerId;
    return saveNewEntry(c, sampleContext(), fields, lines);
}

} // namespace

class tst_ReceptionViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
    }

    void versionOneDatabaseIsCarriedForward_data()
    {
        addDialectRows();
    }

    void versionOneDatabaseIsCarriedForward()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        const auto &catalogue = lab::db::Catalogue::instance();
        // This list serves twice: its tables are dropped to take the database back to version 1,
        // and afterwards each must exist again.
        QStringList added = {QStringLiteral("TestsHotKeys"), QStringLiteral("Tests"), QStringLiteral("TestCategory"),
                             QStringLiteral("Consultant"), QStringLiteral("PatientEntry"), QStringLiteral("PatEntDetail"),
                             QStringLiteral("AuditPatientEntry"), QStringLiteral("AuditPatEntDetail")};
        // Dependent views come after the views they read.
        for (auto view = catalogue.views().crbegin(); view != catalogue.views().crend(); ++view)
            c.execute(QStringLiteral("DROP VIEW %1").arg(lab::db::quoteIdentifier(view->name)));
        // The tables can go only now that no view reads them any more.
        for (const QString &table : added)
            c.execute(QStringLiteral("DROP TABLE %1").arg(lab::db::quoteIdentifier(table)));
        // K042 differs from the A001 of a new database, so an upgrade that filled SysValues afresh
        // would show up below.
        c.execute(QStringLiteral(R"(UPDATE "SysValues" SET "PatientNo" = 'K042')"));
        c.execute(QStringLiteral(R"(UPDATE "SchemaVersion" SET "Version" = 1)"));

        lab::db::createOrUpgrade(c);
        QCOMPARE(lab::db::storedSchemaVersion(c), catalogue.latestVersion());
        for (const QString &table : added)
            QVERIFY2(c.hasTable(table), qPrintable(table));
        for (const auto &view : catalogue.views())
            QVERIFY2(c.hasView(view.name), qPrintable(view.name));
        QCOMPARE(storedLabNo(c), QStringLiteral("K042"));
        // Booking a visit proves that the recreated tables can be used, not just that they exist,
        // and that the number kept from before the upgrade is the one handed out.
        QCOMPARE(visit(c, {line(10, QStringLiteral("Haemoglobin"), "150")}).labNo, QStringLiteral("K042"));
    }

    void viewsAnswerWithTheirDeclaredColumns_data()
    {
        addDialectRows();
    }

    // Callers read views by plain column names, and some by position.
    void viewsAnswerWithTheirDeclaredColumns()
    {
        LAB_DATABASE_FOR_ROW(db);
        for (const auto &view : lab::db::Catalogue::instance().views()) {
            QStringList declared;
            for (const auto &column : view.columns)
                declared << column.name;
            // The condition is false for every row, so the query yields the column names without
            // needing data. The comparison covers names, number and order, on which reading by
            // position depends.
            const auto result = db.connection().query(
                QStringLiteral("SELECT * FROM %1 WHERE 1 <> 1").arg(lab::db::quoteIdentifier(view.name)));
            QCOMPARE(result.columns, declared);
        }
    }

    void slipRowsCarryTheEntryOnEveryTest_data()
    {
        addDialectRows();
    }

    void slipRowsCarryTheEntryOnEveryTest()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        addSampleCatalogue(c);
        c.execute(QStringLiteral(R"(INSERT INTO "Customers" ("CustomerId", "Title") VALUES (5, 'City Clinic'))"));
        // Test 99 has no catalogue row and must still appear on the slip. The visit belongs to
        // customer 5, the other one to nobody.
        const SavedEntry panel = visit(c, {line(20, QStringLiteral("Blood Sugar"), "120.5"),
                                           line(10, QStringLiteral("Haemoglobin"), "150"),
                                           line(99, QStringLiteral("Not in the catalogue"), "10")},
                                       5);
        const SavedEntry counter = visit(c, {line(21, QStringLiteral("Urea"), "200")});

        Recordset rs;
        rs.open(c, QStringLiteral(R"(SELECT * FROM "vTestEntryWithDetails" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"),
                {panel.entrySerial});
        QCOMPARE(rs.recordCount(), 3);
        const QStringList names = {QStringLiteral("Blood Sugar"), QStringLiteral("Haemoglobin"),
                                   QStringLiteral("Not in the catalogue")};
        // The notes come from the catalogue, so test 99 has an empty one.
        const QStringList notes = {QStringLiteral("Fasting"), QStringLiteral("Fasting not needed"), QString()};
        for (int i = 0; i < 3; ++i, rs.moveNext()) {
            QCOMPARE(rs.text(u"PatientNo"), panel.labNo);
            QCOMPARE(rs.text(u"PatientName"), QStringLiteral("Amina Bibi"));
            QCOMPARE(rs.text(u"Title"), QStringLiteral("City Clinic"));
            QCOMPARE(rs.text(u"TestName"), names[i]);
            QCOMPARE(rs.text(u"TestNotes"), notes[i]);
            // The balance belongs to the visit and is repeated on each of its rows; adding it up
            // over the rows would count it three times.
            QCOMPARE(rs.value(u"DueBalance").value<Currency>(), money("140.25"));
        }
        // One empty title is expected, not an empty list: a visit without a customer must keep its
        // row.
        QCOMPARE(texts(c, QStringLiteral(R"(SELECT "Title" FROM "vTestEntryWithDetails" WHERE "EntrySerial" = ?)"),
                       {counter.entrySerial}),
                 QStringList{QString()});
    }

    void resultRowsJoinTheCatalogue_data()
    {
        addDialectRows();
    }

    void resultRowsJoinTheCatalogue()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        addSampleCatalogue(c);
        const SavedEntry saved = visit(c, {line(11, QStringLiteral("Complete Blood Count"), "400"),
                                           line(20, QStringLiteral("Blood Sugar"), "120.5"),
                                           line(10, QStringLiteral("Haemoglobin"), "150")});
        // TestId alone is enough to find the row, because this visit is the only one booked here.
        // The blood count, test 11, is left without a result.
        c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = '13.5' WHERE "TestId" = 10)"));
        c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = '95' WHERE "TestId" = 20)"));

        Recordset results;
        results.open(c, QStringLiteral(R"(SELECT * FROM "vTestResults" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"),
                     {saved.entrySerial});
        QCOMPARE(results.recordCount(), 3);
        QCOMPARE(results.text(u"FixFormatFrom"), QStringLiteral("tblCbc"));
        // The blood count was booked first, so it is the first row. Its values belong to a format
        // of its own, and the view shows "..." where a single result would stand.
        QCOMPARE(results.text(u"Result"), QStringLiteral("..."));
        results.moveNext();
        QCOMPARE(results.text(u"Value"), QStringLiteral("mg/dl"));

        // The report's rows come category by category: BIO before HAE.
        Recordset report;
        report.open(c, QStringLiteral(R"(SELECT * FROM "vFixFormatTestResult" WHERE "EntrySerial" = ? ORDER BY "CategoryId", "DetailSerial")"),
                    {saved.entrySerial});
        QStringList rows;
        for (; !report.eof(); report.moveNext())
            rows << report.text(u"CategoryId") + QLatin1Char(' ') + report.text(u"TestName") + QLatin1Char(' ')
                        + report.text(u"ResultWithValue");
        // The blood count ends in a blank because its ResultWithValue is empty and only the
        // separator is left. Within HAE it precedes Haemoglobin, having been booked earlier.
        QCOMPARE(rows, (QStringList{QStringLiteral("BIO Blood Sugar 95 mg/dl"), QStringLiteral("HAE Complete Blood Count "),
                                    QStringLiteral("HAE Haemoglobin 13.5 g/dl")}));
    }

    void documentIsWrittenThroughTheReportView_data()
    {
        addDialectRows();
    }

    void documentIsWrittenThroughTheReportView()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        addSampleCatalogue(c);
        const SavedEntry saved = visit(c, {line(10, QStringLiteral("Haemoglobin"), "150"),
                                           line(20, QStringLiteral("Blood Sugar"), "120.5")});
        // The length is given because the content is binary: 8 bytes before the first dash and 10
        // from there on make 18. Bytes outside plain text would expose any conversion on the way
        // to the column.
        const QByteArray document("\x89PNG\r\n\x1a\n-document-", 18);

        Recordset rs;
        // The optimistic lock asks for a recordset that can be written, so the view has to stay
        // updatable. The cursor stands on the first booked test, Haemoglobin, and stays there
        // until update().
        rs.open(c, QStringLiteral(R"(SELECT * FROM "vTestResultsReport" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"),
                {saved.entrySerial}, lab::db::LockType::Optimistic);
        QVERIFY(!rs.isReadOnly());
        QVERIFY(!rs.value(u"IsObjectPresent").toBool());
        rs.setValue(u"DetailedResult", document);
        rs.setValue(u"OLEPrintHeight", 2880.0);
        rs.setValue(u"OLEPrintWidth", 7200.0);
        rs.update();

        // Reading the table itself shows that the document arrived there and not only in the
        // recordset.
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT "DetailedResult" FROM "PatEntDetail" WHERE "DetailSerial" = ?)"),
                          {saved.detailSerials[0]})
                     .toByteArray(),
                 document);
        // As the open-format report selects its rows.
        const QString printed = c.dialect() == lab::db::Dialect::Sqlite
                                    ? QStringLiteral(R"(SELECT "TestName" FROM "vTestResultsReport" WHERE "IsObjectPresent" And (Not "SampleDue") And "EntrySerial" = ?)")
                                    : QStringLiteral(R"(SELECT "TestName" FROM "vTestResultsReport" WHERE "IsObjectPresent" <> 0 And "SampleDue" = 0 And "EntrySerial" = ?)");
        // Only the test with a document is selected, so Blood Sugar stays out. One engine takes
        // the flags as conditions, the other has to compare them with 0.
        QCOMPARE(texts(c, printed, {saved.entrySerial}), QStringList{QStringLiteral("Haemoglobin")});
        // The value -1 counts as true in both forms of the query, since they ask only whether the
        // flag differs from 0.
        c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "SampleDue" = -1)"));
        QCOMPARE(texts(c, printed, {saved.entrySerial}), QStringList());
    }

    void discountReasonsAreTheGivenOnes_data()
    {
        addDialectRows();
    }

    void discountReasonsAreTheGivenOnes()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        // The list type is spelled out because nullptr and the literals give no common type to
        // deduce. Of the seven bookings the empty, blank, punctuation-only and null reasons drop
        // out, and Staff and STAFF merge, which leaves two.
        for (const char *reason : std::initializer_list<const char *>{"Staff", "Poor patient", "", "  ", "??..", "STAFF", nullptr}) {
            EntryFields fields = sampleFields();
            fields.discountReason = QString::fromLatin1(reason);
            saveNewEntry(c, sampleContext(), fields, {line(10, QStringLiteral("Haemoglobin"), "150")});
        }
        const QStringList reasons = texts(c, QStringLiteral(R"(SELECT * FROM "vDiscountsReasons")"));
        QCOMPARE(reasons.size(), 2);
        // The query has no ORDER BY, so the alphabetical order is the view's own. Staff was saved
        // first and still comes second.
        QCOMPARE(reasons[0], QStringLiteral("Poor patient"));
        // Either spelling may stand for the merged reason, hence the comparison in lower case.
        QCOMPARE(reasons[1].toLower(), QStringLiteral("staff"));
    }

    void testYearsAreTheYearsWithEntries_data()
    {
        addDialectRows();
    }

    void testYearsAreTheYearsWithEntries()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        for (int year : {2025, 2023, 2025, 2019}) {
            EntryContext context = sampleContext();
            // The last second of the year is used, so that any shift of the time would put the
            // entry into the next year.
            context.workingDate = QDate(year, 12, 31);
            saveNewEntry(c, context, sampleFields(), {line(10, QStringLiteral("Haemoglobin"), "150")}, QTime(23, 59, 59));
        }
        // 2025 was booked twice and out of order, yet each year is expected once and ascending.
        QCOMPARE(texts(c, QStringLiteral(R"(SELECT * FROM "vPatientTestYears")")),
                 (QStringList{QStringLiteral("2019"), QStringLiteral("2023"), QStringLiteral("2025")}));
    }
};

LAB_TEST_GUILESS_MAIN(tst_ReceptionViews)
#include "tst_receptionviews.moc"
