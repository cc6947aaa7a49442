// Finding a visit by its date and by its lab number in a database of years
// (lab_gendb 1827 makes five), against the raw limit: the same indexed query
// prepared once and run straight through QSqlQuery, every value of every
// row read. The project's search is the slip reprint window's (typed into
// its boxes, Find clicked, the found rows listed), and the recordset the
// window opens with the same statement:
//   bench_search <database> [rounds] [searches a round]
// Prints the medians and "ratio search by date|lab number (...)".

#include "ratio.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/recordset.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/frmarlabreceipt.h"
#include "reception/frmentpatcounter1.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>

#include <cstdio>
#include <functional>

using namespace lab;

namespace {

// Measures three ways of running a search, each against the same raw query: the slip reprint
// window, a recordset and the reception counter. The searches are drawn once and held in a
// `Search` in three parallel forms, so all sides look for the same days and lab numbers. For each
// kind of search, three comparisons run one after another, and the raw side takes part in all
// three. The row counters add up over all turns, warm-up included, and are compared at the end to
// show that the sides found the same visits.
const QString ByDate = QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE "EntryDate" >= ? AND "EntryDate" < ? )"
                                      R"(ORDER BY "EntryDate")");
const QString ByLabNo = QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE "PatientNo" = ? ORDER BY "EntryDate")");

// Reads every value of every row the query gives; returns the rows.
int readAll(QSqlQuery &q)
{
    // The column count is taken once, before the loop, as it is the same for all rows of a result.
    int rows = 0;
    const int columns = q.record().count();
    qsizetype sink = 0;
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            sink += q.value(i).toString().size();
        ++rows;
    }
    // Resets the statement so it can be bound and executed again for the next search.
    q.finish();
    // A sum of lengths is not negative, so this gives `rows`; testing `sink` gives the values read
    // a use.
    return sink >= 0 ? rows : 0;
}

// One kind of search with its inputs. The three lists run in parallel: index i is the same search
// in each, so they must be filled together.
struct Search
{
    QString name;
    QList<QVariantList> rawParams;   // per search, as the raw query binds them
    QList<QVariantList> projectParams; // as the window binds them
    QList<QPair<QString, QString>> typed; // date box, lab-number box
    // Holds one positional placeholder for each value in a parameter list: two for a date search,
    // one for a lab number.
    QString sql;
};

} // namespace

int main(int argc, char *argv[])
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    text::registerTextTypes();
    const QStringList args = app.arguments();
    if (args.size() < 2 || !QFileInfo::exists(args[1])) {
        std::fprintf(stderr, "usage: bench_search <database made by lab_gendb> [rounds] [searches a round]\n");
        return 1;
    }
    const int rounds = args.size() > 2 ? args[2].toInt() : 9;
    // Searches in one turn of a side; the printed times are divided by this number again.
    const int perRound = args.size() > 3 ? args[3].toInt() : 20;

    try {
        db::DataSource source;
        source.name = QStringLiteral("bench");
        source.file = args[1];
        gCnn.open(source);

        // The raw side has a named connection of its own, so it shares no connection with the
        // project's side.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(args[1]);
        if (!raw.open())
            throw Error(ErrorCode::DataSource, raw.lastError().text());

        // Days and lab numbers that exist, picked evenly at random.
        const auto span = gCnn.query(QStringLiteral(R"(SELECT MIN("EntryDate"), MAX("EntryDate"), COUNT(*) FROM "PatientEntry")"));
        const QDate first = text::parseDateTime(span.rows[0][0].toString())->date();
        const QDate last = text::parseDateTime(span.rows[0][1].toString())->date();
        std::printf("%s: %lld visits from %s to %s\n", qPrintable(args[1]), span.rows[0][2].toLongLong(),
                    qPrintable(text::formatDate(first)), qPrintable(text::formatDate(last)));
        // A fixed seed makes repeated runs on the same database search for the same days and
        // numbers.
        QRandomGenerator random(7);
        Search byDate{QStringLiteral("search by date"), {}, {}, {}, ByDate};
        Search byLabNo{QStringLiteral("search by lab number"), {}, {}, {}, ByLabNo};
        for (int i = 0; i < perRound; ++i) {
            // bounded(n) gives 0 to n - 1, so the 1 is added to let the last day be drawn too. If
            // the last day is 1826 days after the first, the offset runs from 0 to 1826.
            const QDate day = first.addDays(random.bounded(int(first.daysTo(last)) + 1));
            // A day is the half-open range from its midnight to the next one, so a visit at 23:59
            // is found and one at the following midnight is not. The raw query gets the bounds as
            // ready ISO text.
            byDate.rawParams << QVariantList{text::isoDateTime(day.startOfDay()),
                                             text::isoDateTime(day.addDays(1).startOfDay())};
            // The same two midnights as QDateTime values, so any conversion they need falls within
            // the recordset's time.
            byDate.projectParams << QVariantList{QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))};
            byDate.typed << qMakePair(text::formatDate(day), QString());
            // A letter from A to Z and a number from 1 to 100, padded to three digits: C with 7
            // gives C007, C with 100 gives C100. The upper bound 101 is itself excluded.
            const QString labNo = QStringLiteral("%1%2").arg(QChar(u'A' + random.bounded(26))).arg(random.bounded(1, 101), 3, 10,
                                                                                                 QLatin1Char('0'));
            byLabNo.rawParams << QVariantList{labNo};
            byLabNo.projectParams << QVariantList{labNo};
            byLabNo.typed << qMakePair(QString(), labNo);
        }

        reception::frmARLabReceipt window;
        window.show();
        // The widgets are looked up by object name, so these strings have to match the names the
        // window gives them.
        auto *dateBox = window.findChild<QLineEdit *>(QStringLiteral("txtCriteria_1"));
        auto *labNoBox = window.findChild<QLineEdit *>(QStringLiteral("txtCriteria_2"));
        auto *find = window.findChild<QPushButton *>(QStringLiteral("cmdFind"));
        auto *grid = window.findChild<QTableWidget *>(QStringLiteral("grdFoundRecords"));
        // The reception counter searches as the manager, who may give a date.
        gIsManager = true;
        reception::frmEntPatCounter1 counter;
        counter.show();
        using Counter = reception::frmEntPatCounter1;
        // Clicked once, before the boxes are used, so it is in none of the timings.
        counter.cmdModifyEntry->click();
        QWidget *counterDate = counter.txtRsFields[Counter::BoxDate]->editor();
        QWidget *counterLabNo = counter.txtRsFields[Counter::BoxLabNo]->editor();
        // "More than one found: display them?" is answered Yes, as a person would.
        ui::BoxGuard boxes(ui::BoxAnswerer([](const ui::BoxRequest &) { return ui::BoxAnswer(ui::Button::Yes); }));

        // The query lives inside the loop body, so it is gone before the raw connection is closed
        // and removed below.
        for (const Search *s : {&byDate, &byLabNo}) {
            QSqlQuery q(raw);
            q.setForwardOnly(true);
            if (!q.prepare(s->sql))
                throw Error(ErrorCode::DataSource, q.lastError().text());
            // These grow over all turns of all comparisons and are not reset between them.
            qint64 rawRows = 0, windowRows = 0, recordsetRows = 0;
            // Binds by position and runs the statement prepared above, so preparing is not part of
            // the measured time.
            const auto rawSearch = [&] {
                for (const QVariantList &params : s->rawParams) {
                    for (int i = 0; i < params.size(); ++i)
                        q.bindValue(i, params[i]);
                    if (!q.exec())
                        throw Error(ErrorCode::DataSource, q.lastError().text());
                    rawRows += readAll(q);
                }
            };
            const auto windowSearch = [&] {
                for (const auto &[date, labNo] : s->typed) {
                    // Both boxes are set each time, one of them to an empty text, so nothing is
                    // left over from the search before.
                    dateBox->setText(date);
                    labNoBox->setText(labNo);
                    find->click();
                    windowRows += grid->rowCount();
                }
            };
            qint64 counterRows = 0;
            // The counter's boxes take the focus only in the active window.
            counter.activateWindow();
            // Lets the activation take effect before the first focus change is made.
            QApplication::processEvents();
            const auto counterSearch = [&] {
                for (const auto &[date, labNo] : s->typed) {
                    // Emptied so that the date or the lab number alone decides the search.
                    counter.setBoxText(Counter::BoxSerial, QString());
                    counter.setBoxText(Counter::BoxDate, date);
                    counter.setBoxText(Counter::BoxLabNo, labNo);
                    // Leaving the lab-number box searches.
                    counterLabNo->setFocus();
                    // Moving the focus to the date box is what makes the lab-number box lose it.
                    counterDate->setFocus();
                    QApplication::processEvents();
                    counterRows += counter.grdFoundRecords->rows();
                }
            };
            // Opens a new recordset for each search, so opening it and preparing its statement are
            // part of the time.
            const auto recordsetSearch = [&] {
                for (const QVariantList &params : s->projectParams) {
                    db::Recordset found;
                    found.open(gCnn, s->sql, params);
                    recordsetRows += found.recordCount();
                }
            };
            // Each project path gets raw turns of its own, taken in the same stretch of time, so a
            // change in the machine's load touches both sides of a ratio.
            const bench::Comparison w = bench::interleave(rounds, windowSearch, rawSearch);
            const bench::Comparison r = bench::interleave(rounds, recordsetSearch, rawSearch);
            const bench::Comparison c = bench::interleave(rounds, counterSearch, rawSearch);
            // The raw side runs in three comparisons of `rounds` turns and one warm-up turn each.
            // With 9 rounds and 20 searches that is 30 turns, or 600 searches, to divide the rows
            // by.
            std::printf("%s: %.1f rows a search\n", qPrintable(s->name),
                        double(rawRows) / ((3 * rounds + 3) * s->rawParams.size()));
            // Each project path runs in one comparison and the raw side in three, so equal results
            // mean a threefold raw count: 5000 rows in the window go with 15000 raw ones.
            if (windowRows * 3 != rawRows || recordsetRows * 3 != rawRows || counterRows * 3 != rawRows)
                std::printf("  the searches found different rows: raw %lld, window %lld, recordset %lld, counter %lld\n",
                            static_cast<long long>(rawRows), static_cast<long long>(windowRows),
                            static_cast<long long>(recordsetRows), static_cast<long long>(counterRows));
            // Turns the time of a whole turn into the time of one search: 40 ms for 20 searches is
            // printed as 2 ms.
            const double n = double(s->typed.size());
            bench::printComparison(s->name + QStringLiteral(" (slip reprint window)"), {w.project / n, w.raw / n},
                                   "ms a search");
            bench::printComparison(s->name + QStringLiteral(" (recordset)"), {r.project / n, r.raw / n}, "ms a search");
            bench::printComparison(s->name + QStringLiteral(" (reception counter)"), {c.project / n, c.raw / n},
                                   "ms a search");
        }
        raw.close();
        // The handle is emptied first because removeDatabase expects that no QSqlDatabase object
        // still refers to the connection.
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        gCnn.close();
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
