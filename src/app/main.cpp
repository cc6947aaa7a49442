#include "catalogue/register.h"
#include "platform/text/currency.h"
#include "reception/register.h"
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    lab::shell::setUpApplication();
    lab::text::registerTextTypes();
    lab::catalogue::registerWindows();
    lab::reception::registerWindows();
    lab::shell::Main();
    return app.exec();
}
