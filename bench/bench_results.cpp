// Fixed-format result entry on a year of data (lab_gendb 365 makes one): a
// visit of eight tests found by its serial, its results typed into the
// grid, and the save, against the raw limit: the same reads (the visit, its
// tests, their ranges and hot keys) and, in one transaction, the visit's
// test rows read again and the eight results with their audit lines
// written, prepared once and run through QSqlQuery:
//   bench_results <database> [rounds]
// The database is copied first, so the file given is not changed. Prints
// the medians and "ratio results open and save". The window is not drawn
// while it is measured.

#include "benchdb.h"
#include "ratio.h"

#include "common/auditline.h"
#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/entrysave.h"
#include "results/frmentresultsfixformat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace lab;
using results::frmEntResultsFixFormat;

namespace {

// Books a stock of visits, then lets two lambdas take turns at opening one visit and saving its
// results: `project` drives the real window through its widgets, and `rawOpenAndSave` runs
// prepared statements on a second connection to the same file. Both take visits through the shared
// index `next`, so no visit is used twice and neither side meets one that already has results.
// `project` returns its own milliseconds, because the typing between its two measured parts is
// left out. The global connection and the entry options have to be set up before the visits are
// booked and the window is built.
constexpr int Tests = 8;

// Eight tests of the catalogue whose results are typed into the grid.
QList<reception::EntryLine> openFormatLines()
{
    // Rows are ordered by id, so the same database gives the same tests on each run.
    const auto rows = gCnn.query(QStringLiteral(R"(SELECT "TestId", "TestName", "Rate" FROM "Tests" )"
                                                R"(WHERE "FixFormatFrom" IS NULL OR "FixFormatFrom" = '' ORDER BY "TestId")"));
    QList<reception::EntryLine> lines;
    for (int i = 0; i < Tests && i < rows.rows.size(); ++i)
        lines << reception::EntryLine{rows.rows[i][0].toInt(), rows.rows[i][1].toString(),
                                      text::Currency::fromLong(150), {}};
    return lines;
}

// Turns each value into text and adds up the lengths, so the rows are really fetched and
// converted. The closing finish() resets the statement, which frees its read cursor and leaves it
// ready for the next binding.
qsizetype readAll(QSqlQuery &q)
{
    qsizetype sink = 0;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            sink += q.value(i).toString().size();
    q.finish();
    return sink;
}

} // namespace

int main(int argc, char *argv[])
{
    // Comes before the QApplication is built, since Qt chooses its platform plugin at that moment.
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    const QString file = bench::copyDatabase(dir, args, "bench_results <database> [rounds]");
    if (file.isEmpty())
        return 1;
    const int rounds = args.size() > 2 ? args[2].toInt() : 30;
    constexpr int Warm = 2;
    text::registerTextTypes();
    try {
        bench::openWorkstation(file);
        InitEntryOptions();
        gIsManager = true;
        gUserName = QStringLiteral("Bench");
        const QList<reception::EntryLine> lines = openFormatLines();
        reception::EntryFields fields;
        fields.patientName = QStringLiteral("Bench Patient");
        // Built from globals, so it stays below the workstation set-up.
        const reception::EntryContext context{gEntryDate, gActiveShiftId, 0, gSlipSerialType};
        // A visit of its own for every turn of either side.
        QList<int> visits;
        // With the default 30 rounds and 2 warm-up turns this books 64 visits, 32 for each side.
        // Booking them here keeps that work out of the timings.
        for (int i = 0; i < 2 * (rounds + Warm); ++i)
            visits << reception::saveNewEntry(gCnn, context, fields, lines).entrySerial;
        std::printf("database: %s, %s visits, %d tests a visit\n", qPrintable(args[1]),
                    qPrintable(gCnn.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "PatientEntry")")).toString()),
                    int(lines.size()));

        ui::BoxGuard boxes;
        frmEntResultsFixFormat w;
        w.show();
        // The measured search starts from a focus change, so the window has to be up before the
        // first turn; if it is not, the run ends with an error.
        if (!QTest::qWaitForWindowExposed(&w))
            throw Error(ErrorCode::BadArguments, QStringLiteral("the window was not shown"));
        // The window's work, not its drawing: the raw side draws nothing.
        w.setUpdatesEnabled(false);
        // Gives the plain editor widget of a box; callers cast it to QLineEdit where they need to
        // set text.
        auto box = [&w](int i) { return w.txtRsFields[i]->editor(); };
        int next = 0;
        // Times two stretches and adds them: leaving the lab-number box until the visit is ready,
        // and the saving click. Starting the edit and filling the grid fall between them and are
        // not counted.
        auto project = [&]() -> double {
            const int serial = visits[next++];
            w.cmdSearchEntry->click();
            // With the date emptied, the serial is what identifies the visit.
            static_cast<QLineEdit *>(box(frmEntResultsFixFormat::BoxDate))->clear();
            static_cast<QLineEdit *>(box(frmEntResultsFixFormat::BoxSerial))->setText(QString::number(serial));
            // The focus is placed here and pending events are drained before the timer starts, so
            // the timed part begins with the box being left.
            box(frmEntResultsFixFormat::BoxLabNo)->setFocus();
            QApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            box(frmEntResultsFixFormat::BoxLabNo)->clearFocus();
            QApplication::processEvents(); // the search, and the visit prepared
            double ms = timer.nsecsElapsed() / 1e6;
            // The first click starts the editing; the second one, below, saves.
            w.cmdAddResults->click();
            for (int r = 0; r < w.grdTestResults->rows(); ++r)
                w.grdTestResults->setText(r, frmEntResultsFixFormat::ColResult, QString::number(10 + r));
            // Restarted so that typing into the grid is not charged to the save.
            timer.restart();
            w.cmdAddResults->click();
            ms += timer.nsecsElapsed() / 1e6;
            // A save counts when the window still remembers this serial and has left editing.
            // Anything else throws, so a refused save cannot pass as a fast one.
            if (w.rememberedSerial() != serial || w.editing())
                throw Error(ErrorCode::BadArguments, QStringLiteral("the results were not saved: %1").arg(w.statusText()));
            return ms;
        };

        // A connection name of its own keeps this apart from the connection the window uses.
        QSqlDatabase rawDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        rawDb.setDatabaseName(file);
        rawDb.open();
        QSqlQuery entry(rawDb), tests(rawDb), ranges(rawDb), keys(rawDb), stored(rawDb), update(rawDb);
        // Forward-only queries do not cache rows they have passed. `update` is left out because it
        // returns none.
        for (QSqlQuery *q : {&entry, &tests, &ranges, &keys, &stored})
            q->setForwardOnly(true);
        entry.prepare(QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE "EntrySerial" = ? ORDER BY "EntrySerial")"));
        tests.prepare(QStringLiteral(R"(SELECT "EntrySerial", "DetailSerial", "TestId", "SampleDue", "TestName", "Result", )"
                                     R"("Value", "AbnormalResult", "TestDetailFileName", "FixFormatFrom", "OLEPrintHeight", )"
                                     R"("Remarks" FROM "vTestResults" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"));
        // Eight placeholders, one for each test of a visit; this has to change together with
        // `Tests`.
        const QString in = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?");
        ranges.prepare(QStringLiteral(R"(SELECT "TestId", "ResultMin", "ResultMax" FROM "Tests" WHERE "TestId" IN ()") + in
                       + QLatin1Char(')'));
        keys.prepare(QStringLiteral(R"(SELECT "TestId", "HotKey", "HotKeyText" FROM "TestsHotKeys" WHERE "TestId" IN ()")
                     + in + QStringLiteral(R"() ORDER BY "TestId", "HotKey")"));
        stored.prepare(QStringLiteral(R"(SELECT "DetailSerial", "SampleDue", "Result", "AbnormalResult", "OLEPrintHeight", )"
                                      R"("Remarks", "TestName", "EditedBy" FROM "PatEntDetail" WHERE "EntrySerial" = ?)"));
        update.prepare(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ?, "EditedBy" = ? WHERE "DetailSerial" = ?)"));
        // Does the window's reads and writes in one go. Executing a query restarts its positional
        // bindings, so addBindValue begins at the first placeholder again on the next turn.
        auto rawOpenAndSave = [&] {
            const int serial = visits[next++];
            qsizetype sink = 0;
            entry.addBindValue(serial);
            entry.exec();
            sink += readAll(entry);
            tests.addBindValue(serial);
            tests.exec();
            QList<int> details;
            while (tests.next()) {
                // Column 1 is the DetailSerial, kept as the key for the updates below.
                details << tests.value(1).toInt();
                for (int i = 0; i < tests.record().count(); ++i)
                    sink += tests.value(i).toString().size();
            }
            tests.finish();
            for (QSqlQuery *q : {&ranges, &keys}) {
                for (const reception::EntryLine &l : lines)
                    q->addBindValue(l.testId);
                q->exec();
                sink += readAll(*q);
            }
            // One transaction around the reread and the updates means one commit for the visit
            // instead of one for each row.
            rawDb.transaction();
            stored.addBindValue(serial);
            stored.exec();
            sink += readAll(stored);
            // Made once and shared by all rows of the visit.
            const QString audit = AuditLine();
            for (int r = 0; r < details.size(); ++r) {
                // The same values the grid gets: 10 for the first row, 17 for the eighth.
                update.addBindValue(QString::number(10 + r));
                update.addBindValue(audit);
                update.addBindValue(details[r]);
                update.exec();
            }
            rawDb.commit();
            return sink;
        };

        const bench::Comparison c = bench::interleave(rounds, project, rawOpenAndSave, Warm);
        bench::printComparison(QStringLiteral("results open and save"), c);
        // Assigning empty queries releases the prepared statements, which would otherwise still be
        // open on the connection when it closes.
        for (QSqlQuery *q : {&entry, &tests, &ranges, &keys, &stored, &update})
            *q = QSqlQuery();
        rawDb.close();
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        lab::gCnn.close();
        // Exit code 2 marks an error during the run, 1 a database that could not be copied.
        return 2;
    }
    lab::gCnn.close();
    return 0;
}
