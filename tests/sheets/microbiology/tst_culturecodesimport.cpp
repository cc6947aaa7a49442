/*
 * Runs the import of culture codes from a help database and checks the message boxes it shows and
 * the tblCultureHelp2 list it leaves. helpFile writes the input in one of three forms (SQLite, the
 * older format, plain text), BoxGuard answers the question and records the boxes, and localCodes
 * turns the list into comparable text. Wherever the import is cancelled, fails or finds no codes,
 * the two old medicines must still be there unchanged. The last test follows a sheet that is open
 * during an import.
 */
#include "common/globals.h"
#include "platform/db/values.h"
#include "platform/ui/msgbox.h"
#include "sheets/microbiology/culturecodesimport.h"
#include "sheets/microbiology/fculture2.h"
#include "sheets/microbiology/medicinepicker.h"
#include "culturefixture.h"
#include "legacydatabase.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace lab::test;
using lab::ui::BoxAnswer;
using lab::ui::BoxGuard;
using lab::ui::Button;

namespace {

// One name serves all cases, as each test writes into a temporary folder of its own.
const QString FileName = QStringLiteral("CultureHelpData.mdb");

// A help database as an SQLite file made of `sql`; "legacy" writes the
// older format with three medicines; a text that is no SQL is written as
// the file itself.
QString helpFile(const QTemporaryDir &dir, const QString &sql)
{
    const QString file = dir.filePath(FileName);
    if (sql == u"legacy") {
        using namespace legacy;
        const QList<Column> columns = {{"MediCode", Text, 20}, {"MedicineName", Text, 100}, {"dOrder", Long, 4}};
        // The gaps are deliberate: one row has no order and one has neither code nor name. After
        // the import they read as order 0 and as empty texts.
        writeLegacyDatabase(file, QStringLiteral("tblCultureHelp2"), columns,
                            {{QStringLiteral("AMX"), QStringLiteral("Amoxicillin"), 2},
                             {QStringLiteral("CIP"), QStringLiteral("Ciprofloxacin"), QVariant()},
                             {QVariant(), QString(), 1}});
        return file;
    }
    // The test is for the exact capitals, so the SQL of a case has to begin with CREATE to be run
    // and not written out as text.
    if (!sql.startsWith(QLatin1String("CREATE"))) {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(sql.toUtf8());
        return file;
    }
    // sqlite3_exec runs all the statements of the text in turn. The handle is closed before
    // returning, so the import finds a finished file.
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return file;
}

// The local list as code=name@order, Null as "<null>", in a fixed order.
QStringList localCodes()
{
    // Sorting by code and name after the order settles ties, such as two rows with order 0.
    QStringList out;
    for (
        const QVariantList &row :
        lab::gCnn
            .query(QStringLiteral(
                R"(SELECT "MediCode", "MedicineName", "dOrder" FROM "tblCultureHelp2" ORDER BY "dOrder", "MediCode", "MedicineName")"))
            .rows) {
        QStringList values;
        for (const QVariant &v : row)
            values << (lab::db::isNullValue(v) ? QStringLiteral("<null>") : lab::db::valueText(v));
        out << values[0] + u'=' + values[1] + u'@' + values[2];
    }
    return out;
}

// The order is a text column so that a case can hold values like '12 tablets', and Extra is a
// column the local list does not have.
const QString Create = QStringLiteral(
    R"(CREATE TABLE "tblCultureHelp2" ("MediCode" TEXT, "MedicineName" TEXT, "dOrder" TEXT, "Extra" TEXT);)");

} // namespace

class tst_CultureCodesImport : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

private Q_SLOTS:
    void cleanup() { m_station.reset(); }

    // The local list A1 and B2, then a file; the boxes it shows (title:
    // text) and the local list after it.
    void replacesTheMedicineList_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("after");
        // The old count is 2 in each question because the test always starts with A1 and B2.
        const QString question = QStringLiteral("Korvi Vemo: Old Culture Codes= 2\r\nNew Culture Codes= %1\r\n"
                                                "Please Confirm Importing New Values");
        // The number is the new count less the old one: five codes give 5 - 2 = 3, a single one
        // gives 1 - 2 = -1.
        const auto added = [](int n) {
            return QStringLiteral("Korvi Vemo: %1 New Codes Added.\r\nOther Updated With New Values.").arg(n);
        };
        const QString failed = QStringLiteral("Import Of New Culture Code Failed");
        const QStringList kept = {"A1=old one@1", "B2=old two@2"};
        for (const Engine &e : engines()) {
            // Orders are read from their leading number: ' 2.5' becomes 2, '12 tablets' 12, and
            // both NULL and 'x' become 0. The repeated CIP is neither merged nor refused, so it
            // counts twice among the five.
            QTest::addRow("%s: more codes, one twice, orders read as numbers", e.tag)
                << e.dialect
                << Create
                       + R"(INSERT INTO "tblCultureHelp2" VALUES ('AMX', 'Amoxicillin', '3', 'x'), )"
                         R"(('CIP', 'Ciprofloxacin', NULL, NULL), (NULL, NULL, '12 tablets', NULL), )"
                         R"(('CIP', 'Ciprofloxacin', 'x', NULL), ('GEN', 'Gentamicin', ' 2.5', NULL);)"
                << true << QStringList{question.arg(5), added(3)}
                << QStringList{"CIP=Ciprofloxacin@0", "CIP=Ciprofloxacin@0", "GEN=Gentamicin@2", "AMX=Amoxicillin@3",
                               "=@12"};
            QTest::addRow("%s: fewer codes", e.tag)
                << e.dialect << Create + R"(INSERT INTO "tblCultureHelp2" VALUES ('Z9', 'last', '1', NULL);)" << true
                << QStringList{question.arg(1), added(-1)} << QStringList{"Z9=last@1"};
            QTest::addRow("%s: the older format", e.tag)
                << e.dialect << "legacy" << true << QStringList{question.arg(3), added(1)}
                << QStringList{"CIP=Ciprofloxacin@0", "=@1", "AMX=Amoxicillin@2"};
            QTest::addRow("%s: cancelled", e.tag)
                << e.dialect << Create + R"(INSERT INTO "tblCultureHelp2" VALUES ('Z9', 'last', '1', NULL);)" << false
                << QStringList{question.arg(1), "Korvi Vemo: Culture Codes Import Aborted By User"} << kept;
            // With nothing to import the question is not asked; the notice is the only box.
            QTest::addRow("%s: no codes in the file", e.tag)
                << e.dialect << Create << true
                << QStringList{"Korvi Vemo: The file holds no Culture Codes. Nothing was imported."} << kept;
            // 3000000000 is beyond a 32-bit integer, whose top is 2147483647. The failure comes
            // after the user has agreed, and the good row Z9 must not stay behind either.
            QTest::addRow("%s: an order too large for the list", e.tag)
                << e.dialect
                << Create
                       + R"(INSERT INTO "tblCultureHelp2" VALUES ('Z9', 'last', '1', NULL), ('Z8', 'big', '3000000000', NULL);)"
                << true << QStringList{question.arg(2), failed} << kept;
            // This file and the two after it fail before the question, so the failure box stands
            // alone.
            QTest::addRow("%s: no such table", e.tag)
                << e.dialect << QStringLiteral(R"(CREATE TABLE "tblCultureHelp" ("MediCode" TEXT);)") << true
                << QStringList{failed} << kept;
            QTest::addRow("%s: no display order", e.tag)
                << e.dialect
                << QStringLiteral(R"(CREATE TABLE "tblCultureHelp2" ("MediCode" TEXT, "MedicineName" TEXT);)"
                                  R"(INSERT INTO "tblCultureHelp2" VALUES ('Z9', 'last');)")
                << true << QStringList{failed} << kept;
            QTest::addRow("%s: not a database", e.tag)
                << e.dialect << QStringLiteral("just some text") << true << QStringList{failed} << kept;
        }
    }
    void replacesTheMedicineList()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, file);
        QFETCH(bool, confirm);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, after);
        // The order matters: the station must be open, and the old list in place, before the
        // import counts it.
        addMedicines2(lab::gCnn, {{"A1", "old one", "1"}, {"B2", "old two", "2"}});
        QTemporaryDir dir;
        // The guard has to exist before the import starts, as the boxes appear during that call.
        BoxGuard answers({BoxAnswer(confirm ? Button::OK : Button::Cancel)});
        lab::microbiology::ImportCultureCodes(helpFile(dir, file), nullptr);
        QStringList shown;
        // For a failure only the title is compared, which keeps the wording of the error out of
        // the test. Other boxes give title and text.
        for (const lab::ui::BoxRequest &r : answers.requests())
            shown << (r.title == u"Import Of New Culture Code Failed" ? r.title : r.title + u": " + r.text);
        QCOMPARE(shown, boxes);
        QCOMPARE(localCodes(), after);
    }

    // An open sheet keeps the list it read; the next opening picks from the new one.
    void theOpenSheetKeepsItsList()
    {
        m_station = std::make_unique<Workstation>();
        m_station->logInAsManager();
        addMedicines2(lab::gCnn, {{"A1", "old one", "1"}, {"B2", "old two", "2"}});
        // Built before the import, so it has read A1 and B2 by the time the list is replaced.
        lab::microbiology::FCulture2 open;
        QTemporaryDir dir;
        BoxGuard answers({BoxAnswer(Button::OK)});
        lab::microbiology::ImportCultureCodes(
            helpFile(dir, Create + R"(INSERT INTO "tblCultureHelp2" VALUES ('Z9', 'new', '1', NULL);)"), &open);
        // Both the grid and the lookup by code must still answer from the old list, although the
        // table now holds only Z9.
        QCOMPARE(open.grdMediCodes->rowCount(), 2);
        QCOMPARE(open.medicines().nameOf(QStringLiteral("A1")), std::optional<QString>(QStringLiteral("old one")));
        // A sheet built after the import reads the table anew and shows its single medicine.
        lab::microbiology::FCulture2 next;
        QCOMPARE(next.grdMediCodes->rowCount(), 1);
        QCOMPARE(next.grdMediCodes->cellText(0, lab::microbiology::MedicinePicker::Name), QStringLiteral("new"));
    }
};

// The moc include has to follow the class, which is defined in this source file.
LAB_TEST_MAIN(tst_CultureCodesImport)
#include "tst_culturecodesimport.moc"
