// Start-up to the login window painted, against the raw limit: a bare Qt
// program whose window shows a menu bar and a label. Each start is a fresh
// process, timed from launching it to its window's first paint; the two
// take turns. The program runs on its embedded default database in a
// private folder (the first start creates it and is not counted):
//   bench_startup [runs]
// On the offscreen platform, and also on the X display when DISPLAY is set.
// Prints the medians and "ratio start-up to the login window (<platform>)".

#include "ratio.h"

#include "catalogue/register.h"
#include "platform/text/currency.h"
#include "shell/startup.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// Ends the process once a widget named `name` has been painted.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QString name) : m_name(std::move(name)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->objectName() == m_name) {
            m_seen = true;
            // After the paint is done; the start-up may be inside a loop of
            // its own, so the process ends here rather than its event loop.
            QTimer::singleShot(0, qApp, [] {
                std::puts("ready");
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QString m_name;
    bool m_seen = false;
};

int runProgram(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaint paint(QStringLiteral("frmLogin"));
    app.installEventFilter(&paint);
    QApplication::setApplicationName(QStringLiteral("korvilab"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvi Vemo"));
    lab::text::registerTextTypes();
    lab::catalogue::registerWindows();
    lab::shell::Main();
    return app.exec();
}

int runBare(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaint paint(QStringLiteral("bare"));
    app.installEventFilter(&paint);
    QMainWindow window;
    for (const char *menu : {"&File", "&Edit", "&Tools", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("E&xit"));
    auto *label = new QLabel(QStringLiteral("Ready"));
    label->setObjectName(QStringLiteral("bare"));
    window.setCentralWidget(label);
    window.resize(640, 480);
    window.show();
    return app.exec();
}

// Milliseconds from launching `mode` to its window painted.
double start(const QString &mode, const QString &platform, const QTemporaryDir &home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    p.setProcessEnvironment(env);
    const double ms = lab::bench::millisecondsOf([&] {
        p.start(QCoreApplication::applicationFilePath(), {mode});
        p.waitForReadyRead(60000);
    });
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        std::fprintf(stderr, "%s did not start on %s\n", qPrintable(mode), qPrintable(platform));
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return runBare(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;
    QStringList platforms{QStringLiteral("offscreen")};
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        platforms << QStringLiteral("xcb");
    for (const QString &platform : platforms) {
        QTemporaryDir home;
        const lab::bench::Comparison c = lab::bench::interleave(
            runs, [&] { return start(QStringLiteral("--program"), platform, home); },
            [&] { return start(QStringLiteral("--bare"), platform, home); });
        lab::bench::printComparison(QStringLiteral("start-up to the login window (%1)").arg(platform), c);
    }
    return 0;
}
