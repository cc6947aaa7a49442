// Opening the patients data view on a year of visits (lab_gendb 366 makes
// one), from its creation with the onward date answered until it is shown
// with its first visit, against the raw limit: the same SELECT run straight
// through QSqlQuery, every value of every row read, and a tree filled with
// the same nodes in the cheapest correct way (items built detached, added
// one call a parent, the tree not updating meanwhile):
//   bench_dataview <database> [rounds] [onward date, default 01/01/2024]
// The database is copied first, so the file given is not changed. Prints
// the medians and "ratio data view load (one year)".

#include "benchdb.h"
#include "ratio.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "reception/frmentpatient.h"
#include "reception/register.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <memory>

using namespace lab;

namespace {

// Opens the patients window through the window registry, then builds a matching tree of years and
// visits by hand, and times the two in turns. The window reads through gCnn and the hand-built
// tree through a second connection, both on the same copied file. Each side leaves a Counts of its
// tree behind, and these are compared at the end to show that both did the same work. The work
// area and the registry have to be ready before the first opening, and the raw queries have to be
// released before their connection is removed.
const QString Years = QStringLiteral(R"(SELECT "TestYear" FROM "vPatientTestYears")");
// The lower bound is inclusive, so a visit at the very start of the onward day is loaded. The
// order also fixes the order of the nodes under each year, which the comparison of the trees
// relies on.
const QString Visits =
    QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE "EntryDate" >= ? ORDER BY "EntryDate", "PatientNo")");

// A short fingerprint of a tree. The end texts catch trees that hold equally many visits but begin
// or end with different ones, or write them differently.
struct Counts
{
    int years = 0;
    int visits = 0;
    QStringList ends; // the first and last visit nodes' texts

    bool operator==(const Counts &) const = default;
};

// Walks the years in order, keeping the first visit text it meets and replacing the last one at
// each year that has visits. With visits A, B, C under 2024 and D, E under 2025, the ends go from
// A, C to A, E. A single visit appears as both ends, a year without visits changes nothing, and a
// tree without visits leaves the list empty.
Counts countsOf(const QTreeWidget *tree)
{
    Counts c;
    c.years = tree->topLevelItemCount();
    for (int i = 0; i < c.years; ++i) {
        const QTreeWidgetItem *year = tree->topLevelItem(i);
        c.visits += year->childCount();
        if (year->childCount() > 0) {
            if (c.ends.isEmpty())
                c.ends << year->child(0)->text(0);
            c.ends = QStringList{c.ends[0], year->child(year->childCount() - 1)->text(0)};
        }
    }
    return c;
}

// Forward-only is set before the query runs, so that Qt need not keep rows already passed. A
// statement that cannot be prepared is thrown as an Error, so callers get a usable query.
QSqlQuery prepared(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw Error(ErrorCode::DataSource, q.lastError().text());
    return q;
}

// Runs the statement again with the values bound at that moment; nothing is prepared anew.
void run(QSqlQuery &q)
{
    if (!q.exec())
        throw Error(ErrorCode::DataSource, q.lastError().text());
}

} // namespace

// Returns 1 when the database cannot be copied or the date cannot be read, and 2 when an Error is
// thrown while preparing or measuring.
int main(int argc, char *argv[])
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    text::registerTextTypes();
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    const QString file =
        bench::copyDatabase(dir, args, "bench_dataview <database made by lab_gendb> [rounds] [onward date]");
    if (file.isEmpty())
        return 1;
    const int rounds = args.size() > 2 ? args[2].toInt() : 7;
    const QString onwardText = args.size() > 3 ? args[3] : QStringLiteral("01/01/2024");
    // Parsed before any database is opened. The window is given the text as typed and the raw
    // query the parsed day, so both start from the same date.
    const std::optional<QDate> onward = text::parseDate(onwardText);
    if (!onward) {
        std::fprintf(stderr, "not a date: %s\n", qPrintable(onwardText));
        return 1;
    }
    try {
        bench::openWorkstation(file);

        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(file);
        if (!raw.open())
            throw Error(ErrorCode::DataSource, raw.lastError().text());

        // The onward date is typed into its box; any other box is a failure.
        QList<ui::BoxRequest> unexpected;
        // Other boxes get a default answer and are only noted here; the round fails once the
        // opening is over, with the first box's title and text.
        ui::BoxGuard boxes(ui::BoxAnswerer([&](const ui::BoxRequest &r) {
            if (r.title == QStringLiteral("Date Range"))
                return ui::BoxAnswer(onwardText);
            unexpected << r;
            return ui::BoxAnswer();
        }));

        // Opened as the main window opens it: in a frame of its work area.
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(1400, 900);
        main.show();
        // The window is later asked for by name and placed in the work area, so its kind is
        // registered and the area handed over first.
        reception::registerWindows();
        ui::WindowRegistry &registry = ui::WindowRegistry::instance();
        registry.setMdiArea(area);
        QApplication::processEvents();

        Counts shown;
        // The time covers creating the window, answering its date box and one pass of the event
        // loop, in which it is laid out and painted. The checks and the closing come after the
        // clock is read.
        const auto project = [&]() -> double {
            QElapsedTimer timer;
            timer.start();
            registry.show(QStringLiteral("frmEntPatient"));
            QApplication::processEvents();
            const double ms = timer.nsecsElapsed() / 1e6;
            QPointer<reception::frmEntPatient> w =
                qobject_cast<reception::frmEntPatient *>(registry.find(QStringLiteral("frmEntPatient")));
            if (!w)
                throw Error(ErrorCode::BadArguments, QStringLiteral("the window did not open"));
            shown = countsOf(w->tree);
            if (!unexpected.isEmpty())
                throw Error(ErrorCode::BadArguments, unexpected[0].title + QStringLiteral(": ") + unexpected[0].text);
            // With no visit from the onward date on there is nothing for the panel to show, so its
            // text is checked only when the tree has visits.
            if (shown.visits > 0 && !w->panelText().startsWith(QStringLiteral("Showing Record For Test: ")))
                throw Error(ErrorCode::BadArguments, QStringLiteral("no visit shown: ") + w->panelText());
            // Deleted at once and not merely closed, so that the next round has to create the
            // window and load its data again.
            delete w.data();
            QApplication::processEvents();
            return ms;
        };

        // Both statements are prepared, and the two icons fetched, outside the lambda, so a raw
        // round pays only for running and reading the queries and for filling the tree.
        QSqlQuery years = prepared(raw, Years);
        QSqlQuery visits = prepared(raw, Visits);
        const QIcon yearIcon = app.style()->standardIcon(QStyle::SP_FileIcon);
        const QIcon visitIcon = app.style()->standardIcon(QStyle::SP_FileLinkIcon);
        Counts filled;
        const auto rawLoad = [&]() -> double {
            QElapsedTimer timer;
            timer.start();
            auto tree = std::make_unique<QTreeWidget>();
            tree->setHeaderHidden(true);
            tree->resize(300, 600);
            run(years);
            QList<QTreeWidgetItem *> yearNodes;
            QHash<int, int> yearIndex;
            while (years.next()) {
                const int year = years.value(0).toInt();
                auto *item = new QTreeWidgetItem;
                item->setText(0, QStringLiteral("Test File Year:") + QString::number(year));
                // The explicit QString gives setData a finished string even where joining strings
                // with + yields an unevaluated expression.
                item->setData(0, Qt::UserRole, QString(QStringLiteral("KeyYears") + QString::number(year)));
                item->setIcon(0, yearIcon);
                // Remembers the place of each year's node, which is also the place of its list in
                // children. If 2024 and 2025 come in that order they get 0 and 1, and a visit of
                // March 2025 is added to children[1].
                yearIndex.insert(year, int(yearNodes.size()));
                yearNodes << item;
            }
            years.finish();
            QList<QList<QTreeWidgetItem *>> children(yearNodes.size());
            // An onward date of 01/01/2024 is bound as midnight at the start of that day, written
            // in the same ISO form in which the stored dates are read back below.
            visits.bindValue(0, text::isoDateTime(onward->startOfDay()));
            run(visits);
            // The statement selects every column, so the positions are looked up by name, once
            // after the run and not again for each row.
            const int columns = visits.record().count();
            const int serialColumn = visits.record().indexOf(QStringLiteral("EntrySerial"));
            const int dateColumn = visits.record().indexOf(QStringLiteral("EntryDate"));
            const int labNoColumn = visits.record().indexOf(QStringLiteral("PatientNo"));
            QList<QVariant> row(columns);
            while (visits.next()) {
                for (int i = 0; i < columns; ++i)
                    row[i] = visits.value(i);
                const QString stored = row[dateColumn].toString();
                const std::optional<QDateTime> date = text::fromIsoDateTime(stored);
                auto *item = new QTreeWidgetItem;
                // The visit's text has to match the window's own to the letter, because the first
                // and last of them are compared between the two trees.
                item->setText(0, row[labNoColumn].toString() + QStringLiteral(": {")
                                     + text::formatDateTime(date.value_or(QDateTime())) + QLatin1Char('}'));
                item->setData(0, Qt::UserRole, QString(QStringLiteral("KeyTests") + row[serialColumn].toString()));
                item->setIcon(0, visitIcon);
                children[yearIndex.value(date ? date->date().year() : 0)] << item;
            }
            visits.finish();
            tree->setUpdatesEnabled(false);
            // The years go in before their visits because an item can be expanded only once it
            // belongs to a tree. Adding them also makes the tree their owner, and each later
            // addChildren call hands over a whole year's visits as one insertion.
            tree->addTopLevelItems(yearNodes);
            for (qsizetype i = 0; i < yearNodes.size(); ++i) {
                yearNodes[i]->addChildren(children[i]);
                if (!children[i].isEmpty())
                    yearNodes[i]->setExpanded(true);
            }
            tree->setUpdatesEnabled(true);
            // Shown and given one pass of events inside the timed part, as the window is, so that
            // layout and painting count on both sides.
            tree->show();
            QApplication::processEvents();
            const double ms = timer.nsecsElapsed() / 1e6;
            // Counting and destroying the tree come after the clock is read, so neither is part of
            // the returned time.
            filled = countsOf(tree.get());
            tree.reset();
            QApplication::processEvents();
            return ms;
        };

        // The first opening in a process also grows the heap, as a user's does.
        const double first = project();
        // The opening above stands outside these rounds, so its extra cost does not enter the
        // medians.
        const bench::Comparison c = bench::interleave(rounds, project, rawLoad);
        // Both counts are overwritten by each call, so these are the figures of the last round.
        std::printf("%s from %s: %d years, %d visits in the window's tree, %d in the raw tree\n", qPrintable(args[1]),
                    qPrintable(onwardText), shown.years, shown.visits, filled.visits);
        // A difference is only reported: the times and the ratio are still printed, and the exit
        // code stays 0.
        if (!(shown == filled))
            std::printf("  the trees differ: %s / %s\n", qPrintable(shown.ends.join(u'|')),
                        qPrintable(filled.ends.join(u'|')));
        std::printf("first opening in the process: %.3f ms\n", first);
        bench::printComparison(QStringLiteral("data view load (one year)"), c);
        // Qt wants no query or handle left on a connection when it is removed, so the queries are
        // emptied first, then the connection is closed and its handle dropped.
        years = QSqlQuery();
        visits = QSqlQuery();
        raw.close();
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        // Closed while the temporary folder still exists, since gCnn lives longer than the locals
        // of main.
        gCnn.close();
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
