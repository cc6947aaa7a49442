/*
 * Tests the import that replaces the local histology code texts with those from a help database
 * file. Each data row builds a file, runs the import with a prepared answer to its question, then
 * compares the boxes shown and the contents of tblHistoTextHelp afterwards. The rows cover a
 * successful replacement, a refusal, an empty table and unusable files; in all but the first, the
 * local texts have to survive. A separate test checks that the button for the import appears only
 * after a manager has logged in.
 */
#include "common/globals.h"
#include "platform/ui/msgbox.h"
#include "sheets/histology/fhisto.h"
#include "sheets/histology/histocodesimport.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace lab::test;
using lab::ui::BoxAnswer;
using lab::ui::BoxGuard;
using lab::ui::Button;

namespace {

// A help database as an SQLite file made of `sql`; a text that is no SQL is written as the file itself.
QString helpFile(const QTemporaryDir &dir, const QString &sql)
{
    const QString file = dir.filePath(QStringLiteral("HistoHelpData.mdb"));
    // Decides by the first word which kind of file to make, so SQL passed here has to start with
    // CREATE in capitals.
    if (!sql.startsWith(QLatin1String("CREATE"))) {
        // The file is flushed and closed when this object goes out of scope on return, so the
        // caller gets the path of a finished file.
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(sql.toUtf8());
        return file;
    }
    // SQLite creates the file on opening it, runs the whole script in one call, and is closed
    // again before the import opens the same file.
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return file;
}

// Gives each local row as "code=text". Sorting by both columns makes the order fixed even when a
// code occurs twice, so the lists can be compared as a whole.
QStringList localCodes()
{
    QStringList out;
    for (const QVariantList &row :
         lab::gCnn.query(QStringLiteral(R"(SELECT "HistoCode", "ResultValue" FROM "tblHistoTextHelp" ORDER BY "HistoCode", "ResultValue")"))
             .rows)
        out << row.value(0).toString() + u'=' + row.value(1).toString();
    return out;
}

// The closing semicolon lets a row append its INSERT directly. The Extra column has no place in
// the local texts, so the import has to pick its columns by name and leave this one out.
const QString Create = QStringLiteral(R"(CREATE TABLE "tblHistoTextHelp" ("HistoCode" TEXT, "ResultValue" TEXT, "Extra" TEXT);)");

} // namespace

class tst_HistoCodesImport : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

private Q_SLOTS:
    // There is no init() here: the data-driven test sets up its workstation from the row, and the
    // other test makes its own.
    void cleanup() { m_station.reset(); }

    // The local texts A1 and B2, then a file; the boxes it shows (title:
    // text) and the local texts after it.
    void replacesTheCodeTexts_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("after");
        // Written as "title: text", the form in which the body records a box. The old count is
        // fixed at 2 because each row starts from A1 and B2; %1 takes the number of rows in the
        // file.
        const QString question = QStringLiteral("Korvi Vemo: Old Histo Codes= 2\r\nNew Histo Codes= %1\r\n"
                                                "Please Confirm Importing New Values");
        const QStringList kept = {"A1=old one", "B2=old two"};
        for (const Engine &e : engines()) {
            // The file has three rows, and the repeated C3 counts twice: 3 new less 2 old gives "1
            // New Codes Added". B2 is not in the file and disappears, so this is a replacement,
            // not a merge.
            QTest::addRow("%s: more codes, one twice", e.tag)
                << e.dialect
                << Create + R"(INSERT INTO "tblHistoTextHelp" VALUES ('A1', 'new one', 'x'), ('C3', 'three', NULL), )"
                            R"(('C3', 'three', NULL);)"
                << true
                << QStringList{question.arg(3),
                               "Korvi Vemo: 1 New Codes Added.\r\nOther Updated With New Values."}
                << QStringList{"A1=new one", "C3=three", "C3=three"};
            // The number reported is a plain difference and can be negative: 1 new less 2 old
            // gives -1.
            QTest::addRow("%s: fewer codes", e.tag)
                << e.dialect << Create + R"(INSERT INTO "tblHistoTextHelp" VALUES ('Z9', 'last', NULL);)" << true
                << QStringList{question.arg(1), "Korvi Vemo: -1 New Codes Added.\r\nOther Updated With New Values."}
                << QStringList{"Z9=last"};
            // The question is asked before anything local is changed, so Cancel leaves both old
            // texts in place and adds only the notice.
            QTest::addRow("%s: cancelled", e.tag)
                << e.dialect << Create + R"(INSERT INTO "tblHistoTextHelp" VALUES ('Z9', 'last', NULL);)" << false
                << QStringList{question.arg(1), "Korvi Vemo: Histo Codes Import Aborted By User"} << kept;
            // An empty table is reported before the question is reached. Going on would wipe the
            // local texts and put nothing in their place.
            QTest::addRow("%s: no codes in the file", e.tag)
                << e.dialect << Create << true
                << QStringList{"Korvi Vemo: The file holds no Histo Codes. Nothing was imported."} << kept;
            QTest::addRow("%s: no such table", e.tag)
                << e.dialect << QStringLiteral(R"(CREATE TABLE "Other" ("HistoCode" TEXT);)") << true
                << QStringList{"Import Of New Histo Code Failed"} << kept;
            QTest::addRow("%s: not a database", e.tag)
                << e.dialect << QStringLiteral("just some text") << true
                << QStringList{"Import Of New Histo Code Failed"} << kept;
        }
    }
    void replacesTheCodeTexts()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, file);
        QFETCH(bool, confirm);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, after);
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblHistoTextHelp" ("HistoCode", "ResultValue") VALUES )"
                                         R"(('A1', 'old one'), ('B2', 'old two'))"));
        QTemporaryDir dir;
        // Holds the answer for the confirmation question and records the boxes shown. It has to
        // exist before the import starts.
        BoxGuard answers({BoxAnswer(confirm ? Button::OK : Button::Cancel)});
        lab::histology::ImportHistoCodes(helpFile(dir, file), nullptr);
        QStringList shown;
        // For a failed import only the title is kept, so these rows do not depend on the wording
        // of the error text.
        for (const lab::ui::BoxRequest &r : answers.requests())
            shown << (r.title == u"Import Of New Histo Code Failed" ? r.title : r.title + u": " + r.text);
        QCOMPARE(shown, boxes);
        QCOMPARE(localCodes(), after);
    }

    // Only a manager is offered the import.
    void theButtonIsAManagersOnly()
    {
        m_station = std::make_unique<Workstation>();
        // isHidden() tells whether the button itself was hidden. isVisible() would be false in
        // both checks, because neither sheet is ever shown.
        QVERIFY(lab::histology::FHisto().cmdImportHistoCodes->isHidden());
        m_station->logInAsManager();
        // A new sheet is built after the login, so it is set up under the manager's rights.
        lab::histology::FHisto sheet;
        QVERIFY(!sheet.cmdImportHistoCodes->isHidden());
        QCOMPARE(sheet.cmdImportHistoCodes->text(), QStringLiteral("Get New Histo Codes ..."));
    }
};

LAB_TEST_MAIN(tst_HistoCodesImport)
#include "tst_histocodesimport.moc"
