/*
 * Types into the boxes of result sheets with the keyboard and checks what the computed box shows,
 * first for valid inputs and then for inputs too large to compute with. The data function
 * describes a case per row: the sheet's name, the inputs, the number of the computed box and the
 * texts expected in it. The test function creates that sheet, plays both sets of inputs into the
 * same window and finally checks that no message box was asked for. Sheets are registered once for
 * the run, while the workstation under them is new for each row.
 */
#include "common/resultsheet.h"
#include "platform/ui/msgbox.h"
#include "sheets/chemistry/register.h"
#include "sheets/clinical/register.h"
#include "sheets/haematology/register.h"
#include "sheets/histology/register.h"
#include "sheets/serology/register.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;

namespace {

// Box i typed over with the text.
using Typed = QList<QPair<int, QString>>;

// Twenty digits, about 1e20: even an unsigned 64-bit integer ends near 1.8e19, though a double
// would still hold it roughly.
const QString Beyond = QStringLiteral("99999999999999999999");

} // namespace

// Every computing sheet: a computed box follows its inputs, and inputs
// beyond the numbers' range show the sheet's error text in it, never the
// value of the inputs before and never an error box.
class tst_ComputedBoxes : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

private Q_SLOTS:
    void initTestCase()
    {
        lab::chemistry::registerSheets();
        lab::clinical::registerSheets();
        lab::haematology::registerSheets();
        lab::histology::registerSheets();
        lab::serology::registerSheets();
    }
    // Qt Test calls init() and cleanup() around each data row, so no row sees the workstation of
    // another.
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup() { m_station.reset(); }

    void beyondTheRangeShowsTheErrorText_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<Typed>("valid");
        QTest::addColumn<int>("computed");
        QTest::addColumn<QString>("value"); // what the valid inputs give
        QTest::addColumn<Typed>("beyond");
        QTest::addColumn<QString>("error");     // what the box shows then
        QTest::addColumn<QStringList>("label"); // a label that shows a sum too, and its text then
        // An empty label skips the label check; otherwise it holds the label's object name and
        // then its expected text.
        const auto row = [](const char *name, const char *sheet, const Typed &valid, int computed, const char *value,
                            const Typed &beyond, const char *error, const QStringList &label = {}) {
            QTest::newRow(name) << QString::fromLatin1(sheet) << valid << computed << QString::fromLatin1(value)
                                << beyond << QString::fromLatin1(error) << label;
        };
        // 2 - 0.5 = 1.5. Only box 0 is then typed over, so box 1 keeps its 0.5 and a single bad
        // input must be enough for the error.
        row("liver: indirect bilirubin", "FLFT", {{0, "2"}, {1, "0.5"}}, 2, "1.5", {{0, Beyond}}, "Err?");
        row("liver: globulin", "FLFT", {{8, "7"}, {9, "4"}}, 10, "3", {{9, Beyond}}, "Err?");
        row("bilirubin: indirect", "FBILIRUBIN", {{0, "2"}, {1, "0.5"}}, 2, "1.5", {{1, Beyond}}, "Err?");
        row("protein: globulin", "FProteinLevel", {{0, "7"}, {1, "4"}}, 2, "3", {{0, Beyond}}, "Err?");
        // The inputs of the row before, seen in another box: 7 - 4 = 3, and 4 / 3 is shown to
        // fifteen significant digits.
        row("protein: A/G ratio", "FProteinLevel", {{0, "7"}, {1, "4"}}, 3, "1.33333333333333", {{0, Beyond}}, "Err?");
        row("urine protein ratio: the quotient", "FUrineProCreaRatio", {{0, "2"}, {1, "3"}}, 2, "0.6667",
            {{0, "1" + QString(20, u'0')}}, "Err?");
        row("urine calcium ratio: the creatinine", "FUrineCalCreaRatio", {{0, "12"}, {1, "80"}}, 2, "0.15",
            {{1, Beyond}}, "Err?");
        // A lone 100 leaves box 14 empty. Fifteen nines would still fit a 64-bit integer, so the
        // error here has to come from a narrower limit.
        row("blood count: the differential", "FCbc", {{4, "100"}}, 14, "", {{5, "999999999999999"}}, "Counting Error",
            {"lblWBC", "/? WBC"});
        row("blood count with indices: the differential", "FCbc2", {{4, "100"}}, 14, "", {{5, "999999999999999"}},
            "Counting Error", {"lblWBC", "/? WBC"});
        row("electrophoresis: the bands", "FElecPhs", {{1, "100"}}, 4, "", {{2, Beyond}}, "Counting Error",
            {"lblMotilitySum", "?%"});
        row("semen: motility", "FSemen1", {{5, "100"}}, 4, "", {{6, Beyond}}, "Motility Count Error",
            {"lblMotilitySum", "?%"});
        row("semen: morphology", "FSemen1", {{10, "100"}}, 9, "", {{11, "999999999999999"}}, "Morphology Count Error",
            {"lblMorphologySum", "?%"});
        row("body fluid: the differential", "FFluidCytology", {{9, "40"}, {10, "60"}}, 12, "", {{10, Beyond}},
            "Counting Error", {"lblFieldsCaption_12", "Remaining Sum% = ?"});
        row("ELISA: the conclusion", "FHBsAg", {{0, "0.25"}, {1, "1.5"}}, 2, "Reactive", {{1, Beyond}}, "Err?");
        // Only box 1 is typed for the valid result; box 0 keeps what the sheet opened with until
        // the second round.
        row("ELISA, fixed cut-off: the conclusion", "FHBsAg1", {{1, "9"}}, 2, "Reactive", {{0, Beyond}}, "Err?");
    }
    void beyondTheRangeShowsTheErrorText()
    {
        QFETCH(QString, sheet);
        QFETCH(Typed, valid);
        QFETCH(int, computed);
        QFETCH(QString, value);
        QFETCH(Typed, beyond);
        QFETCH(QString, error);
        QFETCH(QStringList, label);
        // Made before the sheet, so that boxes asked for while it is being created are recorded
        // too.
        lab::ui::BoxGuard boxes;
        std::unique_ptr<lab::ResultSheet> s(lab::ResultSheets::instance().create(sheet, nullptr));
        QVERIFY(s);
        showOver(*s, 3);
        s->testField(0)->setFocus(Qt::TabFocusReason); // the first focus: the sheet computes from now on
        const auto enter = [&](const Typed &typed) {
            for (const auto &[box, text] : typed) {
                s->testField(box)->setFocus(Qt::TabFocusReason);
                QCOMPARE(focused(), s->testField(box));
                press(Qt::Key_Delete); // the box's text is selected on entering it
                type(text);
                // Proves the box took the whole text; one cut short could fall back into the range
                // and test nothing.
                QCOMPARE(s->fieldText(box), text);
            }
            s->cmdSave->setFocus(Qt::TabFocusReason); // a ratio is worked out on leaving its inputs
        };
        enter(valid);
        QCOMPARE(s->fieldText(computed), value);
        enter(beyond);
        QCOMPARE(s->fieldText(computed), error);
        if (!label.isEmpty())
            QCOMPARE(s->findChild<QLabel *>(label[0])->text(), label[1]);
        // Listed as "title: text", so that a failing comparison prints which boxes came up.
        QStringList shown;
        for (const lab::ui::BoxRequest &r : boxes.requests())
            shown << r.title + u": " + r.text;
        QCOMPARE(shown, QStringList());
    }
};

LAB_TEST_MAIN(tst_ComputedBoxes)
#include "tst_computedboxes.moc"
