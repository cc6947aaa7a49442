// A workstation that posts the stock once, for the concurrency test:
//   stockposter <database>
// where the database is a TempDatabase's address(). Prints how many
// movements it posted.

#include "platform/db/connection.h"
#include "platform/text/error.h"
#include "stock/stockposting.h"
#include "testsupport.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: stockposter <database>\n");
        return 1;
    }
    lab::text::registerTextTypes();
    try {
        lab::db::Connection connection;
        connection.open(lab::test::dataSourceAt(args[1]));
        const auto result = lab::stock::postStock(connection);
        std::printf("%d\n", result.posted);
    } catch (const lab::Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
