/*
 * Checks the printed semen section by saving one row, printing the section for it and comparing
 * texts and positions with expected strings. Each data row starts from FullSemen with a few
 * columns changed, and print saves it under serial 1 in a workstation that init has just built. Qt
 * Test runs init and cleanup around each data row, which is why the same serial can be inserted
 * again and again. The section and text types are registered once, before the first workstation
 * exists.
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

// Every value reported, the remarks left empty.
const QStringList FullSemen = {"2.5", "25", "Alkaline", "25", "",  "50", "20", "10", "20",  "", "70",
                               "10",  "0",  "5",        "5",  "5", "5",  "0",  "0",  "2-3", ""};

using Changes = QList<QPair<int, QString>>;

// Copies FullSemen and overwrites columns by their index in SemenColumns, so changed({{3, "0"}})
// alters the total count alone. The index must lie between 0 and 20, as operator[] does not extend
// the list.
QStringList changed(const Changes &changes)
{
    QStringList values = FullSemen;
    for (const auto &[column, value] : changes)
        values[column] = value;
    return values;
}

} // namespace

class tst_A17Semen1 : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // No visit is booked: the row is saved under detail serial 1 and the section is created for
    // that same 1. The parameter has to be set before printSection, which takes the section over;
    // without marks it is not set at all.
    SectionPrint print(const QStringList &values, bool marks = false)
    {
        saveExamination(lab::gCnn, QStringLiteral("tblSemen1"), SemenColumns, 1, values);
        auto section = lab::PrintedSections::instance().create(QStringLiteral("A17Semen1"), 1);
        if (marks)
            section->setParameter(QStringLiteral("gBlnMorphologyYesNo"), true);
        return printSection(std::move(section));
    }

    // Controls as printed: text@top, "-" when they did not print; then the height.
    static QString picture(const SectionPrint &p, const QStringList &names)
    {
        // A control that printed an empty text gives "@1140", which differs from the "-" of one
        // that did not print. The text of a percent label gives "%@3195".
        QStringList parts;
        for (const QString &name : names)
            parts << (p.shown.contains(name) ? QStringLiteral("%1@%2").arg(p.text(name)).arg(p.top(name))
                                             : QStringLiteral("-"));
        parts << QStringLiteral("| %1").arg(p.height);
        return parts.join(u' ');
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::clinical::registerSections();
    }
    void init() { m_station = std::make_unique<Workstation>(); }
    // Releases the old workstation before init makes the next; assigning over it would build the
    // new one while the old still lived.
    void cleanup() { m_station.reset(); }

    // The count row, the motility heading, the pus cells and the remarks.
    void theCountAndTheRemarks_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        const QString full = QStringLiteral("25@1140 Motility:-@1470 2-3@5580 - - | 5895");
        // A count of 0 or "Zero" prints NIL and ends the section at 1490 instead of 5895. With a
        // remark the remark starts at 1490 and the height becomes 1760, one line of 270 more.
        QTest::newRow("every value, no remarks") << FullSemen << full;
        QTest::newRow("count 0") << changed({{3, "0"}}) << "NIL@1140 - - - - | 1490";
        QTest::newRow("count Zero") << changed({{3, "Zero"}}) << "NIL@1140 - - - - | 1490";
        // Nothing was reported: no azoospermia printed, nothing cut.
        QTest::newRow("count empty") << changed({{3, ""}}) << "@1140 Motility:-@1470 2-3@5580 - - | 5895";
        // The remarks still print, under the count.
        QTest::newRow("count 0 with remarks")
            << changed({{3, "0"}, {20, "Repeat."}}) << "NIL@1140 - - Remarks:-@1490 Repeat.@1490 | 1760";
        QTest::newRow("remarks") << changed({{20, "Repeat."}})
                                 << "25@1140 Motility:-@1470 2-3@5580 Remarks:-@5850 Repeat.@5850 | 6165";
        // The single blank is still printed as the pus cells' text, hence the two blanks before
        // "@5580". The remarks move up from 5850 to 5580, yet the height stays 6165.
        QTest::newRow("no pus cells: the remarks take their line")
            << changed({{19, " "}, {20, "Repeat."}})
            << "25@1140 Motility:-@1470  @5580 Remarks:-@5580 Repeat.@5580 | 6165";
    }
    void theCountAndTheRemarks()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        QCOMPARE(picture(print(values), {"txtTotCnt", "lblMotilityHeading", "txtPusCells", "lblRemarks", "txtRemarks"}),
                 printed);
    }

    void theLiquefactionTime_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        QTest::newRow("30") << "30"
                            << "30 Minute ";
        // The dot after the number is what turns the text into "More Than". The blanks at both
        // ends of the expected text count, as the comparison is exact.
        QTest::newRow("more than 60") << "60."
                                      << " More Than 60 Minute ";
        QTest::newRow("untouched") << " / "
                                   << "Liqufication time not available";
        QTest::newRow("empty") << ""
                               << "0 Minute ";
    }
    void theLiquefactionTime()
    {
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        const SectionPrint p = print(changed({{1, stored}}));
        QCOMPARE(p.text(QStringLiteral("lblPatientTime")), printed);
        const auto left = [&](const char *name) { return p.items[QString::fromLatin1(name)].rect.left(); };
        // Compares the distance between the two labels, 4390, so a left offset common to both does
        // not matter.
        QCOMPARE(left("lblPatientTime") - left("lblPhysical"), 4540.0 - 150);
        QVERIFY(!p.shown.contains(QStringLiteral("txtLiquficationTime")));
        // The stored "2.5" prints with two decimals.
        QCOMPARE(p.text(QStringLiteral("txtVolume")), QStringLiteral("2.50"));
    }

    // Percentages print "NIL" for 0 with their "%"; marks print as stored.
    void theMorphologyRows_data()
    {
        QTest::addColumn<bool>("marks");
        QTest::addColumn<QString>("printed");
        QTest::newRow("percentages") << false
                                     << "Normal@3195 70@3195 %@3195 NIL@3735 %@3735 NIL@5295 %@5295 "
                                        "NIL@1770 - | 5895";
        // With marks the heading turns to "Abnormal", the zeros print as 0 and lose their percent
        // label, and the "/" in Active prints as it is instead of as NIL. Normal keeps its percent
        // label in both cases.
        QTest::newRow("marks") << true << "Abnormal@3195 70@3195 %@3195 0@3735 - 0@5295 - /@1770 - | 5895";
    }
    void theMorphologyRows()
    {
        QFETCH(bool, marks);
        QFETCH(QString, printed);
        // Column 9 holds a message that must not reach the paper: txtMorphology is expected as "-"
        // in both rows.
        const SectionPrint p = print(changed({{5, "/"}, {9, "Morphology Count Error"}}), marks);
        QCOMPARE(picture(p, {"lblNormal", "txtNormal", "lblMorphology1", "txtPhead", "lblMorphology3", "txtAmorphous",
                             "lblMorphology9", "txtActive", "txtMorphology"}),
                 printed);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// after it.
LAB_TEST_MAIN(tst_A17Semen1)
#include "tst_a17semen1.moc"
