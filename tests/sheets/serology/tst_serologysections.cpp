/*
 * Prints the serology sections from stored rows and checks texts, positions and heights, first
 * each section alone and at the end all of them in the patient result report. For a single
 * section, print() stores a row under serial 1, creates the section by name for that serial and
 * returns what it printed as a SectionPrint. Many rows hold numbered texts such as c5, so that a
 * printed cell tells which column it came from. There is no init(): each test has to set m_station
 * before it calls print().
 */
#include "common/printedsections.h"
#include "printedsectionfixture.h"
#include "results/arpatientresultsff.h"
#include "serologyfixture.h"
#include "sheets/serology/a13hbsag.h"
#include "sheets/serology/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

#include <map>

using namespace lab::test;
using lab::report::Document;

namespace {

// Rows as the pictures show them: each value with the label printed beside it.
const std::map<QString, std::vector<lab::SectionRow>> pictureRows = {
    {"A11Widal", {{"txtO", {"Label2"}, ""}, {"txtH", {"Label1"}, ""}, {"txtA", {"Label4"}, ""}, {"txtB", {"Label20"}, ""}}},
    {"A11Widal1", {{"Field1", {"Label1"}, ""}, {"Field10", {"Label2"}, ""}, {"Field30", {"Label13"}, ""}}},
    {"A12Brucella", {{"txtAbortus", {"Label2", "Label3"}, ""}, {"txtMellitensis", {"Label1", "Label4"}, ""}}},
    {"A12Brucella1", {{"Field1", {"Label1"}, ""}, {"Field10", {"Label2"}, ""}}},
    {"A13HBsAg", {{"txtCutoffValue", {"Label2", "Label17"}, ""}, {"txtPatient", {"Label1", "Label18"}, ""}}},
    {"A14Typhidot", {{"Field1", {"Label2", "Label17"}, ""}, {"Field2", {"Label1", "Label18"}, ""}}},
};

// Two sections can share a table, each printing its own columns of it. An unknown section gives an
// empty name.
QString tableOf(const QString &section)
{
    static const QHash<QString, QString> tables = {
        {"A11Widal", "tblWidal"},        {"A11Widal1", "tblWidal"}, {"A12Brucella", "tblBrucella"},
        {"A12Brucella1", "tblBrucella"}, {"A13HBsAg", "tblHBsAg"},  {"A14Typhidot", "tblTyphidot"},
    };
    return tables.value(section);
}

// What a control printed; nothing printed and an empty text alike.
QString printedText(const SectionPrint &p, const QString &name)
{
    const QString text = p.text(name);
    // SectionPrint reports a control that was not printed as <absent>, which is mapped to an empty
    // text here.
    return text == u"<absent>" ? QString() : text;
}

// Column i of the table from 1 holds "c<i>", the remarks `remarks`.
QStringList numberedRow(const QString &table, const QString &remarks)
{
    // columnsOf() lists the columns from column 1 on, and the last one is kept for the remarks.
    // tblWidal has 35 of them, giving c1 to c34 and then the remarks; tblBrucella has 13, giving
    // c1 to c12.
    const int count = int(columnsOf(table, 1).size());
    QStringList values;
    for (int i = 1; i < count; ++i)
        values << QStringLiteral("c%1").arg(i);
    return values << remarks;
}

} // namespace

// Each test works on a workstation of its own, so serial 1 is free again for the next stored row.
class tst_SerologySections : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // Stores values from column 1 of the section's table, then prints the section for that row.
    // The order matters, as the section takes its values from the database.
    SectionPrint print(const QString &section, const QStringList &values)
    {
        saveColumns(lab::gCnn, tableOf(section), 1, 1, values);
        return printSection(lab::PrintedSections::instance().create(section, 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::serology::registerSections();
    }
    // Runs after failed tests too, so no database is carried over into the next test.
    void cleanup() { m_station.reset(); }

    // Each section's heights and tops for its stored row: the agglutination
    // sections keep their height, the dilution tables close up an empty remark.
    void heightsAndTops_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        // Four titres and thirty dilution cells; the rows below add the remarks as the 35th value.
        const QStringList widal = QStringList{"1 : 160", "NEGATIVE", "1 : 80", "1 : 40"} + QStringList(30, "1:");
        const QStringList brucella = QStringList{"1:160", "NEGATIVE"} + QStringList(10, "1:");
        for (const Engine &e : engines()) {
            // Fills the first three columns of a data row and returns it, so that the caller
            // appends the fourth, the expected picture. The engine's tag in the name keeps the
            // rows of different engines apart.
            const auto row = [&e](const char *name, const char *section, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << QString::fromLatin1(section) << values;
            };
            // A picture lists each value with its top, then the remarks, then the section's
            // height. Here O at 525 and H at 555 stand on lines of their own, while A and B share
            // the line at 1245.
            row("agglutination", "A11Widal", widal + QStringList{"Positive."})
                << "1 : 160@525 NEGATIVE@555 1 : 80@1245 1 : 40@1245 | Remarks:@1665 'Positive.'@1665 | 2160";
            // Without remarks the caption goes, but the empty text keeps its place at 1665 and the
            // height stays 2160.
            row("agglutination, no remarks", "A11Widal", widal + QStringList{""})
                << "1 : 160@525 NEGATIVE@555 1 : 80@1245 1 : 40@1245 | ''@1665 | 2160";
            // The shown cells are Field1, Field10 and Field30, from columns 5, 14 and 34. They lie
            // in the first, second and sixth row, so the last is at 870 + 5 * 315 = 2445.
            row("Widal dilution", "A11Widal1", numberedRow("tblWidal", "Repeat"))
                << "c5@870 c14@1185 c34@2445 | Remarks:@2745 'Repeat'@2745 | 3015";
            // The section now ends where the remarks would start: 2745 instead of 3015, which is
            // 270 less.
            row("Widal dilution, no remarks", "A11Widal1", numberedRow("tblWidal", ""))
                << "c5@870 c14@1185 c34@2445 | | 2745";
            // The stored remark x does not appear in the picture: this section prints the two
            // titres only, at its fixed height.
            row("Brucella", "A12Brucella", brucella + QStringList{"x"}) << "1:160@90 NEGATIVE@390 | | 735";
            // The cells start at column 3, behind the two titres, so Field10 shows column 12.
            row("Brucella dilution", "A12Brucella1", numberedRow("tblBrucella", "Repeat"))
                << "c3@870 c12@1185 | Remarks:@1500 'Repeat'@1500 | 1770";
            row("Brucella dilution, no remarks", "A12Brucella1", numberedRow("tblBrucella", ""))
                << "c3@870 c12@1185 | | 1500";
            // The stored 0.25 and 1.5 are printed with three decimals.
            row("ELISA", "A13HBsAg", {"0.25", "1.5", "Reactive", "Repeat"})
                << "0.250@60 1.500@330 | Remarks:-@1005 'Repeat'@1005 | 1500";
            // Both <H> and -786 print as blank space, which the picture shows as an underscore.
            row("ELISA, blank markers and no remarks", "A13HBsAg", {"<H>", "-786", "Reactive", ""})
                << "_@60 _@330 | ''@1005 | 1500";
            row("typhoid antibodies", "A14Typhidot", {"1", "0", "Acute Typhoid Fever."})
                << "Positive@60 Negative@330 | | 1020";
        }
    }
    void heightsAndTops()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, section);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        // The picture needs to know which labels stand beside which value, and that is looked up
        // by section name.
        QCOMPARE(print(section, values).picture(pictureRows.at(section)), printed);
    }

    // Only a stored 1 prints Positive and only a 0 Negative: an antibody
    // never entered prints nothing.
    void typhoidAntibodyWords_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        QTest::newRow("1") << "1" << "Positive";
        QTest::newRow("0") << "0" << "Negative";
        QTest::newRow("empty") << "" << "";
        // A 2 must not count as set just because it is not 0.
        QTest::newRow("another digit") << "2" << "";
    }
    void typhoidAntibodyWords()
    {
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        m_station = std::make_unique<Workstation>();
        // Both antibodies get the same stored value, so Field1 and Field2 are each checked with
        // every row.
        const SectionPrint p = print(QStringLiteral("A14Typhidot"), {stored, stored, "x"});
        QCOMPARE(printedText(p, QStringLiteral("Field1")), printed);
        QCOMPARE(printedText(p, QStringLiteral("Field2")), printed);
        QVERIFY(!p.shown.contains(u"txtIgM"));
        QCOMPARE(p.text(QStringLiteral("txtConclusion")), QStringLiteral("x"));
    }

    // The hepatitis C table prints for one laboratory name, exactly as written.
    void theInterpretationTable_data()
    {
        QTest::addColumn<QString>("labName");
        QTest::addColumn<double>("height");
        QTest::newRow("the name") << QString::fromLatin1(lab::serology::HcvTableLaboratory) << 3870.0;
        // The comparison is case sensitive and does not trim, as the next row shows, so both names
        // leave the section at its normal 1500.
        QTest::newRow("other letter case") << QStringLiteral("Disable all darvel LABORATORY") << 1500.0;
        QTest::newRow("a blank after it") << QString::fromLatin1(lab::serology::HcvTableLaboratory) + u' ' << 1500.0;
    }
    void theInterpretationTable()
    {
        QFETCH(QString, labName);
        QFETCH(double, height);
        m_station = std::make_unique<Workstation>();
        // The name has to be set before print(), since the section decides by it while printing.
        lab::gLabName = labName;
        const SectionPrint p = print(QStringLiteral("A13HBsAg"), {"0.25", "1.5", "Reactive", "note"});
        QCOMPARE(p.height, height);
        // For the other names it is enough that the table's text is missing; the checks below need
        // the printed table.
        if (height < 3870) {
            QCOMPARE(printedText(p, QStringLiteral("lblRems")), QString());
            return;
        }
        // The labels end with a line break, which prints as nothing.
        QCOMPARE(p.text(QStringLiteral("lblRemsHead")),
                 QStringLiteral("   Anti HCV        HCV RNA / HCVAg      Interpretation"));
        const QStringList lines = p.text(QStringLiteral("lblRems")).split(u'\n');
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0], QStringLiteral("1. Negative          Negative           Infection excluded."));
        QCOMPARE(lines[1], QString());
        // The interpretation starts at position 40 in each line: "1. Negative" takes 11
        // characters, then come 10 blanks, 8 for the second Negative and 11 blanks. A continued
        // line therefore begins with 40 blanks.
        QCOMPARE(lines[5], QString(40, u' ') + QStringLiteral("Chronic infection in immune"));
        QCOMPARE(lines[8], QStringLiteral("4. Positive          Negative           Chronic or Resolved infection."));
        QCOMPARE(p.top(QStringLiteral("lblRems")), 1770.0);
    }

    // Every cell under its dilution heading, in its antigen's row, from its own column.
    void theDilutionTables_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("rowLabels");
        QTest::newRow("Widal") << "A11Widal1"
                               << QStringList{"Salmonella Typhi-O :",    "Salmonella Typhi-H :",
                                              "Paratyphi A-H ------- :", "Paratyphi B-H ------- :",
                                              "Paratyphi A-O ------- :", "Paratyphi B-O ------- :"};
        QTest::newRow("Brucella") << "A12Brucella1" << QStringList{"Brucella Mellitensis:", "Brucella Abortus:"};
    }
    void theDilutionTables()
    {
        QFETCH(QString, section);
        QFETCH(QStringList, rowLabels);
        m_station = std::make_unique<Workstation>();
        const QString table = tableOf(section);
        // The dilution cells follow the titres in the table: four in tblWidal, so they start at
        // column 5, and two in tblBrucella, so they start at column 3.
        const int first = section == u"A11Widal1" ? 5 : 3;
        const SectionPrint p = print(section, numberedRow(table, "r"));
        QCOMPARE(p.text(QStringLiteral("Label9")), QStringLiteral("SERUM     DILUTIONS"));
        QCOMPARE(p.top(QStringLiteral("Shape1")), 90.0);
        QCOMPARE(p.items[QStringLiteral("Shape1")].rect.size(), QSizeF(8100, 720));
        // Lefts from the first heading's, which stands where the frame does.
        const double left = p.items[QStringLiteral("Label4")].rect.left();
        QCOMPARE(p.items[QStringLiteral("Shape1")].rect.left(), left);
        const QStringList headings{"1:20", "1:40", "1:80", "1:160", "1:320"};
        // The label numbers of the rows are not consecutive, because Label4 to Label8 are the
        // headings and Label9 is the title. Brucella uses just the first two names.
        const QStringList rowNames{"Label1", "Label2", "Label10", "Label11", "Label12", "Label13"};
        for (int k = 0; k < 5; ++k) {
            const QString name = QStringLiteral("Label%1").arg(4 + k);
            QCOMPARE(p.text(name), headings[k]);
            // Lefts are compared relative to the first heading, so the test does not depend on
            // where the table stands on the page.
            QCOMPARE(p.items[name].rect.left() - left, 1710.0 * k);
        }
        for (int r = 0; r < rowLabels.size(); ++r) {
            QCOMPARE(p.text(rowNames[r]), rowLabels[r]);
            for (int k = 0; k < 5; ++k) {
                // Fields and columns both run row by row, five to a row. For Widal with r = 2 and
                // k = 3 this is Field14 with c18, at top 870 + 630 = 1500 and 5130 to the right of
                // the first heading.
                const QString field = QStringLiteral("Field%1").arg(1 + 5 * r + k);
                QCOMPARE(p.text(field), QStringLiteral("c%1").arg(first + 5 * r + k));
                QCOMPARE(p.top(field), 870.0 + 315 * r);
                QCOMPARE(p.items[field].rect.left() - left, 1710.0 * k);
            }
        }
    }

    // A visit with every code: each test's row prints in its own section,
    // and the tblWidal0 test without the two interpretation notes.
    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        addSerologyCatalogue(lab::gCnn);
        // Serials follow the order of the test ids: booked[0] is the tblWidal test and booked[1]
        // the tblWidal0 test, which differ in the notes they print.
        const QList<int> booked = bookSerology(lab::gCnn, {50, 51, 52, 53, 54, 55, 56, 57});
        // Only the four titres are set. The remarks stay unset, which the last two checks rely on.
        saveColumns(lab::gCnn, QStringLiteral("tblWidal"), booked[0], 1, {"1 : 160", "1 : 80", "1 : 40", "1 : 20"});
        saveColumns(lab::gCnn, QStringLiteral("tblWidal"), booked[1], 1, {"NEGATIVE", "NEGATIVE", "1 : 40", "1 : 20"});
        saveColumns(lab::gCnn, QStringLiteral("tblWidal"), booked[2], 5, QStringList(30, "1:"));
        saveColumns(lab::gCnn, QStringLiteral("tblBrucella"), booked[3], 1, {"1:320", "NEGATIVE"});
        saveColumns(lab::gCnn, QStringLiteral("tblBrucella"), booked[4], 3, QStringList(10, "1:"));
        saveColumns(lab::gCnn, QStringLiteral("tblTyphidot"), booked[5], 1, {"1", "1", "Acute Typhoid Fever. (Middle stage)"});
        saveColumns(lab::gCnn, QStringLiteral("tblHBsAg"), booked[6], 1, {"0.25", "1.5", "Reactive", ""});
        saveColumns(lab::gCnn, QStringLiteral("tblHBsAg"), booked[7], 1, {"<H>", "9", "Reactive", ""});
        // The rows are opened with the last serial but cover the whole visit, so the sections of
        // all eight tests are printed.
        const Document doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                          lab::results::openPatientResultRows(booked.last()));
        // The outer parentheses keep the comma inside the braces from splitting the arguments of
        // the macro.
        QCOMPARE(textsOf(doc, QStringLiteral("txtO"), QStringLiteral("A11Widal")),
                 (QStringList{"1 : 160", "NEGATIVE"}));
        // Only the tblWidal test prints the notes.
        QCOMPARE(textsOf(doc, QStringLiteral("Label23"), QStringLiteral("A11Widal")),
                 QStringList{"Significant Level of O is above 1:80"});
        QCOMPARE(textsOf(doc, QStringLiteral("Label22"), QStringLiteral("A11Widal")).size(), 1);
        QCOMPARE(textsOf(doc, QStringLiteral("Field30"), QStringLiteral("A11Widal1")), QStringList{"1:"});
        // The second stored value is Mellitensis, the first Abortus, so NEGATIVE and not 1:320
        // belongs here.
        QCOMPARE(textsOf(doc, QStringLiteral("txtMellitensis"), QStringLiteral("A12Brucella")),
                 QStringList{"NEGATIVE"});
        // The printed label is spelled with one l, unlike the caption on the entry sheet.
        QCOMPARE(textsOf(doc, QStringLiteral("Label1"), QStringLiteral("A12Brucella")),
                 QStringList{"Melitensis ="});
        QCOMPARE(textsOf(doc, QStringLiteral("Field10"), QStringLiteral("A12Brucella1")), QStringList{"1:"});
        QCOMPARE(textsOf(doc, QStringLiteral("Field2"), QStringLiteral("A14Typhidot")), QStringList{"Positive"});
        // The fixed cut-off sheet's row prints through the same section, its marker as blank space.
        QCOMPARE(textsOf(doc, QStringLiteral("txtPatient"), QStringLiteral("A13HBsAg")),
                 (QStringList{"1.500", "9.000"}));
        // Two rows print this section, but the second has the marker as its cut-off, so just one
        // text is found.
        QCOMPARE(textsOf(doc, QStringLiteral("txtCutoffValue"), QStringLiteral("A13HBsAg")), QStringList{"0.250"});
        // No remarks: neither caption prints.
        QVERIFY(textsOf(doc, QStringLiteral("lblRemarks"), QStringLiteral("A11Widal")).isEmpty());
        QVERIFY(textsOf(doc, QStringLiteral("lblRemarks"), QStringLiteral("A12Brucella1")).isEmpty());
    }
};

LAB_TEST_MAIN(tst_SerologySections)
#include "tst_serologysections.moc"
