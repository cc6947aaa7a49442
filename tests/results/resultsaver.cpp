// A workstation saving results, for the concurrency test of the results
// save: resultsaver <database> <workstation> <slot ms>, where the database is
// a TempDatabase's address(). It opens the database, prints "ready" and
// waits for a line on its standard input. Then it goes through every visit
// in EntrySerial order, starting visit i no earlier than i slots after that
// line, so that all the workstations are at the same visit at about the same
// time. For each visit it reads the results as a result window does, waits
// 0 to 3 ms, changes the result of one test chosen at random and saves with
// an audit line naming itself, and prints a ResultSaveReport.

#include "common/auditline.h"
#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/text/currency.h"
#include "platform/text/error.h"
#include "results/resultsshared.h"
#include "results/resultstore.h"
#include "resultsavereport.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

using namespace lab::results;

namespace {

enum SnapshotColumn { SampleDue, Result, AbnormalResult, OLEPrintHeight, Remarks, TestName };

// The grid's rows of a visit as they were read, one of them given a new result.
QList<ResultEdit> editsChanging(const ResultsSnapshot &loaded, int detailSerial, const QString &result)
{
    QList<ResultEdit> edits;
    for (auto it = loaded.lines.cbegin(); it != loaded.lines.cend(); ++it) {
        const QVariantList &stored = it.value();
        ResultEdit e;
        e.detailSerial = it.key();
        e.sampleDue = lab::isTrue(stored[SampleDue]) ? True : False;
        e.result = it.key() == detailSerial ? result : textOf(stored[Result]);
        e.abnormalResult = textOf(stored[AbnormalResult]);
        e.olePrintHeight = textOf(stored[OLEPrintHeight]);
        e.remarks = textOf(stored[Remarks]);
        e.testName = textOf(stored[TestName]);
        edits << e;
    }
    return edits;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: resultsaver <database> <workstation> <slot ms>\n");
        return 1;
    }
    lab::text::registerTextTypes();
    const int workstation = args[2].toInt();
    const qint64 slotMs = args[3].toInt();
    lab::gActiveShiftId = 1;
    lab::gEmployeeId = workstation;
    lab::gUserName = lab::test::resultSaverName(workstation);
    auto *random = QRandomGenerator::global();

    try {
        lab::db::Connection connection;
        connection.open(lab::test::dataSourceAt(args[1]));
        const auto visits =
            connection.query(QStringLiteral(R"(SELECT "EntrySerial" FROM "PatientEntry" ORDER BY "EntrySerial")"));
        std::printf("ready\n");
        std::fflush(stdout);
        std::string go;
        std::getline(std::cin, go);

        QElapsedTimer clock;
        clock.start();
        for (qsizetype i = 0; i < visits.rows.size(); ++i) {
            const qint64 early = i * slotMs - clock.elapsed();
            if (early > 0)
                QThread::msleep(early);
            const int serial = visits.rows[i][0].toInt();
            const ResultsSnapshot loaded = readResults(connection, serial);
            const QList<int> details = loaded.lines.keys();
            lab::test::ResultSaveReport report;
            report.detailSerial = details[random->bounded(int(details.size()))];
            report.read = textOf(loaded.lines[report.detailSerial][Result]);
            report.wrote = QStringLiteral("%1:%2").arg(workstation).arg(serial);
            QThread::usleep(random->bounded(3000));
            try {
                saveResults(connection, loaded, editsChanging(loaded, report.detailSerial, report.wrote),
                            textOf(loaded.doctorRemarks), lab::AuditLine());
                report.stored = true;
            } catch (const lab::Error &e) {
                if (e.number() != lab::ErrorCode::RowChanged
                    || !e.description().contains(QStringLiteral("was changed at another workstation")))
                    throw;
            }
            std::fputs(report.line().constData(), stdout);
        }
    } catch (const lab::Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
