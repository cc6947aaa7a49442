// A workstation that saves visits as fast as it can, for the concurrency
// tests: entrysaver <database> <workstation> <visits> <scheme>, where the
// database is a TempDatabase's address().
// Visit n of workstation w books linesFor(w, n) tests and carries "w-n" as
// its register number, so the tests can tell what each visit should hold.

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/text/error.h"
#include "reception/entrysave.h"
#include "saverplan.h"
#include "testsupport.h"

#include <QCoreApplication>

#include <cstdio>

using namespace lab::reception;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: entrysaver <database> <workstation> <visits> <scheme>\n");
        return 1;
    }
    lab::text::registerTextTypes();
    const int workstation = args[2].toInt();
    const int visits = args[3].toInt();
    const EntryContext context{QDate(2024, 3, 15), 1, workstation, args[4].toInt()};

    try {
        lab::db::Connection connection;
        connection.open(lab::test::dataSourceAt(args[1]));
        std::printf("ready\n");
        std::fflush(stdout);
        for (int n = 1; n <= visits; ++n) {
            const auto plan = lab::test::planVisit(workstation, n);
            saveNewEntry(connection, context, plan.fields, plan.lines);
        }
    } catch (const lab::Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
