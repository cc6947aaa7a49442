/*
 * Checks how the printed stool section closes up when values are missing and how it makes room for
 * a long microscopy text. Each test saves one row under serial 1, prints the section for that
 * serial and reads the tops of its controls. A fresh workstation for each data row keeps these
 * inserts from colliding. Expected positions are written as one string, in the order of the stool
 * columns.
 */
#include "common/printedsections.h"
#include "platform/text/currency.h"
#include "sheets/clinical/register.h"
#include "clinicalfixture.h"
#include "printedsectionfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;

namespace {

// Unreported is an inline variable defined earlier, in the included header, so it is initialised
// before this list copies it.
const QStringList FullStool = {"BROWN LOOSE", "Negative", "NO WBC OR RBC SEEN.", "NO OVA OR CYSTS SEEN.", "NIL",
                               Unreported,    Unreported, "Repeat after a week."};
const QStringList Captions = {"lblGross",  "lblOcltBlood", "lblMicroScopy", "lblOvaPara",
                              "lblAmobea", "lblCharCrys",  "lblFatsFAcids", "lblRemarks"};

// Takes the list by value, so FullStool stays untouched and calls can be nested to change several
// columns. An empty pair of braces passes a null string.
QStringList with(QStringList values, int column, const QString &value)
{
    values[column] = value;
    return values;
}

} // namespace

class tst_A18Stool : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // The serial in the saved row and the one given to create must be the same.
    SectionPrint print(const QStringList &values)
    {
        saveExamination(lab::gCnn, QStringLiteral("tblStool"), StoolColumns, 1, values);
        return printSection(lab::PrintedSections::instance().create(QStringLiteral("A18Stool"), 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::clinical::registerSections();
    }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup() { m_station.reset(); }

    // Each caption's top ("-" when it does not print), then the height.
    void captionsAndRows_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        // Rows follow each other by 270 after the first step of 300, and the height is 2310 with
        // remarks.
        QTest::newRow("every value") << FullStool << "60 360 630 900 1170 1440 1710 1980 | 2310";
        // Without occult blood the later rows move up one place, the microscopy from 630 to 360,
        // but the height stays 2310. Only dropping the remarks as well takes off a row: 2310 - 270
        // = 2040.
        QTest::newRow("no occult blood") << with(FullStool, 1, {}) << "60 - 360 630 900 1170 1440 1710 | 2310";
        QTest::newRow("no occult blood, no remarks")
            << with(with(FullStool, 1, {}), 7, {}) << "60 - 360 630 900 1170 1440 - | 2040";
        // Two blanks count as a value here: the occult blood keeps its caption and its place, and
        // nothing moves up. With no gross the microscopy loses its caption, as it does in the next
        // row.
        QTest::newRow("no gross, occult blood of blanks")
            << with(with(FullStool, 0, {}), 1, QStringLiteral("  ")) << "- 360 - 900 1170 1440 1710 1980 | 2310";
        QTest::newRow("no gross, no occult blood")
            << with(with(FullStool, 0, {}), 1, {}) << "- - - 630 900 1170 1440 1710 | 2310";
        // These rows keep their space, unlike the occult blood's: the crystals stay at 1440 though
        // the two captions above them are gone.
        QTest::newRow("empty values lose their captions")
            << with(with(FullStool, 3, QStringLiteral(" ")), 4, {}) << "60 360 630 - - 1440 1710 1980 | 2310";
    }
    void captionsAndRows()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        const SectionPrint p = print(values);
        QStringList parts;
        for (const QString &caption : Captions)
            parts << (p.shown.contains(caption) ? QString::number(p.top(caption)) : QStringLiteral("-"));
        parts << QStringLiteral("| %1").arg(p.height);
        QCOMPARE(parts.join(u' '), printed);
        // Guarded because the rows without a gross value print no such caption to read.
        if (p.shown.contains(QStringLiteral("lblMicroScopy"))) // whole, not cut at its label's end
            QCOMPARE(p.text(QStringLiteral("lblMicroScopy")), QStringLiteral("Microscopy:"));
    }

    // A report written in the microscopy box prints whole, without a caption,
    // from the occult blood's place, and what follows moves down under it.
    void aReportTextInTheMicroscopyBox()
    {
        // Gross and occult blood are both empty, so the microscopy moves up to 360.
        QStringList values = with(with(FullStool, 0, {}), 1, {});
        QStringList report;
        for (int i = 0; i < 12; ++i)
            report << QStringLiteral("   Line %1-----: NIL").arg(i);
        values[2] = report.join(u'\n');
        const SectionPrint p = print(values);
        QCOMPARE(p.top(QStringLiteral("txtMicroscopy")), 360.0);
        QCOMPARE(p.text(QStringLiteral("txtMicroscopy")).split(u'\n').size(), 12);
        QVERIFY(!p.shown.contains(QStringLiteral("lblMicroScopy")));
        // The height is taken from the printed control, as it depends on the font. The next value
        // may start at its bottom or lower, but not above it.
        const double bottom = 360 + p.items[QStringLiteral("txtMicroscopy")].rect.height();
        QVERIFY(p.top(QStringLiteral("txtOVAPARA")) >= bottom);
        // The slash with its 17 leading blanks prints as stored.
        QCOMPARE(p.text(QStringLiteral("txtCharcoatCrystals")), Unreported);
    }
};

LAB_TEST_MAIN(tst_A18Stool)
#include "tst_a18stool.moc"
