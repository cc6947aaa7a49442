#pragma once

// What the report benchmarks share: a report's rows opened through the
// project's recordset beside the same statement run raw through QSqlQuery
// with every value read ("loading"), and its layout beside the raw placing
// of the same pages (layoutbaseline.h, "layout", milliseconds a page).

#include "benchdb.h"
#include "layoutbaseline.h"
#include "ratio.h"

#include "common/globals.h"
#include "common/reportcriteria.h"
#include "platform/db/recordset.h"
#include "platform/report/controls.h"
#include "platform/report/painter.h"
#include "platform/report/report.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace lab::bench {

// A criteria window's own steps, protected in the window, reachable from
// here through pointers to its members.
struct WindowSteps : ReportCriteriaWindow
{
    static ReportQuery query(const ReportCriteriaWindow &w, const ReportCriteria &c)
    {
        return (w.*&WindowSteps::reportQuery)(c);
    }
    static std::shared_ptr<db::Recordset> rows(ReportCriteriaWindow &w, const ReportCriteria &c)
    {
        return (w.*&WindowSteps::openRows)(c);
    }
    static std::unique_ptr<report::Report> layout(const ReportCriteriaWindow &w)
    {
        return (w.*&WindowSteps::newLayout)();
    }
    static void fill(ReportCriteriaWindow &w, report::Report &layout, const ReportCriteria &c)
    {
        (w.*&WindowSteps::fillLayout)(layout, c);
    }
};

using LayoutMaker = std::function<std::unique_ptr<report::Report>()>;

// A report measured by its window's statement and a layout of its own.
struct WindowReport
{
    QString name;
    ReportCriteriaWindow *window;
    LayoutMaker layout;
};

// The period a report benchmark measures.
enum class Period {
    LastYear, // the year of visits up to the last one
    Visits,   // the first visit's day to the last one's, the benchmark saying so
    None,
};

// Runs the prepared `statement` with `params`, dates bound as the stored
// text, reading every value; returns the characters read.
inline qsizetype readEveryValue(QSqlQuery &statement, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &p = params[i];
        statement.bindValue(i, p.typeId() == QMetaType::QDateTime ? QVariant(text::isoDateTime(p.toDateTime())) : p);
    }
    if (!statement.exec())
        throw Error(ErrorCode::DataSource, statement.lastError().text());
    qsizetype read = 0;
    const int columns = statement.record().count();
    while (statement.next())
        for (int col = 0; col < columns; ++col)
            read += statement.value(col).toString().size();
    statement.finish();
    return read;
}

// How one report is measured beyond its window's defaults.
struct ReportCase
{
    std::function<void()> prepare; // criteria set after the period, before they are read
    bool ownRows = false;          // rows through the window's openRows, not its statement alone
    QStringList extra;             // further statements the rows need, run raw with the statement's values
};

struct ReportFigures
{
    Comparison loading;
    Comparison layout;   // milliseconds a page
    double layoutMs = 0; // the whole report's
    int rows = 0;
    qsizetype pages = 0;
    qsizetype checksum = 0;
    report::Document document;
};

class ReportBench
{
public:
    QString database; // as the command line names it
    QSqlDatabase raw;
    int rounds = 3;
    QDate from, to; // no period when invalid
    QString pdfFolder;

    // Rounds and the PDF folder from the command line after the database;
    // false, having said why, when they make no run.
    bool readArguments(const QStringList &args, int defaultRounds = 3)
    {
        rounds = args.size() > 2 ? args[2].toInt() : defaultRounds;
        pdfFolder = args.size() > 3 ? args[3] : QString();
        if (rounds < 1) {
            std::fprintf(stderr, "rounds count from 1\n");
            return false;
        }
        return true;
    }

    // The year of visits up to the last one, announced.
    void takeLastYear()
    {
        to = gCnn.scalar(QStringLiteral(R"(SELECT MAX("EntryDate") FROM "PatientEntry")")).toDateTime().date();
        from = to.addYears(-1).addDays(1);
        std::printf("database: %s, period %s to %s, %d rounds\n", qPrintable(database),
                    qPrintable(text::formatDate(from)), qPrintable(text::formatDate(to)), rounds);
    }

    // The raw side's own connection on the database `file`.
    void openRaw(const QString &file)
    {
        raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        raw.setDatabaseName(file);
        if (!raw.open())
            throw Error(ErrorCode::DataSource, raw.lastError().text());
    }

    // The period (when there is one) and everything shown, as a user sets the window.
    void setPeriod(ReportCriteriaWindow &w, QDate first, QDate last) const
    {
        if (first.isValid()) {
            if (w.DTPicker1) {
                w.DTPicker1->setDate(first);
                w.DTPicker2->setDate(last);
            }
            if (w.definition().period != PeriodMode::None) {
                w.txtCriteria[1]->setText(text::formatDate(first));
                w.txtCriteria[2]->setText(text::formatDate(last));
            }
        }
        if (w.ChkShowAll)
            w.ChkShowAll->setChecked(true);
    }

    // The window's statement with everything shown over `first` to `last`.
    ReportQuery statementOf(ReportCriteriaWindow &w, QDate first, QDate last) const
    {
        setPeriod(w, first, last);
        return WindowSteps::query(w, w.criteria());
    }

    // `open` against `query` (and `extra`) run raw; the layout `makeLayout`
    // gives filled with those rows against the raw placing of its pages.
    ReportFigures compare(const ReportQuery &query, const std::function<std::shared_ptr<db::Recordset>()> &open,
                          const LayoutMaker &makeLayout, const QStringList &extra = {}) const
    {
        ReportFigures f;
        QList<std::shared_ptr<QSqlQuery>> statements;
        for (const QString &sql : QStringList{query.sql} + extra) {
            statements << std::make_shared<QSqlQuery>(raw);
            statements.last()->setForwardOnly(true);
            if (!statements.last()->prepare(sql))
                throw Error(ErrorCode::DataSource, statements.last()->lastError().text());
        }
        std::shared_ptr<db::Recordset> rows;
        f.loading = interleave(
            rounds, [&] { rows = open(); },
            [&] {
                for (const auto &statement : statements)
                    f.checksum += readEveryValue(*statement, query.params);
            });

        auto layOut = [&] {
            std::unique_ptr<report::Report> layout = makeLayout();
            layout->dataControl().setRecordset(rows);
            f.document = layout->run();
        };
        layOut();
        RawLayout placing;
        const Comparison layout = interleave(rounds, layOut, [&] { f.checksum += placing.run(f.document); });
        f.rows = rows->recordCount();
        f.pages = f.document.pages.size();
        const double pages = std::max<qsizetype>(1, f.pages);
        f.layout = {layout.project / pages, layout.raw / pages};
        f.layoutMs = layout.project;
        return f;
    }

    // The report of window `w` as its Run makes it: the period set, its
    // rows, its layout with the period's captions and its own values; the
    // lines "loading <name>" and "layout <name>", and with a folder its PDF
    // and the window's picture.
    void measure(const QString &name, ReportCriteriaWindow &w, const ReportCase &how = {})
    {
        setPeriod(w, from, to);
        if (how.prepare)
            how.prepare();
        const ReportCriteria c = w.criteria();
        const ReportQuery q = WindowSteps::query(w, c);
        auto open = [&] {
            if (how.ownRows)
                return WindowSteps::rows(w, c);
            auto rows = std::make_shared<db::Recordset>();
            rows->open(gCnn, q.sql, q.params);
            return rows;
        };
        auto makeLayout = [&] {
            std::unique_ptr<report::Report> layout = WindowSteps::layout(w);
            if (from.isValid())
                for (const auto &[label, box] : {std::pair{u"lblDateFrom", 1}, std::pair{u"lblDateTo", 2}})
                    if (report::Control *control = layout->control(label);
                        control && control->kind() == report::ControlKind::Label)
                        static_cast<report::Label *>(control)->setCaption(w.txtCriteria[box]->text());
            WindowSteps::fill(w, *layout, c);
            return layout;
        };
        const ReportFigures f = compare(q, open, makeLayout, how.extra);

        std::printf("%s: %d rows, %lld pages; loading %.1f ms (raw %.1f ms), layout %.1f ms, %.3f ms a page\n",
                    qPrintable(name), f.rows, qlonglong(f.pages), f.loading.project, f.loading.raw, f.layoutMs,
                    f.layout.project);
        printComparison(QStringLiteral("loading ") + name, f.loading);
        printComparison(QStringLiteral("layout ") + name, f.layout, "ms a page");
        if (f.loading.project + f.layoutMs > m_slowestMs) {
            m_slowestMs = f.loading.project + f.layoutMs;
            m_slowest = QStringLiteral("%1 (loading %2 ms, layout %3 ms)")
                            .arg(name)
                            .arg(f.loading.project, 0, 'f', 1)
                            .arg(f.layoutMs, 0, 'f', 1);
        }
        std::printf("(checksum %lld)\n", qlonglong(f.checksum));
        if (!pdfFolder.isEmpty()) {
            const QString stem =
                pdfFolder + QLatin1Char('/') + QString(name).replace(QLatin1Char(' '), QLatin1Char('-'));
            w.show();
            w.grab().save(stem + QStringLiteral("-window.png"));
            report::exportPdf(f.document, stem + QStringLiteral(".pdf"));
        }
    }

    void printSlowest() const
    {
        if (!m_slowest.isEmpty())
            std::printf("slowest: %s\n", qPrintable(m_slowest));
    }

    // The first visit's day to the last one's.
    void takeVisits()
    {
        const auto span =
            gCnn.query(QStringLiteral(R"(SELECT MIN("EntryDate"), MAX("EntryDate") FROM "PatientEntry")"));
        from = text::parseDateTime(span.rows[0][0].toString())->date();
        to = text::parseDateTime(span.rows[0][1].toString())->date();
    }

    // The year's statement of window `w` opened and laid out by `makeLayout`
    // alone; the lines "<name> loading" and "<name> layout", and with a
    // folder the year's report as a PDF named after the report.
    void measureYear(const QString &name, ReportCriteriaWindow &w, const LayoutMaker &makeLayout) const
    {
        const ReportQuery q = statementOf(w, from, to);
        const ReportFigures f = compare(
            q,
            [&] {
                auto rows = std::make_shared<db::Recordset>();
                rows->open(gCnn, q.sql, q.params);
                return rows;
            },
            makeLayout);
        std::printf("%s: %d rows, %d pages; opening the rows %.1f ms (raw query %.1f ms)\n", qPrintable(name), f.rows,
                    int(f.pages), f.loading.project, f.loading.raw);
        printComparison(name + QStringLiteral(" loading"), f.loading);
        printComparison(name + QStringLiteral(" layout"), f.layout, "ms a page");
        std::printf("raw side checksum %lld\n", qlonglong(f.checksum));
        if (!pdfFolder.isEmpty())
            report::exportPdf(f.document, pdfFolder + QLatin1Char('/')
                                              + QString(name).replace(QLatin1Char(' '), QLatin1Char('-'))
                                              + QStringLiteral("-year.pdf"));
    }

    // With a folder: window `w`'s picture and its report from `first` to the
    // period's end as a PDF named after the window; `fill` gives the layout
    // values the window's Run adds.
    void writeSample(ReportCriteriaWindow &w, const LayoutMaker &makeLayout, QDate first,
                     const std::function<void(report::Report &)> &fill = {}) const
    {
        if (pdfFolder.isEmpty())
            return;
        w.show();
        w.grab().save(pdfFolder + QLatin1Char('/') + w.objectName() + QStringLiteral(".png"));
        const ReportQuery q = statementOf(w, first, to);
        auto rows = std::make_shared<db::Recordset>();
        rows->open(gCnn, q.sql, q.params);
        std::unique_ptr<report::Report> layout = makeLayout();
        if (fill)
            fill(*layout);
        for (const auto &[name, caption] :
             {std::pair{u"lblDateFrom", text::formatDate(first)}, std::pair{u"lblDateTo", text::formatDate(to)}})
            if (auto *label = dynamic_cast<report::Label *>(layout->control(name)))
                label->setCaption(caption);
        layout->dataControl().setRecordset(rows);
        const QString pdf = pdfFolder + QLatin1Char('/') + w.objectName() + QStringLiteral(".pdf");
        report::exportPdf(layout->run(), pdf);
        std::printf("wrote %s\n", qPrintable(pdf));
    }

private:
    QString m_slowest;
    double m_slowestMs = 0;
};

// A report benchmark's run: the database the command line names copied and
// opened, the raw side's connection, `measureAll` measuring the reports,
// the slowest named.
inline int runReports(int argc, char *argv[], const char *usage, const std::function<void(ReportBench &)> &measureAll,
                      Period period = Period::LastYear, int defaultRounds = 3)
{
    offscreenUnlessChosen();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    const QString file = copyDatabase(dir, args, usage);
    ReportBench bench;
    if (file.isEmpty() || !bench.readArguments(args, defaultRounds))
        return 1;
    bench.database = args[1];
    text::registerTextTypes();
    try {
        openWorkstation(file);
        switch (period) {
        case Period::LastYear: bench.takeLastYear(); break;
        case Period::Visits: bench.takeVisits(); break;
        case Period::None: std::printf("database: %s, %d rounds\n", qPrintable(args[1]), bench.rounds); break;
        }
        bench.openRaw(file);
        measureAll(bench);
        bench.printSlowest();
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        gCnn.close();
        return 2;
    }
    bench.raw.close();
    gCnn.close();
    return 0;
}

} // namespace lab::bench
