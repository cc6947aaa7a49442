/*
 * Checks how the A1Culture section prints a saved culture row: which controls appear, where they
 * stand and how high the section becomes. Each test makes a Workstation, stores one row under
 * detail serial 1 through printCulture and inspects the SectionPrint that comes back. The type
 * decides the outcome: type 2 prints the medicine lists and the remark, while the other types
 * tried end after the growth line. Registration happens once in initTestCase, and cleanup drops
 * the station so that serial 1 is free again for the next row.
 */
#include "common/printedsections.h"
#include "culturefixture.h"
#include "printedsectionfixture.h"
#include "platform/text/currency.h"
#include "sheets/microbiology/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;

namespace {

// The number labels as printed: "1." for lbl1 ..., "-" for a label printed
// without a number, "x" for one not printed at all.
QString numbersOf(const SectionPrint &p, const char *stem)
{
    QStringList out;
    // Ten places are reported whatever the row holds, so the result can be compared as one string,
    // such as "1. 2. 3. - - - - - - -" for three medicines.
    for (int k = 1; k <= 10; ++k) {
        const QString name = QString::fromLatin1(stem) + QString::number(k);
        const QString text = p.text(name);
        // Whether the label was printed is asked first, since an empty text alone would not tell a
        // label without its number from one that is cut off.
        out << (!p.shown.contains(name) ? QStringLiteral("x") : text.isEmpty() ? QStringLiteral("-") : text);
    }
    return out.join(u' ');
}

} // namespace

class tst_A1Culture : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // The saved row and the section are tied together by the detail serial 1. A station must be
    // open, because the row goes into lab::gCnn, and A1Culture must already be registered.
    SectionPrint printCulture(const CultureRow &row)
    {
        saveCulture(lab::gCnn, 1, row);
        return printSection(lab::PrintedSections::instance().create(QStringLiteral("A1Culture"), 1));
    }

private Q_SLOTS:
    // Qt Test runs this once, before the first test. The section is created by its name later, so
    // the registration has to be done by then.
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::microbiology::registerSections();
    }

    // Runs after each test and each data row, also after a failed one, so no saved row reaches the
    // next.
    void cleanup() { m_station.reset(); }

    // A full type-2 row: every control where the layout puts it.
    void everyControlOfAFullRow()
    {
        m_station = std::make_unique<Workstation>();
        QStringList sensitive, resistant;
        // A different text for each place, so that two boxes swapped or shifted by one would show.
        for (int k = 1; k <= 10; ++k) {
            sensitive << QStringLiteral("S%1").arg(k);
            resistant << QStringLiteral("R%1").arg(k);
        }
        const SectionPrint p = printCulture(cultureRow("Urine", "E. coli", "2", sensitive, resistant, "Note"));
        struct At
        {
            const char *name;
            const char *text;
            int left, top, width;
        };
        // The left values count from lblRemarks, which therefore stands at 0 itself; the tops
        // count from the top of the section.
        const At at[] = {
            {"lblSample", "Sample:", 270, 60, 720},
            {"txtSample", "Urine", 1005, 60, 4755},
            {"lblGrowth", "Growth:", 270, 330, 720},
            {"txtGrowth", "E. coli", 1005, 330, 8535},
            {"lblSensitivity", "Sensitivity According To Priority:", 360, 660, 3600},
            {"lbl1", "1.", 990, 960, 270},
            {"txtSensitivity1", "S1", 1260, 960, 2715},
            {"lbl5", "5.", 990, 2040, 270},
            {"lbl6", "6.", 5340, 960, 270},
            {"txtSensitivity6", "S6", 5610, 960, 2715},
            {"lbl10", "10.", 5325, 2040, 270},
            {"txtSensitivity10", "S10", 5610, 2040, 2715},
            {"lblResistance", "Resistance To:", 360, 2385, 1710},
            {"lblR1", "1.", 990, 2670, 270},
            {"txtResistance1", "R1", 1245, 2670, 2715},
            {"lblR6", "6.", 5310, 2670, 270},
            {"lblR10", "10.", 5295, 3750, 270},
            {"txtResistance10", "R10", 5565, 3750, 2715},
            {"lblRemarks", "Remarks:", 0, 4110, 1170},
            {"txtRemarks", "Note", 1140, 4110, 9060},
        };
        for (const At &a : at) {
            const QString name = QString::fromLatin1(a.name);
            QVERIFY2(p.shown.contains(name), a.name);
            QCOMPARE(p.text(name), QString::fromLatin1(a.text));
            const QRectF r = p.items[name].rect;
            // As wide as drawn, or wider where the stand-in face needs it for the caption.
            QVERIFY2(r.width() >= a.width, a.name);
            // qMin caps the width at the expected one, so a caption of 720 drawn 800 wide still
            // compares as 720. The check above catches one that is too narrow.
            QCOMPARE(QList<double>({r.left() - p.items[QStringLiteral("lblRemarks")].rect.left(), p.top(name),
                                    qMin(r.width(), double(a.width)), r.height()}),
                     QList<double>({double(a.left), double(a.top), double(a.width), 270.0}));
        }
        QVERIFY(!p.shown.contains(QStringLiteral("txtType")));
        // The remark starts at 4110 and is one line of 270 high: 4110 + 270 = 4380.
        QCOMPARE(p.height, 4380.0);
    }

    // What a row prints: the numbers before the lists, the remark and the height.
    void theTypeDecidesWhatPrints_data()
    {
        // The values of a row are streamed in the order of these columns: the lambda below gives
        // the dialect and the culture row, each call the remaining four.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("sensitivity");
        QTest::addColumn<QString>("resistance");
        QTest::addColumn<bool>("remarks");
        QTest::addColumn<double>("height");
        for (const Engine &e : engines()) {
            // Returns the open row so that the caller can go on streaming into it. The engine's
            // tag in the name keeps the rows of two engines apart.
            const auto row = [&e](const char *name, const CultureRow &r) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << r;
            };
            // Here the labels print without numbers because the list is empty; in the next string
            // they do not print at all.
            const QString none = QStringLiteral("- - - - - - - - - -");
            const QString cut = QStringLiteral("x x x x x x x x x x");
            // Medicines and a remark are in the row on purpose, to show that type 1 leaves them
            // out. The height is the end of the growth line, 330 + 270 = 600.
            row("type 1: sample and growth only", cultureRow("Urine", "No growth", "1", Sensitive, {"Ampicillin"}, "x"))
                << cut << cut << false << 600.0;
            row("an empty type", cultureRow("Urine", "No growth", "", {}, {}, "x")) << cut << cut << false << 600.0;
            row("type 2, three and one", cultureRow("Urine", "E. coli", "2", Sensitive, {"Ampicillin"}, "x"))
                << "1. 2. 3. - - - - - - -" << "1. - - - - - - - - -" << true << 4380.0;
            row("a type other than 1 or 2", cultureRow("Urine", "E. coli", "3", Sensitive, {}, "x"))
                << cut << cut << false << 600.0;
            // The blank second medicine gets no number and the third is still numbered 3, so
            // numbers follow the place in the list and not a count.
            row("a gap in the list keeps its place", cultureRow("Urine", "E. coli", "2", {"A", " ", "C"}, {}, "x"))
                << "1. - 3. - - - - - - -" << none << true << 4380.0;
            // With an empty remark the section ends at 4110, where the remark would have started.
            row("type 2, no remark", cultureRow("Urine", "E. coli", "2", Sensitive, {}, ""))
                << "1. 2. 3. - - - - - - -" << none << false << 4110.0;
            // A single space counts as a remark, unlike the empty text of the row before, and so
            // keeps the full 4380.
            row("type 2, a blank remark prints", cultureRow("Urine", "E. coli", "2", Sensitive, {}, " "))
                << "1. 2. 3. - - - - - - -" << none << true << 4380.0;
        }
    }
    void theTypeDecidesWhatPrints()
    {
        // Has to come before printCulture, which saves the row through lab::gCnn.
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, row);
        QFETCH(QString, sensitivity);
        QFETCH(QString, resistance);
        QFETCH(bool, remarks);
        QFETCH(double, height);
        const SectionPrint p = printCulture(row);
        QCOMPARE(p.text(QStringLiteral("txtSample")), row[0]);
        QCOMPARE(p.text(QStringLiteral("txtGrowth")), row[1]);
        // The stem "lbl" gives lbl1 to lbl10 before the sensitivities, "lblR" gives lblR1 to
        // lblR10 before the resistances.
        QCOMPARE(numbersOf(p, "lbl"), sensitivity);
        QCOMPARE(numbersOf(p, "lblR"), resistance);
        QCOMPARE(p.shown.contains(QStringLiteral("lblRemarks")), remarks);
        QCOMPARE(p.height, height);
        // Nothing below the section's height prints.
        for (const QString &name : p.shown)
            QVERIFY2(p.top(name) < height, qPrintable(name));
    }

    // A remark of several lines prints whole: the section grows.
    void aLongRemarkGrowsTheSection()
    {
        m_station = std::make_unique<Workstation>();
        const SectionPrint p =
            printCulture(cultureRow("Urine", "E. coli", "2", Sensitive, {}, "First line.\nSecond line.\nThird line."));
        QCOMPARE(p.text(QStringLiteral("txtRemarks")), QStringLiteral("First line.\nSecond line.\nThird line."));
        // Two lines more than the one-line height of 4380 must add over 400. The 200 for a line is
        // a lower bound below the 270 of a one-line box, which leaves room for the face in use.
        QVERIFY2(p.height > 4380 + 2 * 200, qPrintable(QString::number(p.height)));
        // The remark begins at 4110 and must reach the bottom of the section; the 1 allows for
        // rounding.
        QVERIFY(p.items[QStringLiteral("txtRemarks")].rect.height() >= p.height - 4110 - 1);
    }
};

// The class with Q_OBJECT stands in this source file, so the moc output has to be included after
// it.
LAB_TEST_MAIN(tst_A1Culture)
#include "tst_a1culture.moc"
