// The consultant reports (daily activity, summary, amounts), the lab
// activity found by a tag and the customer amounts over a generated
// database: each report's rows loaded by the program beside its statement
// run raw and every value read, and its layout beside the raw placing of
// its pages.
//
//   bench_cons_reports <database> [rounds] [pdf folder]   (lab_gendb 365 makes a year)
//
// Given a folder, each report's pages are also written there as a PDF, and
// its criteria window as a picture, to look at.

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
#include "platform/ui/windowregistry.h"
#include "reports/frmardacounsultanamounts.h"
#include "reports/frmardacounsultantdtd.h"
#include "reports/frmardacounsultantsummary.h"
#include "reports/frmardacustomeramounts.h"
#include "reports/frmardalabdtd.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

using namespace lab;

namespace {

// The window's own steps, reachable from here.
template <class W>
struct Probe : W
{
    using W::fillLayout;
    using W::newLayout;
    using W::reportQuery;
    using W::W;
};

QDate gFrom, gTo;
QSqlDatabase gRaw;
int gRounds = 3;
QString gSlowest;
QString gPdfFolder;
double gSlowestMs = 0;

void setPeriod(ReportCriteriaWindow &w)
{
    if (w.DTPicker1) {
        w.DTPicker1->setDate(gFrom);
        w.DTPicker2->setDate(gTo);
    }
    w.txtCriteria[1]->setText(text::formatDate(gFrom));
    w.txtCriteria[2]->setText(text::formatDate(gTo));
    if (w.ChkShowAll)
        w.ChkShowAll->setChecked(true);
}

template <class W>
void measure(const QString &name, Probe<W> &w, const QString &key = {})
{
    setPeriod(w);
    if (!key.isNull()) {
        if (w.ChkShowAll)
            w.ChkShowAll->setChecked(false);
        w.txtCriteria[0]->setText(key);
    }
    const ReportCriteria c = w.criteria();
    const ReportQuery q = w.reportQuery(c);

    auto rows = std::make_shared<db::Recordset>();
    double openMs = 0;
    auto project = [&]() -> double {
        QElapsedTimer timer;
        timer.start();
        rows = std::make_shared<db::Recordset>();
        rows->open(gCnn, q.sql, q.params);
        openMs = timer.nsecsElapsed() / 1e6;
        return openMs;
    };
    QSqlQuery query(gRaw);
    query.setForwardOnly(true);
    if (!query.prepare(q.sql))
        throw Error(ErrorCode::DataSource, query.lastError().text());
    qsizetype sink = 0;
    auto raw = [&] {
        for (int i = 0; i < q.params.size(); ++i) {
            const QVariant &p = q.params[i];
            query.bindValue(i, p.typeId() == QMetaType::QDateTime ? QVariant(text::isoDateTime(p.toDateTime())) : p);
        }
        if (!query.exec())
            throw Error(ErrorCode::DataSource, query.lastError().text());
        const int columns = query.record().count();
        while (query.next())
            for (int col = 0; col < columns; ++col)
                sink += query.value(col).toString().size();
        query.finish();
    };
    const bench::Comparison loading = bench::interleave(gRounds, project, raw);

    report::Document doc;
    auto layOut = [&] {
        std::unique_ptr<report::Report> layout = w.newLayout();
        // The period's captions, as Run gives them.
        for (const auto &[name, box] : {std::pair{u"lblDateFrom", 1}, std::pair{u"lblDateTo", 2}})
            if (report::Control *label = layout->control(name); label && label->kind() == report::ControlKind::Label)
                static_cast<report::Label *>(label)->setCaption(w.txtCriteria[box]->text());
        w.fillLayout(*layout, c);
        layout->dataControl().setRecordset(rows);
        doc = layout->run();
    };
    layOut();
    const double pages = std::max<qsizetype>(1, doc.pages.size());
    bench::RawLayout placing;
    const bench::Comparison layout = bench::interleave(gRounds, layOut, [&] { sink += placing.run(doc); });

    std::printf("%s: %d rows, %lld pages; loading %.1f ms (raw %.1f ms), layout %.1f ms, %.3f ms a page\n",
                qPrintable(name), rows->recordCount(), qlonglong(doc.pages.size()), loading.project, loading.raw,
                layout.project, layout.project / pages);
    bench::printComparison(QStringLiteral("loading ") + name, loading);
    bench::printComparison(QStringLiteral("layout ") + name, {layout.project / pages, layout.raw / pages}, "ms a page");
    if (loading.project + layout.project > gSlowestMs) {
        gSlowestMs = loading.project + layout.project;
        gSlowest = QStringLiteral("%1 (loading %2 ms, layout %3 ms)")
                       .arg(name)
                       .arg(loading.project, 0, 'f', 1)
                       .arg(layout.project, 0, 'f', 1);
    }
    std::printf("(checksum %lld)\n", qlonglong(sink));
    if (!gPdfFolder.isEmpty()) {
        w.show();
        w.grab().save(gPdfFolder + QLatin1Char('/') + QString(name).replace(QLatin1Char(' '), QLatin1Char('-'))
                      + QStringLiteral("-window.png"));
        report::exportPdf(doc, gPdfFolder + QLatin1Char('/') + QString(name).replace(QLatin1Char(' '), QLatin1Char('-'))
                                   + QStringLiteral(".pdf"));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    const QString file = bench::copyDatabase(dir, args, "bench_cons_reports <database> [rounds] [pdf folder]");
    if (file.isEmpty())
        return 1;
    gRounds = args.size() > 2 ? args[2].toInt() : 3;
    gPdfFolder = args.size() > 3 ? args[3] : QString();
    if (gRounds < 1) {
        std::fprintf(stderr, "rounds count from 1\n");
        return 1;
    }
    text::registerTextTypes();
    try {
        bench::openWorkstation(file);
        gTo = gCnn.scalar(QStringLiteral(R"(SELECT MAX("EntryDate") FROM "PatientEntry")")).toDateTime().date();
        gFrom = gTo.addYears(-1).addDays(1);
        std::printf("database: %s, period %s to %s, %d rounds\n", qPrintable(args[1]),
                    qPrintable(text::formatDate(gFrom)), qPrintable(text::formatDate(gTo)), gRounds);
        gRaw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        gRaw.setDatabaseName(file);
        if (!gRaw.open())
            throw Error(ErrorCode::DataSource, gRaw.lastError().text());
        {
            Probe<reports::frmARDACounsultantDTD> w;
            measure(QStringLiteral("consultant activity"), w);
        }
        {
            Probe<reports::frmARDACounsultantDTD> w;
            measure(QStringLiteral("one consultant activity"), w, QStringLiteral("3"));
        }
        {
            Probe<reports::frmARDACounsultantSummary> w;
            measure(QStringLiteral("consultant summary"), w);
        }
        {
            Probe<reports::frmARDACounsultanAmounts> w;
            measure(QStringLiteral("consultant amounts"), w);
        }
        {
            Probe<reports::frmARDALabDTD> w;
            measure(QStringLiteral("tag search all"), w, QStringLiteral(""));
        }
        {
            Probe<reports::frmARDALabDTD> w;
            measure(QStringLiteral("tag search"), w, QStringLiteral("a"));
        }
        {
            Probe<reports::frmARDACustomerAmounts> w;
            measure(QStringLiteral("customer amounts"), w);
        }
        std::printf("slowest: %s\n", qPrintable(gSlowest));
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        gCnn.close();
        return 2;
    }
    gRaw.close();
    gCnn.close();
    return 0;
}
