/*
 * Builds field editors under a bare parent widget, drives them with simulated keys, clicks and
 * focus events or through their setters, and compares text, value, refusal and the edited signal
 * with what each kind of field should give. The _data slots hold tables of rows, and the slot of
 * the same name runs once per row on a fresh editor. Cases share two things: the parent widget,
 * rebuilt for each run, and the open-file chooser, which is static to the editor class and so is
 * put back after each run.
 */
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/textbox.h"
#include "platform/widgets/fieldeditor.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace lab;
using widgets::FieldDef;
using widgets::FieldEditor;
using Kind = widgets::FieldKind;

// addColumn and QFETCH store a table cell by its meta type, which the kind gets here. The macro
// has to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(lab::widgets::FieldKind)

namespace {

// Replaces the whole text by keystrokes instead of setText, so the box can drop or change single
// keys as it would for a user: "1a2b3" in a whole-number box ends as "123".
void typeInto(FieldEditor *f, const QString &text)
{
    QWidget *w = f->editor();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    else if (auto *t = qobject_cast<ui::TextBox *>(w))
        t->selectAll();
    // An empty text sends no keys of its own, so this Delete is what clears the selected text in
    // that case.
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, text);
}

// Delivers the focus-out event directly, because the parent is never shown and real focus could
// not be relied on. sendEvent returns after the handlers have run, so the effect can be checked on
// the next line.
void leave(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w, &out);
}

// Amounts are written as text so that no double literal comes between the row and the expected
// value. The text must be one that parse accepts, since the result is dereferenced at once.
QVariant money(const char *text)
{
    return QVariant::fromValue(*text::Currency::parse(QString::fromLatin1(text)));
}

} // namespace

// Qt Test calls init and cleanup around each data row as well as each plain case. An editor
// pointer from make is therefore good only within one run, because cleanup deletes the parent it
// was made with.
class tst_FieldEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_parent;

    // The index ends up in the default object names, so a case that makes several editors passes
    // different ones.
    FieldEditor *make(const FieldDef &def, int index = 0) { return widgets::makeFieldEditor(def, m_parent.get(), index); }

private Q_SLOTS:
    // Runs once, ahead of the first data table, since the tables already put amounts into variants
    // that are compared later.
    void initTestCase() { text::registerTextTypes(); }
    void init() { m_parent = std::make_unique<QWidget>(); }
    void cleanup()
    {
        m_parent.reset();
        // One case installs a chooser that holds its own local variables by reference. Emptying it
        // here keeps a later case from calling into variables that are gone.
        FieldEditor::setOpenFileChooser({});
    }

    void typedTextComesBackAsTheKindsValue_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("upperCase");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("line") << Kind::Line << false << "Blood" << "Blood" << QVariant(QStringLiteral("Blood"));
        // Nothing typed has to come back as a null variant, not as an empty string.
        QTest::newRow("empty line is null") << Kind::Line << false << "" << "" << QVariant();
        QTest::newRow("capitals") << Kind::Line << true << "esr" << "ESR" << QVariant(QStringLiteral("ESR"));
        QTest::newRow("several lines") << Kind::MultiLine << false << "4 - 11" << "4 - 11" << QVariant(QStringLiteral("4 - 11"));
        QTest::newRow("password") << Kind::Password << false << "s3cret" << "s3cret" << QVariant(QStringLiteral("s3cret"));
        // The letters are dropped one key at a time and the digits close up: 1, 2 and 3 remain and
        // give 123.
        QTest::newRow("whole number takes digits only") << Kind::WholeNumber << false << "1a2b3" << "123"
                                                        << QVariant(qint64(123));
        QTest::newRow("negative whole number") << Kind::WholeNumber << false << "-42" << "-42" << QVariant(qint64(-42));
        QTest::newRow("number") << Kind::Number << false << "2.5x" << "2.5" << QVariant(2.5);
        QTest::newRow("money is exact") << Kind::Money << false << "0.1" << "0.1" << money("0.1");
        QTest::newRow("money, four decimals") << Kind::Money << false << "-99.9999" << "-99.9999" << money("-99.9999");
        // The commas stay in the text as typed and are left out of the value, which equals
        // 1234567.89.
        QTest::newRow("money grouped in thousands") << Kind::Money << false << "1,234,567.89"
                                                    << "1,234,567.89" << money("1234567.89");
        QTest::newRow("leap day") << Kind::Date << false << "29/02/2024" << "29/02/2024"
                                  << QVariant(QDate(2024, 2, 29));
        // The day comes first and the hour may have one digit. The text stays "9:05" and is not
        // rewritten with a leading zero.
        QTest::newRow("date and time") << Kind::DateTime << false << "17/12/2026 9:05" << "17/12/2026 9:05"
                                       << QVariant(text::wallClock(QDate(2026, 12, 17), QTime(9, 5)));
        // The two spaces remain in the box, yet for the value they count as nothing entered.
        QTest::newRow("blank date is null") << Kind::Date << false << "  " << "  " << QVariant();
    }

    void typedTextComesBackAsTheKindsValue()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, upperCase);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QVariant, value);
        FieldDef def(QStringLiteral("Column"), QStringLiteral("Caption:"), kind);
        // Set before make, as the editor is built from the definition.
        def.upperCase = upperCase;
        FieldEditor *f = make(def);
        typeInto(f, typed);
        QCOMPARE(f->text(), shown);
        QCOMPARE(f->value(), value);
    }

    void aValueThatIsNotOfTheKindIsRefused_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("impossible date") << Kind::Date << "31/02/2024";
        QTest::newRow("month thirteen") << Kind::Date << "01/13/2024";
        QTest::newRow("half an amount") << Kind::Money << "1e";
        // 9.2E14 is below the 1e15 that another case treats as beyond the type, so this row turns
        // on the exponent notation and not on the size.
        QTest::newRow("amount with an exponent") << Kind::Money << "9.2E14";
        QTest::newRow("amount with letters") << Kind::Money << "12abc";
        // A comma must be followed by a group of three digits: "12,00" is refused where "1,200" is
        // taken as 1200.
        QTest::newRow("amount grouped in twos") << Kind::Money << "12,00";
        QTest::newRow("amount too large") << Kind::Money << "1E20";
        QTest::newRow("a sign alone") << Kind::WholeNumber << "-";
        QTest::newRow("two points") << Kind::Number << "1.2.3";
    }

    void aValueThatIsNotOfTheKindIsRefused()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        FieldEditor *f = make(FieldDef(QStringLiteral("Column"), QStringLiteral("Born:"), kind));
        // setText brings the text in whole. Typed keys might be dropped by the box, and value()
        // would then never see the bad text.
        f->setText(text);
        // Caught by hand because the message is examined too. If value() does not throw, QFAIL
        // ends the case and prints what the text was taken for.
        try {
            const QVariant v = f->value();
            QFAIL(qPrintable(QStringLiteral("taken as ") + v.toString()));
        } catch (const Error &e) {
            // Said plainly: which text, in which field.
            QVERIFY2(e.description().contains(text) && e.description().contains(QStringLiteral("Born:")),
                     qPrintable(e.description()));
        }
    }

    // The fourth column is separate because a value may read back differently from how it was set:
    // -1 becomes true, a null yes/no becomes false and a password becomes null.
    void aValueSetIsShownAsTheBoxShowsIt_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("back");
        QTest::newRow("yes") << Kind::YesNo << QVariant(true) << "True" << QVariant(true);
        QTest::newRow("stored -1") << Kind::YesNo << QVariant(-1) << "True" << QVariant(true);
        QTest::newRow("text 1") << Kind::YesNo << QVariant(QStringLiteral("1")) << "True" << QVariant(true);
        // A text that is not empty but must still read as no, so the word itself has to be looked
        // at.
        QTest::newRow("text False") << Kind::YesNo << QVariant(QStringLiteral("False")) << "False" << QVariant(false);
        QTest::newRow("null is no") << Kind::YesNo << QVariant() << "False" << QVariant(false);
        QTest::newRow("amount") << Kind::Money << money("12.5") << "12.5" << money("12.5");
        QTest::newRow("date") << Kind::Date << QVariant(QDate(2026, 1, 5)) << "05/01/2026" << QVariant(QDate(2026, 1, 5));
        QTest::newRow("whole number") << Kind::WholeNumber << QVariant(qint64(7)) << "7" << QVariant(qint64(7));
        QTest::newRow("password never shown back") << Kind::Password << QVariant(QStringLiteral("hash")) << ""
                                                   << QVariant();
        QTest::newRow("null empties") << Kind::Line << QVariant() << "" << QVariant();
        // The value comes back as the number 99 although text() gives the string "99", so a hidden
        // field does not pass its value through text.
        QTest::newRow("hidden keeps the value as given") << Kind::Hidden << QVariant(qint64(99)) << "99"
                                                         << QVariant(qint64(99));
    }

    void aValueSetIsShownAsTheBoxShowsIt()
    {
        QFETCH(Kind, kind);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QFETCH(QVariant, back);
        FieldEditor *f = make(FieldDef(QStringLiteral("Column"), QStringLiteral("Caption:"), kind));
        f->setValue(value);
        QCOMPARE(f->text(), shown);
        QCOMPARE(f->value(), back);
    }

    void anAmountBeyondTheTypeIsShownNotLost()
    {
        // As another program may have stored it: shown, refused when written back.
        FieldEditor *f = make(FieldDef(QStringLiteral("Rate"), QStringLiteral("Rate:"), Kind::Money));
        // Given as a double, the amount is shown in exponent form, which an amount box does not
        // accept as input. Reading it back therefore throws instead of storing something altered.
        f->setValue(1e15);
        QCOMPARE(f->text(), QStringLiteral("1E+15"));
        QVERIFY_THROWS_EXCEPTION(Error, f->value());
    }

    // Its column's defined size counts bytes: an amount's box takes every
    // amount as typed, and says which box refuses what.
    void anAmountBoxTakesEveryAmountAndNamesWhatItRefuses()
    {
        FieldEditor *amount = make(FieldDef(QStringLiteral("Amount"), QStringLiteral("Amount:"), Kind::Money)
                                       .with(widgets::FieldFlag::NotNegative));
        FieldEditor *line = make(FieldDef(QStringLiteral("Code"), QStringLiteral("Code:")), 1);
        // Both boxes get the size 8. For the line box it becomes a limit of 8 characters; the
        // amount box must ignore it, as the 20 characters typed next show.
        amount->takeColumnSize(8);
        line->takeColumnSize(8);
        QCOMPARE(line->maxLength(), 8);
        typeInto(amount, QStringLiteral("-99,999,999,999.9999"));
        QCOMPARE(amount->text(), QStringLiteral("-99,999,999,999.9999"));
        // refusal() returns its complaint as text made of caption, quoted input and reason, while
        // value() throws for the same input.
        QCOMPARE(amount->refusal(), QStringLiteral(R"(Amount: "-99,999,999,999.9999" is below zero)"));
        QVERIFY_THROWS_EXCEPTION(Error, amount->value());
        amount->setText(QStringLiteral("1e3"));
        QCOMPARE(amount->refusal(), QStringLiteral(R"(Amount: "1e3" is not an amount)"));
        amount->setText(QStringLiteral(" "));
        QCOMPARE(amount->refusal(), QString()); // a blank box stores nothing
        QCOMPARE(amount->value(), QVariant());
        // A good text after refused ones clears the complaint, so refusal() has to follow the
        // present text and keep nothing from before.
        amount->setText(QStringLiteral("1,200"));
        QCOMPARE(amount->refusal(), QString());
        QCOMPARE(amount->value(), money("1200"));
        QCOMPARE(line->refusal(), QString());
    }

    void editedFiresForTheUsersEditsOnly_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("line") << Kind::Line;
        QTest::newRow("several lines") << Kind::MultiLine;
        QTest::newRow("money") << Kind::Money;
        QTest::newRow("yes/no") << Kind::YesNo;
        QTest::newRow("help list") << Kind::HelpList;
        QTest::newRow("file path") << Kind::FilePath;
    }

    void editedFiresForTheUsersEditsOnly()
    {
        QFETCH(Kind, kind);
        FieldEditor *f = make(FieldDef(QStringLiteral("Column"), QStringLiteral("Caption:"), kind));
        // Each kind gets help items and a chooser, even those with neither list nor button. The
        // null checks on helpList() and fileButton() further down pick out the kinds that have
        // them.
        f->setHelpItems({QStringLiteral("Blood"), QStringLiteral("Urine")});
        FieldEditor::setOpenFileChooser([](QWidget *, const QString &, const QString &) { return QStringLiteral("/a.xls"); });
        // Attached before the setters run, so that a signal wrongly sent by setValue, setText or
        // clear would be counted.
        QSignalSpy edited(f, &FieldEditor::edited);
        // The text "1" suits an amount box as well as the plain text boxes.
        f->setValue(kind == Kind::YesNo ? QVariant(true) : QVariant(QStringLiteral("1")));
        f->setText(QStringLiteral("2"));
        f->clear();
        QCOMPARE(edited.count(), 0);
        if (kind == Kind::YesNo)
            QTest::mouseClick(f->editor(), Qt::LeftButton);
        else
            QTest::keyClicks(f->editor(), QStringLiteral("3"));
        QCOMPARE(edited.count(), 1);
        if (QComboBox *list = f->helpList()) {
            // Calling the signal stands in for the user picking row 1, with no popup to open. The
            // box must take its text from the row passed and report a second edit.
            list->activated(1);
            QCOMPARE(f->text(), QStringLiteral("Urine"));
            QCOMPARE(edited.count(), 2);
        }
        if (QAbstractButton *button = f->fileButton()) {
            button->click();
            QCOMPARE(f->text(), QStringLiteral("/a.xls"));
            // One edit came from the key and one from the chosen file. The count is 2 here and for
            // the list alike because none of these kinds has both a list and a button.
            QCOMPARE(edited.count(), 2);
        }
    }

    void lockingFreezesTheBoxAndItsCompanions_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("help list") << Kind::HelpList;
        QTest::newRow("file path") << Kind::FilePath;
        QTest::newRow("yes/no") << Kind::YesNo;
    }

    void lockingFreezesTheBoxAndItsCompanions()
    {
        QFETCH(Kind, kind);
        FieldEditor *f = make(FieldDef(QStringLiteral("Column"), QStringLiteral("Caption:"), kind));
        // True only if the box and all its companions take input. A line edit is frozen by being
        // read-only, which leaves it enabled, so it is asked differently from a check box, which
        // is disabled.
        const auto open = [&] {
            bool companionsOpen = true;
            for (QWidget *c : f->companions())
                companionsOpen = companionsOpen && c->isEnabled();
            if (auto *e = qobject_cast<QLineEdit *>(f->editor()))
                return companionsOpen && !e->isReadOnly();
            return companionsOpen && f->editor()->isEnabled();
        };
        f->setLocked(true);
        QVERIFY(f->isLocked() && !open());
        f->setLocked(false);
        QVERIFY(!f->isLocked() && open());
    }

    void aNeverEnabledBoxIsChosenFromItsList()
    {
        FieldDef def(QStringLiteral("CategoryId"), QStringLiteral("CategoryId:"), Kind::HelpList);
        // The first name is for the box and the second for its companion; {} leaves the box its
        // default name.
        def.with(widgets::FieldFlag::NeverEnabled).named({}, QStringLiteral("cboCategory"));
        FieldEditor *f = make(def, 10);
        // The two lists run in parallel: row 0 shows "BIO:Biochemistry" and puts "BIO" in the box.
        f->setHelpItems({QStringLiteral("BIO:Biochemistry"), QStringLiteral("HAE:Haematology")},
                        {QStringLiteral("BIO"), QStringLiteral("HAE")});
        // Unlocking must not enable a box marked as never enabled; only its list remains for
        // choosing.
        f->setLocked(false);
        QVERIFY(!f->editor()->isEnabled() && !f->label()->isEnabled());
        QCOMPARE(f->helpList()->objectName(), QStringLiteral("cboCategory"));
        f->setText(QStringLiteral("BIO"));
        QCOMPARE(f->helpList()->currentIndex(), 0); // the list stands on the box's value
        // The key moves the list from row 0 to row 1 as a user's choice, and the box follows with
        // that row's value.
        QTest::keyClick(f->helpList(), Qt::Key_Down);
        QCOMPARE(f->text(), QStringLiteral("HAE"));
        f->setText(QStringLiteral("ZZZ"));
        // With no row for the value, the list must show no choice instead of staying on HAE.
        QCOMPARE(f->helpList()->currentIndex(), -1);
    }

    void aTypedTextIsOfferedOnceTheBoxIsLeft()
    {
        FieldEditor *f = make(FieldDef(QStringLiteral("Sample"), QStringLiteral("Sample:"), Kind::HelpList));
        f->setHelpItems({QStringLiteral("Blood")});
        typeInto(f, QStringLiteral("Urine"));
        // Typing alone adds nothing; the text joins the list when the box loses focus.
        QCOMPARE(f->helpList()->count(), 1);
        leave(f->editor());
        leave(f->editor());
        QCOMPARE(f->helpList()->count(), 2); // once only
        QCOMPARE(f->helpList()->itemText(1), QStringLiteral("Urine"));
        // A blank text is not worth offering, so leaving the box with it keeps the count at 2.
        typeInto(f, QStringLiteral("  "));
        leave(f->editor());
        QCOMPARE(f->helpList()->count(), 2);
    }

    void aChosenFileLongerThanTheBoxIsRefused()
    {
        // The limit is 20 characters: "/lab/short.xls" has 14 and fits, while the later path has
        // 27 and does not.
        FieldDef def(QStringLiteral("File"), QStringLiteral("File:"), Kind::FilePath, 20);
        def.files(QStringLiteral("All Files (*)"), QStringLiteral("Choose"));
        FieldEditor *f = make(def);
        QString answer = QStringLiteral("/lab/short.xls");
        QString title, filter;
        // Captures by reference, so assigning answer later changes what the next click returns,
        // and title and filter can be read after each click.
        FieldEditor::setOpenFileChooser([&](QWidget *, const QString &t, const QString &fl) {
            title = t;
            filter = fl;
            return answer;
        });
        f->fileButton()->click();
        QCOMPARE(f->text(), answer);
        QCOMPARE(title, QStringLiteral("Choose"));
        QCOMPARE(filter, QStringLiteral("All Files (*)"));
        // A title function takes the place of the fixed title given with the file filter.
        f->setFileDialogTitle([] { return QStringLiteral("Format For TestId: 1"); });
        answer = QStringLiteral("/lab/a/much/longer/path.xls");
        // Stands in for the person who would have to answer the message box, and records it. It is
        // set up after the first click, so the one request counted belongs to the refused file.
        ui::BoxGuard boxes;
        f->fileButton()->click();
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(title, QStringLiteral("Format For TestId: 1"));
        QCOMPARE(f->text(), QStringLiteral("/lab/short.xls")); // never cut to another file's name
    }

    void namesFollowTheIndexUnlessGiven()
    {
        FieldEditor *plain = make(FieldDef(QStringLiteral("A"), QStringLiteral("A:")), 3);
        QCOMPARE(plain->editor()->objectName(), QStringLiteral("txtRsFields_3"));
        QCOMPARE(plain->label()->objectName(), QStringLiteral("Labels_3"));
        FieldDef named(QStringLiteral("HidePrice"), QStringLiteral("Hide Price:"), Kind::YesNo);
        named.named(QStringLiteral("chkHidePrice")).labelNamed(QStringLiteral("lblHide"));
        FieldEditor *check = make(named, 7);
        QCOMPARE(check->editor()->objectName(), QStringLiteral("chkHidePrice"));
        QCOMPARE(qobject_cast<QCheckBox *>(check->editor())->text(), QStringLiteral("Hide Price:"));
        QCOMPARE(check->label()->objectName(), QStringLiteral("lblHide"));
        // isHidden is asked because the parent is never shown: isVisible would be false for any
        // label here and prove nothing.
        QVERIFY(check->label()->isHidden()); // the check box carries the caption
    }

    void tabRunsDownOneColumnThenTheNext()
    {
        using From = widgets::HelpListSource::From;
        // Id, Name and Hide give no place and fill the first column in turn, which puts Hide in
        // row 2. Sample and File are placed in the second column, and Notes spans both.
        QList<FieldEditor *> fields{
            make(FieldDef(QStringLiteral("Id"), QStringLiteral("Id:")), 0),
            make(FieldDef(QStringLiteral("Sample"), QStringLiteral("Sample:"), Kind::HelpList)
                     .at(0, 1)
                     .named({}, QStringLiteral("cboSample"))
                     .helpFrom(From::OwnColumn),
                 1),
            make(FieldDef(QStringLiteral("Name"), QStringLiteral("Name:")), 2),
            make(FieldDef(QStringLiteral("File"), QStringLiteral("File:"), Kind::FilePath).at(1, 1).named({}, QStringLiteral("cmdFile")),
                 3),
            make(FieldDef(QStringLiteral("Hide"), QStringLiteral("Hide:"), Kind::YesNo).named(QStringLiteral("chkHide")), 4),
            make(FieldDef(QStringLiteral("Notes"), QStringLiteral("Notes:"), Kind::MultiLine).at(3, 0, 1, 2), 5),
        };
        auto *grid = new QGridLayout(m_parent.get());
        widgets::placeFields(grid, fields);

        // Default places follow on down the first column.
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(fields[4]->editor()), &row, &column, &rowSpan, &columnSpan);
        // The check box starts in grid column 0 and spans 2, taking the cell of its hidden label
        // as well. Notes, below, starts at column 1 beside its label.
        QCOMPARE(QList<int>({row, column, columnSpan}), QList<int>({2, 0, 2}));
        grid->getItemPosition(grid->indexOf(fields[5]->editor()), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QList<int>({row, column, columnSpan}), QList<int>({3, 1, 4}));

        QStringList chain;
        QWidget *w = fields[0]->editor();
        // Eight stops are six boxes plus the list and the file button.
        for (int i = 0; i < 8; ++i) {
            chain << w->objectName();
            w = w->nextInFocusChain();
            // The focus chain holds every widget, labels included, so those that Tab passes over
            // are skipped. The chain is a ring, so the loop ends as long as one widget takes Tab.
            while (!(w->focusPolicy() & Qt::TabFocus))
                w = w->nextInFocusChain();
        }
        // Notes comes before Sample although it lies in a lower row, because it starts in the
        // first column. Each companion follows its own box.
        QCOMPARE(chain, (QStringList{"txtRsFields_0", "txtRsFields_2", "chkHide", "txtRsFields_5", "txtRsFields_1",
                                     "cboSample", "txtRsFields_3", "cmdFile"}));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
LAB_TEST_MAIN(tst_FieldEditor)
#include "tst_fieldeditor.moc"
