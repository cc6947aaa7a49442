// Shows the demonstration window for a person to try; with a file name it
// saves a picture of the window instead.

#include "demowindow.h"

#include "platform/widgets/editgrid.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    DemoWindow w;
    w.fillSample();
    w.resize(560, 330);
    w.show();
    w.activateWindow();
    for (int i = 0; i < 100 && !w.isActiveWindow(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    w.grid->setFocus();
    w.grid->goToCell(2, DemoWindow::Text);
    w.grid->beginEdit();
    if (argc < 2)
        return app.exec();
    QApplication::processEvents();
    return w.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
