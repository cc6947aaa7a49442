#include "catalogue/register.h"
#include "platform/db/datasource.h"
#include "platform/text/currency.h"
#include "reception/register.h"
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // What the program writes (database, backups, exported reports) may hold
    // patients' data: it is its user's alone, whatever the session's umask.
    lab::db::keepNewFilesPrivate();
    QApplication app(argc, argv);
    lab::shell::setUpApplication();
    lab::text::registerTextTypes();
    lab::catalogue::registerWindows();
    lab::reception::registerWindows();
    lab::shell::Main();
    return app.exec();
}
