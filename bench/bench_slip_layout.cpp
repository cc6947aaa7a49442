// Laying out the patient slip of a visit of eight tests, in each of the four
// slip layouts: milliseconds per slip over many runs, with the rows read
// once (as a preview reads them), against the raw limit of laying out the
// same page (layoutbaseline.h), the two taking turns:
//   bench_slip_layout [runs]
// Prints the medians and "ratio slip layout <layout>".

#include "common/globals.h"
#include "labdata.h"
#include "layoutbaseline.h"
#include "ratio.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/report/report.h"
#include "platform/text/currency.h"
#include "reception/entrysave.h"
#include "reception/sliprules.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

using namespace lab;

namespace {

// Builds a small database in a temporary folder, books one visit and lays out its slip over and
// over in styles 0 to 3. The visit takes its tests from the reference data, so that has to be
// added first. Its rows are read once and handed to each new slip, which keeps the database out of
// the timings. A first, untimed layout of each style yields the document that the raw side then
// lays out again, so both work on the same page.
int addEightTestVisit(db::Connection &c)
{
    QList<reception::EntryLine> lines;
    const auto tests = c.query(QStringLiteral(R"(SELECT "TestId", "TestName", "Rate" FROM "Tests" ORDER BY "TestId" LIMIT 8)"));
    text::Currency total;
    for (const QVariantList &t : tests.rows) {
        // A rate that cannot be parsed counts as a default Currency instead of ending the run.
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
    // Paid, discount and balance add up to the total: with a total of 1200, 1000 is paid, 100
    // discounted and 100 still due.
    f.paid = total - text::Currency::fromLong(200);
    f.discAmount = text::Currency::fromLong(100);
    f.dueBalance = text::Currency::fromLong(100);
    f.referedBy = QStringLiteral("12");
    f.labRegisterNo = QStringLiteral("R-77");
    f.discountGivenBy = QStringLiteral("Manager");
    f.discountReason = QStringLiteral("Staff relative");
    return reception::saveNewEntry(c, {QDate(2025, 6, 2), 1, 1, 0}, f, lines).entrySerial;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::offscreenUnlessChosen();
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
    // The fixed seed gives the same reference data, and so the same slip, on each run.
    QRandomGenerator random(1);
    bench::addReferenceData(c, random);
    const int serial = addEightTestVisit(c);
    // The laboratory's heading and user are globals, set before the first slip is laid out.
    gLabName = QStringLiteral("Korvi Diagnostic Laboratory");
    gAddressLine1 = QStringLiteral("12 Hospital Road");
    gAddressLine2 = QStringLiteral("Phone 021-5550100");
    gAddressLine3 = QStringLiteral("Open day and night");
    gUserName = QStringLiteral("Receptionist One");

    std::printf("slip of an eight-test visit, %d runs each\n", runs);
    const auto rows = reception::openSlipRows(c, serial);
    for (int style = 0; style <= 3; ++style) {
        // The style is set in the global as well as passed to createSlipLayout, so the two agree
        // while a slip is laid out.
        gPatientSlipStyle = quint8(style);
        // Creates a fresh slip each time, so building the layout object is part of the measured
        // work.
        const auto layOut = [&] {
            auto slip = reception::createSlipLayout(style);
            slip->dataControl().setRecordset(rows);
            return slip->run();
        };
        const report::Document document = layOut();
        bench::RawLayout raw;
        // The last argument is the number of warm-up turns, ten here.
        const bench::Comparison layout = bench::interleave(runs, [&] { layOut(); }, [&] { raw.run(document); }, 10);
        bench::printComparison(QStringLiteral("slip layout %1").arg(document.name), layout, "ms a slip");
    }
    return 0;
}
