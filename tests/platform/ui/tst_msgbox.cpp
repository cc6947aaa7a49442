/*
 * Checks message and input boxes in two ways. With a BoxGuard alive no box opens: the guard
 * answers from its list, then with defaults, and records each request for the test to compare.
 * Without one the real Qt dialog opens and blocks the caller, so those tests first queue a
 * callback with whenShown that works the dialog from inside its event loop. The program title set
 * in initTestCase is shared by the tests that give no title of their own.
 */
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "testmain.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace lab::ui;

namespace {

// The button's number is the index into the table, so its order must follow the enum from OK at 1
// to No at 7; a button numbered above 7 would read past the end.
QString names(const QList<Button> &buttons)
{
    static const char *const name[] = {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    QStringList result;
    for (Button b : buttons)
        result << QLatin1String(name[int(b)]);
    return result.join(u',');
}

// Runs once the box is up: the modal widget is the box.
template <class Box, class F>
void whenShown(F act)
{
    // Call this before the function that opens the box: that call blocks, and the zero timer fires
    // only in the event loop the box runs. The action is copied into the timer, but what it
    // captures by reference must live until the box has closed.
    QTimer::singleShot(0, [act] {
        auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
        QVERIFY(box);
        act(box);
    });
}

} // namespace

class TestMsgBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setProgramTitle(QStringLiteral("Korvi Vemo")); }

    // The style is a sum: 0 to 5 picks the buttons, 16, 32, 48 or 64 the icon, and 256 or 512
    // makes the second or third button the default. So 292 is 4 + 32 + 256: Yes and No, the
    // question icon, No as default.
    void styleSetsIconButtonsAndDefault_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("escapeButton"); // 0: Escape does nothing

        const int OK = 1, Cancel = 2, Abort = 3, Retry = 4, Yes = 6, No = 7;
        const int none = int(Icon::None), critical = int(Icon::Critical),
                  question = int(Icon::Question), exclamation = int(Icon::Exclamation),
                  information = int(Icon::Information);
        QTest::newRow("0 OK") << 0 << none << "OK" << OK << OK;
        QTest::newRow("1 OK/Cancel") << 1 << none << "OK,Cancel" << OK << Cancel;
        // With no Cancel, and no single answer that means refusal, Escape has no button here; on
        // Yes/No it counts as No.
        QTest::newRow("2 Abort/Retry/Ignore") << 2 << none << "Abort,Retry,Ignore" << Abort << 0;
        QTest::newRow("3 Yes/No/Cancel") << 3 << none << "Yes,No,Cancel" << Yes << Cancel;
        QTest::newRow("4 Yes/No") << 4 << none << "Yes,No" << Yes << No;
        QTest::newRow("5 Retry/Cancel") << 5 << none << "Retry,Cancel" << Retry << Cancel;
        QTest::newRow("16 critical") << 16 << critical << "OK" << OK << OK;
        QTest::newRow("32 question") << 32 << question << "OK" << OK << OK;
        QTest::newRow("48 exclamation") << 48 << exclamation << "OK" << OK << OK;
        QTest::newRow("64 information") << 64 << information << "OK" << OK << OK;
        QTest::newRow("20 Yes/No critical") << 20 << critical << "Yes,No" << Yes << No;
        QTest::newRow("68 Yes/No information") << 68 << information << "Yes,No" << Yes << No;
        QTest::newRow("33 OK/Cancel question") << 33 << question << "OK,Cancel" << OK << Cancel;
        QTest::newRow("292 second default") << 292 << question << "Yes,No" << No << No;
        QTest::newRow("515 third default") << 515 << none << "Yes,No,Cancel" << Cancel << Cancel;
        // A default position beyond the last button falls back to the first: 256 with OK alone
        // gives OK, and 516, which is 4 + 512, gives Yes.
        QTest::newRow("second default of one button") << 256 << none << "OK" << OK << OK;
        QTest::newRow("third default of two buttons") << 516 << none << "Yes,No" << Yes << No;
    }

    void styleSetsIconButtonsAndDefault()
    {
        QFETCH(int, style);
        BoxGuard guard;
        const Button pressed = msgBox(QStringLiteral("Text"), style, QStringLiteral("Title"));
        QCOMPARE(guard.requests().size(), 1);
        const BoxRequest &shown = guard.requests().first();
        QCOMPARE(shown.style, style);
        QTEST(int(shown.icon), "icon");
        QTEST(names(shown.buttons), "buttons");
        QTEST(int(shown.defaultButton), "defaultButton");
        // A request without an escape button is turned into 0 to match the column.
        QTEST(int(shown.escapeButton.value_or(Button(0))), "escapeButton");
        QCOMPARE(pressed, shown.defaultButton); // the guard answers with the default
    }

    // A number that is not negative has a space where the minus sign would stand, so four spaces
    // come before 3021 and 0 but three before -2147217864.
    void errorTextWritesTheSignedNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("positive") << 3021 << "No current record.\r\nError No:    3021";
        QTest::newRow("zero") << 0 << "No current record.\r\nError No:    0";
        QTest::newRow("negative") << -2147217864 << "No current record.\r\nError No:   -2147217864";
    }

    void errorTextWritesTheSignedNumber()
    {
        QFETCH(int, number);
        const lab::Error error(number, QStringLiteral("No current record."));
        QTEST(errorText(error), "text");

        BoxGuard guard;
        // Without a style argument the error box shows the critical icon; the next call replaces
        // it with the information icon.
        errorBox(error, QStringLiteral("Record Move Failed"));
        errorBox(error, QStringLiteral("Lab Name Get Error"), Style::Information);
        QCOMPARE(guard.requests().size(), 2);
        QTEST(guard.requests()[0].text, "text");
        QCOMPARE(guard.requests()[0].title, QStringLiteral("Record Move Failed"));
        QCOMPARE(guard.requests()[0].icon, Icon::Critical);
        QCOMPARE(guard.requests()[1].title, QStringLiteral("Lab Name Get Error"));
        QCOMPARE(guard.requests()[1].icon, Icon::Information);
    }

    void answersGoToBoxesInTurn()
    {
        // One list serves both kinds of box and is used up in call order: a button for a message
        // box, a text for an input box, and Cancel for an input box that is to come back empty.
        BoxGuard guard({Button::No, QStringLiteral("A012"), Button::Cancel});
        QCOMPARE(msgBox(QStringLiteral("Delete?"), Style::YesNo + Style::Question), Button::No);
        QCOMPARE(inputBox(QStringLiteral("Lab No"), QStringLiteral("Find"), QStringLiteral("A001"),
                          QPoint(250, 250)),
                 QStringLiteral("A012"));
        // The cancelled box returns an empty text and not the default it offered.
        QCOMPARE(inputBox(QStringLiteral("Onward Date"), {}, QStringLiteral("01/02/2024")), QString());
        // Out of answers: defaults.
        QCOMPARE(inputBox(QStringLiteral("Value"), {}, QStringLiteral("7")), QStringLiteral("7"));
        // The list is empty by now, so the answer is the default button, which DefaultButton2
        // moves from Yes to No.
        QCOMPARE(msgBox(QStringLiteral("Sure?"), Style::YesNo + Style::DefaultButton2), Button::No);

        const QList<BoxRequest> &shown = guard.requests();
        QCOMPARE(shown.size(), 5);
        QCOMPARE(shown[0].kind, BoxKind::Message);
        QCOMPARE(shown[0].text, QStringLiteral("Delete?"));
        // A call without a title gets the program title; the same holds for the input box at index
        // 2.
        QCOMPARE(shown[0].title, QStringLiteral("Korvi Vemo"));
        QCOMPARE(shown[1].kind, BoxKind::Input);
        QCOMPARE(shown[1].text, QStringLiteral("Lab No"));
        QCOMPARE(shown[1].title, QStringLiteral("Find"));
        QCOMPARE(shown[1].defaultText, QStringLiteral("A001"));
        QCOMPARE(shown[1].positionTwips, std::optional<QPoint>(QPoint(250, 250)));
        QCOMPARE(shown[2].title, QStringLiteral("Korvi Vemo"));
        QCOMPARE(shown[2].positionTwips, std::nullopt);
    }

    // Guards nest: the inner one takes over until its block ends, then the outer one answers again
    // with its own list untouched. That the outer guard holds one request, "outer", shows it
    // neither saw the inner box nor missed the later one.
    void guardGivesBackTheAnswererItReplaced()
    {
        BoxGuard outer({Button::Yes});
        {
            BoxGuard inner({Button::No});
            QCOMPARE(msgBox(QStringLiteral("inner"), Style::YesNo), Button::No);
            QCOMPARE(inner.requests().size(), 1);
        }
        QCOMPARE(msgBox(QStringLiteral("outer"), Style::YesNo), Button::Yes);
        QCOMPARE(outer.requests().size(), 1);
        QCOMPARE(outer.requests().first().text, QStringLiteral("outer"));
    }

    // Styles are sums here too: 36 is Yes/No with a question, 17 is OK/Cancel with the critical
    // icon. The exclamation style, 48, appears as Qt's warning icon.
    void realBoxAnswersKeysWithOurButtons_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("key");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<Button>("pressed");
        QTest::newRow("Escape on Yes/No is No") << 36 << int(Qt::Key_Escape) << QMessageBox::Question
                                                << false << Button::No;
        QTest::newRow("Escape on OK/Cancel is Cancel") << 17 << int(Qt::Key_Escape)
                                                       << QMessageBox::Critical << false << Button::Cancel;
        QTest::newRow("Escape on OK is OK") << 48 << int(Qt::Key_Escape) << QMessageBox::Warning
                                            << false << Button::OK;
        QTest::newRow("Enter takes the second default") << 3 + 256 << int(Qt::Key_Return)
                                                        << QMessageBox::NoIcon << false << Button::No;
        // Escape must leave this box open, so the test closes it with Retry, and that is the
        // answer expected back.
        QTest::newRow("Escape on Abort/Retry/Ignore waits") << 2 + 64 << int(Qt::Key_Escape)
                                                            << QMessageBox::Information << true
                                                            << Button::Retry;
    }

    void realBoxAnswersKeysWithOurButtons()
    {
        QFETCH(int, style);
        QFETCH(int, key);
        QFETCH(bool, staysOpen);
        QFETCH(QMessageBox::Icon, icon);
        bool stayedOpen = false;
        QString title;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        // No guard is alive in this test, so msgBox opens a real box and returns only once this
        // callback has closed it.
        whenShown<QMessageBox>([&](QMessageBox *box) {
            title = box->windowTitle();
            shownIcon = box->icon();
            QTest::keyClick(box, Qt::Key(key));
            // A key that answers the box hides it before keyClick returns, so visibility tells at
            // once whether the key was ignored.
            stayedOpen = box->isVisible();
            if (stayedOpen) {
                for (QAbstractButton *button : box->buttons()) {
                    // The label may carry an & that marks its shortcut letter, so it is dropped
                    // before comparing; text() returns a copy, and the button keeps its label.
                    if (button->text().remove(u'&') == QLatin1String("Retry"))
                        button->click();
                }
            }
        });
        const Button pressed = msgBox(QStringLiteral("Text"), style);
        QTEST(pressed, "pressed");
        QCOMPARE(stayedOpen, staysOpen);
        QCOMPARE(shownIcon, icon);
        QCOMPARE(title, QStringLiteral("Korvi Vemo"));
    }

    void realInputBoxIsPlacedInTwipsAndCancelIsEmpty()
    {
        QPoint placed;
        whenShown<QInputDialog>([&](QInputDialog *dialog) {
            // The position is read while the dialog is still up, before accept closes it.
            placed = dialog->pos();
            dialog->setTextValue(QStringLiteral("typed"));
            dialog->accept();
        });
        QCOMPARE(inputBox(QStringLiteral("Prompt"), {}, {}, QPoint(1440, 720)), QStringLiteral("typed"));
        const QScreen *screen = screenOf();
        // A twip is 1/1440 inch, so the point asked for is one inch across and half an inch down
        // from the screen's top left corner. At 15 twips per pixel that is 96 and 48 pixels.
        // Adding the screen's corner keeps the sum right on a screen that does not start at 0, 0.
        QCOMPARE(placed, screen->geometry().topLeft()
                             + QPoint(qRound(1440 / twipsPerPixelX(screen)),
                                      qRound(720 / twipsPerPixelY(screen))));

        // The callback runs once, so the second box needs its own. Rejecting it must give an empty
        // text although "default" was offered.
        whenShown<QInputDialog>([](QInputDialog *dialog) { dialog->reject(); });
        QCOMPARE(inputBox(QStringLiteral("Prompt"), {}, QStringLiteral("default")), QString());
    }
};

LAB_TEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
