#include "platform/ui/textbox.h"
#include "testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QRegularExpressionValidator>
#include <QtTest>

#include <memory>

using namespace lab::ui;

namespace {

const QString Emoji = QStringLiteral("\U0001F600");

// Text as a user enters it: typed keys, a paste (Ctrl+V) or a committed
// input-method text (how an emoji or a composed character arrives).
enum class Entry { Typed, Pasted, Composed };

void enter(QWidget *box, Entry how, const QString &text)
{
    switch (how) {
    case Entry::Typed:
        QTest::keyClicks(box, text);
        break;
    case Entry::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Composed: {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
        break;
    }
    }
}

QString nul()
{
    return QString(QChar(0));
}

} // namespace

class tst_TextBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void limitsCountCharactersAndNeverSplitOne_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("after");
        for (bool multiLine : {false, true}) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", multiLine ? "several lines" : "one line", name) << multiLine;
            };
            row("emoji fill the box") << 3 << QString() << int(Entry::Composed) << Emoji.repeated(3)
                                      << Emoji.repeated(3);
            row("emoji beyond the limit are dropped whole")
                << 3 << QStringLiteral("ab") << int(Entry::Composed) << Emoji + Emoji << QStringLiteral("ab") + Emoji;
            row("a full box takes no emoji") << 2 << QStringLiteral("ab") << int(Entry::Composed) << Emoji
                                             << QStringLiteral("ab");
            row("a paste is cut at a whole character")
                << 4 << QStringLiteral("a") << int(Entry::Pasted) << Emoji.repeated(5) << QStringLiteral("a") + Emoji.repeated(3);
            row("typing stops at the limit") << 3 << QStringLiteral("a") + Emoji << int(Entry::Typed)
                                             << QStringLiteral("bcd") << QStringLiteral("a") + Emoji + QStringLiteral("b");
        }
    }

    void limitsCountCharactersAndNeverSplitOne()
    {
        QFETCH(bool, multiLine);
        QFETCH(int, maxLength);
        QFETCH(QString, before);
        QFETCH(int, how);
        QFETCH(QString, entered);
        QFETCH(QString, after);
        std::unique_ptr<QWidget> box;
        if (multiLine) {
            auto *t = new TextBox;
            t->setMaxLength(maxLength);
            t->setText(before);
            t->moveCursor(QTextCursor::End);
            box.reset(t);
        } else {
            auto *l = new LineBox;
            l->setMaxLength(maxLength);
            l->setText(before);
            box.reset(l);
        }
        box->show();
        box->setFocus();
        enter(box.get(), Entry(how), entered);
        const QString text = multiLine ? static_cast<TextBox *>(box.get())->text() : static_cast<LineBox *>(box.get())->text();
        QCOMPARE(text, after);
    }

    void controlCharactersAreNotTaken_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<int>("how"); // -1: set by code
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("after");
        const QString mixed = QStringLiteral("A") + nul() + QStringLiteral("B\x01\x1b" "C\tD\r\nE");
        QTest::newRow("one line, pasted") << false << int(Entry::Pasted) << mixed << QStringLiteral("ABCDE");
        QTest::newRow("one line, set by code") << false << -1 << mixed << QStringLiteral("ABCDE");
        QTest::newRow("several lines, pasted: line breaks stay") << true << int(Entry::Pasted) << mixed
                                                                << QStringLiteral("ABCD\nE");
        QTest::newRow("several lines, set by code") << true << -1 << mixed << QStringLiteral("ABCD\nE");
    }

    void controlCharactersAreNotTaken()
    {
        QFETCH(bool, multiLine);
        QFETCH(int, how);
        QFETCH(QString, entered);
        QFETCH(QString, after);
        const auto check = [&](auto &box) {
            box.show();
            box.setFocus();
            if (how < 0)
                box.setText(entered);
            else
                enter(&box, Entry(how), entered);
            QCOMPARE(box.text(), after);
        };
        if (multiLine) {
            TextBox box;
            check(box);
        } else {
            LineBox box;
            check(box);
        }
    }

    void aLineBoxShowsTextSetByCodeWhole()
    {
        // A stored value longer than the box (an amount written in full, say)
        // is shown as it is, so saving the box does not cut it; typing still
        // cannot lengthen it.
        LineBox box;
        box.setMaxLength(8);
        box.setText(QStringLiteral("920000000000000"));
        QCOMPARE(box.text(), QStringLiteral("920000000000000"));
        box.show();
        box.setFocus();
        box.end(false);
        QTest::keyClicks(&box, QStringLiteral("1"));
        QCOMPARE(box.text(), QStringLiteral("920000000000000"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, QStringLiteral("1"));
        QCOMPARE(box.text(), QStringLiteral("92000000000000"));

        // A rule of its own still applies after the box's.
        LineBox upper;
        upper.setMaxLength(3);
        upper.setRule(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-z]*")), &upper));
        upper.show();
        upper.setFocus();
        QTest::keyClicks(&upper, QStringLiteral("a1bcd"));
        QCOMPARE(upper.text(), QStringLiteral("abc"));
    }
};

LAB_TEST_MAIN(tst_TextBox)
#include "tst_textbox.moc"
