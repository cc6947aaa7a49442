// A workstation of the direct entry saving visits as fast as it can, for
// the concurrency test: directsaver <database> <workstation> <visits>, where
// the database is a TempDatabase's address.

#include "direct/directstore.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "testsupport.h"

#include <QCoreApplication>

#include <cstdio>

// Exit code 0 means the loop ran to its end, 1 a wrong argument count and 2 a lab::Error, whose
// number and text go to stderr. The first error ends the run, so the remaining visits are not
// tried.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own path is the first argument, so three operands make four.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: directsaver <database> <workstation> <visits>\n");
        return 1;
    }
    lab::text::registerTextTypes();
    try {
        lab::db::Connection connection;
        connection.open(lab::test::dataSourceAt(args[1]));
        for (int n = 1; n <= args[3].toInt(); ++n) {
            lab::direct::DirectLine line;
            line.testId = QStringLiteral("10");
            line.testName = QStringLiteral("Haemoglobin");
            line.result = QString::number(n);
            const lab::db::ColumnValues visit = {
                {QStringLiteral("EntryDate"), lab::text::wallClock(QDate(2024, 3, 15), QTime(10, 0))},
                {QStringLiteral("PatientName"), QString(args[2] + QLatin1Char('-') + QString::number(n))},
            };
            // Each visit carries one booking, so the caller can expect as many bookings as visits.
            // The name joins workstation and counter, as in 2-17, which keeps visits of different
            // workstations apart.
            lab::direct::saveNewVisit(connection, 2024, visit, {0, QStringLiteral("No Customer (Counter)")}, {line});
        }
    } catch (const lab::Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
