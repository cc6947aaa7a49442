/*
 * Starts the program and runs it until the event loop ends. New files are made private first, then
 * the Qt application is created and given its icon and desktop name. After that each area enters
 * its windows, sections or sheets, and the shell's Main takes over. An area left out here would be
 * missing from those entries when Main runs.
 */
#include "accounts/register.h"
#include "catalogue/register.h"
#include "direct/register.h"
#include "platform/db/datasource.h"
#include "platform/text/currency.h"
#include "reception/register.h"
#include "reports/register.h"
#include "results/register.h"
#include "sheets/chemistry/register.h"
#include "sheets/clinical/register.h"
#include "sheets/haematology/register.h"
#include "sheets/histology/register.h"
#include "sheets/microbiology/register.h"
#include "sheets/serology/register.h"
#include "shell/startup.h"
#include "stock/register.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    // What the program writes (database, backups, exported reports) may hold
    // patients' data: it is its user's alone, whatever the session's umask.
    lab::db::keepNewFilesPrivate();
    // Has to exist before the icon below, since Qt's pixmaps need the application object.
    QApplication app(argc, argv);
    QIcon icon;
    // With two sizes on hand Qt can scale from the one that suits the place where the icon is
    // shown.
    icon.addFile(QStringLiteral(":/icons/korvilab-48.png"));
    icon.addFile(QStringLiteral(":/icons/korvilab-256.png"));
    QApplication::setWindowIcon(icon);
    // Ties the windows to korvilab.desktop where the session asks (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("korvilab"));
    lab::shell::setUpApplication();
    lab::text::registerTextTypes();
    lab::accounts::registerWindows();
    lab::catalogue::registerWindows();
    lab::reception::registerWindows();
    lab::results::registerWindows();
    lab::direct::registerWindows();
    lab::stock::registerWindows();
    lab::reports::registerWindows();
    lab::chemistry::registerSections();
    lab::chemistry::registerSheets();
    lab::microbiology::registerSections();
    lab::microbiology::registerSheets();
    lab::clinical::registerSections();
    lab::clinical::registerSheets();
    lab::serology::registerSections();
    lab::serology::registerSheets();
    lab::histology::registerSections();
    lab::histology::registerSheets();
    lab::haematology::registerSections();
    lab::haematology::registerSheets();
    lab::shell::Main();
    return app.exec();
}
