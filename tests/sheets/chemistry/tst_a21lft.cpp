/*
 * Checks the printed liver function section item by item: texts, positions in layout units,
 * colours and total height. A test first creates the workstation, then saves a result row under
 * serial 1 and prints the section for a code, or books a whole visit and prints the patient
 * report. The expected positions all follow from the full sheet's 3765: a row that leaves takes
 * its height with it and what is below moves up by that much. The connection and the laboratory's
 * name are globals, so cleanup puts them back between tests.
 */
#include "common/globals.h"
#include "common/printedsections.h"
#include "platform/text/currency.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/a21lft.h"
#include "sheets/chemistry/register.h"
#include "chemistrykit.h"
#include "liverproteinfixture.h"
#include "printedsectionfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;
using lab::report::Document;

namespace {

// Bilirubin total, direct, indirect, SGOT, SGPT, alkaline phosphatase,
// gamma GT, A/G ratio, total protein, albumin, globulin.
const QStringList typicalLft = {"1.2", "0.4", "0.8", "35", "28", "240", "30", "1.4", "7.1", "4.3", "2.8"};

} // namespace

// The workstation is a member so that it outlives the helper calls of a test and is dropped in
// cleanup, even when a failed comparison leaves the test early. Qt Test pairs a slot with the one
// of the same name ending in _data and runs it once for each row added there.
class tst_A21LFT : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // Needs m_station to be set, since the row goes in through lab::gCnn. The code chooses only
    // how the section prints: "tblLFT" and "tblLFT1" both keep their results in the table tblLFT.
    SectionPrint print(const QStringList &values, const QString &code = QStringLiteral("tblLFT"))
    {
        // The insert names no columns, so values must hold one text for each column after
        // DetailSerial, in the table's order: eleven here. The serial is fixed at 1, so a second
        // call on the same workstation would store a second row for that serial.
        saveLiverRow(lab::gCnn, QStringLiteral("tblLFT"), 1, values);
        return printSectionFor(code, 1);
    }

private Q_SLOTS:
    // Runs once, before the first test. The user folders are redirected before a test creates a
    // workstation, and the chemistry sections are registered before one is asked for by its code.
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::chemistry::registerSections();
    }

    // Runs after each test function and after each of its data rows. Without it a laboratory name
    // set by one row would still choose the ranges in the next, and the row saved under serial 1
    // would still be there.
    void cleanup()
    {
        lab::gLabName = QString();
        m_station.reset();
    }

    // Every row as laid out: names, units, ranges at the row's top, the
    // alkaline phosphatase range three rows high, the values through "0.0"
    // or "0" (halves away from zero).
    void everyRowOfAFullSheet()
    {
        m_station = std::make_unique<Workstation>();
        // Three values lie on a half: 1.25 prints as 1.3, 0.85 as 0.9 and 35.5 as 36. The enzymes
        // print without decimals, the bilirubins with one.
        const SectionPrint p = print({"1.25", "0.4", "0.85", "35.5", "28", "240", "30", "1.4", "7.1", "4.3", "2.8"});
        struct Row
        {
            const char *field, *value, *name, *unit, *range;
            int top;
        };
        // Matched to the layout by index, so the entries must keep the layout's order and there
        // must be one for each layout row. A row with no unit has no range either, as with the A/G
        // ratio.
        const Row rows[] = {
            {"txtBilirubinTotal", "1.3", "Bilirubin Total", "mg/dl", "0.1 - 1.1 mg/dl", 15},
            {"txtBilirubinConjugated", "0.4", "Bilirubin Direct", "mg/dl", "0.1 - 0.4 mg/dl", 285},
            {"txtBilirubinUnconjugated", "0.9", "Bilirubin Indirect", "mg/dl", "0.5 - 1.0 mg/dl", 555},
            {"txtSGOT", "36", "SGOT", "U/L", "20-40 U/L", 855},
            {"txtSGPT", "28", "SGPT", "U/L", "M: 10-43 U/L , F:10-36 U/L", 1125},
            {"txtSAlkaPhosphatase", "240", "S Alkaline Phosphatase", "U/L",
             "Upto 305 U/L (37' C); Upto 732 in children(Variable in Bone Growing Age)", 1395},
            {"txtGammaGT", "30", "Gamma GT", "U/L", "(M 11 - 50 , F 7 - 32) U/L", 2295},
            {"txtAGRatio", "1.4", "A/G Ratio", nullptr, nullptr, 2565},
            {"txtTotPro", "7.1", "Total Protein", "gm/dl", "6.2 - 8.3 gm/dl", 2865},
            {"txtAlbumin", "4.3", "Albumin", "gm/dl", "4.5 - 5.4 gm/dl", 3135},
            {"txtGlobulin", "2.8", "Globulin", "gm/dl", "1.8 - 3.2 gm/dl", 3405},
        };
        const auto &layoutRows = lab::chemistry::A21LFT().rows;
        // Labels are read by position: name, leader, then unit and range. A row without a unit
        // therefore has two labels instead of four.
        for (size_t r = 0; r < layoutRows.size(); ++r) {
            const Row &row = rows[r];
            const QString field = QString::fromLatin1(row.field);
            QCOMPARE(p.text(field), QString::fromLatin1(row.value));
            QCOMPARE(p.top(field), double(row.top));
            const auto &labels = layoutRows[r].labels;
            QCOMPARE(int(labels.size()), row.unit ? 4 : 2);
            QCOMPARE(p.text(QString::fromLatin1(labels[0])), QString::fromLatin1(row.name));
            // Each leader ends in its colon, just before the value.
            const QString leader = QString::fromLatin1(labels[1]);
            QVERIFY(p.text(leader).startsWith(QStringLiteral("-------")));
            QVERIFY2(p.text(leader).endsWith(u':'), qPrintable(leader));
            // Rectangles are compared as well as texts, so a leader widened over its value fails
            // even though both still read correctly.
            QVERIFY(p.items[leader].rect.right() <= p.items[field].rect.left());
            if (row.unit) {
                QCOMPARE(p.text(QString::fromLatin1(labels[2])), QString::fromLatin1(row.unit));
                // The long range wraps inside its label.
                QCOMPARE(p.text(QString::fromLatin1(labels[3])).simplified(), QString::fromLatin1(row.range));
            }
            for (const char *label : labels)
                QCOMPARE(p.top(QString::fromLatin1(label)), double(row.top));
        }
        // The range label is three times as high as its value, and this is what sets the next row:
        // 1395 + 900 = 2295, where Gamma GT starts.
        QCOMPARE(p.items[QStringLiteral("lblSAP4")].rect.height(), 900.0);
        QCOMPARE(p.items[QStringLiteral("txtSAlkaPhosphatase")].rect.height(), 270.0);
        // The last row ends at 3405 + 270 = 3675, which leaves 90 below it.
        QCOMPARE(p.height, 3765.0);
    }

    // Rows of no result leave: the bilirubin and protein blocks by the sum
    // of their two values in four decimals, each other row by itself when
    // its value is exactly 0; what is below closes up.
    void closesUpRowsAndBlocks_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        // Each case is added once per database engine, with the engine's tag in its name so that
        // names stay distinct.
        for (const Engine &e : engines()) {
            // Streams the dialect and the values and hands back the row, so each call below adds
            // only the third column, the expected picture.
            const auto row = [&e](const char *name, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            // A picture lists the rows in layout order as value@top, with "-" for one that did not
            // print, and ends with the section's height.
            row("everything", typicalLft) << "1.2@15 0.4@285 0.8@555 35@855 28@1125 240@1395 30@2295 1.4@2565 "
                                             "7.1@2865 4.3@3135 2.8@3405 | | 3765";
            // All eleven rows leave at 270 each: 3765 - 2970 = 795. The spacing between the rows
            // stays.
            row("saved from a new sheet", {"0.0", "0.0", "0.0", "0", "0", "0", "0", "0.0", "0.0", "0.0", "0.0"})
                << "- - - - - - - - - - - | | 795";
            // The block keeps its full height. The total moves down from 15 to the middle row at
            // 285 and the other two print nothing, so SGOT stays at 855.
            row("only the total bilirubin", with(typicalLft, {{0, "1.3"}, {1, "0.0"}, {2, "0.0"}}))
                << "1.3@285 - - 35@855 28@1125 240@1395 30@2295 1.4@2565 7.1@2865 4.3@3135 2.8@3405 | | 3765";
            // Three rows of 270 leave, 810 in all: SGOT moves from 855 to 45 and the height drops
            // to 2955.
            row("no bilirubin", with(typicalLft, {{0, "0.0"}, {1, "0.0"}, {2, "0.0"}}))
                << "- - - 35@45 28@315 240@585 30@1485 1.4@1755 7.1@2055 4.3@2325 2.8@2595 | | 2955";
            // Two single rows leave independently, 540 together, so alkaline phosphatase moves
            // from 1395 to 855.
            row("SGOT and SGPT 0", with(typicalLft, {{3, "0"}, {4, "0"}}))
                << "1.2@15 0.4@285 0.8@555 - - 240@855 30@1755 1.4@2025 7.1@2325 4.3@2595 2.8@2865 | | 3225";
            // The range three rows high gives back only the value's 270: a gap of 630 stays.
            row("alkaline phosphatase 0", with(typicalLft, {{5, "0"}}))
                << "1.2@15 0.4@285 0.8@555 35@855 28@1125 - 30@2025 1.4@2295 7.1@2595 4.3@2865 2.8@3135 | | 3495";
            row("A/G ratio 0", with(typicalLft, {{7, "0.0"}}))
                << "1.2@15 0.4@285 0.8@555 35@855 28@1125 240@1395 30@2295 - 7.1@2595 4.3@2865 2.8@3135 | | 3495";
            row("no proteins", with(typicalLft, {{8, "0.0"}, {9, "0"}, {10, "0.0"}}))
                << "1.2@15 0.4@285 0.8@555 35@855 28@1125 240@1395 30@2295 1.4@2565 - - - | | 2955";
            // Globulin is no part of the sum that decides: total protein and albumin come to 0, so
            // the block leaves although globulin is 5.
            row("a globulin alone does not keep its block", with(typicalLft, {{8, ""}, {9, "0"}, {10, "5"}}))
                << "1.2@15 0.4@285 0.8@555 35@855 28@1125 240@1395 30@2295 1.4@2565 - - - | | 2955";
            // The sum is 0.0 + 3.5, so all three rows stay, and the total prints as 0.0 where a
            // single row with that value would have left.
            row("total protein 0, albumin measured", with(typicalLft, {{8, "0.0"}, {9, "3.5"}, {10, "-3.5"}}))
                << "1.2@15 0.4@285 0.8@555 35@855 28@1125 240@1395 30@2295 1.4@2565 0.0@2865 3.5@3135 -3.5@3405 | | "
                   "3765";
            // A single row is 0 only when exactly 0; a block sums in four decimals.
            row("an SGOT of 0.00004 prints", with(typicalLft, {{3, "0.00004"}}))
                << "1.2@15 0.4@285 0.8@555 0@855 28@1125 240@1395 30@2295 1.4@2565 7.1@2865 4.3@3135 2.8@3405 | | 3765";
            // Rounded to four decimals the sum is 0.0000, so the block leaves, while the same
            // amount in the SGOT row above keeps that row and prints as 0.
            row("a total of 0.00004 is no bilirubin", with(typicalLft, {{0, "0.00004"}, {1, "0"}, {2, "0"}}))
                << "- - - 35@45 28@315 240@585 30@1485 1.4@1755 7.1@2055 4.3@2325 2.8@2595 | | 2955";
            // Empty texts and texts that are no number count as 0, both in a block's sum and in a
            // single row.
            row("everything 0 and the rest of no number", {"", "<H>", "", "x", "", "", "0.0", "", "", "", ""})
                << "- - - - - - - - - - - | | 795";
        }
    }
    void closesUpRowsAndBlocks()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        const SectionPrint p = print(values);
        QCOMPARE(p.picture(lab::chemistry::A21LFT().rows), printed);
    }

    // Null columns read as no result: the row prints nothing and the report goes on.
    void aRowOfNullsPrintsNothing()
    {
        m_station = std::make_unique<Workstation>();
        // Inserted by column name, because print() supplies a text for every column and could not
        // leave them Null.
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblLFT" ("DetailSerial") VALUES (1))"));
        const SectionPrint p = printSectionFor(QStringLiteral("tblLFT"), 1);
        QCOMPARE(p.picture(lab::chemistry::A21LFT().rows), QStringLiteral("- - - - - - - - - - - | | 795"));
    }

    // Negative indirect bilirubin and globulin print white on red, as stored.
    void negativesPrintWhiteOnRed_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("indirectRed");
        QTest::addColumn<bool>("globulinRed");
        QTest::newRow("none") << typicalLft << false << false;
        QTest::newRow("indirect") << with(typicalLft, {{0, "0.3"}, {1, "0.5"}, {2, "-0.2"}}) << true << false;
        // Albumin at 3.5 keeps the protein block on the page. With both deciding values at 0 there
        // would be no globulin item to check.
        QTest::newRow("globulin") << with(typicalLft, {{8, "0.0"}, {9, "3.5"}, {10, "-3.5"}}) << false << true;
    }
    void negativesPrintWhiteOnRed()
    {
        QFETCH(QStringList, values);
        QFETCH(bool, indirectRed);
        QFETCH(bool, globulinRed);
        m_station = std::make_unique<Workstation>();
        const SectionPrint p = print(values);
        // A failed comparison returns from the lambda only, so the other field is still checked
        // and the test is still reported as failed.
        const auto check = [&](const char *field, bool red) {
            const lab::report::Item &item = p.items[QString::fromLatin1(field)];
            QCOMPARE(item.fill, red ? QColor(Qt::red) : QColor(Qt::white));
            QCOMPARE(item.color, red ? QColor(Qt::white) : QColor(Qt::black));
        };
        check("txtBilirubinUnconjugated", indirectRed);
        check("txtGlobulin", globulinRed);
        // The two fields checked above carry a fill even when it is white; an ordinary value has
        // none at all, which is an invalid colour.
        QCOMPARE(p.items[QStringLiteral("txtSGOT")].fill.isValid(), false);
    }

    // "tblLFT1" names the enzymes by their other names, on wider labels,
    // with its own ranges; the one customer laboratory's alkaline
    // phosphatase ranges win over both.
    void theCodesAndTheLaboratoryChooseTheTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("laboratory");
        QTest::addColumn<QStringList>("names"); // SGOT, SGPT, direct, indirect
        // Direct, indirect, SGOT, SGPT, alkaline phosphatase, total protein,
        // albumin; "|" between the lines of a range.
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<int>("nameWidth");
        // The order here differs from that of the ranges: enzymes first, then bilirubins. The
        // blank at the end of the other enzyme names is part of the printed text and is compared
        // too.
        const QStringList plainNames = {"SGOT", "SGPT", "Bilirubin Direct", "Bilirubin Indirect"};
        const QStringList otherNames = {"SGOT (AST) ", "SGPT (ALT) ", "Bilirubin Direct", "Bilirubin Indirect"};
        const QStringList plainRanges = {"0.1 - 0.4 mg/dl", "0.5 - 1.0 mg/dl", "20-40 U/L",
                                         "M: 10-43 U/L , F:10-36 U/L",
                                         // The long design text wraps inside its label.
                                         "Upto 305 U/L (37' C); Upto 732 in|children(Variable in Bone Growing|Age)",
                                         "6.2 - 8.3 gm/dl", "4.5 - 5.4 gm/dl"};
        const QString customer = QStringLiteral("Women: 65-240 U/l|Men: 80-270 U/l|Child <15 Y: <645 U/l|"
                                                "Adolescents < 17 Y: <483 U/l");
        QStringList otherRanges = {"<= 0.2 mg/dl",
                                   "0.1  -  1.0 mg/dl",
                                   "M: < 35,   F: < 31 U/L",
                                   "M: < 41,   F: < 31 U/L",
                                   "Upto 258 U/L (37' C)|1 - 12 Y < 727|13-17 Y M:< 935,  F:< 448",
                                   "Adults: 6.6 - 8.7 g/dl",
                                   "3.8 - 5.1 g/dl"};
        QTest::newRow("tblLFT") << "tblLFT"
                                << "Central Laboratory" << plainNames << plainRanges << 630;
        QTest::newRow("tblLFT1") << "tblLFT1"
                                 << "Central Laboratory" << otherNames << otherRanges << 1260;
        // A code stored with a blank after it is still that code.
        QTest::newRow("tblLFT1 with a blank") << "tblLFT1 "
                                              << "" << otherNames << otherRanges << 1260;
        QStringList customerPlain = plainRanges;
        // Index 4 is the alkaline phosphatase range, the one text the laboratory's name changes;
        // the rest still follow the code.
        customerPlain[4] = customer;
        QStringList customerOther = otherRanges;
        customerOther[4] = customer;
        // Blanks around the laboratory's name do not matter, but its letters must match in case,
        // as the last row shows.
        QTest::newRow("tblLFT, the customer") << "tblLFT"
                                              << "  Tarvo Test Laboratories " << plainNames << customerPlain << 630;
        QTest::newRow("tblLFT1, the customer") << "tblLFT1"
                                               << "Tarvo Test Laboratories" << otherNames << customerOther << 1260;
        QTest::newRow("the customer's name in other letters")
            << "tblLFT"
            << "TARVO Test Laboratories" << plainNames << plainRanges << 630;
    }
    void theCodesAndTheLaboratoryChooseTheTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, laboratory);
        QFETCH(QStringList, names);
        QFETCH(QStringList, ranges);
        QFETCH(int, nameWidth);
        m_station = std::make_unique<Workstation>();
        lab::gLabName = laboratory;
        const SectionPrint p = print(typicalLft, code);
        // Takes its list by value and overwrites each control name with that control's text, line
        // breaks shown as "|" to match the expected ranges.
        const auto texts = [&](QStringList controls) {
            for (QString &c : controls)
                c = p.text(c).replace(u'\n', u'|');
            return controls;
        };
        // The control names must stand in the order of the names and ranges columns, since the
        // lists are compared as wholes.
        QCOMPARE(texts({"lblSGOT1", "lblSGPT1", "lblBilirubinConjugated1", "lblBilirubinUnconjugated1"}), names);
        QCOMPARE(texts({"lblBilirubinConjugated4", "lblBilirubinUnconjugated4", "lblSGOT4", "lblSGPT4", "lblSAP4",
                        "lblTotPro4", "lblAlbumin4"}),
                 ranges);
        QCOMPARE(p.items[QStringLiteral("lblSGOT1")].rect.width(), double(nameWidth));
        QCOMPARE(p.items[QStringLiteral("lblSGPT1")].rect.width(), double(nameWidth));
        // Wider labels and longer ranges leave the height as it is on the plain sheet.
        QCOMPARE(p.height, 3765.0);
    }

    // Each liver function test of a visit prints its own row under its name.
    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        addLiverCatalogue(lab::gCnn);
        // Only the second test has an SGOT of 0, so a row hidden in one section must not disappear
        // from the other.
        const int visit = liverVisit(lab::gCnn, {{41, typicalLft}, {42, with(typicalLft, {{3, "0"}})}});
        const Document doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                          lab::results::openPatientResultRows(visit));
        const QString section = QStringLiteral("A21LFT");
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), QStringLiteral("ARPatientResultsFF")),
                 (QStringList{"Blood Sugar", "Liver Function Tests", "LFT (AST, ALT)"}));
        // One value for two sections: the second test's SGOT row has left. The SGPT labels below
        // show that each section took the names of its own code.
        QCOMPARE(textsOf(doc, QStringLiteral("txtSGOT"), section), QStringList{"35"});
        QCOMPARE(textsOf(doc, QStringLiteral("lblSGPT1"), section), (QStringList{"SGPT", "SGPT (ALT) "}));
        QCOMPARE(textsOf(doc, QStringLiteral("txtGlobulin"), section), (QStringList{"2.8", "2.8"}));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
LAB_TEST_MAIN(tst_A21LFT)
#include "tst_a21lft.moc"
