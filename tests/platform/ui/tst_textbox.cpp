/*
 * Checks what the single-line LineBox and the multi-line TextBox accept and give back: length
 * limits, line breaks and control characters. Text reaches a box either by code through setText or
 * as a user would enter it through enter(), and the two ways can follow different rules. Most
 * tests are tables whose rows set the limit, the text before, the way of entry and the text
 * expected afterwards.
 */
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

// One character to the user but two UTF-16 units in a QString, so counting by QString length, or
// cutting at it, would give wrong results in these tests.
const QString Emoji = QStringLiteral("\U0001F600");

// Text as a user enters it: typed keys, a paste (Ctrl+V) or a committed
// input-method text (how an emoji or a composed character arrives).
enum class Entry { Typed, Pasted, Composed };

// Delivers the text to the box straight away, with no event loop needed. The typed way goes
// through Latin-1 key clicks, so emoji have to be pasted or composed. Pasting replaces the
// clipboard's content.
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

// A string of length one holding U+0000, to be joined into longer test text.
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
            // Starts a row with its name and first column filled in, so the calls below add just
            // the other five. The box kind is part of the name, which keeps the names of the two
            // passes apart.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", multiLine ? "several lines" : "one line", name) << multiLine;
            };
            // Three characters but six UTF-16 units: they fit a limit of 3 only if characters are
            // counted.
            row("emoji fill the box") << 3 << QString() << int(Entry::Composed) << Emoji.repeated(3)
                                      << Emoji.repeated(3);
            // "ab" uses two of the three places, so one emoji fits and the second is left out
            // entirely.
            row("emoji beyond the limit are dropped whole")
                << 3 << QStringLiteral("ab") << int(Entry::Composed) << Emoji + Emoji << QStringLiteral("ab") + Emoji;
            row("a full box takes no emoji") << 2 << QStringLiteral("ab") << int(Entry::Composed) << Emoji
                                             << QStringLiteral("ab");
            // "a" and three emoji make four characters in seven UTF-16 units; the last two emoji
            // are dropped.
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
            // The limit is set before the text, so the starting text is subject to it as well. The
            // cursor then goes to the end, because the expected text has the new characters after
            // the old ones.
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
        // QWidget has no text(), so the pointer is cast back to the type created above.
        const QString text = multiLine ? static_cast<TextBox *>(box.get())->text() : static_cast<LineBox *>(box.get())->text();
        QCOMPARE(text, after);
    }

    // A box of several lines gives its text with CR LF between the lines,
    // whichever break it was given or typed, and a break counts two
    // characters against the limit: a break that does not fit is not taken.
    void lineBreaksAreCrLf_data()
    {
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("how"); // -1: set by code
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("after");
        // A limit of 0 means no limit: the rows that use it expect their text back in full.
        QTest::newRow("set with line feeds") << 0 << QString() << -1 << "a\nb\n"
                                             << "a\r\nb\r\n";
        QTest::newRow("set with carriage returns alone") << 0 << QString() << -1 << "a\rb"
                                                         << "a\r\nb";
        QTest::newRow("set as stored") << 0 << QString() << -1 << "a\r\nb"
                                       << "a\r\nb";
        // Typed: "\r" stands for Enter.
        QTest::newRow("typed") << 0 << "a" << int(Entry::Typed) << "\rb"
                               << "a\r\nb";
        // "ab" and the break fill the four places (2 + 2), so the "c" is refused.
        QTest::newRow("a break fits two characters") << 4 << "ab" << int(Entry::Typed) << "\rc"
                                                     << "ab\r\n";
        // The break would make four characters where three are allowed and is refused, but the
        // next key is judged by itself and "c" still fits.
        QTest::newRow("a break that does not fit") << 3 << "ab" << int(Entry::Typed) << "\rc"
                                                   << "abc";
        // "abc" takes three places and the break would make five. A paste stops there: the "d" is
        // not moved up into the free place, as a separately typed key would be.
        QTest::newRow("pasted: cut whole, never half a break") << 4 << "ab" << int(Entry::Pasted) << "c\nd"
                                                               << "abc";
        // "ab" and one break make four; the second break would make six, so the text ends before
        // it. Here the limit also binds text set by code, which a LineBox shows whole.
        QTest::newRow("set by code: cut to the limit") << 5 << QString() << -1 << "ab\n\ncd"
                                                       << "ab\r\n";
    }
    void lineBreaksAreCrLf()
    {
        QFETCH(int, maxLength);
        QFETCH(QString, before);
        QFETCH(int, how);
        QFETCH(QString, entered);
        QFETCH(QString, after);
        TextBox box;
        box.setMaxLength(maxLength);
        box.setText(before);
        box.moveCursor(QTextCursor::End);
        box.show();
        box.setFocus();
        if (how < 0) {
            box.setText(entered);
        } else if (how == int(Entry::Typed)) {
            // Enter is sent as a real Return key press, the way a user makes a break, so the
            // characters are clicked one by one here and not through enter().
            for (QChar c : entered)
                c == u'\r' ? QTest::keyClick(&box, Qt::Key_Return) : QTest::keyClick(&box, c.toLatin1());
        } else {
            enter(&box, Entry(how), entered);
        }
        QCOMPARE(box.text(), after);
        // Code that reads the box by property name must get the same CR LF text as a caller of
        // text().
        QCOMPARE(box.property("text").toString(), after);
        QCOMPARE(box.toPlainText(), QString(after).remove(u'\r')); // the box shows lines, no carriage returns
    }

    void controlCharactersAreNotTaken_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<int>("how"); // -1: set by code
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("after");
        // The literal is split after \x1b because a hex escape takes in every hex digit that
        // follows, and the "C" would become part of it.
        const QString mixed = QStringLiteral("A") + nul() + QStringLiteral("B\x01\x1b" "C\tD\r\nE");
        // A single line loses the tab and the line break along with the other control characters.
        // Several lines lose the tab too and keep just the break.
        QTest::newRow("one line, pasted") << false << int(Entry::Pasted) << mixed << QStringLiteral("ABCDE");
        QTest::newRow("one line, set by code") << false << -1 << mixed << QStringLiteral("ABCDE");
        QTest::newRow("several lines, pasted: line breaks stay")
            << true << int(Entry::Pasted) << mixed << QStringLiteral("ABCD\r\nE");
        QTest::newRow("several lines, set by code") << true << -1 << mixed << QStringLiteral("ABCD\r\nE");
    }

    void controlCharactersAreNotTaken()
    {
        QFETCH(bool, multiLine);
        QFETCH(int, how);
        QFETCH(QString, entered);
        QFETCH(QString, after);
        // Generic because the two box types are handled alike but are separate classes, each with
        // its own text() and setText().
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
        // Puts the cursor at the end without selecting anything; a selection would be replaced by
        // the typed digit and hide whether the limit held.
        box.end(false);
        QTest::keyClicks(&box, QStringLiteral("1"));
        QCOMPARE(box.text(), QStringLiteral("920000000000000"));
        // Deleting is allowed above the limit. The 15 digits become 14, still more than 8, so the
        // "1" typed next is refused again.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, QStringLiteral("1"));
        QCOMPARE(box.text(), QStringLiteral("92000000000000"));

        // A rule of its own still applies after the box's.
        LineBox upper;
        upper.setMaxLength(3);
        // The pattern refuses the "1", and the limit of 3 stops the "d" after "abc", so both are
        // in force together. The box is the validator's parent and deletes it.
        upper.setRule(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-z]*")), &upper));
        upper.show();
        upper.setFocus();
        QTest::keyClicks(&upper, QStringLiteral("a1bcd"));
        QCOMPARE(upper.text(), QStringLiteral("abc"));
    }
};

LAB_TEST_MAIN(tst_TextBox)
#include "tst_textbox.moc"
