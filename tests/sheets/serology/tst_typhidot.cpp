/*
 * Drives the Typhidot sheet through keystrokes and direct text changes, then compares box texts,
 * the two result words, the focus and the stored row. A test opens a sheet over a detail serial
 * with open, which puts it in m_sheet; label and goTo work on that sheet, so open has to come
 * first. init builds a workstation before each test or data row and cleanup takes it down, so no
 * sheet or station carries over. The last test skips open and creates the sheet from its
 * registered name instead.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "serologyfixture.h"
#include "sheetkit.h"
#include "sheets/serology/ftyphidot.h"
#include "sheets/serology/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::serology::FTyphidot;

namespace {

const QString Typhidot = QStringLiteral("tblTyphidot");
const QString relapse = QStringLiteral(
    "Implication for the presence of IgG antibodies include relapse, re-infection, previous infection (in such "
    "case current fever may not due to typhoid). Hence interpretation should be made along with the clinical "
    "symptoms, to diagnose typhoid for the patient.");

} // namespace

class tst_Typhidot : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after m_station, so that members destroyed in reverse order also release the sheet
    // first.
    std::unique_ptr<FTyphidot> m_sheet;

    // The new sheet is built before the assignment destroys the old one. References from an
    // earlier open are dead afterwards, so a test that opens twice must use the latest result.
    FTyphidot &open(int detailSerial)
    {
        m_sheet = std::make_unique<FTyphidot>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Needs an open sheet and the name of a label it has, because the lookup result is
    // dereferenced without a check.
    QString label(const char *name) { return m_sheet->findChild<QLabel *>(QString::fromLatin1(name))->text(); }

    // Gets to box i by way of the save button, where N is answered first, and lets pending events
    // run before checking the focus. A failed comparison returns from this helper only; the
    // calling test goes on.
    void goTo(int i)
    {
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        m_sheet->testField(i)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(focused(), m_sheet->testField(i));
    }

private Q_SLOTS:
    // Runs once before all tests; opensForItsCode depends on it to create a sheet by class name.
    void initTestCase() { lab::serology::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        // The sheet goes first, while the workstation it was opened over still exists.
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheet()
    {
        FTyphidot &sheet = open(3);
        QCOMPARE(sheet.fieldCaption(0)->text(), QStringLiteral("IgM:"));
        QCOMPARE(sheet.fieldCaption(2)->text(), QStringLiteral("Conclusion:"));
        QCOMPARE(QStringList({sheet.fieldText(0), sheet.fieldText(1), sheet.fieldText(2)}),
                 QStringList({"0", "0", ""}));
        QCOMPARE(label("lbl1"), QStringLiteral("Neg/Pos"));
        QCOMPARE(label("lbl2"), QStringLiteral("Neg/Pos"));
        QCOMPARE(QList<int>({sheet.maxLength(0), sheet.maxLength(1), sheet.maxLength(2)}), QList<int>({1, 1, 255}));
    }

    // What typing in a box gives: the box's text, the two words, the conclusion and the focus.
    void typing_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("conclusion");
        QTest::addColumn<int>("focus");
        // One keystroke settles both words: IgG still holds its initial 0, so it reads Negative as
        // soon as IgM becomes 1.
        QTest::newRow("IgM 1") << 0 << "1" << "1" << "Positive Negative" << "Acute Typhoid Fever." << Save;
        QTest::newRow("IgG 1") << 1 << "1" << "1" << "Negative Positive"
                               << "Negative. Correlate with H/O Patient. (Previouse Infection/Relapse)" << Save;
        // Nothing typed is accepted, so the initial 0 stays, no rule runs and the words keep their
        // undecided form.
        QTest::newRow("letters and other digits are dropped") << 0 << "a2-" << "0" << "Neg/Pos Neg/Pos" << "" << 0;
        QTest::newRow("conclusion code 0") << 2 << "0" << "Probably not typhoid fever" << "Neg/Pos Neg/Pos"
                                           << "Probably not typhoid fever" << Save;
        // The single digit is replaced by a text of 256 characters, one more than the box's
        // maximum length of 255, and none of it may be cut.
        QTest::newRow("conclusion code 1, kept whole") << 2 << "1" << relapse << "Neg/Pos Neg/Pos" << relapse << Save;
        QTest::newRow("conclusion: letters dropped") << 2 << "x" << "" << "Neg/Pos Neg/Pos" << "" << 2;
    }
    void typing()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, words);
        QFETCH(QString, conclusion);
        QFETCH(int, focus);
        FTyphidot &sheet = open(3);
        goTo(box);
        type(typed);
        QCOMPARE(sheet.fieldText(box), shown);
        QCOMPARE(label("lbl1") + u' ' + label("lbl2"), words);
        QCOMPARE(sheet.fieldText(2), conclusion);
        QCOMPARE(focused(), focus == Save ? static_cast<QWidget *>(sheet.cmdSave) : sheet.testField(focus));
    }

    // Every pair of antibodies and its conclusion.
    void pairs_data()
    {
        QTest::addColumn<QString>("igm");
        QTest::addColumn<QString>("igg");
        QTest::addColumn<QString>("conclusion");
        QTest::newRow("1 1") << "1" << "1" << "Acute Typhoid Fever. (Middle stage)";
        QTest::newRow("1 0") << "1" << "0" << "Acute Typhoid Fever.";
        QTest::newRow("0 1") << "0" << "1" << "Negative. Correlate with H/O Patient. (Previouse Infection/Relapse)";
        QTest::newRow("0 0") << "0" << "0" << "Negative.";
        QTest::newRow("empty reads 0") << "" << "1"
                                       << "Negative. Correlate with H/O Patient. (Previouse Infection/Relapse)";
    }
    void pairs()
    {
        QFETCH(QString, igm);
        QFETCH(QString, igg);
        QFETCH(QString, conclusion);
        FTyphidot &sheet = open(3);
        // For the pair 0 0, IgM goes from 0 to 9 and back to 0. The last assignment is therefore a
        // real change and yields "Negative." although IgG never moved; writing 0 over the initial
        // 0 would change nothing.
        sheet.setFieldText(0, QStringLiteral("9")); // no pair: the change of IgG below is a change
        sheet.setFieldText(1, igg);
        sheet.setFieldText(0, igm);
        QCOMPARE(sheet.fieldText(2), conclusion);
    }

    void deletingFromAConclusionMovesToSave()
    {
        FTyphidot &sheet = open(3);
        goTo(0);
        type(QStringLiteral("1"));
        goTo(2);
        // End drops any selection and puts the cursor last, so Backspace removes just the full
        // stop and not the whole conclusion.
        QTest::keyClick(focused(), Qt::Key_End);
        press(Qt::Key_Backspace);
        QCOMPARE(sheet.fieldText(2), QStringLiteral("Acute Typhoid Fever"));
        QCOMPARE(focused(), sheet.cmdSave);
    }

    // The stored conclusion is what a saved row shows, whatever its pair would give.
    void aSavedRowReadsBack_data() { addDialectRows(); }
    void aSavedRowReadsBack()
    {
        // Comes before the first open, since it sets up m_station for the dialect of the current
        // data row.
        LAB_WORKSTATION_FOR_ROW(m_station);
        open(5);
        goTo(2);
        type(QStringLiteral("1"));
        // The conclusion code has already moved the focus to the save button, so this key answers
        // there and stores the row.
        press('y');
        QCOMPARE(storedColumns(lab::gCnn, Typhidot, 5, 1), QStringList({"0", "0", relapse}));
        QCOMPARE(relapse.size(), 256);
        QCOMPARE(open(5).fieldText(2), relapse);

        // Loading runs the antibody rules, but the stored conclusion comes last and stays.
        saveColumns(lab::gCnn, Typhidot, 6, 1, {"1", "0", "Typed by hand"});
        FTyphidot &typed = open(6);
        QCOMPARE(label("lbl1"), QStringLiteral("Positive"));
        QCOMPARE(typed.fieldText(2), QStringLiteral("Typed by hand"));
    }

    void opensForItsCode()
    {
        const lab::FixFormat *row = lab::fixFormat(QStringLiteral("tblTyphidot"));
        QVERIFY(row);
        QCOMPARE(row->sheet, QStringLiteral("FTyphidot"));
        // Created without a parent, so the unique_ptr is the sole owner. The cast then checks the
        // real class, and fails as well if nothing was created.
        std::unique_ptr<lab::ResultSheet> sheet(lab::ResultSheets::instance().create(row->sheet, nullptr));
        QVERIFY(qobject_cast<FTyphidot *>(sheet.get()));
    }
};

LAB_TEST_MAIN(tst_Typhidot)
#include "tst_typhidot.moc"
