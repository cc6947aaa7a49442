/*
 * Checks how the A1Culture2 section prints a second-sheet culture row: sample, smear and growth,
 * and for type 2 a table of medicines with their letters, a legend and a remark. printCulture
 * stores the row under detail serial 1 and prints the section registered for it, and the tests
 * compare texts, positions and height. A table that is cut off or a caption that is left out is
 * written as "-" in the expected values. Each data row works in its own Workstation, which cleanup
 * removes.
 */
#include "common/printedsections.h"
#include "platform/text/currency.h"
#include "sheets/microbiology/register.h"
#include "culturefixture.h"
#include "printedsectionfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;

namespace {

// Paired by position with the letters below: Ciprofloxacin and Gentamicin are S, Amoxicillin is R.
const QStringList Names = {"Ciprofloxacin", "Gentamicin", "Amoxicillin"};
const QStringList Letters = {"S", "S", "R"};

} // namespace

class tst_A1Culture2 : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // Needs an open station and the registration from initTestCase. The section finds its row by
    // the serial 1 that saveCulture2 was given.
    SectionPrint printCulture(const CultureRow &row)
    {
        saveCulture2(lab::gCnn, 1, row);
        return printSection(lab::PrintedSections::instance().create(QStringLiteral("A1Culture2"), 1));
    }

    // A control's left, top, width and height from the section's top left corner.
    static QList<double> placeOf(const SectionPrint &p, const QString &name)
    {
        // The left edge is taken from lblRemarks, which the layout puts at 0, so this works only
        // for a print that holds that label. p.top is already relative to the section.
        const QRectF r = p.items[name].rect;
        const double left = p.items[QStringLiteral("lblRemarks")].rect.left();
        return {r.left() - left, p.top(name), r.width(), r.height()};
    }

private Q_SLOTS:
    // Done once for all tests, since the section is later created by its name.
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::microbiology::registerSections();
    }

    // Also runs between the data rows, so each of them can save under serial 1 again.
    void cleanup() { m_station.reset(); }

    // A full type-2 row: every control where the layout puts it.
    void everyControlOfAFullRow()
    {
        m_station = std::make_unique<Workstation>();
        QStringList names, letters;
        // Twenty medicines fill both halves of the table, 1 to 10 on the left and 11 to 20 on the
        // right.
        for (int k = 1; k <= 20; ++k) {
            names << QStringLiteral("M%1").arg(k);
            letters << QStringLiteral("S");
        }
        // The organism is left empty, so the heading over the table is the plain "Sensitivity:-".
        const SectionPrint p =
            printCulture(culture2Row("Urine", "Pus cells", "E. coli grown", "2", "", names, letters, "Note"));
        struct At
        {
            const char *name;
            const char *text;
            int left, top, width, height;
        };
        // The table's rows are 270 apart: medicine 1 is at 1515 and medicine 10 at 1515 + 9 * 270
        // = 3945. Medicine 11 starts again at 1515 in the right half. A width of 0 means that the
        // width is not compared.
        const At at[] = {
            {"txtSample", "Urine", 1185, 60, 4755, 270},
            {"txtSmear", "Pus cells", 1185, 330, 8535, 270},
            {"lblCulture", "Culture:", 270, 615, 0, 270},
            {"txtGrowth", "E. coli grown", 1185, 615, 8535, 270},
            {"lblSensitivity", "Sensitivity:-", 270, 1200, 9450, 270},
            {"shpTable", "", 1185, 1515, 8280, 2700},
            {"txtDrugName1", "M1", 1200, 1515, 3150, 270},
            {"txtDrugReaction1", "S", 4425, 1515, 540, 270},
            {"txtDrugName10", "M10", 1200, 3945, 3150, 270},
            {"txtDrugName11", "M11", 5595, 1515, 3150, 270},
            {"txtDrugReaction20", "S", 8835, 3945, 540, 270},
            {"lblLegend", "S = Sensitive , R = Resistane , I = Intermediate", 1170, 4230, 6120, 270},
            {"lblRemarks", "Remarks:", 0, 4545, 1170, 270},
            {"txtRemarks", "Note", 1140, 4545, 9060, 270},
        };
        for (const At &a : at) {
            const QString name = QString::fromLatin1(a.name);
            QVERIFY2(p.shown.contains(name), a.name);
            // The table's frame has no text to compare, so an empty expected text skips the check.
            if (*a.text)
                QCOMPARE(p.text(name), QString::fromLatin1(a.text));
            QList<double> place = placeOf(p, name);
            if (a.width == 0) // a caption's width is the face's
                place[2] = 0;
            QCOMPARE(place, QList<double>({double(a.left), double(a.top), double(a.width), double(a.height)}));
        }
        // Nine rules divide the table into ten rows.
        const double left = p.items[QStringLiteral("lblRemarks")].rect.left();
        // Line1 is at 1800 and Line9 at 1800 + 8 * 270 = 3960. They run from 1185 to 9465, the
        // frame's left edge plus its width of 8280. The lines are held in page positions, hence
        // Top and the left edge are taken off.
        for (int i = 0; i < 9; ++i) {
            const QLineF line = p.items[QStringLiteral("Line%1").arg(i + 1)].line;
            QCOMPARE(QList<double>({line.x1() - left, line.y1() - SectionPrint::Top, line.x2() - left,
                                    line.y2() - SectionPrint::Top}),
                     QList<double>({1185, 1800.0 + 270 * i, 9465, 1800.0 + 270 * i}));
        }
        for (const char *never : {"txtType", "txtOrganismName", "lblOrganism"})
            QVERIFY2(!p.shown.contains(QString::fromLatin1(never)), never);
        // The remark's top and its one line: 4545 + 270 = 4815.
        QCOMPARE(p.height, 4815.0);
    }

    // What a row prints: the smear's caption, the table's heading, the remark and the height.
    void theTypeDecidesWhatPrints_data()
    {
        // The order matters: the lambda streams the first two values and each call the last four.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("smear");   // "-" when "Smear:" is not printed
        QTest::addColumn<QString>("heading"); // "-" when the table is cut off
        QTest::addColumn<bool>("remarks");
        QTest::addColumn<double>("height");
        for (const Engine &e : engines()) {
            // Hands back the row it has begun, so that the expected values can follow it with <<.
            const auto row = [&e](const char *name, const CultureRow &r) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << r;
            };
            // An organism, medicines and a remark are given and must all stay off the paper. The
            // height is the end of the growth line, 615 + 270 = 885.
            row("type 1: sample, smear and culture only",
                culture2Row("Urine", "Pus cells", "No growth", "1", "E. coli", Names, Letters, "x"))
                << "Smear:"
                << "-" << false << 885.0;
            // The height is the same 885 as with a smear: the growth line does not move up into
            // the empty place.
            row("type 1, no smear: the line stays, without its caption",
                culture2Row("Urine", "", "No growth", "1", "", {}, {}, ""))
                << "-"
                << "-" << false << 885.0;
            row("an empty type", culture2Row("Urine", "x", "No growth", "", "", {}, {}, "x")) << "Smear:"
                                                                                              << "-" << false << 885.0;
            // The organism's name takes the place of "Sensitivity:-" in the same label,
            // lblSensitivity.
            row("type 2 with an organism: its name heads the table",
                culture2Row("Urine", "Pus cells", "Growth", "2", "E. coli", Names, Letters, "x"))
                << "Smear:"
                << "E. coli" << true << 4815.0;
            row("type 2 without one", culture2Row("Urine", "Pus cells", "Growth", "2", "", Names, Letters, "x"))
                << "Smear:"
                << "Sensitivity:-" << true << 4815.0;
            // The legend ends at 4230 + 270 = 4500, and the section at 4545, where the remark
            // would start.
            row("type 2, no remark: it ends with the legend",
                culture2Row("Urine", "Pus cells", "Growth", "2", "", Names, Letters, ""))
                << "Smear:"
                << "Sensitivity:-" << false << 4545.0;
            // The table prints in full even with no medicine in it, and one space is enough to
            // make the remark print.
            row("type 2, a blank remark prints", culture2Row("Urine", "", "Growth", "2", "", {}, {}, " "))
                << "-"
                << "Sensitivity:-" << true << 4815.0;
        }
    }
    void theTypeDecidesWhatPrints()
    {
        // Opens the station for the row before printCulture needs the connection.
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, row);
        QFETCH(QString, smear);
        QFETCH(QString, heading);
        QFETCH(bool, remarks);
        QFETCH(double, height);
        const SectionPrint p = printCulture(row);
        QCOMPARE(p.text(QStringLiteral("txtSample")), row[0]);
        // Holds for the rows without a smear too: the box prints empty and only its caption is
        // missing.
        QVERIFY(p.shown.contains(QStringLiteral("txtSmear")));
        QCOMPARE(p.shown.contains(QStringLiteral("lblSmear")) ? p.text(QStringLiteral("lblSmear"))
                                                              : QStringLiteral("-"),
                 smear);
        QCOMPARE(p.text(QStringLiteral("txtGrowth")), row[2]);
        QCOMPARE(p.shown.contains(QStringLiteral("lblSensitivity")) ? p.text(QStringLiteral("lblSensitivity"))
                                                                    : QStringLiteral("-"),
                 heading);
        QCOMPARE(p.shown.contains(QStringLiteral("lblRemarks")), remarks);
        QCOMPARE(p.height, height);
        // Nothing below the section's height prints; the table keeps its ten rows.
        for (const QString &name : p.shown)
            QVERIFY2(p.top(name) < height, qPrintable(name));
        // Line9 is the lowest rule, so its presence shows that the table was not shortened to the
        // three medicines, or to none.
        if (heading != u"-")
            QVERIFY(p.shown.contains(QStringLiteral("Line9")));
    }

    // A smear of several lines prints whole, pushing the culture line down.
    void aLongSmearGrows()
    {
        m_station = std::make_unique<Workstation>();
        const SectionPrint p =
            printCulture(culture2Row("Urine", "First line.\nSecond line.\nThird line.", "Growth", "1", "", {}, {}, ""));
        QCOMPARE(p.text(QStringLiteral("txtSmear")), QStringLiteral("First line.\nSecond line.\nThird line."));
        // A one-line smear leaves the growth at 615. Three lines of at least 200 each below the
        // smear's top of 330 push it to 930 or lower.
        QVERIFY(p.top(QStringLiteral("txtGrowth")) >= 330 + 3 * 200);
        // The section must grow with the line it pushed down, or the growth text would be cut at
        // the bottom.
        QVERIFY(p.height >= p.top(QStringLiteral("txtGrowth")) + 270);
    }
};

// moc's output for the class above is included below, because the class has no header of its own.
LAB_TEST_MAIN(tst_A1Culture2)
#include "tst_a1culture2.moc"
