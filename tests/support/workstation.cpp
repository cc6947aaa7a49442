/*
 * Sets up and tears down the process-wide state of one workstation and clicks through its message
 * boxes. The globals are reset before the database is made and again after the windows are
 * deleted. The login methods only set globals; no window is shown.
 */
#include "workstation.h"

#include "common/globals.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace lab::test {

Workstation::Workstation(lab::db::Dialect dialect)
{
    isolateUserFolders();
    resetProcessValues();
    m_db = std::make_unique<TempDatabase>(dialect);
    gCnn.open(m_db->dataSource());
    LoadSysValues();
    InitEntryOptions();
}

Workstation::~Workstation()
{
    // Windows go first: they may still hold recordsets on the connection.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows << w;
    // Deleting one window may delete another on the list; its QPointer is then null and the delete
    // does nothing.
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
    resetProcessValues();
}

void Workstation::logInAsManager(const QString &name)
{
    gIsManager = true;
    gOperatorLoggedIn = 0;
    gEmployeeId = 0;
    gUserName = name;
}

void Workstation::logInAsOperator(int employeeId, const QString &name)
{
    gOperatorLoggedIn = -1;
    gIsManager = false;
    gEmployeeId = employeeId;
    gUserName = name;
}

void clickAnsweringBoxes(QWidget *button)
{
    // A modal box holds mouseClick in its own event loop, where this timer still fires.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
    closer.start(50);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWait(100);
}

} // namespace lab::test
