/*
 * Prints a visit of eight tests through the two result layouts and checks the printed items: their
 * texts, their order, their places in twips, and which of them are missing. A test stores the
 * visit with makeVisit(), takes its rows through rows() or copyRows(), which change values in a
 * copy and not in the database, and passes them to print() or printVariant() for a finished
 * document. The settings for letter-head paper and for the heading box are globals that the
 * layouts read while printing, so init() sets them again before each test. Small sections
 * registered once for the fixed-format tests print the number of the booked test they were made
 * for.
 */
#include "common/printedsections.h"
#include "patientresultsfixture.h"
#include "platform/report/page.h"
#include "results/arpatientresultsff.h"
#include "results/zostrelarpatientresultsff.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

#include <algorithm>

using namespace lab::test;
using lab::report::Document;
using lab::report::Item;
using lab::results::ARPatientResultsFF;
using lab::results::zostrelARPatientResultsFF;

namespace {

// A section that prints the booked test it was made for.
class SerialSection : public lab::report::Report
{
public:
    // The name is the one the section is registered under, so a test can tell the label of one
    // section from that of the other, though both are called lblSerial.
    SerialSection(const QString &name, qint32 detailSerial)
        : Report(name)
    {
        Detail->setHeight(300);
        Detail->addLabel(QStringLiteral("lblSerial"), QString::number(detailSerial), 0, 0, 3000, 270);
        // One pass of the detail band, with no rows of its own.
        dataControl().setRecordset(makeOneRow());
    }

private:
    static std::shared_ptr<lab::db::Recordset> makeOneRow()
    {
        // A set with no database behind it: the field is added before the set is opened, and
        // update() completes the row that addNew() began. The value is not printed; the row only
        // has to exist.
        auto rs = std::make_shared<lab::db::Recordset>();
        rs->appendField(QStringLiteral("x"), lab::db::ColumnType::Long, 0);
        rs->openDisconnected();
        rs->addNew();
        rs->setValue(0, 1);
        rs->update();
        return rs;
    }
};

} // namespace

// Both layouts are tested on the same visit. The helpers above the slots depend on one another in
// order: makeVisit() sets the serial that rows() opens, and rows() supplies what print() and
// printVariant() take.
class tst_PatientResults : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // One test object serves all the tests, so this keeps an earlier test's serial until
    // makeVisit() is called for the new workstation.
    int m_serial = 0;

    void makeVisit(const lab::reception::EntryFields &fields = sampleFields())
    {
        // The catalogue goes in first, because the visit books its tests from it.
        addEightTestCatalogue(lab::gCnn);
        m_serial = eightTestVisit(lab::gCnn, fields);
    }

    // The stored rows with changes on every row, or on the first rows only.
    std::shared_ptr<lab::db::Recordset> rows(const QVariantMap &changes = {}, const QList<QVariantMap> &perRow = {})
    {
        // The first map of perRow belongs to the first row, the second to the next. Where a field
        // is in both arguments the row's own value wins, which theHeadingsFollowTheFirstTest()
        // relies on.
        return copyRows(*lab::results::openPatientResultRows(m_serial), changes, perRow);
    }

    Document print(const std::shared_ptr<lab::db::Recordset> &r)
    {
        // Each print gets a new layout and gives it away, so nothing one report has set on its
        // layout reaches the next.
        return printResults(std::make_unique<ARPatientResultsFF>(), r);
    }

    Document printVariant(const std::shared_ptr<lab::db::Recordset> &r, bool boxLines = false)
    {
        auto layout = std::make_unique<zostrelARPatientResultsFF>();
        // Set before the layout is handed over, since it is out of reach afterwards.
        layout->blnShowBoxLines = boxLines;
        return printResults(std::move(layout), r);
    }

private Q_SLOTS:
    void initTestCase()
    {
        isolateUserFolders();
        // One registration serves all the tests, as the registry is a single instance. The names
        // have to be those found in FixFormatFrom on the visit's two fixed-format rows.
        for (const char *name : {"A11Widal", "A6Cbc"})
            lab::PrintedSections::instance().registerSection(
                QString::fromLatin1(name), [name](qint32 serial) {
                    // The captured name points to a string literal, which lives as long as the
                    // program, so the function can still use it long after this loop has ended.
                    return std::make_unique<SerialSection>(QString::fromLatin1(name), serial);
                });
    }

    void init()
    {
        m_station = std::make_unique<Workstation>();
        setResultReportGlobals();
        // A test that changes the box settings does not put them back, so each test starts here
        // from the box as designed.
        lab::gResultHeadBoxShape = 0;
        lab::gResultHeadBoxLineStyle = 1;
        lab::gResultHeadBoxHeight = 0;
        lab::gResultHeadBoxWidth = 0;
    }

    void cleanup() { m_station.reset(); }

    // The stored visit: its categories in order, each row with its own
    // result, unit and normals, the remarks under their test, every
    // fixed-format row with a section made for that row alone.
    void aVisitPrintsEveryTestUnderItsCategory_data() { addDialectRows(); }

    void aVisitPrintsEveryTestUnderItsCategory()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // The macro has replaced the workstation that init() made, so the report settings are made
        // again for the new one.
        setResultReportGlobals();
        makeVisit();
        const auto stored = lab::results::openPatientResultRows(m_serial);
        const Document doc = print(stored);
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(textsOf(doc, QStringLiteral("txtCategoryName")),
                 (QStringList{QStringLiteral("Biochemistry"), QStringLiteral("Haematology"), QStringLiteral("Serology")}));
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName")),
                 (QStringList{QStringLiteral("Blood Sugar"), QStringLiteral("Urea"), QStringLiteral("Creatinine"),
                              QStringLiteral("Haemoglobin"), QStringLiteral("Complete Blood Count"),
                              QStringLiteral("Widal Test"), QStringLiteral("HBsAg"), QStringLiteral("VDRL")}));
        // The blood sugar's result is hidden, which leaves blanks before its unit; a negative word
        // prints without a unit; the two fixed-format tests show dots here and have their results
        // in sections of their own.
        QCOMPARE(textsOf(doc, QStringLiteral("txtResultWithValue")),
                 (QStringList{QStringLiteral("        mg/dl"), QStringLiteral("neg"), QStringLiteral("1.0 mg/dl"),
                              QStringLiteral("10.2 g/dl"), QStringLiteral("..."), QStringLiteral("..."),
                              QStringLiteral("Negative"), QStringLiteral("NIL")}));
        // Each row its own normals, across the category breaks too.
        QStringList normals;
        // Printed items carry no link to their row, so normals belong to a test when their tops
        // are less than one twip apart. A test without normals adds an empty text and is not
        // skipped, which keeps this list in step with the names.
        for (const auto &page : doc.pages)
            for (const Item *test : page.findAll(u"txtTestName", u"ARPatientResultsFF")) {
                QString own;
                for (const Item *n : page.findAll(u"txtNormals", u"ARPatientResultsFF"))
                    if (qAbs(n->rect.top() - test->rect.top()) < 1)
                        own = n->text;
                normals << own;
            }
        QCOMPARE(normals, (QStringList{QStringLiteral("70-110"), QString(), QStringLiteral("0.6 - 1.2"),
                                       QStringLiteral("12-16"), QString(), QString(),
                                       QStringLiteral("Negative"), QStringLiteral("Non Reactive")}));
        // Eight rows give seven bars, and the word after the third bar belongs to the fourth row:
        // the haemoglobin of 10.2 against normals of 12-16.
        QCOMPARE(textsOf(doc, QStringLiteral("txtAbnormalResult")).join(u'|'), QStringLiteral("|||Low||||"));

        const Item *remarks = itemOf(doc, QStringLiteral("txtRemarks"));
        QVERIFY(remarks);
        // Only the first two lines are compared, the heading and the remark itself.
        QCOMPARE(remarks->lines().mid(0, 2), (QStringList{QStringLiteral("Remarks:-"), QStringLiteral("Repeat after a week")}));
        const Item *creatinine = nullptr;
        for (const Item *t : doc.pages[0].findAll(u"txtTestName", u"ARPatientResultsFF"))
            if (t->text == u"Creatinine")
                creatinine = t;
        QCOMPARE(remarks->rect.left(), creatinine->rect.left());
        QCOMPARE(remarks->rect.width(), 2 * 4410.0);
        // The remarks start at least 360 twips below the top of their test's name, less one twip
        // for rounding, so they do not run into the test's own line.
        QVERIFY(remarks->rect.top() >= creatinine->rect.top() + 360 - 1);

        // The sections of the blood count and the Widal, each told its own row.
        QList<int> serials;
        // Printing has already gone through these rows, so the walk goes back to the first. The
        // blood count comes before the Widal, which makes its serial the first in the list.
        for (stored->moveFirst(); !stored->eof(); stored->moveNext())
            if (!stored->text(u"FixFormatFrom").isEmpty())
                serials << stored->value(u"DetailSerial").toInt();
        // The list has one entry, which shows that the section was printed once as well as for the
        // right row.
        QCOMPARE(textsOf(doc, QStringLiteral("lblSerial"), QStringLiteral("A6Cbc")), QStringList{QString::number(serials[0])});
        QCOMPARE(textsOf(doc, QStringLiteral("lblSerial"), QStringLiteral("A11Widal")), QStringList{QString::number(serials[1])});
        QCOMPARE(textOf(doc, QStringLiteral("txtPageFrom")), QStringLiteral("1"));
        QCOMPARE(textOf(doc, QStringLiteral("txtPageTo")), QStringLiteral("1"));
        QCOMPARE(textOf(doc, QStringLiteral("lblConsultName")), lab::gConsultantName);
        QCOMPARE(textOf(doc, QStringLiteral("lblRefredBy")), QStringLiteral("Refered By: 12"));
    }

    void eachResultPrintsByItsRule_data()
    {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<QVariant>("combined");
        QTest::addColumn<QString>("shown");
        // Puts NULL in the field, which is not the same as an empty text; the two columns are
        // variants for this reason.
        const QVariant none;
        QTest::newRow("a value and its unit") << QVariant(QStringLiteral("13.5")) << QVariant(QStringLiteral("13.5 mg/dl")) << QStringLiteral("13.5 mg/dl");
        // A word for a negative result prints alone, without the unit that the combined value
        // carries. Blanks around it go, but its letters keep the case they were entered in.
        QTest::newRow("neg in small letters") << QVariant(QStringLiteral("neg")) << QVariant(QStringLiteral("neg mg/dl")) << QStringLiteral("neg");
        QTest::newRow("NIL with blanks") << QVariant(QStringLiteral(" NIL ")) << QVariant(QStringLiteral(" NIL  mg/dl")) << QStringLiteral("NIL");
        QTest::newRow("NEGATIVE") << QVariant(QStringLiteral("NEGATIVE")) << QVariant(QStringLiteral("NEGATIVE mg/dl")) << QStringLiteral("NEGATIVE");
        QTest::newRow("-ve") << QVariant(QStringLiteral("-ve")) << QVariant(QStringLiteral("-ve mg/dl")) << QStringLiteral("-ve");
        QTest::newRow("-786 hides the result") << QVariant(QStringLiteral("-786")) << QVariant(QStringLiteral("-786 mg/dl")) << QStringLiteral("        mg/dl");
        // The mark is given in small letters here, so its case does not matter. As with -786, the
        // unit still prints behind the blanks.
        QTest::newRow("<H> hides the result") << QVariant(QStringLiteral("<h>")) << QVariant(QStringLiteral("<h> mg/dl")) << QStringLiteral("        mg/dl");
        // Without a combined value the layout joins the parts itself, the result trimmed and no
        // blank between: " 7.5 " and mg/dl become 7.5mg/dl.
        QTest::newRow("no combined value") << QVariant(QStringLiteral(" 7.5 ")) << none << QStringLiteral("7.5mg/dl");
        QTest::newRow("no result at all") << none << none << QStringLiteral("mg/dl");
    }

    void eachResultPrintsByItsRule()
    {
        QFETCH(QVariant, result);
        QFETCH(QVariant, combined);
        QFETCH(QString, shown);
        makeVisit();
        // The first row is the blood sugar, in mg/dl.
        const Document doc = print(rows({}, {{{QStringLiteral("Result"), result}, {QStringLiteral("ResultWithValue"), combined}}}));
        // value(0) gives an empty text when nothing was printed, so a missing row fails the
        // comparison and does not stop the program.
        QCOMPARE(textsOf(doc, QStringLiteral("txtResultWithValue")).value(0), shown);
    }

    void theFatherNameMarkersHideParts_data()
    {
        QTest::addColumn<QString>("fName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("particulars");
        QTest::addColumn<bool>("referrer");
        QTest::newRow("none") << QStringLiteral("W/O Karim") << QStringLiteral("Amina Bibi \nW/O Karim") << true << true;
        // The P mark takes away the father's name as well as the particulars, and leaves the
        // referrer.
        QTest::newRow("<H>P") << QStringLiteral("W/O Karim<H>P") << QStringLiteral("Amina Bibi") << false << true;
        QTest::newRow("<h>p in small letters") << QStringLiteral("W/O Karim<h>p") << QStringLiteral("Amina Bibi") << false << true;
        // The R mark takes away only the referrer; the father's name prints as it is stored.
        QTest::newRow("<H>R") << QStringLiteral("W/O Karim<H>R") << QStringLiteral("Amina Bibi \nW/O Karim<H>R") << true << false;
    }

    void theFatherNameMarkersHideParts()
    {
        QFETCH(QString, fName);
        QFETCH(QString, name);
        QFETCH(bool, particulars);
        QFETCH(bool, referrer);
        makeVisit();
        // The discount makes lblDiscReason due wherever the particulars print. With a discount of
        // 0 it would be missing from every row of this test, including those that expect it.
        const Document doc = print(rows({{QStringLiteral("FName"), fName}, {QStringLiteral("DiscAmount"), 50}}));
        QCOMPARE(textOf(doc, QStringLiteral("txtPatientName")).trimmed(), name);
        // Checked both ways: these items have to be there when the particulars print and gone when
        // they do not. The item's name is the failure message, so the one at fault can be told
        // from the list.
        for (const char *hidden : {"lblLabNo", "txtPatientNo", "txtLabRegisterNo", "lblPhone", "txtPhone", "lblEntDate",
                                   "txtOnlyEntDate", "txtOnlyEntTime", "BoxHeader2", "lblDiscReason", "lblPrintTime", "lblAge"})
            QVERIFY2((itemOf(doc, QString::fromLatin1(hidden)) != nullptr) == particulars, hidden);
        // The patient's name, the page number and the result heading stay, whichever mark is used.
        for (const char *kept : {"lblName", "BoxHeader", "txtPageFrom", "lblResult"})
            QVERIFY2(itemOf(doc, QString::fromLatin1(kept)), kept);
        QCOMPARE(itemOf(doc, QStringLiteral("lblRefredBy")) != nullptr, referrer);
    }

    void theParticularsLines()
    {
        makeVisit();
        Document doc = print(rows());
        QCOMPARE(textOf(doc, QStringLiteral("lblAge")), QStringLiteral("Age:  34 Years  6 Days   Sex: Female"));
        QCOMPARE(textOf(doc, QStringLiteral("txtOnlyEntDate")), QStringLiteral("15/03/2024"));
        QCOMPARE(textOf(doc, QStringLiteral("txtOnlyEntTime")), QStringLiteral("9:30:00 AM"));
        QCOMPARE(textOf(doc, QStringLiteral("txtPhone")), QStringLiteral("0300-1234567"));
        QVERIFY(!itemOf(doc, QStringLiteral("txtOnlyRepDate")));

        // A negative age prints no age line; one that is no age keeps the
        // design caption; no phone hides its label.
        doc = print(rows({{QStringLiteral("Age"), QStringLiteral("-1")}, {QStringLiteral("Male"), -1},
                          {QStringLiteral("Phone"), QVariant()}}));
        QCOMPARE(textOf(doc, QStringLiteral("lblAge")), QString());
        QVERIFY(!itemOf(doc, QStringLiteral("lblPhone")));
        doc = print(rows({{QStringLiteral("Age"), QStringLiteral("3.")}}));
        QCOMPARE(textOf(doc, QStringLiteral("lblAge")), QStringLiteral("Age..."));
    }

    void theDiscountStatus_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("atRecovery");
        QTest::newRow("no discount") << QStringLiteral("0") << QString() << QString();
        // The visit comes to 670.5 in all, and the status turns on a hundredth: 670.49 is
        // Discounted, 670.5 is Complimentary and 670.51 is Refundable.
        QTest::newRow("all of it") << QStringLiteral("670.5") << QStringLiteral("  Complimentary") << QString();
        QTest::newRow("some of it") << QStringLiteral("670.49") << QStringLiteral("  Discounted") << QString();
        QTest::newRow("more than all") << QStringLiteral("670.51") << QStringLiteral("  Refundable...") << QString();
        // The discount on the entry and the one given at a recovery count together: 670 + 0.5 =
        // 670.5, the whole amount. Without the second it would read Discounted.
        QTest::newRow("the rest at a recovery") << QStringLiteral("670") << QStringLiteral("  Complimentary")
                                                << QStringLiteral("0.5");
    }

    void theDiscountStatus()
    {
        QFETCH(QString, discount);
        QFETCH(QString, status);
        QFETCH(QString, atRecovery);
        makeVisit();
        // Comes after makeVisit(), which supplies the serial, and before the rows are opened and
        // printed.
        if (!atRecovery.isEmpty())
            lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "Recovery" ("EntrySerial", "DiscAmount") VALUES (?, ?))"),
                              {m_serial, atRecovery});
        const Document doc = print(rows({{QStringLiteral("DiscAmount"), QVariant::fromValue(money(discount.toLatin1().constData()))}}));
        // Without a discount the label is not printed at all, so its absence is checked and not an
        // empty text.
        if (status.isEmpty())
            QVERIFY(!itemOf(doc, QStringLiteral("lblDiscReason")));
        else
            QCOMPARE(textOf(doc, QStringLiteral("lblDiscReason")), status);
    }

    void theDoctorsRemarks_data()
    {
        QTest::addColumn<QVariant>("remarks");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("heading");
        QTest::newRow("remarks") << QVariant(QStringLiteral("Please repeat")) << QStringLiteral("Please repeat") << true;
        // The mark is taken off the front and hides only the heading; the remarks themselves still
        // print.
        QTest::newRow("<h> marker") << QVariant(QStringLiteral("<h>Please repeat")) << QStringLiteral("Please repeat") << false;
        QTest::newRow("none") << QVariant() << QString() << false;
    }

    void theDoctorsRemarks()
    {
        QFETCH(QVariant, remarks);
        QFETCH(QString, shown);
        QFETCH(bool, heading);
        makeVisit();
        const Document doc = print(rows({{QStringLiteral("DoctorRemarks"), remarks}}));
        QCOMPARE(textOf(doc, QStringLiteral("txtDoctorRemarks")), shown);
        QCOMPARE(itemOf(doc, QStringLiteral("lblRemarks")) != nullptr, heading);
    }

    // The first row's test decides for the whole report.
    void theHeadingsFollowTheFirstTest()
    {
        makeVisit();
        const QString hide = QStringLiteral("HideHeadingResult");
        // Only the first row asks for the headings to be hidden, and both go although the other
        // seven rows do not ask for it.
        Document doc = print(rows({}, {{{hide, -1}}}));
        QVERIFY(!itemOf(doc, QStringLiteral("lblResult")));
        QVERIFY(!itemOf(doc, QStringLiteral("lblNormal")));
        // The other way round: every row asks for it except the first, and the headings stay.
        doc = print(rows({{hide, -1}}, {{{hide, 0}}}));
        QVERIFY(itemOf(doc, QStringLiteral("lblResult")));
        QVERIFY(itemOf(doc, QStringLiteral("lblNormal")));
    }

    // On letter-head paper the laboratory's head is not printed and the
    // particulars come down by the top margin, on every page.
    void letterHeadPaperMovesTheParticularsDown()
    {
        makeVisit();
        // The visit six times over fills more than one page, and both the first page and a later
        // one are needed, as they behave differently.
        const auto many = copyRows(*lab::results::openPatientResultRows(m_serial), {}, {}, 6);
        const Document plain = print(many);
        lab::gPrintOnLetterPad = true;
        lab::gTopMargin = 1440;
        const Document letterHead = print(many);
        QVERIFY(plain.pages.size() >= 2);
        QVERIFY(!itemOf(letterHead, QStringLiteral("lblLabName")));
        QVERIFY(itemOf(plain, QStringLiteral("lblLabName")));
        for (int p = 0; p < 2; ++p) {
            // The first page had the laboratory's head above the particulars.
            const double down = p == 0 ? 0 : 1440;
            for (const char16_t *name : {u"BoxHeader", u"lblResult", u"txtPatientName", u"lblDiscReason"})
                QCOMPARE(letterHead.pages[p].find(name)->rect.top() - plain.pages[p].find(name)->rect.top(), down);
            // The total number of pages has to move together with the label it stands beside.
            QCOMPARE(letterHead.pages[p].find(u"txtPageTo")->rect.top(), letterHead.pages[p].find(u"LBLPage")->rect.top());
        }
    }

    // A category's heading never ends a page: its first test follows it there.
    void aCategoryHeadingKeepsWithItsFirstTest()
    {
        makeVisit();
        const auto many = copyRows(*lab::results::openPatientResultRows(m_serial), {}, {}, 6);
        // The rule holds for both layouts, so both print the same rows.
        for (const Document &doc : {print(many), printVariant(many)}) {
            QVERIFY(doc.pages.size() >= 2);
            int headings = 0;
            for (const auto &page : doc.pages) {
                const QList<const Item *> tests = page.findAll(u"txtTestName");
                for (const Item *heading : page.findAll(u"txtCategoryName")) {
                    ++headings;
                    // A heading at the foot of its page would have no test printed lower down on
                    // that page.
                    QVERIFY2(
                        std::any_of(tests.cbegin(), tests.cend(),
                                    [&](const Item *t) { return t->rect.top() > heading->rect.top(); }),
                        qPrintable(
                            QStringLiteral("%1 alone at the foot of page %2").arg(heading->text).arg(page.number)));
                }
            }
            // Six copies of three categories make 18 headings. The count also keeps the check
            // above from passing because there was no heading to look at.
            QCOMPARE(headings, 6 * 3);
        }
    }

    // A report of one open-format test is spaced out; one of a
    // fixed-format test is not.
    void oneTestIsSpacedOut()
    {
        makeVisit();
        // From the top of the first category heading to the top of the first test name. The other
        // measure runs from the remarks heading to the consultant's name, which is why these rows
        // are given remarks.
        auto gap = [](const Document &doc) {
            return doc.pages[0].find(u"txtTestName")->rect.top() - doc.pages[0].find(u"txtCategoryName")->rect.top();
        };
        auto consultant = [](const Document &doc) {
            return doc.pages[0].find(u"lblConsultName")->rect.top() - doc.pages[0].find(u"lblRemarks")->rect.top();
        };
        const QVariantMap remarks{{QStringLiteral("DoctorRemarks"), QStringLiteral("See me")}};
        // The blood sugar alone.
        const auto one = rows(remarks);
        // Taken off from the end, so that the first row is the one left. The rows are a copy, and
        // the stored visit keeps its eight tests.
        while (one->recordCount() > 1) {
            one->moveLast();
            one->deleteCurrent();
        }
        const Document spaced = print(one);
        const Document many = print(rows(remarks));
        // In numbers, the first test stands 630 twips below its heading in the full report and 420
        // when it is alone.
        QCOMPARE(gap(many), 675.0 - 105.0 + 60.0);
        QCOMPARE(gap(spaced), 60.0 + 360.0);
        QCOMPARE(consultant(many), 585.0 - 30.0);
        // 3 x 1275 - 600 - 30 puts the consultant's name 3195 twips below the remarks heading,
        // against 555 in the full report.
        QCOMPARE(consultant(spaced), 3 * 1275.0 - 600.0 - 30.0);
    }

    // The variant layout: the same rows, each fixed-format row with a
    // section made for that row, the particulars in two lines.
    void theVariantPrintsTheSameRows()
    {
        makeVisit();
        const auto stored = lab::results::openPatientResultRows(m_serial);
        const QString variant = QStringLiteral("zostrelARPatientResultsFF");
        const Document doc = printVariant(stored);
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), variant).size(), 8);
        // The lab number, the register number and the entry date share one item here; the closing
        // blank is part of the text.
        QCOMPARE(textOf(doc, QStringLiteral("txtLabNoInfo"), variant), QStringLiteral("A001 - R-77 < 15/03/2024 > "));
        QCOMPARE(itemOf(doc, QStringLiteral("txtPatientInfo"), variant)->lines(),
                 (QStringList{QStringLiteral("Amina Bibi W/O Karim"), QStringLiteral("Age:  34 Years  6 Days   Sex: Female"),
                              QStringLiteral("Phone:0300-1234567")}));
        QCOMPARE(textOf(doc, QStringLiteral("lblRefredBy"), variant), QStringLiteral("Refered By: 12"));
        // The same rows do print these two in the other layout; this one leaves them out.
        QVERIFY(!itemOf(doc, QStringLiteral("lblDiscReason"), variant));
        QVERIFY(!itemOf(doc, QStringLiteral("txtPageFrom"), variant));
        QList<int> serials;
        for (stored->moveFirst(); !stored->eof(); stored->moveNext())
            if (!stored->text(u"FixFormatFrom").isEmpty())
                serials << stored->value(u"DetailSerial").toInt();
        QCOMPARE(textsOf(doc, QStringLiteral("lblSerial"), QStringLiteral("A6Cbc")), QStringList{QString::number(serials[0])});
        QCOMPARE(textsOf(doc, QStringLiteral("lblSerial"), QStringLiteral("A11Widal")), QStringList{QString::number(serials[1])});
        // No category lines unless asked for; asked for, they frame each row.
        for (const char *name : {"GLine1", "GLine2", "RLine1", "RLine2"})
            QVERIFY2(!itemOf(doc, QString::fromLatin1(name), variant), name);
        // The loop above has left the rows at their end, so the counts below also need the report
        // to begin again at the first row.
        const Document framed = printVariant(stored, true);
        // One line for each of the eight tests, and below one for each of the three categories.
        QCOMPARE(framed.pages[0].findAll(u"RLine1", variant).size(), 8);
        QCOMPARE(framed.pages[0].findAll(u"GLine1", variant).size(), 3);
        // The row grown by its remarks has its side lines down its whole
        // height; the rows after it are their own height again.
        const auto sides = framed.pages[0].findAll(u"RLine2", variant);
        QCOMPARE(std::count_if(sides.cbegin(), sides.cend(), [](const Item *side) { return side->line.length() > 900; }), 1);
        for (const Item *side : sides)
            QVERIFY(side->line.length() >= 495);
    }

    void theVariantsBoxFollowsTheSettings_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("anchor"); // the control the box's top stands 45 above, or empty for its own
        QTest::addColumn<double>("widthShown");
        QTest::newRow("as designed") << 0 << 0 << QString() << 10620.0;
        QTest::newRow("from the patient block") << 1 << 0 << QStringLiteral("txtPatientInfo") << 10620.0;
        QTest::newRow("from the referrer") << 2 << 0 << QStringLiteral("lblRefredBy") << 10620.0;
        // A number that names no control leaves the top of the box where it was designed.
        QTest::newRow("an unknown anchor") << 3 << 0 << QString() << 10620.0;
        // The width is a percentage of the designed one, 50 giving 10620 / 2 = 5310, while 0 keeps
        // the full width.
        QTest::newRow("half as wide") << 0 << 50 << QString() << 5310.0;
    }

    void theVariantsBoxFollowsTheSettings()
    {
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(QString, anchor);
        QFETCH(double, widthShown);
        makeVisit();
        const QString variant = QStringLiteral("zostrelARPatientResultsFF");
        // Without a phone the patient block keeps its designed height.
        const auto noPhone = rows({{QStringLiteral("Phone"), QString()}});
        // Copied by value, because itemOf() points into a document that is a temporary here and
        // gone after this line. It has to be printed before the settings below are changed.
        const Item designed = *itemOf(printVariant(noPhone), QStringLiteral("ReportBoxHeader"), variant);
        lab::gResultHeadBoxHeight = quint8(height);
        lab::gResultHeadBoxWidth = quint8(width);
        const Document doc = printVariant(noPhone);
        const Item *box = itemOf(doc, QStringLiteral("ReportBoxHeader"), variant);
        const double top = anchor.isEmpty() ? designed.rect.top() : itemOf(doc, anchor, variant)->rect.top() - 45;
        QCOMPARE(box->rect.top(), top);
        // The foot of the box stays where it is, so moving the top changes only the height.
        QCOMPARE(box->rect.bottom(), designed.rect.bottom());
        QCOMPARE(box->rect.width(), widthShown);
    }

    // A patient block that grows brings the referrer line, the printing
    // time and the box's foot down by as much.
    void theVariantsBoxGrowsWithThePatientBlock()
    {
        makeVisit();
        const QString variant = QStringLiteral("zostrelARPatientResultsFF");
        // Without a phone the patient block is one line shorter; the two reports differ in nothing
        // else.
        const Document small = printVariant(rows({{QStringLiteral("Phone"), QString()}}));
        const Document tall = printVariant(rows());
        const double grown = itemOf(tall, QStringLiteral("txtPatientInfo"), variant)->rect.height()
            - itemOf(small, QStringLiteral("txtPatientInfo"), variant)->rect.height();
        // If the block did not grow, the checks below would hold with nothing moved at all.
        QVERIFY(grown > 100);
        // How much lower the top of an item stands in the report with the taller block.
        auto moved = [&](const char *name) {
            return itemOf(tall, QString::fromLatin1(name), variant)->rect.top()
                - itemOf(small, QString::fromLatin1(name), variant)->rect.top();
        };
        QVERIFY(qAbs(moved("lblRefredBy") - grown) < 1);
        QCOMPARE(moved("lblPrintTime"), moved("lblRefredBy"));
        // The height of the box is compared and not its top, so this shows that the foot went down
        // with the lines inside it.
        QCOMPARE(itemOf(tall, QStringLiteral("ReportBoxHeader"), variant)->rect.height()
                     - itemOf(small, QStringLiteral("ReportBoxHeader"), variant)->rect.height(),
                 moved("lblRefredBy"));
    }

    // On letter-head paper the variant's pages start lower by the margin,
    // its own; the laboratory's head is not printed.
    void theVariantOnLetterHeadPaper()
    {
        makeVisit();
        const QString variant = QStringLiteral("zostrelARPatientResultsFF");
        // Enough rows for a second page, which is where the margin shows.
        const auto many = copyRows(*lab::results::openPatientResultRows(m_serial), {}, {}, 6);
        const Document plain = printVariant(many);
        lab::gPrintOnLetterPad = true;
        lab::gTopMargin = 1440;
        const Document letterHead = printVariant(many);
        QVERIFY(!itemOf(letterHead, QStringLiteral("lblLabName"), variant));
        // On page one the margin and the laboratory's head that is left out cancel each other, so
        // the box stays where it was; on page two it comes down by the whole margin.
        QCOMPARE(letterHead.pages[0].find(u"ReportBoxHeader")->rect.top() - plain.pages[0].find(u"ReportBoxHeader")->rect.top(),
                 0.0);
        QCOMPARE(letterHead.pages[1].find(u"ReportBoxHeader")->rect.top() - plain.pages[1].find(u"ReportBoxHeader")->rect.top(),
                 1440.0);
    }
};

LAB_TEST_MAIN(tst_PatientResults)
#include "tst_patientresults.moc"
