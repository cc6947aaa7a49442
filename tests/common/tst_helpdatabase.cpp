/*
 * Checks that helpdb::readHelpTable returns the asked columns of a table from an SQLite file or
 * one of an older format, and throws lab::Error when it can't. Both writers store the same three
 * medicines, so one list of expected rows serves both formats, apart from how a missing value
 * comes back. Each run writes its file into a temporary directory of its own and then reads it by
 * path, table name and column names.
 */
#include "common/helpdatabase.h"
#include "platform/text/error.h"
#include "testmain.h"

#include "legacydatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace lab;

namespace {

// The shape of a medicine list: a code, a name and a display order.
const QStringList MedicineColumns = {QStringLiteral("MediCode"), QStringLiteral("MedicineName"),
                                     QStringLiteral("dOrder")};

// Runs all the statements in sql on the file, creating it if needed. The result is false if
// opening or any statement fails, and the callers must check it before they read the file.
bool writeSqlite(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    const bool opened = sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK;
    // A failed open skips the statements, as && stops at the first false.
    const bool done = opened && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closing comes after both outcomes, because sqlite3_open usually hands back a handle even
    // when it fails, and closing a null one does nothing. The file must also be closed before the
    // reader and the digest open it.
    sqlite3_close(db);
    return done;
}

// Covers the edge cases in three rows: a Null number, a Null code beside an empty name, and
// letters outside ASCII. The Extra column is there to be left out of the result, and the display
// orders 2, Null, 1 would show up any sorting.
const QString SqliteMedicines = QStringLiteral(
    R"(CREATE TABLE "tblCultureHelp2" ("MediCode" TEXT, "MedicineName" TEXT, "dOrder" INTEGER, "Extra" TEXT);)"
    R"(INSERT INTO "tblCultureHelp2" VALUES ('AMX', 'Amoxicillin', 2, 'x');)"
    R"(INSERT INTO "tblCultureHelp2" VALUES ('CIP', 'Ciprofloxacin ’ß', NULL, NULL);)"
    R"(INSERT INTO "tblCultureHelp2" VALUES (NULL, '', 1, NULL);)");

// Writes the same three rows as SqliteMedicines, but without the Extra column. An empty QVariant
// stands for a missing value, QString() for an empty text.
bool writeLegacyMedicines(const QString &file)
{
    using namespace test::legacy;
    const QList<Column> columns = {{"MediCode", Text, 20}, {"MedicineName", Text, 100}, {"dOrder", Long, 4}};
    return test::writeLegacyDatabase(file, QStringLiteral("tblCultureHelp2"), columns,
                                     {{QStringLiteral("AMX"), QStringLiteral("Amoxicillin"), 2},
                                      {QStringLiteral("CIP"), QStringLiteral("Ciprofloxacin ’ß"), QVariant()},
                                      {QVariant(), QString(), 1}});
}

// A fingerprint of the file's whole content, taken before and after a read to show that reading
// changes nothing.
QByteArray digest(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

class TestHelpDatabase : public QObject
{
    Q_OBJECT

private slots:
    void readsTheTableInTheFilesOrder_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QList<QVariantList>>("expected");
        // Values are expected as text, so the stored number 2 comes back as "2". The row order is
        // the order of insertion.
        const QList<QVariantList> sqliteRows = {
            {QStringLiteral("AMX"), QStringLiteral("Amoxicillin"), QStringLiteral("2")},
            {QStringLiteral("CIP"), QStringLiteral("Ciprofloxacin ’ß"), QVariant()},
            {QVariant(), QString(), QStringLiteral("1")}};
        // The older format keeps no difference between a missing and an empty text.
        QList<QVariantList> legacyRows = sqliteRows;
        // Two cells differ from the SQLite rows: the missing display order of CIP and the missing
        // code of the last row come back as empty texts instead of Nulls.
        legacyRows[1][2] = QString();
        legacyRows[2][0] = QString();
        QTest::newRow("sqlite") << false << "tblCultureHelp2" << MedicineColumns << sqliteRows;
        QTest::newRow("older format") << true << "tblCultureHelp2" << MedicineColumns << legacyRows;
        // Table and column names match in any letter case, and the cells follow the order in which
        // the columns were asked for, so dOrder comes first here.
        const QStringList otherCase = {QStringLiteral("dorder"), QStringLiteral("MEDICODE")};
        QTest::newRow("sqlite, names in another case, columns in another order")
            << false << "TBLCULTUREHELP2" << otherCase
            << QList<QVariantList>{{QStringLiteral("2"), QStringLiteral("AMX")},
                                   {QVariant(), QStringLiteral("CIP")},
                                   {QStringLiteral("1"), QVariant()}};
        QTest::newRow("older format, names in another case, columns in another order")
            << true << "TBLCULTUREHELP2" << otherCase
            << QList<QVariantList>{{QStringLiteral("2"), QStringLiteral("AMX")},
                                   {QString(), QStringLiteral("CIP")},
                                   {QStringLiteral("1"), QString()}};
    }

    void readsTheTableInTheFilesOrder()
    {
        QFETCH(bool, legacy);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QList<QVariantList>, expected);
        QTemporaryDir dir;
        // The name says nothing: the kind is told by the file's first bytes.
        const QString file = dir.filePath(QStringLiteral("CultureHelpData.mdb"));
        QVERIFY(legacy ? writeLegacyMedicines(file) : writeSqlite(file, SqliteMedicines));
        const QByteArray before = digest(file);

        const QList<QVariantList> rows = helpdb::readHelpTable(file, table, columns);

        // The sizes are compared before the cells, since the loops index expected by the positions
        // of rows.
        QCOMPARE(rows.size(), expected.size());
        for (int r = 0; r < rows.size(); ++r) {
            QCOMPARE(rows[r].size(), expected[r].size());
            for (int c = 0; c < rows[r].size(); ++c) {
                // A Null and an empty text both give an empty toString(), so isNull() is compared
                // as well to tell them apart.
                QCOMPARE(rows[r][c].isNull(), expected[r][c].isNull());
                QCOMPARE(rows[r][c].toString(), expected[r][c].toString());
            }
        }
        QCOMPARE(digest(file), before);
    }

    void refusesWhatItCannotReadWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no file") << "none" << "tblCultureHelp2" << MedicineColumns << "";
        QTest::newRow("a text file") << "text" << "tblCultureHelp2" << MedicineColumns << "not a help database";
        QTest::newRow("an empty file") << "empty" << "tblCultureHelp2" << MedicineColumns << "not a help database";
        QTest::newRow("sqlite, no such table") << "sqlite" << "tblHistoTextHelp" << MedicineColumns << "no such table";
        // One of the two columns exists. The read must still fail as a whole rather than return
        // the column it can find.
        QTest::newRow("sqlite, no such column")
            << "sqlite" << "tblCultureHelp2" << QStringList{QStringLiteral("MediCode"), QStringLiteral("Order")}
            << "no such column";
        QTest::newRow("older format, no such table")
            << "legacy" << "tblHistoTextHelp" << MedicineColumns << "no table tblHistoTextHelp";
        QTest::newRow("older format, no such column")
            << "legacy" << "tblCultureHelp2" << QStringList{QStringLiteral("MediCode"), QStringLiteral("Order")}
            << "no column Order";
        QTest::newRow("older format, cut after its header")
            << "legacy cut" << "tblCultureHelp2" << MedicineColumns << "";
    }

    void refusesWhatItCannotReadWhole()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("help.db"));
        if (kind == QLatin1String("sqlite")) {
            QVERIFY(writeSqlite(file, SqliteMedicines));
        } else if (kind.startsWith(QLatin1String("legacy"))) {
            QVERIFY(writeLegacyMedicines(file));
            // Keeps the first 4096 bytes of a valid file, so the start still looks right but what
            // follows is gone.
            if (kind == QLatin1String("legacy cut"))
                QVERIFY(QFile::resize(file, 4096));
        } else if (kind != QLatin1String("none")) {
            // The file object lives in this branch alone, so its text is flushed and the file
            // closed before the read below. For the empty kind, opening it for writing is enough
            // to create a file of 0 bytes.
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("text"))
                out.write("MediCode,MedicineName,dOrder\nAMX,Amoxicillin,2\n");
        }

        try {
            helpdb::readHelpTable(file, table, columns);
            QFAIL("the file was read");
        } catch (const lab::Error &error) {
            // The message must name the file as the platform writes paths, with backslashes on
            // Windows, so the path is converted before the search.
            QVERIFY2(error.description().contains(QDir::toNativeSeparators(file)), qPrintable(error.description()));
            QVERIFY2(error.description().contains(cause), qPrintable(error.description()));
        }
    }
};

LAB_TEST_GUILESS_MAIN(TestHelpDatabase)
#include "tst_helpdatabase.moc"
