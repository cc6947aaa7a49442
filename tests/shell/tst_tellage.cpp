/*
 * Drives the age practice window through the main window, as a user would: a background click
 * opens it, keys and clicks work it, and its labels are compared with exact text. Each test starts
 * from a fresh fixture and sets the login globals before the click that has to open the window.
 * The window is then looked up in the registry, so the same lookup also shows that it is absent.
 */
#include "platform/ui/windowregistry.h"
#include "shell/frmtellage.h"
#include "shellfixture.h"
#include "testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using namespace lab;
using lab::shell::frmTellAge;

namespace {

const QString Examples = QStringLiteral("<<-------- Eamples -------->>\n"
                                        "9 => Nine Years.\n"
                                        "0.1 => One Month.\n"
                                        "0.017 => Seventeen Days.\n"
                                        "0.040 => One Month Ten Days (Forty Days)");

} // namespace

class tst_TellAge : public QObject
{
    Q_OBJECT

    ShellFixture f;

    frmTellAge *practiceWindow()
    {
        // Null when the registry yields nothing or a window of another class.
        return qobject_cast<frmTellAge *>(ui::WindowRegistry::instance().find(QStringLiteral("frmTellAge")));
    }

private Q_SLOTS:
    void initTestCase() { test::isolateUserFolders(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void backgroundClickOpensItOnceSomeoneIsLoggedIn()
    {
        f.main->backgroundClicked();
        QVERIFY(!practiceWindow());
        gUserName = QStringLiteral("Ali");
        gOperatorLoggedIn = -1;
        f.main->backgroundClicked();
        QVERIFY(practiceWindow());
        f.main->backgroundClicked();
        QCOMPARE(f.main->workArea()->subWindowList().size(), 1);
    }

    void answersTheAgeTypedAndShowsExamplesWhileTyping()
    {
        gUserName = QStringLiteral("Ali");
        gOperatorLoggedIn = -1;
        f.main->backgroundClicked();
        frmTellAge *w = practiceWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Age Practice Form"));
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Dear Ali\nClick Pimoru To Get Age Answer Entered!"));
        QCOMPARE(w->lblAgeResult->text(), Examples);
        QCOMPARE(w->ImgAns->toolTip(), QStringLiteral("Click Him"));
        QCOMPARE(w->Text1->maxLength(), 5);

        // Five characters, just filling the maxLength checked above. The trailing zero counts:
        // 0.040 answers 1 month 10 days, while the 0.04 left after Backspace answers 4 days,
        // though both are the same number.
        QTest::keyClicks(w->Text1, QStringLiteral("0.040"));
        QTest::mouseClick(w->ImgAns, Qt::LeftButton);
        QCOMPARE(w->lblAgeResult->text(), QStringLiteral("Age is =\n 1 Month  10 Days "));
        QTest::keyClick(w->Text1, Qt::Key_Backspace);
        QCOMPARE(w->lblAgeResult->text(), Examples);
        QTest::mouseClick(w->ImgAns, Qt::LeftButton);
        QCOMPARE(w->lblAgeResult->text(), QStringLiteral("Age is =\n 4 Days "));

        QTest::mouseClick(w->Command1, Qt::LeftButton);
        // A deferred delete waits for the event loop, which does not run again inside this test,
        // so it is flushed here. Do not use w afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!practiceWindow());
    }
};

LAB_TEST_MAIN(tst_TellAge)
#include "tst_tellage.moc"
