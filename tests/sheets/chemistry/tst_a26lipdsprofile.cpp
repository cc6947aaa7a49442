/*
 * Saves lipid profiles, prints the section made from them and compares texts and tops in twips,
 * first for the section alone and then for the section inside the patient result report. A test
 * first puts a workstation into m_station, because saving goes through the global connection
 * lab::gCnn; only then can a profile be stored and printed. The data-driven tests run the same
 * expectations under several database dialects. cleanup() drops the workstation again after each
 * run.
 */
#include "common/printedsections.h"
#include "lipidprofilefixture.h"
#include "printedsectionfixture.h"
#include "platform/text/currency.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/a26lipdsprofile.h"
#include "sheets/chemistry/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;
using lab::report::Document;

namespace {

// In the order of the rows on paper. The report test walks this list to collect the values, so its
// expected list has to keep the same order.
const char *const valueFields[] = {"txtCholestrol", "txtTriglyCerides", "txtHDLCholestrol", "txtLDLCholestrol",
                                   "txtTotalLipids"};
// Five values in row order, then the remarks. None is zero and the remarks are not empty, so
// nothing closes up and the section has its full height of 1710 twips.
const LipidProfile typicalProfile = {"180", "120", "45", "110", "620", "Fasting sample."};

} // namespace

class tst_A26LipdsProfile : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    SectionPrint printProfile(const LipidProfile &values)
    {
        // The number given to the save is the one the section is created with on the next line; if
        // the two differed, the section would not be asked for the profile just stored.
        saveLipidProfile(lab::gCnn, 1, values);
        return printSection(lab::PrintedSections::instance().create(QStringLiteral("A26LipdsProfile"), 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        // Qt Test runs initTestCase() once before the other tests, so the sections are registered
        // by the time printProfile() asks PrintedSections for one by name.
        lab::chemistry::registerSections();
    }

    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // no workstation is carried over to the next dialect.
    void cleanup() { m_station.reset(); }

    // Every row as laid out: its five controls 270 twips high at the row's
    // top (the HDL range 45 lower), the texts, the leaders of hyphens.
    void everyControlOfAFullProfile()
    {
        m_station = std::make_unique<Workstation>();
        const SectionPrint p = printProfile(typicalProfile);
        struct Row
        {
            // The stem is the part the row's control names share: "Cholestrol" gives txtCholestrol
            // and lblCholestrol1 to lblCholestrol4. The range has a top of its own because of the
            // HDL row, and hyphens leaves out the colon that ends the leader.
            const char *stem, *value, *name, *range;
            int top, rangeTop, hyphens;
        };
        const Row rows[] = {
            {"Cholestrol", "180", "Cholesterol", "150  -  200mg/dl (fasting)", 15, 15, 76},
            {"TriglyCerides", "120", "Triglycerides", "Upto 150 mg/dl (fasting)", 285, 285, 76},
            {"HDLCholestrol", "45", "HDLCholesterol", ">35 mg/dl (preventive)", 555, 600, 76},
            {"LDLCholestrol", "110", "LDL Cholesterol", "upto 150 mg/dl", 855, 855, 81},
            {"TotalLipids", "620", "Total Lipids", "450  -  1000 mg/dl", 1125, 1125, 81},
        };
        // A second instance, not the printed one: the leaders are checked by the label's own
        // caption, at full length with the closing colon, and not by the printed text.
        const auto section = lab::PrintedSections::instance().create(QStringLiteral("A26LipdsProfile"), 1);
        for (const Row &r : rows) {
            const QString stem = QString::fromLatin1(r.stem);
            // A failing QCOMPARE returns from the function it stands in, which here is the lambda,
            // so the loop still goes on to the other controls.
            const auto expect = [&](const QString &name, const QString &text, int top) {
                QCOMPARE(p.text(name), text);
                QCOMPARE(p.top(name), double(top));
                QCOMPARE(p.items[name].rect.height(), 270.0);
            };
            expect(u"txt" + stem, QString::fromLatin1(r.value), r.top);
            expect(u"lbl" + stem + u'1', QString::fromLatin1(r.name), r.top);
            expect(u"lbl" + stem + u'3', QStringLiteral("mg/dl"), r.top);
            expect(u"lbl" + stem + u'4', QString::fromLatin1(r.range), r.rangeTop);
            QCOMPARE(p.top(u"lbl" + stem + u'2'), double(r.top));
            QCOMPARE(section->label(QString(u"lbl" + stem + u'2'))->caption(), QString(QString(r.hyphens, u'-') + u':'));
        }
        QCOMPARE(p.text(QStringLiteral("lblRemarks")), QStringLiteral("Remarks:"));
        QCOMPARE(p.top(QStringLiteral("lblRemarks")), 1425.0);
        QCOMPARE(p.text(QStringLiteral("txtRemarks")), QStringLiteral("Fasting sample."));
        QCOMPARE(p.height, 1710.0);
    }

    // Rows whose value is 0 (in four decimals) or no number leave, and
    // what is below closes up by their 270 twips; empty remarks take their
    // caption's 270 with them.
    void closesUpWhatIsZero_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        for (const Engine &e : engines()) {
            // Fills the first two columns and hands the row back, so each caller has to stream
            // exactly one more value, the printed picture. Order and types must match the
            // addColumn calls above.
            const auto row = [&e](const char *name, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            // The picture gives each row as value@top, or a hyphen for a row left out, then the
            // remarks caption and the quoted remark with their tops, then the section's height.
            row("all five", typicalProfile)
                << "180@15 120@285 45@555 110@855 620@1125 | Remarks:@1425 'Fasting sample.'@1425 | 1710";
            // Five rows and the remarks line leave: 1710 - 6 * 270 = 90.
            row("saved without typing", {"0", "0", "0", "0", "0", ""}) << "- - - - - | | 90";
            row("cholesterol 0", {"0", "120", "45", "110", "620", "x"})
                << "- 120@15 45@285 110@585 620@855 | Remarks:@1155 'x'@1155 | 1440";
            // The shifts add up: HDL has one dropped row above it and moves from 555 to 285, total
            // lipids has two and moves from 1125 to 585.
            row("triglycerides and LDL 0", {"180", "0", "45", "0", "620", "x"})
                << "180@15 - 45@285 - 620@585 | Remarks:@885 'x'@885 | 1170";
            // 0.00004 rounds to 0.0000 and leaves, while 0.0001 is the smallest value that stays.
            // Three rows are gone above it, so LDL stands at 855 - 810 = 45.
            row("zero in four decimals", {"0.0", "00", "0.00004", "0.0001", "1/2", "x"})
                << "- - - 0.0001@45 1/2@315 | Remarks:@615 'x'@615 | 900";
            row("empty and no number", {"", "<H>", "45", "110", "620", "x"})
                << "- - 45@15 110@315 620@585 | Remarks:@885 'x'@885 | 1170";
            row("empty remarks", {"180", "120", "45", "110", "620", ""})
                << "180@15 120@285 45@555 110@855 620@1125 | | 1440";
            row("a blank remark stays", {"180", "120", "45", "110", "620", " "})
                << "180@15 120@285 45@555 110@855 620@1125 | Remarks:@1425 ' '@1425 | 1710";
            row("<H> remarks print as stored", {"180", "120", "45", "110", "620", "<H>note"})
                << "180@15 120@285 45@555 110@855 620@1125 | Remarks:@1425 '<H>note'@1425 | 1710";
        }
    }

    void closesUpWhatIsZero()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        const SectionPrint p = printProfile(values);
        QCOMPARE(p.picture(lab::chemistry::A26LipdsProfile().rows), printed);
        // The HDL range keeps its 45 twips below its row.
        if (p.shown.contains(u"txtHDLCholestrol"))
            QCOMPARE(p.top(QStringLiteral("lblHDLCholestrol4")) - p.top(QStringLiteral("txtHDLCholestrol")), 45.0);
    }

    // Each lipid profile of a visit prints its own values under its test's
    // name, and the next test starts below the section.
    void printsInThePatientResultReport_data() { addDialectRows(); }

    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        addLipidCatalogue(lab::gCnn);
        // The second profile lacks cholesterol, HDL and remarks, so the two sections differ in
        // height and in the fields they show.
        const int visit = lipidProfileVisit(lab::gCnn, {typicalProfile, {"0", "150", "0", "95", "540", ""}});
        const Document doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                          lab::results::openPatientResultRows(visit));
        const QString section = QStringLiteral("A26LipdsProfile");
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), QStringLiteral("ARPatientResultsFF")),
                 (QStringList{QStringLiteral("Blood Sugar"), QStringLiteral("Lipid Profile"),
                              QStringLiteral("Lipid Profile")}));
        QStringList values;
        for (const char *field : valueFields)
            values << textsOf(doc, QString::fromLatin1(field), section).join(u'/');
        // A slash joins the values of both profiles. "180" and "45" stand alone because the second
        // profile's rows for them were left out, not printed as 0.
        QCOMPARE(values, (QStringList{QStringLiteral("180"), QStringLiteral("120/150"), QStringLiteral("45"),
                                      QStringLiteral("110/95"), QStringLiteral("620/540")}));
        QCOMPARE(textsOf(doc, QStringLiteral("lblRemarks"), section), QStringList{QStringLiteral("Remarks:")});

        // The section hangs 495 twips below its test's row; the next row
        // starts where the whole section ends, and the second closes up.
        QList<double> rowTops;
        for (const auto &page : doc.pages)
            for (const lab::report::Item *name : page.findAll(u"txtTestName", u"ARPatientResultsFF"))
                rowTops << name->rect.top();
        QCOMPARE(rowTops.size(), 3);
        // The test's name stands 60 twips below the top of its row, so 60 comes off before the
        // section's distance of 495 is added.
        const double sectionTop = rowTops[1] - 60 + 495;
        QCOMPARE(itemOf(doc, QStringLiteral("txtCholestrol"), section)->rect.top(), sectionTop + 15);
        QCOMPARE(rowTops[2] - rowTops[1], 495.0 + 1710);
        const lab::report::Item *lastLipids = doc.pages.last().findAll(u"txtTotalLipids", section).last();
        // Total lipids normally stands at 1125; cholesterol and HDL are missing above it, which
        // leaves 1125 - 540 = 585.
        QCOMPARE(lastLipids->rect.top() - (rowTops[2] - 60 + 495), 1125.0 - 2 * 270);
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included here,
// after the class.
LAB_TEST_MAIN(tst_A26LipdsProfile)
#include "tst_a26lipdsprofile.moc"
