// The reception counter's save of an eight-test visit on a year of data
// (lab_gendb 365 makes one), from the click on "Save And Print" until the
// slip is laid out, against the raw limit: the same inserts (lab number,
// entry, eight booked tests) in one transaction and the slip's query, every
// value of its rows read, prepared once and run through QSqlQuery:
//   bench_counter_save <database> [rounds]
// The database is copied first, so the file given is not changed. Prints
// the medians and "ratio counter save to slip".

#include "rawsaver.h"
#include "benchdb.h"
#include "ratio.h"

#include "common/globals.h"
#include "platform/report/painter.h"
#include "platform/report/report.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/frmentpatcounter1.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace lab;
using reception::frmEntPatCounter1;

namespace {

// Drives the real counter window with synthetic keys and clicks, and times a hand-written save of
// a like visit beside it. Both sides use the same copied file and the same list of test codes: the
// window saves through gCnn, the raw side through the connection named "raw". The options and
// globals are set up before the window is built and before the raw side's context is read from
// them. The two lambdas in main do one visit a call, and every call adds another visit to the
// copy.
constexpr int Tests = 8;

// The first eight tests of the catalogue, as the receptionist types them.
QStringList bookedCodes()
{
    // A catalogue with fewer than eight tests gives a shorter list: five tests give five codes.
    // Main therefore prints the size of this list, not the constant.
    const auto rows = gCnn.query(QStringLiteral(R"(SELECT "TestId" FROM "Tests" ORDER BY "TestId")"));
    QStringList codes;
    for (int i = 0; i < Tests && i < rows.rows.size(); ++i)
        codes << rows.rows[i][0].toString();
    return codes;
}

// The events are processed between the focus and the keys, so whatever the window does on entering
// a box is done before the first character arrives.
void typeInto(QWidget *w, const QString &text)
{
    w->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(w, text);
}

} // namespace

int main(int argc, char *argv[])
{
    // Comes before the application object, because Qt picks its display platform while
    // QApplication is being constructed.
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    const QString file = bench::copyDatabase(dir, args, "bench_counter_save <database> [rounds]");
    if (file.isEmpty())
        return 1;
    const int rounds = args.size() > 2 ? args[2].toInt() : 30;
    text::registerTextTypes();
    try {
        const db::DataSource source = bench::openWorkstation(file);
        InitEntryOptions();
        gIsManager = true;
        gUserName = QStringLiteral("Bench");
        const QStringList codes = bookedCodes();
        std::printf("database: %s, %s visits, %d tests a visit\n", qPrintable(args[1]),
                    qPrintable(gCnn.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "PatientEntry")")).toString()),
                    int(codes.size()));

        int pages = 0;
        // Stands in for the printer: the slip is laid out and its pages counted, and nothing is
        // sent out. The save and this layout both have to finish inside the button's click, since
        // the page count is checked straight after it.
        report::setDirectPrinter([&pages](report::Report &slip) { pages = int(slip.run().pages.size()); });
        ui::BoxGuard boxes;
        frmEntPatCounter1 w;
        w.show();

        // The same button opens a new entry on its first click and saves it on the second. Only
        // the second click is timed; the typing before it is left out of the returned
        // milliseconds.
        auto project = [&]() -> double {
            w.cmdAddNewPatient->click();
            typeInto(w.txtRsFields[frmEntPatCounter1::BoxName]->editor(), QStringLiteral("Bench Patient"));
            typeInto(w.txtRsFields[frmEntPatCounter1::BoxAge]->editor(), QStringLiteral("34"));
            QTest::keyClick(w.txtRsFields[frmEntPatCounter1::BoxAge]->editor(), Qt::Key_F4);
            QApplication::processEvents();
            for (const QString &code : codes) {
                // The codes go to whichever widget has the focus after F4, and it is asked for
                // again at each key because Return can move it.
                QTest::keyClicks(QApplication::focusWidget(), code);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            // Work still queued from the typing is done here, so that it is not charged to the
            // save. The page count is cleared too, or the slip of an earlier round could pass the
            // check below.
            QApplication::processEvents();
            pages = 0;
            QElapsedTimer timer;
            timer.start();
            w.cmdAddNewPatient->click();
            const double ms = timer.nsecsElapsed() / 1e6;
            // A round counts only if the window left its adding state, a slip was laid out and no
            // message box came up. The error carries the first box's text, or the status text when
            // there was no box.
            if (w.addFlag() || pages == 0 || !boxes.requests().isEmpty())
                throw Error(ErrorCode::BadArguments, QStringLiteral("the visit was not saved and printed: %1")
                                                         .arg(boxes.requests().isEmpty() ? w.statusText()
                                                                                         : boxes.requests()[0].text));
            return ms;
        };

        bench::RawSaver raw(source);
        // The connection is found by its name, so the RawSaver has to be built first.
        QSqlDatabase rawDb = QSqlDatabase::database(QStringLiteral("raw"));
        QSqlQuery slip(rawDb);
        slip.setForwardOnly(true);
        slip.prepare(QStringLiteral(R"(SELECT * FROM "vTestEntryWithDetails" WHERE "EntrySerial" = ?)"));
        QList<reception::EntryLine> lines;
        text::Currency total;
        for (const QString &code : codes) {
            // Every test gets the same rate, so no price is looked up here. Eight tests at 150
            // make a total of 1200, and as nothing is paid the due balance is 1200 as well.
            const auto rate = text::Currency::fromLong(150);
            lines << reception::EntryLine{code.toInt(), QStringLiteral("Test ") + code, rate, {}};
            total += rate;
        }
        reception::EntryFields fields;
        fields.patientName = QStringLiteral("Bench Patient");
        fields.age = QStringLiteral("34");
        fields.amountTotal = total;
        fields.dueBalance = total;
        const reception::EntryContext context{gEntryDate, gActiveShiftId, 0, gSlipSerialType};
        auto rawSave = [&] {
            const int serial = raw.save(context, fields, lines, QTime::currentTime());
            slip.bindValue(0, serial);
            slip.exec();
            qsizetype sink = 0;
            while (slip.next())
                for (int i = 0; i < slip.record().count(); ++i)
                    sink += slip.value(i).toString().size();
            // Ends the reading but keeps the statement prepared, so the next round only binds a
            // new serial.
            slip.finish();
            return sink;
        };

        const bench::Comparison c = bench::interleave(rounds, project, rawSave, 2);
        std::printf("slip pages: %d\n", pages);
        bench::printComparison(QStringLiteral("counter save to slip"), c);
        // Lets go of the prepared statement while its connection still exists.
        slip = QSqlQuery();
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        lab::gCnn.close();
        return 2;
    }
    // gCnn outlives the locals of main, so it is closed here, before the temporary folder is
    // deleted with the database in it.
    lab::gCnn.close();
    return 0;
}
