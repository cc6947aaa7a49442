// Not a test: the booked-tests grid and test tree in a stand-in window, a
// few lines booked as a user would, to look at. With a file name it writes a
// picture of the window there and ends.

#include "bookingfixture.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    lab::text::registerTextTypes();
    lab::test::BookingWindow w;
    w.resize(1160, 380);
    w.show();
    w.activateWindow(); // no window manager may be there to do it
    if (!QTest::qWaitForWindowActive(&w))
        return 1;
    w.grid->setFocus();
    const auto type = [](const QString &keys) {
        for (QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    for (const char *code : {"012", "7", "1", "7", "999"}) {
        type(QString::fromLatin1(code));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The second line marked for deletion.
    auto *view = w.grid->findChild<QTableView *>(QStringLiteral("gridTable"));
    const QRect mark = view->visualRect(view->model()->index(1, lab::reception::BookedTests::ColDelete));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mark.center());
    w.tree->expandAll();
    if (argc > 1)
        return w.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    return app.exec();
}
