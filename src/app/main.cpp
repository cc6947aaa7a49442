#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvilab"));
    QApplication::setOrganizationName(QStringLiteral("korvilab"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Korvi Vemo"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
