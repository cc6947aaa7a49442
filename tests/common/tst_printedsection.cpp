/*
 * Checks how a PrintedSection prints one booked test's saved results, and how the rules in its
 * SectionLayout hide rows, close gaps, place remarks and fit captions. Most tests save a row
 * through gCnn, build a small layout over that table, print it and compare the text, position or
 * size of what came out with worked figures in twips. The workstation must exist before a row is
 * saved or a section printed, and it is dropped after each run. Tests with a dialect column repeat
 * their cases on each database engine.
 */
#include "common/globals.h"
#include "common/printedsection.h"
#include "common/printedsections.h"
#include "platform/db/connection.h"
#include "platform/report/textlayout.h"
#include "platform/text/currency.h"
#include "testmain.h"

#include "printedsectionfixture.h"
#include "workstation.h"

#include <QTest>

#include <cmath>

using namespace lab;
using lab::test::Engine;
using lab::test::engines;
using lab::test::SectionPrint;

namespace {

using namespace report::Kinds;

// Three rows of a field, a caption 240 twips high (each row's pitch) and a
// unit, 300 twips apart, then the remarks; over three columns of a result
// table.
const std::vector<report::ControlDef> tinyControls = {
    {F, "txtA", "Cholestrol", 2000, 0, 1000, 270},
    {L, "lblA", "A", 0, 0, 1500, 240},
    {L, "lblAUnit", "mg/dl", 3100, 0, 800, 270},
    {F, "txtB", "TriglyCerides", 2000, 300, 1000, 270},
    {L, "lblB", "B", 0, 300, 1500, 240},
    {L, "lblBUnit", "mg/dl", 3100, 300, 800, 270},
    {F, "txtC", "HDL Cholestrol", 2000, 600, 1000, 270},
    {L, "lblC", "C", 0, 600, 1500, 240},
    {L, "lblCUnit", "mg/dl", 3100, 600, 800, 270},
    {L, "lblRemarks", "Remarks:", 0, 900, 1000, 200},
    {F, "txtRemarks", "Remarks", 1000, 900, 5000, 270},
};
// Ties each field to the labels that go with it. The last name is the caption whose height is the
// row's pitch, so closing up one row takes away 240, not the 300 between rows.
const std::vector<SectionRow> tinyRows = {
    {"txtA", {"lblA", "lblAUnit"}, "lblA"},
    {"txtB", {"lblB", "lblBUnit"}, "lblB"},
    {"txtC", {"lblC", "lblCUnit"}, "lblC"},
};
constexpr int TinyHeight = 1200;

// Turns the short names used in the data rows into rule lists, because a SectionRule is a function
// and a name is easier to keep in a test table. A new name must be added here as well as in the
// row that uses it.
std::vector<SectionRule> rulesNamed(const QString &name)
{
    if (name == u"zero")
        return {hideRows()};
    if (name == u"zero, markers")
        return {hideRows(), blankMarkers()};
    if (name == u"close up")
        return {closeUpRows(), remarksRule()};
    if (name == u"close up remarks only")
        return {closeUpRows(isZeroToFourDecimals, Read::Value, CloseUp::RemarksOnly)};
    // The test for an empty row can be exchanged: isBlank keeps a row with 0, which
    // isZeroToFourDecimals would hide.
    if (name == u"close up blank")
        return {closeUpRows(isBlank)};
    if (name == u"close up B")
        return {closeUpRows(isZeroToFourDecimals, Read::Value, CloseUp::Whole, {"txtB"})};
    // A step of a section's own: the first value printed as a whole number.
    const SectionRule wholeA = [](PrintedSection &s) { s.field(u"txtA")->setOutputFormat(QStringLiteral("0")); };
    if (name == u"printed text")
        return {wholeA, hideRows(isZero, Read::Text)};
    // The same rounding, but the rule looks at the stored value: 0.3 prints as 0 and its row
    // stays.
    if (name == u"stored value")
        return {wholeA, hideRows(isZero, Read::Value)};
    if (name == u"remarks")
        return {remarksRule()};
    if (name == u"remarks kept")
        return {remarksRule(RemarksMarker::None, RemarksSpace::Kept)};
    if (name == u"held remarks")
        return {remarksRule(RemarksMarker::HeldMarker)};
    if (name == u"red")
        return {redNegatives()};
    // Ends the program, so a mistyped name can't pass as a layout without rules.
    qFatal("no such rules");
    return {};
}

// "<null>" stores a Null.
void saveRow(int serial, const QStringList &values)
{
    // The values follow the serial in the order of the columns below, so a caller must give
    // exactly four for the five placeholders.
    QVariantList bound{serial};
    for (const QString &v : values)
        bound << (v == u"<null>" ? QVariant(QMetaType::fromType<QString>()) : QVariant(v));
    gCnn.execute(
        QStringLiteral(
            R"(INSERT INTO "tblLipdsProfile" ("DetailSerial", "Cholestrol", "TriglyCerides", "HDL Cholestrol", "Remarks") VALUES (?, ?, ?, ?, ?))"),
        bound);
}

} // namespace

class tst_PrintedSection : public QObject
{
    Q_OBJECT

    std::unique_ptr<lab::test::Workstation> m_station;

    // Makes a fresh section for each print, as printSection takes over the object it is given.
    SectionPrint print(const SectionLayout &layout, qint32 serial)
    {
        return lab::test::printSection(std::make_unique<PrintedSection>(layout, serial));
    }

private Q_SLOTS:
    // Runs once, before the first workstation is made.
    void initTestCase()
    {
        lab::text::registerTextTypes();
        lab::test::isolateUserFolders();
    }

    // Runs after each data row, also after a failed one, so no row sees the results another has
    // saved.
    void cleanup() { m_station.reset(); }

    // The section prints the row of the booked test it was made for, under
    // its headings, and nothing for a test whose result was never saved.
    void printsTheRowOfItsBookedTest_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<int>("serial");
        QTest::addColumn<QString>("printed");
        for (const Engine &e : engines()) {
            QTest::addRow("%s: first", e.tag)
                << e.dialect << 7 << "lblHeading=Lipids txtA=1 txtB=2 txtC=3 txtRemarks=seven";
            QTest::addRow("%s: second", e.tag)
                << e.dialect << 8 << "lblHeading=Lipids txtA=4 txtB=5 txtC=6 txtRemarks=eight";
            // Serial 9 has no saved row, so no field or heading may appear.
            QTest::addRow("%s: none saved", e.tag) << e.dialect << 9 << "";
        }
    }

    void printsTheRowOfItsBookedTest()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(int, serial);
        QFETCH(QString, printed);
        // Two rows are saved in each run, so a section that took the first row it found would fail
        // for serial 8.
        saveRow(7, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("seven")});
        saveRow(8, {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("eight")});
        constexpr int HeadingHeight = 300;
        // The heading has a band of its own, 300 high, above the section's 1200.
        const SectionLayout layout{"Tiny",       "tblLipdsProfile", TinyHeight,
                                   tinyControls, tinyRows,          {},
                                   {},           HeadingHeight,     {{L, "lblHeading", "Lipids", 0, 15, 2000, 270}}};
        const SectionPrint p = print(layout, serial);
        QStringList fields;
        // Names that did not print are left out, so a section without output gives an empty list.
        for (const char *name : {"lblHeading", "txtA", "txtB", "txtC", "txtRemarks"})
            if (p.shown.contains(QString::fromLatin1(name)))
                fields << QStringLiteral("%1=%2").arg(QString::fromLatin1(name), p.text(QString::fromLatin1(name)));
        QCOMPARE(fields.join(u' '), printed);
        // An unsaved test takes no room: even the heading's height is given up.
        QCOMPARE(p.height, printed.isEmpty() ? 0 : HeadingHeight + TinyHeight);
        // The heading pushes the whole section down: txtB is drawn at 300 and prints at 600.
        if (!printed.isEmpty())
            QCOMPARE(p.top(QStringLiteral("txtB")), HeadingHeight + 300.0);
    }

    // A registered layout is what the code table's name creates, for the
    // booked test it is made for.
    void registeredLayoutIsCreatedByName()
    {
        // Static, so the layout outlives this call, whatever the registry or the section made from
        // it refers to.
        static const SectionLayout layout{"TinyRegistered", "tblLipdsProfile", TinyHeight, tinyControls, tinyRows, {}};
        registerSection(layout);
        const auto made = PrintedSections::instance().create(QStringLiteral("TinyRegistered"), 42);
        // Taken out before the first check, because a failed check returns at once and would leave
        // the name registered for other tests.
        PrintedSections::instance().unregisterSection(QStringLiteral("TinyRegistered"));
        // The registry hands out a base type. The cast shows that it made a PrintedSection; made
        // still owns the object.
        const auto *section = dynamic_cast<const PrintedSection *>(made.get());
        QVERIFY(section);
        QCOMPARE(section->name(), QStringLiteral("TinyRegistered"));
        QCOMPARE(section->detailSerial(), 42);
        QCOMPARE(section->Detail->height(), TinyHeight);
    }

    // The frame's rules on the tiny layout: rows at 0, 300 and 600 with a
    // pitch of 240, remarks at 900 under a caption 200 high, 1200 in all.
    void rules_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        // Reads as the three rows, the remarks and the section's height, parted by bars. A row is
        // its value @ its top, with - for a hidden row and _ for one that keeps its labels without
        // a value.
        const QString all = QStringLiteral("5@0 6@300 7@600 | Remarks:@900 'note'@900 | 1200");
        for (const Engine &e : engines()) {
            // Fills all columns but the last and returns the open row, so each call below adds the
            // expected picture itself.
            const auto row = [&e](const char *name, const char *rules, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << QString::fromLatin1(rules) << values;
            };
            row("no rules", "zero", {"5", "6", "7", "note"}) << all;
            row("zero, empty and no number hide, leaving the gap", "zero", {"0", "", "<H>", "note"})
                << "- - - | Remarks:@900 'note'@900 | 1200";
            // Hiding compares with 0 exactly, so 0.00004 prints. The closing rules below round to
            // four decimals first and treat it as zero.
            row("0.0 is zero, 0.00004 is not", "zero", {"0.0", "0.00004", "abc", "note"})
                << "- 0.00004@300 - | Remarks:@900 'note'@900 | 1200";
            row("a Null is empty", "zero", {"<null>", "6", "7", "note"})
                << "- 6@300 7@600 | Remarks:@900 'note'@900 | 1200";
            // With the format 0 the value 0.3 prints as 0, so its row goes. The next case has the
            // same value and keeps the row.
            row("the printed text", "printed text", {"0.3", "6", "7", "note"})
                << "- 6@300 7@600 | Remarks:@900 'note'@900 | 1200";
            row("the stored value", "stored value", {"0.3", "6", "7", "note"})
                << "0@0 6@300 7@600 | Remarks:@900 'note'@900 | 1200";
            // A value that is just <H> or -786 prints as nothing, but the row's labels stay in
            // place.
            row("markers keep the labels", "zero, markers", {"<H>", "-786", "7", "note"})
                << "_@0 _@300 7@600 | Remarks:@900 'note'@900 | 1200";
            // A marker must be the whole value: <H>x is merely text without a number and hides its
            // row, while -7860 is an ordinary number.
            row("markers are whole values", "zero, markers", {"<H>x", "-7860", "0", "note"})
                << "- -7860@300 - | Remarks:@900 'note'@900 | 1200";
            row("close up: nothing to close", "close up", {"5", "6", "7", "note"}) << all;
            // One hidden row lifts everything under it by 240: 300 becomes 60, 600 becomes 360,
            // the remarks go from 900 to 660 and the height from 1200 to 960.
            row("close up: the top row", "close up", {"0", "6", "7", "note"})
                << "- 6@60 7@360 | Remarks:@660 'note'@660 | 960";
            row("close up: a middle row moves only what is below", "close up", {"5", "0", "7", "note"})
                << "5@0 - 7@360 | Remarks:@660 'note'@660 | 960";
            // Each row moves by the number of hidden rows above it: C goes from 600 to 600 - 2 *
            // 240 = 120.
            row("close up: two adjacent rows add up", "close up", {"0", "0", "7", "note"})
                << "- - 7@120 | Remarks:@420 'note'@420 | 720";
            // Three rows take 720 from the height, and the empty remarks take their caption's 200:
            // 1200 - 720 - 200 = 280.
            row("close up: every row and the remarks caption", "close up", {"0", "", "abc", ""}) << "- - - | | 280";
            // Rounded to four decimals, 0.00004 is zero and 0.0001 is not; 00 is zero as a number.
            // B moves up for row A alone, the remarks for both hidden rows.
            row("close up: four decimals", "close up", {"0.00004", "0.0001", "00", "note"})
                << "- 0.0001@60 - | Remarks:@420 'note'@420 | 720";
            // Row A holds a 0 too, but it is not in the rule's list, so it prints and stays where
            // it is.
            row("close up: the rows named only", "close up B", {"0", "0", "7", "note"})
                << "0@0 - 7@360 | Remarks:@660 'note'@660 | 960";
            row("close up: blank text", "close up blank", {" ", "0", "7", "note"})
                << "- 0@60 7@360 | Remarks:@660 'note'@660 | 960";
            // B keeps its place under the hidden row A. The remarks rise by 480 for the two hidden
            // rows, and the height stays 1200.
            row("remarks only move up", "close up remarks only", {"0", "6", "0", "note"})
                << "- 6@300 - | Remarks:@420 'note'@420 | 1200";
            // The band shrinks by the caption's height of 200, not by the field's 270.
            row("remarks: empty", "remarks", {"5", "6", "7", ""}) << "5@0 6@300 7@600 | | 1000";
            row("remarks: a blank is text", "remarks", {"5", "6", "7", " "})
                << "5@0 6@300 7@600 | Remarks:@900 ' '@900 | 1200";
            row("remarks: <H> prints as stored", "remarks", {"5", "6", "7", "<H>note"})
                << "5@0 6@300 7@600 | Remarks:@900 '<H>note'@900 | 1200";
            // The caption goes, but the empty field still holds its place at 900 and the height
            // does not change.
            row("remarks kept: empty keeps the band", "remarks kept", {"5", "6", "7", ""}) << "5@0 6@300 7@600 | ''@900 | 1200";
            row("remarks kept: written", "remarks kept", {"5", "6", "7", "note"}) << all;
            // The marker is recognised in small letters too. It is removed from the text, and the
            // remarks print without their caption.
            row("held remarks: <H> leaves the caption out", "held remarks", {"5", "6", "7", "<h>note"})
                << "5@0 6@300 7@600 | 'note'@900 | 1200";
            row("held remarks: empty", "held remarks", {"5", "6", "7", ""}) << "5@0 6@300 7@600 | | 1000";
        }
    }

    void rules()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, rules);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        saveRow(1, values);
        // The layout differs between rows in its rules alone, so a change in the picture comes
        // from the rule and the values.
        const SectionLayout layout{"Tiny", "tblLipdsProfile", TinyHeight, tinyControls, tinyRows, rulesNamed(rules)};
        QCOMPARE(print(layout, 1).picture(tinyRows), printed);
    }

    // A BeforePrint step reads the heights growth gave and places by them.
    void aBeforePrintStepSeesGrownHeights()
    {
        m_station = std::make_unique<lab::test::Workstation>();
        // The first value must be too long for a field 1000 wide, or nothing would grow and the
        // test would prove nothing.
        saveRow(1, {QStringLiteral("a value long enough to take several lines"), QStringLiteral("6"),
                    QStringLiteral("7"), QString()});
        const SectionLayout layout{
            "Tiny", "tblLipdsProfile", TinyHeight, tinyControls, tinyRows, {beforePrint([](PrintedSection &s) {
                // This runs after growth, so the height read here is the grown one and not the 270
                // of the layout.
                const report::Control *a = s.field(u"txtA");
                s.field(u"txtB")->setTop(a->top() + a->height() + 100);
            })}};
        const SectionPrint p = print(layout, 1);
        const double grown = p.items[QStringLiteral("txtA")].rect.height();
        // Confirms that the value took more than one line before the positions are judged.
        QVERIFY(grown > 270);
        // The top of A is 0, so B stands at A's grown height plus the step's 100. Both are
        // rounded, as the step places by whole twips.
        QCOMPARE(p.top(QStringLiteral("txtB")), qRound(grown) + 100);
        // Growth alone places what the step leaves.
        QCOMPARE(qRound(p.top(QStringLiteral("txtC"))), qRound(600 + grown - 270));
    }

    // The field each label belongs to: its row's, the remarks' for their
    // caption, or else the nearest field on whose first line it stands.
    // Growth pushes the values under a long one down; the labels that belong
    // to them go as far, those of the long value stay on its first line.
    void labelsGoWithTheirFields_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        QTest::newRow("a row's caption") << QStringLiteral("lblB") << QStringLiteral("txtB");
        QTest::newRow("a row's unit") << QStringLiteral("lblBUnit") << QStringLiteral("txtB");
        QTest::newRow("the grown value's caption") << QStringLiteral("lblA") << QStringLiteral("txtA");
        // Row C is not in this layout's list, so its label can be matched only by its position on
        // the line at 600.
        QTest::newRow("on a field's line") << QStringLiteral("lblC") << QStringLiteral("txtC");
        // The label ends at 5500: txtE begins 100 to its right, while txtC ends 2000 to the left
        // of its start.
        QTest::newRow("on the line of two fields: the nearer") << QStringLiteral("lblE") << QStringLiteral("txtE");
        QTest::newRow("the remarks caption") << QStringLiteral("lblRemarks") << QStringLiteral("txtRemarks");
        // At 1200 it stands below the first line of the remarks, the lowest field, so it belongs
        // to none.
        QTest::newRow("a heading") << QStringLiteral("lblHeading") << QString();
    }
    void labelsGoWithTheirFields()
    {
        QFETCH(QString, label);
        QFETCH(QString, field);
        m_station = std::make_unique<lab::test::Workstation>();
        // Written out here because saveRow has no value for the LDL Cholestrol column, which txtE
        // prints.
        gCnn.execute(QStringLiteral(
            R"(INSERT INTO "tblLipdsProfile" ("DetailSerial", "Cholestrol", "TriglyCerides", "HDL Cholestrol", "LDL Cholestrol", "Remarks") VALUES (1, 'a value long enough to take several lines', '6', '7', '8', 'note'))"));
        std::vector<report::ControlDef> controls = tinyControls;
        controls.push_back({L, "lblE", "E", 5000, 600, 500, 240});
        controls.push_back({F, "txtE", "LDL Cholestrol", 5600, 600, 1000, 270});
        controls.push_back({L, "lblHeading", "Heading", 7000, 1200, 1500, 240});
        const std::vector<SectionRow> rows = {tinyRows[0], tinyRows[1]}; // row C is not listed
        // The section is 1500 high so that the heading, from 1200 to 1440, fits inside.
        const SectionLayout layout{"Tiny", "tblLipdsProfile", 1500, controls, rows, {}};

        // The label's field is looked up and compared before printing, because the section is then
        // moved away and this pointer is empty.
        auto section = std::make_unique<PrintedSection>(layout, 1);
        const report::Field *belongs = section->fieldOf(*section->label(label));
        QCOMPARE(belongs ? belongs->name() : QString(), field);
        const SectionPrint p = lab::test::printSection(std::move(section));
        // Makes sure growth pushed B down. Without it, a label left at its drawn place would pass
        // the check below.
        QVERIFY(p.top(QStringLiteral("txtB")) > 300);
        if (!field.isEmpty())
            QCOMPARE(qRound(p.top(label)), qRound(p.top(field)));
        else // under nothing that grew
            QCOMPARE(p.top(label), 1200.0);
    }

    // A row closed up by its labels keeps its field where it stands; the
    // rows below, the remarks and the conclusion under them move up. An
    // empty conclusion loses its caption, and the band that caption's height.
    void closeUpByLabelsMovesWhatIsUnder_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        for (const Engine &e : engines()) {
            const auto row = [&e](const char *name, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            row("nothing empty", {"5", "6", "7", "end"})
                << "txtA@0 lblA@0 txtB@300 lblB@300 txtC@600 lblC@600 lblRemarks@900 lblEnd@1200 txtEnd@1200 | 1500";
            // The field of the blank row still prints at 300, but its label is gone. What lies
            // below moves by 240, the conclusion from 1200 to 960.
            row("a blank middle row", {"5", " ", "7", "end"})
                << "txtA@0 lblA@0 txtB@300 txtC@360 lblC@360 lblRemarks@660 lblEnd@960 txtEnd@960 | 1260";
            // C itself is empty but has one closed row above it, so its field moves to 360. The
            // remarks and the conclusion move by 480.
            row("two rows add up", {"", "6", "", "end"})
                << "txtA@0 txtB@60 lblB@60 txtC@360 lblRemarks@420 lblEnd@720 txtEnd@720 | 1020";
            // The caption's height of 200 comes off the band: 1500 - 200 = 1300.
            row("an empty conclusion", {"5", "6", "7", ""})
                << "txtA@0 lblA@0 txtB@300 lblB@300 txtC@600 lblC@600 lblRemarks@900 | 1300";
            // A blank counts as empty for the rows but as text for the conclusion, so the band
            // stays whole.
            row("a blank conclusion keeps its caption", {"5", "6", "7", " "})
                << "txtA@0 lblA@0 txtB@300 lblB@300 txtC@600 lblC@600 lblRemarks@900 lblEnd@1200 txtEnd@1200 | 1500";
        }
    }

    void closeUpByLabelsMovesWhatIsUnder()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        gCnn.execute(QStringLiteral(R"(INSERT INTO "tblLipdsProfile" ("DetailSerial", "Cholestrol", "TriglyCerides", "HDL Cholestrol", "LDL Cholestrol", "Remarks") VALUES (1, ?, ?, ?, ?, 'note'))"),
                     {values[0], values[1], values[2], values[3]});
        std::vector<report::ControlDef> controls = tinyControls;
        controls.push_back({L, "lblEnd", "End:", 0, 1200, 1000, 200});
        controls.push_back({F, "txtEnd", "LDL Cholestrol", 1000, 1200, 5000, 270});
        // The last list names the controls under the remarks. They are in no row, so the layout
        // must say that they move up with the remarks.
        const SectionLayout layout{"Tiny", "tblLipdsProfile", 1500, controls, tinyRows,
                                   {closeUpRows(isBlank, Read::Value, CloseUp::Whole, {}, RowHidden::LabelsOnly),
                                    captionOfEmpty("txtEnd", "lblEnd", ShrinkBand::Yes)},
                                   {"lblEnd", "txtEnd"}};
        // The picture used by the other rule tests covers rows and remarks only, so this test
        // lists every control it follows by name and top.
        const SectionPrint p = print(layout, 1);
        QStringList parts;
        for (const char *name : {"txtA", "lblA", "txtB", "lblB", "txtC", "lblC", "lblRemarks", "lblEnd", "txtEnd"})
            if (p.shown.contains(QString::fromLatin1(name)))
                parts << QStringLiteral("%1@%2").arg(QString::fromLatin1(name)).arg(p.top(QString::fromLatin1(name)));
        parts << QStringLiteral("| %1").arg(p.height);
        QCOMPARE(parts.join(u' '), printed);
    }

    // A value below 0 prints white on red, any other black on white.
    void redNegatives()
    {
        m_station = std::make_unique<lab::test::Workstation>();
        // The third value is no number, so it must not be taken as negative.
        saveRow(1, {QStringLiteral("-1.5"), QStringLiteral("2"), QStringLiteral("abc"), QString()});
        const SectionLayout layout{"Tiny",       "tblLipdsProfile", TinyHeight,
                                   tinyControls, tinyRows,          rulesNamed(QStringLiteral("red"))};
        const SectionPrint p = print(layout, 1);
        QStringList colours;
        for (const char *name : {"txtA", "txtB", "txtC"}) {
            // A control that did not print would give a default Item here rather than an error.
            const report::Item &item = p.items[QString::fromLatin1(name)];
            colours << item.color.name() + QStringLiteral(" on ") + item.fill.name();
        }
        QCOMPARE(colours, (QStringList{QStringLiteral("#ffffff on #ff0000"), QStringLiteral("#000000 on #ffffff"),
                                       QStringLiteral("#000000 on #ffffff")}));
    }

    // A caption too wide for the width its label was drawn with prints whole
    // under fitCaptions, which the frame runs after a section's rules: the
    // label widens away from its aligned side; a label of two lines, or one
    // that fits, is left as drawn. A leader gives up hyphens instead, so its
    // colon stays where the label ends.
    void fitCaptionsKeepsCaptionsWhole_data()
    {
        QTest::addColumn<bool>("fit");
        QTest::addColumn<unsigned>("look");
        QTest::addColumn<int>("narrower"); // how much narrower than the caption the label is drawn
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<double>("moved"); // how far left the label's left side went, by the widening
        QTest::addColumn<bool>("widened");
        using namespace report::Look;
        const QString whole = QStringLiteral("Interpretation:");
        // The first two rows expect the same result: the frame fits captions whether or not the
        // section lists the rule.
        QTest::newRow("not listed: fitted by the frame") << false << Bold << 60 << 270 << whole << 0.0 << true;
        QTest::newRow("left-aligned") << true << Bold << 60 << 270 << whole << 0.0 << true;
        // The right edge stays, so the left side moves by the whole shortfall of 60, from 1000 to
        // 940. Centred, each side takes half and the left goes to 970.
        QTest::newRow("right-aligned") << true << (Bold | Right) << 60 << 270 << whole << 1.0 << true;
        QTest::newRow("centred") << true << (Bold | Center) << 60 << 270 << whole << 0.5 << true;
        // A negative shortfall draws the label 200 wider than its caption, and it must not be
        // narrowed.
        QTest::newRow("a caption that fits") << true << Bold << -200 << 270 << whole << 0.0 << false;
        // A label this high can break its caption over two lines, so it has no need to widen.
        QTest::newRow("two lines high") << true << Bold << 60 << 600 << "" << 0.0 << false;
    }
    void fitCaptionsKeepsCaptionsWhole()
    {
        QFETCH(bool, fit);
        QFETCH(unsigned, look);
        QFETCH(int, narrower);
        QFETCH(int, height);
        QFETCH(QString, printed);
        QFETCH(double, moved);
        QFETCH(bool, widened);
        m_station = std::make_unique<lab::test::Workstation>();
        saveRow(1, {QStringLiteral("5"), QString(), QString(), QString()});
        // Must be the same face, size and weight as the label below, or the measured width would
        // not be the width the label needs.
        report::Font font;
        font.name = QStringLiteral("MS Sans Serif");
        font.size = 9.75;
        font.bold = true;
        const QString caption = QStringLiteral("Interpretation:");
        // Rounded up, as a label's width is a whole number and rounding down could cut the
        // caption.
        const int needed = int(std::ceil(report::advanceOf(caption, font)));
        // Derived from the measured width, so the cases hold with whatever face the machine puts
        // in for the named one.
        const int drawn = needed - narrower;
        const std::vector<report::ControlDef> controls = {
            {L, "lblCaption", "Interpretation:", 1000, 0, drawn, height, 9.75, look, report::Colours::Black,
             "MS Sans Serif"},
            {F, "txtA", "Cholestrol", 5000, 0, 1000, 270},
        };
        std::vector<SectionRule> rules;
        if (fit)
            rules.push_back(fitCaptions());
        // No rows are listed: fitting looks at the labels, and txtA serves as a fixed point to
        // measure from.
        const SectionLayout layout{"Tiny", "tblLipdsProfile", 700, controls, {}, rules};
        const SectionPrint p = print(layout, 1);
        // From the section's left side: the value field stands at 5000.
        const QRectF r = p.items[QStringLiteral("lblCaption")].rect.translated(
            5000 - p.items[QStringLiteral("txtA")].rect.left(), 0);
        if (!printed.isEmpty()) // two lines break the caption where the face breaks it
            QCOMPARE(p.text(QStringLiteral("lblCaption")), printed);
        // A widened label gets exactly the width its caption needs, no spare room.
        QCOMPARE(r.width(), double(widened ? needed : drawn));
        // Rounded down, because half of an odd shortfall is not a whole twip.
        QCOMPARE(r.left(), 1000 - (widened ? std::floor(moved * (needed - drawn)) : 0.0));
    }

    // A leader longer than its label loses hyphens (or dots) from its start
    // and keeps its colon; its label keeps its width, unless even the name
    // before the fill does not fit.
    void leadersKeepTheirColon_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<int>("width");
        QTest::addColumn<unsigned>("look");
        QTest::addColumn<bool>("shortened");
        QTest::addColumn<bool>("widened");
        using namespace report::Look;
        // Eighty hyphens are wider than 2000 twips, so some must go while the width stays.
        QTest::newRow("hyphens") << "" << QString(80, u'-') << 2000 << Plain << true << false;
        QTest::newRow("dots, right-aligned") << "" << QString(80, u'.') << 2000 << Right << true << false;
        // The name before the fill must survive whole; the hyphens after it are what is given up.
        QTest::newRow("a name and its fill") << "Epithe. Cells" << QString(40, u'-') << 1800 << Plain << true << false;
        QTest::newRow("that fits") << "Colour" << QStringLiteral("--") << 2000 << Plain << false << false;
        // Even without its two hyphens the name is wider than 400, so the fill is shortened and
        // the label widened as well.
        QTest::newRow("a name too long for its label")
            << "Epithe. Cells" << QStringLiteral("--") << 400 << Plain << true << true;
    }
    void leadersKeepTheirColon()
    {
        QFETCH(QString, name);
        QFETCH(QString, fill);
        QFETCH(int, width);
        QFETCH(unsigned, look);
        QFETCH(bool, shortened);
        QFETCH(bool, widened);
        m_station = std::make_unique<lab::test::Workstation>();
        saveRow(1, {QStringLiteral("5"), QString(), QString(), QString()});
        // Kept in a variable because constData() below points into it and must stay valid until
        // the section is printed. Latin-1 has one byte for each character, so its size can be
        // compared with the printed text's length.
        const QByteArray caption = (name + fill + u':').toLatin1();
        const std::vector<report::ControlDef> controls = {
            {L, "lblLeader", caption.constData(), 1000, 0, width, 270, 8.25, look},
            {F, "txtA", "Cholestrol", 5000, 0, 1000, 270},
        };
        // No rule is listed, so the shortening comes from the frame itself.
        const SectionLayout layout{"Tiny", "tblLipdsProfile", 700, controls, {}, {}};
        // The item is copied out, as the print result it comes from is gone at the end of this
        // line.
        const report::Item leader = print(layout, 1).items[QStringLiteral("lblLeader")];
        QVERIFY2(leader.text.startsWith(name) && leader.text.endsWith(u':'), qPrintable(leader.text));
        QCOMPARE(leader.text.size() < caption.size(), shortened);
        QCOMPARE(leader.rect.width() > width, widened);
        // Whatever was shortened or widened, the text that prints must fit its label.
        QVERIFY(report::advanceOf(leader.text, leader.font) <= leader.rect.width());
    }
};

LAB_TEST_MAIN(tst_PrintedSection)
#include "tst_printedsection.moc"
