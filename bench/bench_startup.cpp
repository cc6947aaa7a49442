// Start-up to the login window: starts the program's start-up in a fresh
// process, on its embedded default database in a private folder, and times
// from launching the process to the login window on the screen.

#include "catalogue/register.h"
#include "platform/text/currency.h"
#include "shell/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

int runOnce(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvilab"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvi Vemo"));
    lab::text::registerTextTypes();
    lab::catalogue::registerWindows();
    lab::shell::Main();
    auto *poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            for (QWidget *login : w->findChildren<QWidget *>(QStringLiteral("frmLogin")))
                if (login->isVisible()) {
                    std::puts("ready");
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                    return;
                }
    });
    poll->start(1);
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--once") == 0)
        return runOnce(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;
    QTemporaryDir home;
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
        p.waitForReadyRead(60000);
        const double ms = t.nsecsElapsed() / 1e6;
        p.waitForFinished(60000);
        // The first run also creates the database.
        std::printf("run %2d%s %8.1f ms\n", i + 1, i == 0 ? " (creates the database)" : "", ms);
        if (i > 0)
            times << ms;
    }
    if (!times.isEmpty()) {
        std::sort(times.begin(), times.end());
        std::printf("start-up to login window: median %.1f ms, best %.1f ms, worst %.1f ms over %lld runs\n",
                    times[times.size() / 2], times.first(), times.last(), static_cast<long long>(times.size()));
    }
    return 0;
}
