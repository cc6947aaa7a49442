/*
 * Checks the FStone sheet: box 0 for the gross description, boxes 1 to 10 for the components and
 * box 11 for the conclusion. Digits typed into a component or the conclusion turn into words, and
 * a conclusion is proposed from the components when box 11 is entered empty. The tests walk to a
 * box with goTo(), type or set texts, and compare texts, focus and the stored row. components()
 * writes ten component texts as a short picture, and -1 as a box number means the save button.
 */
#include "analysesfixture.h"
#include "sheets/chemistry/fstone.h"
#include "sheets/chemistry/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::chemistry::FStone;

namespace {

// The blank before the line break and the break itself belong to the text. A new sheet starts with
// it and stores it unchanged, so comparisons need it exact.
const QString Gross = QStringLiteral("RECEIVED SPECIMEN CONSISTS OF \r\n");
// This text and the two after it are the ones proposed from the components. The two calculus texts
// further down come from typing 0 or 1 into the conclusion, and differ from the proposals in
// wording.
const QString PureUricAcid = QStringLiteral("Received Specimen Consists of Pure Uric Acid.");
const QString PureOxalate = QStringLiteral("Received Specimen Consists of Pure Calcium Oxalate.");
// The percentages are left open here, whereas the text typed by code, MixedCalculus, has 60% and
// 40% filled in.
const QString Mixed =
    QStringLiteral("Received Specimen Consists Of: \r\n         Uric Acid=  % \r\n   Calcium Oxalate=  %");
const QString UricCalculus = QStringLiteral("Received Specimen Consists of Pure Uric Acid calculus.");
const QString MixedCalculus = QStringLiteral("Received Specimen Consists of mixed calculus containing:\r\n"
                                             "                   Uric Acid = 60% \r\n"
                                             "             Calcium Oxalate = 40%");

// The ten components from a picture of one letter each: N Negative,
// P Positive, T Traces, p "positive", _ empty.
QStringList components(const char *picture)
{
    QStringList out;
    // One letter makes one entry, so a picture needs ten letters to line up with boxes 1 to 10. In
    // "NPP_NNNNNN" the fourth letter makes the phosphate... the underscore falls through to the
    // default and gives an empty text.
    for (const char *c = picture; *c; ++c) {
        switch (*c) {
        case 'N': out << QStringLiteral("Negative"); break;
        case 'P': out << QStringLiteral("Positive"); break;
        case 'T': out << QStringLiteral("Traces"); break;
        case 'p': out << QStringLiteral("positive"); break;
        default: out << QString(); break;
        }
    }
    return out;
}

} // namespace

class tst_FStone : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after m_station and so destroyed before it, as in cleanup().
    std::unique_ptr<FStone> m_sheet;

    // Ends the life of the sheet opened before; box() and goTo() refer to the one made here.
    FStone &open(int detailSerial)
    {
        m_sheet = std::make_unique<FStone>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Takes -1 for the save button, so that the data tables can name each place the focus may go
    // to with one int column.
    QWidget *box(int i) { return i < 0 ? m_sheet->cmdSave : m_sheet->testField(i); }

    // Into box i as an operator gets there: N on the save button, then Down
    // (Enter past the boxes of several lines).
    void goTo(int i)
    {
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        // The first step leaves the gross, a box of several lines where an arrow moves within the
        // text, so it takes F5. From box 1 on Down moves to the next box: goTo(3) presses F5,
        // Down, Down.
        for (int k = 0; k < i; ++k)
            press(k == 0 ? Qt::Key_F5 : Qt::Key_Down);
        QCOMPARE(focused(), box(i));
    }

private Q_SLOTS:
    void initTestCase() { lab::chemistry::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FStone &sheet = open(41);
        QStringList values, captions, lengths, kinds;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            values << sheet.fieldText(i);
            captions << sheet.fieldCaption(i)->text();
            lengths << QString::number(sheet.maxLength(i));
            kinds << (sheet.isMultiLine(i) ? QStringLiteral("lines") : QStringLiteral("line"));
        }
        QCOMPARE(values, QStringList{Gross} + components("NNNNNNNNNN") + QStringList{QString()});
        QCOMPARE(captions, QStringList({"Gross:", "Uric Acid:", "Calcium:", "Oxalate:", "Phosphate:", "Magnesium:",
                                        "Ammonium:", "Carbonate:", "Cystine:", "Cholesterol:", "Bile Pigment:",
                                        "Diagnosis:"}));
        QCOMPARE(lengths, QStringList({"786", "50", "50", "50", "50", "50", "50", "50", "50", "50", "50", "786"}));
        QCOMPARE(kinds, QStringList{"lines"} + QStringList(10, QStringLiteral("line")) + QStringList{"lines"});
        const auto *heading = sheet.findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(heading);
        QCOMPARE(heading->text(), QStringLiteral("Chemical Examination:-"));
        // The heading has to lie below the gross and above the first component, without
        // overlapping either.
        QVERIFY(heading->geometry().top() >= sheet.testField(0)->geometry().bottom());
        QVERIFY(heading->geometry().bottom() <= sheet.testField(1)->geometry().top());
        QCOMPARE(focused(), saveButton(sheet));
    }

    // The status bar's hint for each box as it is entered.
    void eachBoxShowsItsHint()
    {
        FStone &sheet = open(41);
        goTo(0);
        // The gross has no codes and so no hint.
        QCOMPARE(statusText(sheet), QString());
        for (int i = 1; i <= 10; ++i) {
            press(i == 1 ? Qt::Key_F5 : Qt::Key_Down);
            QCOMPARE(statusText(sheet), QStringLiteral("0 = Negative , 1 = Positive , 2 = Traces"));
        }
        press(Qt::Key_Down);
        QCOMPARE(focused(), box(11));
        // The hint changes with the box: the conclusion has codes of its own, and the text of the
        // components must not be left standing.
        QCOMPARE(statusText(sheet), QStringLiteral("0 = Pure UA , 1 = UAcid + Calcium"));
    }

    // Digits typed into the components (the whole text selected on entry).
    void componentCodes_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // the ten components afterwards
        QTest::addColumn<int>("then");
        QTest::newRow("1 is Positive, on to the next") << 1 << "1" << "PNNNNNNNNN" << 2;
        // The blank before the digit does not keep the code from being recognised, and it is gone
        // from the result: the box holds "Traces" and nothing else.
        QTest::newRow("2 after a blank is Traces") << 5 << " 2" << "NNNNTNNNNN" << 6;
        // The box said Negative before, so the text alone proves nothing; the move on to box 4
        // shows that the code was taken.
        QTest::newRow("0 is Negative") << 3 << "0" << "NNNNNNNNNN" << 4;
        // The 1 completes box 1 and moves the focus on, so the 2 arrives in box 2 and leaves the
        // focus in box 3.
        QTest::newRow("1 then 2 fill two components") << 1 << "12" << "PTNNNNNNNN" << 3;
        QTest::newRow("the last, into the conclusion") << 10 << "0" << "NNNNNNNNNN" << 11;
        // 3 is not a code: it replaces the selected text as an ordinary character, and the focus
        // stays.
        QTest::newRow("any other text stays") << 4 << "3" << "NNN3NNNNNN" << 4;
        QTest::newRow("words stay as typed") << 6 << "Present" << "NNNNNPresentNNNN" << 6;
    }
    void componentCodes()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, then);
        FStone &sheet = open(41);
        goTo(field);
        type(typed);
        QString picture;
        for (int i = 1; i <= 10; ++i) {
            const QString text = sheet.fieldText(i);
            // Negative and Positive have eight letters and are cut to their first, as is Traces.
            // Other texts go in whole, which is why "Present", with seven letters, stands in full
            // among the letters of its row.
            picture += text.size() == 8 || text == u"Traces" ? text.left(1) : text;
        }
        QCOMPARE(picture, shown);
        QCOMPARE(focused(), box(then));
    }

    // The conclusion proposed when the operator reaches it empty.
    void aConclusionIsProposed_data()
    {
        QTest::addColumn<QStringList>("components");
        QTest::addColumn<QString>("conclusion"); // before the box is entered
        QTest::addColumn<QString>("proposed");
        QTest::newRow("uric acid alone") << components("PNNNNNNNNN") << "" << PureUricAcid;
        // The last two letters are cholesterol and bile pigment. Positive and Traces there do not
        // prevent the proposal that uric acid alone gives.
        QTest::newRow("cholesterol and bile pigment take no part")
            << components("PNNNNNNNPT") << "" << PureUricAcid;
        QTest::newRow("calcium oxalate") << components("NPPNNNNNNN") << "" << PureOxalate;
        QTest::newRow("uric acid with calcium oxalate") << components("PPPNNNNNNN") << "" << Mixed;
        QTest::newRow("ten negatives") << components("NNNNNNNNNN") << "" << "";
        // Traces are neither positive nor negative for the proposal: uric acid is Positive, and
        // yet the calcium traces leave the conclusion empty.
        QTest::newRow("calcium traces") << components("PTNNNNNNNN") << "" << "";
        QTest::newRow("cystine positive") << components("PPPNNNNPNN") << "" << "";
        // Calcium and oxalate count as a pair. Calcium Positive with oxalate Negative fits none of
        // the three texts.
        QTest::newRow("oxalate negative") << components("PPNNNNNNNN") << "" << "";
        QTest::newRow("oxalate empty") << components("NPP_NNNNNN") << "" << "";
        QTest::newRow("lower case is not recognised") << components("pNNNNNNNNN") << "" << "";
        QTest::newRow("a stored conclusion stays") << components("PNNNNNNNNN") << "Mixed stone." << "Mixed stone.";
        // A single blank is enough to count as a conclusion already there, so nothing is proposed
        // over it.
        QTest::newRow("a blank conclusion stays") << components("PNNNNNNNNN") << " " << " ";
    }
    void aConclusionIsProposed()
    {
        QFETCH(QStringList, components);
        QFETCH(QString, conclusion);
        QFETCH(QString, proposed);
        FStone &sheet = open(41);
        // Stops one box before the conclusion. The components are set from here, so they are in
        // place when the Down below enters box 11 and the proposal is made.
        goTo(10);
        for (int i = 0; i < 10; ++i)
            sheet.setFieldText(i + 1, components[i]);
        sheet.setFieldText(11, conclusion);
        press(Qt::Key_Down);
        QCOMPARE(focused(), box(11));
        QCOMPARE(sheet.fieldText(11), proposed);
        // A proposal is offered selected, so what the operator types replaces it.
        if (conclusion.isEmpty())
            QCOMPARE(qobject_cast<QPlainTextEdit *>(box(11))->textCursor().selectedText().size(),
                     QString(proposed).remove(u'\r').size()); // a line break one character there
    }

    // Made again whenever the box is entered empty, from the components as they are then.
    void theProposalFollowsTheComponents()
    {
        FStone &sheet = open(41);
        goTo(1);
        type(QStringLiteral("1"));
        // The typed 1 has already moved the focus to box 2, so nine Downs lead into box 11.
        for (int i = 2; i <= 10; ++i)
            press(Qt::Key_Down);
        QCOMPARE(sheet.fieldText(11), PureUricAcid);
        // The proposal has to be cleared first, because a conclusion with text in it is kept.
        // goTo() then leaves box 11, so that it can be entered afresh.
        sheet.setFieldText(11, QString());
        goTo(8);
        type(QStringLiteral("1")); // cystine Positive, on to cholesterol
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(focused(), box(11));
        // Uric acid is still Positive, but cystine is now too, and with it no text is proposed.
        QCOMPARE(sheet.fieldText(11), QString());
    }

    // Digits typed into the conclusion; the focus stays there.
    void conclusionCodes_data()
    {
        QTest::addColumn<QString>("components");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0: uric acid calculus") << "NNNNNNNNNN" << "0" << UricCalculus;
        QTest::newRow("1: the mixed calculus") << "NNNNNNNNNN" << "1" << MixedCalculus;
        QTest::newRow("other text stays") << "NNNNNNNNNN" << "2" << "2";
        // A digit is a code only when it is the whole text. Added after a proposal it stays a
        // plain character at the end.
        QTest::newRow("after a proposal a digit is added") << "PNNNNNNNNN" << "1" << PureUricAcid + u'1';
    }
    void conclusionCodes()
    {
        QFETCH(QString, components);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        FStone &sheet = open(41);
        goTo(10);
        // The fetched variable hides the function of the same name, hence the leading colons. The
        // temporary byte array lives until the call has returned, so the pointer into it stays
        // valid for the loop.
        const QStringList words = ::components(components.toLatin1().constData());
        for (int i = 0; i < 10; ++i)
            sheet.setFieldText(i + 1, words[i]);
        press(Qt::Key_Down);
        // Moves the cursor to the end and drops the selection. Otherwise the digit would replace
        // the selected proposal and stand alone in the box, as in the rows without one.
        QTest::keyClick(focused(), Qt::Key_End, Qt::ControlModifier);
        type(typed);
        QCOMPARE(sheet.fieldText(11), shown);
        QCOMPARE(focused(), box(11));
    }

    // Where the focus goes from a box on a key; -1 is the save button.
    void keysMoveTheFocus_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("lineBreak"); // the box left gained a line break
        const int none = Qt::NoModifier;
        QTest::newRow("Enter in the gross breaks the line") << 0 << int(Qt::Key_Return) << none << 0 << true;
        QTest::newRow("F5 leaves the gross") << 0 << int(Qt::Key_F5) << none << 1 << false;
        QTest::newRow("Ctrl+W leaves the gross") << 0 << int(Qt::Key_W) << int(Qt::ControlModifier) << 1 << false;
        QTest::newRow("Enter in a component") << 4 << int(Qt::Key_Return) << none << 5 << false;
        QTest::newRow("Up from the first component") << 1 << int(Qt::Key_Up) << none << 0 << false;
        QTest::newRow("Down from the last component") << 10 << int(Qt::Key_Down) << none << 11 << false;
        QTest::newRow("F5 in a component does nothing") << 3 << int(Qt::Key_F5) << none << 3 << false;
        QTest::newRow("Up stays in the conclusion") << 11 << int(Qt::Key_Up) << none << 11 << false;
        QTest::newRow("Enter in the conclusion breaks the line") << 11 << int(Qt::Key_Return) << none << 11 << true;
        QTest::newRow("F5 leaves the conclusion") << 11 << int(Qt::Key_F5) << none << -1 << false;
    }
    void keysMoveTheFocus()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        QFETCH(bool, lineBreak);
        FStone &sheet = open(41);
        goTo(from);
        // Taken after goTo() because the gross starts with a line break of its own. The check
        // below counts the increase: for Enter in the gross from 1 to 2, and in the empty
        // conclusion from 0 to 1.
        const QString before = sheet.fieldText(from);
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focused(), box(to));
        QCOMPARE(sheet.fieldText(from).count(u'\n') - before.count(u'\n'), lineBreak ? 1 : 0);
    }

    // A description that reaches 786 characters moves on at its last character.
    void aFullDescriptionMovesOn_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("then");
        QTest::newRow("the gross") << 0 << 1;
        // Being full moves the focus from the last box to the save button, the same way F5 leaves
        // it.
        QTest::newRow("the conclusion") << 11 << -1;
    }
    void aFullDescriptionMovesOn()
    {
        QFETCH(int, field);
        QFETCH(int, then);
        FStone &sheet = open(41);
        goTo(field);
        // Set in one go to one character below the size of 786, so that the single key afterwards
        // is the one that fills the box.
        sheet.setFieldText(field, QString(785, u'x'));
        // Without this the text selected on entry could be replaced by the "y", and the box would
        // not get full.
        QTest::keyClick(focused(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(focused(), box(field));
        press('y');
        QCOMPARE(sheet.fieldText(field).size(), 786);
        QCOMPARE(focused(), box(then));
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        saveAsOffered(open(7));
        QCOMPARE(storedTexts(lab::gCnn, StoneTable, 7),
                 QStringList{Gross} + components("NNNNNNNNNN") + QStringList{""});

        FStone &sheet = open(7);
        // Twelve texts in box order: the gross with an added line, ten components and the
        // conclusion. Both long texts contain line breaks, which have to come back unchanged.
        const QStringList typed = QStringList{Gross + QStringLiteral("ONE STONE, 6 MM.")} + components("PPPNNNNNTN")
                                  + QStringList{Mixed};
        for (int i = 0; i < typed.size(); ++i)
            sheet.setFieldText(i, typed[i]);
        // The texts were set without moving the focus, so it is still on the save button and "y"
        // saves.
        press('y');
        QCOMPARE(storedTexts(lab::gCnn, StoneTable, 7), typed);
        // The second save has to update the row that the first one made for serial 7.
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "tblStone")")).toInt(), 1);

        FStone &again = open(7);
        QStringList shown;
        for (int i = 0; i < again.fieldCount(); ++i)
            shown << again.fieldText(i);
        QCOMPARE(shown, typed);
    }

    // Opened for a booked "tblStone" test: from result entry the Right arrow
    // puts the focus into the gross; from direct entry it stays on the save button.
    void opensForItsCode_data()
    {
        QTest::addColumn<int>("caller");
        QTest::addColumn<int>("first");
        QTest::newRow("result entry") << int(lab::SheetCaller::ResultEntry) << 0;
        QTest::newRow("direct entry") << int(lab::SheetCaller::DirectEntry) << -1;
    }
    void opensForItsCode()
    {
        QFETCH(int, caller);
        QFETCH(int, first);
        const FixedTest stone{61, "Renal Stone Analysis", "tblStone"};
        addFixedTests(lab::gCnn, {stone});
        m_station->logInAsManager();
        const int detail = bookVisit(lab::gCnn, {stone}).value(1);
        QString caption;
        QVERIFY(openBooked(lab::SheetCaller(caller), stone, detail, [&](lab::ResultSheet &sheet) {
            QVERIFY(qobject_cast<FStone *>(&sheet));
            caption = sheet.windowTitle();
            // Waits for the focus, because the Right arrow from result entry may arrive only after
            // this function has started.
            QTRY_COMPARE(focused(), first < 0 ? sheet.cmdSave : sheet.testField(first));
            // Brings both callers to the same starting point. From the button, "n" goes to the
            // gross, F5 on to uric acid, and the 1 makes it Positive.
            sheet.cmdSave->setFocus(Qt::OtherFocusReason);
            press('n');
            press(Qt::Key_F5);
            type(QStringLiteral("1"));
            sheet.cmdSave->setFocus(Qt::OtherFocusReason);
            press('y');
        }));
        QCOMPARE(caption, QStringLiteral("Renal Stone Analysis  For Patinet Id: A001.  (Amina Bibi)"));
        // Entry 1 is uric acid, since the gross comes first in the stored row.
        QCOMPARE(storedTexts(lab::gCnn, StoneTable, detail).value(1), QStringLiteral("Positive"));
    }
};

// The moc file has to be included after the class, because Q_OBJECT is used in this .cpp.
LAB_TEST_MAIN(tst_FStone)
#include "tst_fstone.moc"
