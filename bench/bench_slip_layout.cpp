// Laying out the patient slip of a visit of eight tests, in each of the four
// slip layouts: milliseconds per slip over many runs, with the rows read
// once (as a preview reads them) and with the query to read them each time.
//   bench_slip_layout [runs]

#include "common/globals.h"
#include "labdata.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/report/report.h"
#include "platform/text/currency.h"
#include "reception/entrysave.h"
#include "reception/sliprules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lab;

namespace {

int addEightTestVisit(db::Connection &c)
{
    QList<reception::EntryLine> lines;
    const auto tests = c.query(QStringLiteral(R"(SELECT "TestId", "TestName", "Rate" FROM "Tests" ORDER BY "TestId" LIMIT 8)"));
    text::Currency total;
    for (const QVariantList &t : tests.rows) {
        const auto rate = text::Currency::parse(t[2].toString()).value_or(text::Currency());
        lines << reception::EntryLine{t[0].toInt(), t[1].toString(), rate, {}};
        total += rate;
    }
    reception::EntryFields f;
    f.patientName = QStringLiteral("Amina Bibi");
    f.fName = QStringLiteral("W/O Karim");
    f.age = QStringLiteral("34.6");
    f.phone = QStringLiteral("0300-1234567");
    f.reportDateTime = QDateTime(QDate(2025, 6, 3), QTime(17, 30));
    f.amountTotal = total;
    f.paid = total - text::Currency::fromLong(200);
    f.discAmount = text::Currency::fromLong(100);
    f.dueBalance = text::Currency::fromLong(100);
    f.referedBy = QStringLiteral("12");
    f.labRegisterNo = QStringLiteral("R-77");
    f.discountGivenBy = QStringLiteral("Manager");
    f.discountReason = QStringLiteral("Staff relative");
    return reception::saveNewEntry(c, {QDate(2025, 6, 2), 1, 1, 0}, f, lines).entrySerial;
}

struct Figures
{
    double mean = 0;
    double median = 0;
    double best = 0;
};

template <class F>
Figures timeRuns(int runs, F &&run)
{
    for (int i = 0; i < 10; ++i) // warm the font and metric caches
        run();
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        run();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    Figures f;
    for (double m : ms)
        f.mean += m;
    f.mean /= runs;
    f.median = ms[ms.size() / 2];
    f.best = ms.front();
    return f;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    text::registerTextTypes();
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 500;

    QTemporaryDir dir;
    db::DataSource source;
    source.name = QStringLiteral("bench");
    source.file = dir.filePath(QStringLiteral("slips.sqlite"));
    source.createIfMissing = true;
    db::Connection c;
    c.open(source);
    db::createOrUpgrade(c);
    QRandomGenerator random(1);
    bench::addReferenceData(c, random);
    const int serial = addEightTestVisit(c);
    gLabName = QStringLiteral("Korvi Diagnostic Laboratory");
    gAddressLine1 = QStringLiteral("12 Hospital Road");
    gAddressLine2 = QStringLiteral("Phone 021-5550100");
    gAddressLine3 = QStringLiteral("Open day and night");
    gUserName = QStringLiteral("Receptionist One");

    std::printf("slip of an eight-test visit, %d runs each, milliseconds per slip\n", runs);
    std::printf("%-16s %8s %8s %8s   %s\n", "layout", "mean", "median", "best", "with the query: mean");
    const auto rows = reception::openSlipRows(c, serial);
    for (int style = 0; style <= 3; ++style) {
        gPatientSlipStyle = quint8(style);
        int pages = 0;
        const Figures layout = timeRuns(runs, [&] {
            auto slip = reception::createSlipLayout(style);
            slip->dataControl().setRecordset(rows);
            pages = int(slip->run().pages.size());
        });
        const Figures withQuery = timeRuns(runs, [&] {
            auto slip = reception::createSlipLayout(style);
            slip->dataControl().setRecordset(reception::openSlipRows(c, serial));
            slip->run();
        });
        std::printf("%-16s %8.3f %8.3f %8.3f   %.3f  (%d page)\n",
                    qPrintable(reception::createSlipLayout(style)->name()), layout.mean, layout.median, layout.best,
                    withQuery.mean, pages);
    }
    return 0;
}
