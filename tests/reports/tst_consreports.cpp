/*
 * Drives five report windows the way a user does and compares the texts drawn in their previews
 * with lists worked out by hand. Every test but the registration check follows one path: set up a
 * workstation, insert the same handful of visits and the report period, then query a view or open
 * a window, fill its criteria, run it and read controls back by report and control name. The
 * expected lists hold one entry per drawn control, so an empty string means drawn but blank, and a
 * missing entry means not drawn. The figures all derive from the same visits, so changing one rate
 * or discount shifts totals in many tests.
 */
#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"
#include "platform/report/controls.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "reports/frmardacounsultanamounts.h"
#include "reports/frmardacounsultantdtd.h"
#include "reports/frmardacounsultantsummary.h"
#include "reports/frmardacustomeramounts.h"
#include "reports/frmardalabdtd.h"
#include "reports/register.h"
#include "reports/shiftreports.h"
#include "testdayfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lab;
using namespace lab::test;
using namespace lab::reports;

namespace {

// Report names as the preview lookups expect them. They are not simply the window names without
// the prefix: the window frmARDACounsultanAmounts, for one, produces ARDACounsultantAmount.
const QString Activity = QStringLiteral("ARDACounsultantDTD");
const QString Summary = QStringLiteral("ARDACounsultantSummary");
const QString Amounts = QStringLiteral("ARDACounsultantAmount");
const QString Tagged = QStringLiteral("ARDALabDTD");
const QString Customers = QStringLiteral("ARDACustomerAmount");

// Turns a value read straight from the database into the text a report would show. Going through
// amountOf first lets one expected string serve whatever type a driver returns for a sum.
QString amountOfText(const QVariant &value)
{
    return report::Field::formatValue(QVariant::fromValue(amountOf(value)), QStringLiteral("#,##0.00"));
}

// The id is chosen by the caller because visits refer to a consultant by the text of that id. A
// null notes string, as for Dr. Baig, ends up as a blank specialty line in the report.
void addConsultant(int id, const QString &name, const QString &notes)
{
    db::insertRow(
        gCnn, u"Consultant",
        {{QStringLiteral("ConsultantId"), id}, {QStringLiteral("Name"), name}, {QStringLiteral("Notes"), notes}});
}

void addCustomer(int id, const QString &title)
{
    db::insertRow(gCnn, u"Customers", {{QStringLiteral("CustomerId"), id}, {QStringLiteral("Title"), title}});
}

// Adds one payment at noon of the given day, with amounts in whole rupees. A visit may have
// several such rows, which is what the discount tests rely on.
void addRecovery(int visit, QDate day, qint64 paid, qint64 discount)
{
    db::insertRow(gCnn, u"Recovery",
                  {{QStringLiteral("EntrySerial"), visit},
                   {QStringLiteral("PaymentDate"), at(day, 12)},
                   {QStringLiteral("Paid"), QVariant::fromValue(rupees(paid))},
                   {QStringLiteral("DiscAmount"), QVariant::fromValue(rupees(discount))},
                   {QStringLiteral("DueBalance"), QVariant::fromValue(rupees(0))},
                   {QStringLiteral("ShiftId"), 1}});
}

// Two days of referred visits (period Day to Day+1):
//  a  Day 09:00 Morning, lab no 001, Asma, Dr. Amin, counter, tag "Ward A",
//     CBC 100, Glucose 100, ESR 150; 200 discount at the counter, recovered
//     twice on Day+1 with 50 and 0 discount
//  b  Day 10:00 Morning, lab no 001 again, Bilal, Dr. Amin, City Panel,
//     tag "ward b's", CBC 100
//  d  Day 11:00 Morning, lab no 003, Dua, Dr. Baig, Hill Firm, no tag,
//     Urea 500 twice
//  c  Day 20:00 Evening, lab no 002, Chand, Dr. Amin, City Panel,
//     tag "100% sure", CBC 150
//  e  Day+1 08:00 Morning, lab no 004, Ejaz, referred by a text that names
//     no consultant, Hill Firm, tag "WARD A-12", Urea 500 twice
//  f  Day-1, before the period: Dr. Amin, CBC 100, 70 discount
struct ConsultantDays
{
    // The ids that addVisit returned, needed to attach tests and recoveries to the right visit.
    // They have no value until addConsultantDays has assigned them.
    int a, b, c, d, e, f;
};

// Needs an open connection, so a workstation must exist before the call. The rates inside the
// period add up to 350 + 100 + 1000 + 150 + 1000 = 2,600, the grand total that most of the
// unfiltered reports are checked against.
ConsultantDays addConsultantDays()
{
    gLabName = QStringLiteral("Model Laboratory");
    gAddressLine1 = QStringLiteral("1 Main Road");
    addConsultant(1, QStringLiteral("Dr. Amin"), QStringLiteral("Child specialist"));
    addConsultant(2, QStringLiteral("Dr. Baig"), QString());
    addCustomer(5, QStringLiteral("City Panel"));
    addCustomer(6, QStringLiteral("Hill Firm"));
    // Chemistry has the later id but the earlier name, so the expected order of categories can
    // tell sorting by id from sorting by name.
    db::insertRow(gCnn, u"TestCategory",
                  {{QStringLiteral("CategoryId"), QStringLiteral("01")},
                   {QStringLiteral("CategoryName"), QStringLiteral("Haematology")}});
    db::insertRow(gCnn, u"TestCategory",
                  {{QStringLiteral("CategoryId"), QStringLiteral("02")},
                   {QStringLiteral("CategoryName"), QStringLiteral("Chemistry")}});
    addTest(10, QStringLiteral("CBC"), QStringLiteral("01"), QVariant(), QString());
    addTest(11, QStringLiteral("ESR"), QStringLiteral("01"), QVariant(), QString());
    addTest(20, QStringLiteral("Glucose"), QStringLiteral("02"), QVariant(), QString());
    addTest(21, QStringLiteral("Urea"), QStringLiteral("02"), QVariant(), QString());

    ConsultantDays v;
    // The last three numbers are the charge, the paid part and the discount: 350 = 150 + 200.
    // Leaving out the final one, as the undiscounted visits do, keeps its default.
    VisitRow row{at(Day, 9), 1, QStringLiteral("001"), QStringLiteral("Asma"), QVariant(), 0, 350, 150, 200};
    // The consultant is stored as text, which is why a visit can also carry a referral that is no
    // id at all.
    row.referedBy = QStringLiteral("1");
    row.tag = QStringLiteral("Ward A");
    v.a = addVisit(row);
    book(v.a, 10, QStringLiteral("CBC"), false, QStringLiteral("..."), rupees(100));
    book(v.a, 20, QStringLiteral("Glucose"), false, QStringLiteral("..."), rupees(100));
    book(v.a, 11, QStringLiteral("ESR"), false, QStringLiteral("..."), rupees(150));
    // Two recoveries for one visit, only the first with a discount. A query that joins visits to
    // recoveries before summing would count the 200 given at the counter twice.
    addRecovery(v.a, Day.addDays(1), 100, 50);
    addRecovery(v.a, Day.addDays(1), 50, 0);

    // Assigning a fresh braced row also resets the referral and the tag to their defaults, so
    // nothing carries over from the visit before. Both must be set again after each such
    // assignment.
    row = {at(Day, 10), 1, QStringLiteral("001"), QStringLiteral("Bilal"), QVariant(), 5, 100, 100};
    row.referedBy = QStringLiteral("1");
    row.tag = QStringLiteral("ward b's");
    v.b = addVisit(row);
    book(v.b, 10, QStringLiteral("CBC"), false, QStringLiteral("..."), rupees(100));

    row = {at(Day, 11), 1, QStringLiteral("003"), QStringLiteral("Dua"), QVariant(), 6, 1000, 1000};
    // The blanks are deliberate: the visit must still be listed under Dr. Baig, so matching has to
    // ignore spaces around the id.
    row.referedBy = QStringLiteral(" 2 ");
    v.d = addVisit(row);
    // The same test booked twice in one visit must stay two lines and count as two, so a query may
    // not merge bookings by visit and test.
    book(v.d, 21, QStringLiteral("Urea"), false, QStringLiteral("..."), rupees(500));
    book(v.d, 21, QStringLiteral("Urea"), false, QStringLiteral("..."), rupees(500));

    // Added after lab number 003 and on the day before the visit that follows, yet expected last
    // in the activity lists. This shows that the shift orders the lists ahead of both lab number
    // and date.
    row = {at(Day, 20), 2, QStringLiteral("002"), QStringLiteral("Chand"), QVariant(), 5, 150, 150};
    row.referedBy = QStringLiteral("1");
    row.tag = QStringLiteral("100% sure");
    v.c = addVisit(row);
    book(v.c, 10, QStringLiteral("CBC"), false, QStringLiteral("..."), rupees(150));

    row = {at(Day.addDays(1), 8), 1, QStringLiteral("004"), QStringLiteral("Ejaz"), QVariant(), 6, 1000, 1000};
    row.referedBy = QStringLiteral("Self walk-in");
    row.tag = QStringLiteral("WARD A-12");
    v.e = addVisit(row);
    book(v.e, 21, QStringLiteral("Urea"), false, QStringLiteral("..."), rupees(500));
    book(v.e, 21, QStringLiteral("Urea"), false, QStringLiteral("..."), rupees(500));

    // Lies one day before the period, so no window may show its 100 or deduct its 70. The discount
    // view has no period of its own and does include it.
    row = {at(Day.addDays(-1), 9), 1, QStringLiteral("009"), QStringLiteral("Faiz"), QVariant(), 0, 100, 30, 70};
    row.referedBy = QStringLiteral("1");
    v.f = addVisit(row);
    book(v.f, 10, QStringLiteral("CBC"), false, QStringLiteral("..."), rupees(100));

    // The period is held in globals, so it is set here, before a test constructs its window.
    gReportDateFrom = Day;
    gReportDateTo = Day.addDays(1);
    return v;
}

// Works only for windows that have the show-all box. A click toggles the box, so its state is
// checked first and a box that is already right is left alone.
void chooseKey(ReportCriteriaWindow &w, const QString &key)
{
    if (key == u"all") {
        if (!w.ChkShowAll->isChecked())
            QTest::mouseClick(w.ChkShowAll, Qt::LeftButton);
        return;
    }
    // Show-all is switched off before the key is typed, so that the key alone decides what the
    // report selects.
    if (w.ChkShowAll->isChecked())
        QTest::mouseClick(w.ChkShowAll, Qt::LeftButton);
    typeInto(w.txtCriteria[0], key);
}

void tickSummary(ReportCriteriaWindow &w)
{
    // The option is looked up by name and must exist in the window, since a missing name would
    // give a null pointer here. The click toggles, so a second call on the same window would turn
    // the summary off again.
    w.options.value(QStringLiteral("chkShowSummary"))->click();
}

} // namespace

// Holds the workstation as a member so that it outlives the windows, which are locals of the test
// functions. Each slot ending in _data supplies the rows for the slot of the same name, and each
// row runs with a newly filled database.
class tst_ConsReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

private slots:
    // Qt Test calls this after every row, also when a comparison failed and left the test early,
    // so no row sees the data of another.
    void cleanup() { m_station.reset(); }

    // The windows open by their menu names.
    void theWindowsAreRegistered()
    {
        // Needs no workstation, as only the registry is asked. The name is passed as the failure
        // message to tell which window is missing.
        registerWindows();
        for (const char *name : {"frmARDACounsultantDTD", "frmARDACounsultantSummary", "frmARDACounsultanAmounts",
                                 "frmARDALabDTD", "frmARDACustomerAmounts"})
            QVERIFY2(ui::WindowRegistry::instance().isRegistered(QString::fromLatin1(name)), name);
    }

    // Shift by shift and consultant by consultant; a visit's particulars on
    // its first test only, told apart by visit, not by the lab number that
    // the next visit uses again.
    void dailyActivityListsEachTestUnderItsConsultant_data() { addDialectRows(); }

    void dailyActivityListsEachTestUnderItsConsultant()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addConsultantDays();
        frmARDACounsultantDTD w;
        w.show();
        // The window opens set for a single consultant, so listing them all takes a click.
        QVERIFY(!w.ChkShowAll->isChecked());
        chooseKey(w, QStringLiteral("all"));
        run(w);
        QCOMPARE(shown(Activity, QStringLiteral("lblLabName")), QStringList{"Model Laboratory"});
        QCOMPARE(shown(Activity, QStringLiteral("txtShiftName")), (QStringList{"Morning", "Evening"}));
        // The visits without a consultant make a group of their own, last.
        QCOMPARE(shown(Activity, QStringLiteral("txtTitle")), (QStringList{"Dr. Amin", "Dr. Baig", "", "Dr. Amin"}));
        QCOMPARE(shown(Activity, QStringLiteral("txtDoctor")),
                 (QStringList{"Child specialist", "", "", "Child specialist"}));
        // Tests appear in booking order within a visit, not by name: Glucose stands before ESR.
        // Both Urea bookings of a visit keep a line each.
        QCOMPARE(shown(Activity, QStringLiteral("txtTestName")),
                 (QStringList{"CBC", "Glucose", "ESR", "CBC", "Urea", "Urea", "Urea", "Urea", "CBC"}));
        // The first visit has three tests and prints 001 once, followed by two blanks. The next
        // visit prints 001 again; if repeats were detected by lab number, that fourth entry would
        // be blank too.
        QCOMPARE(shown(Activity, QStringLiteral("txtPatientNo")),
                 (QStringList{"001", "", "", "001", "003", "", "004", "", "002"}));
        QCOMPARE(shown(Activity, QStringLiteral("txtPatientName")),
                 (QStringList{"Asma", "", "", "Bilal", "Dua", "", "Ejaz", "", "Chand"}));
        // Subtotals are per consultant within a shift: Dr. Amin has 350 + 100 = 450 in the morning
        // and 150 in the evening. The morning of both days forms one group, giving 450 + 1000 +
        // 1000 = 2,450.
        QCOMPARE(shown(Activity, QStringLiteral("txtSubTotal")),
                 (QStringList{"450.00", "1,000.00", "1,000.00", "150.00"}));
        QCOMPARE(shown(Activity, QStringLiteral("txtAmountTotal")), (QStringList{"2,450.00", "150.00"}));
        QCOMPARE(shown(Activity, QStringLiteral("txtGrandTotal")), QStringList{"2,600.00"});
    }

    void dailyActivityOfOneConsultant_data()
    {
        // The dialect is not fetched in the test body but is part of each row for the workstation
        // setup. Values must be streamed in the order in which the columns are declared.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("patients");
        QTest::addColumn<QStringList>("grandTotal");
        for (const Engine &e : engines()) {
            // Dr. Amin's visits give 350 + 100 in the morning and 150 in the evening, 600 in all.
            QTest::addRow("%s: in two shifts", e.tag)
                << e.dialect << "1" << QStringList{"Asma", "", "", "Bilal", "Chand"} << QStringList{"600.00"};
            // With nothing selected the report is still produced, and its grand total reads 0.00
            // instead of vanishing.
            QTest::addRow("%s: a key no consultant has", e.tag)
                << e.dialect << "7" << QStringList{} << QStringList{"0.00"};
            // The key must match as a whole. Reading only its leading digits would turn this into
            // consultant 1 and list 600.00.
            QTest::addRow("%s: a key with text after it", e.tag)
                << e.dialect << "1a" << QStringList{} << QStringList{"0.00"};
            // An empty key selects nothing: neither every consultant nor the group of visits
            // without one.
            QTest::addRow("%s: an empty key", e.tag) << e.dialect << "" << QStringList{} << QStringList{"0.00"};
        }
    }

    void dailyActivityOfOneConsultant()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, patients);
        QFETCH(QStringList, grandTotal);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addConsultantDays();
        frmARDACounsultantDTD w;
        w.show();
        chooseKey(w, key);
        run(w);
        QCOMPARE(shown(Activity, QStringLiteral("txtPatientName")), patients);
        QCOMPARE(shown(Activity, QStringLiteral("txtGrandTotal")), grandTotal);
    }

    // The summary switch hides the headings and the rows; every total stays.
    void dailyActivitySummaryKeepsTheTotals_data() { addDialectRows(); }

    void dailyActivitySummaryKeepsTheTotals()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addConsultantDays();
        frmARDACounsultantDTD w;
        w.show();
        chooseKey(w, QStringLiteral("all"));
        tickSummary(w);
        run(w);
        QCOMPARE(shown(Activity, QStringLiteral("txtTestName")), QStringList{});
        QCOMPARE(shown(Activity, QStringLiteral("Label3")), QStringList{});
        // The group titles and subtotals equal those of the detailed run, so hidden rows must
        // still be added up.
        QCOMPARE(shown(Activity, QStringLiteral("txtTitle")), (QStringList{"Dr. Amin", "Dr. Baig", "", "Dr. Amin"}));
        QCOMPARE(shown(Activity, QStringLiteral("txtSubTotal")),
                 (QStringList{"450.00", "1,000.00", "1,000.00", "150.00"}));
        QCOMPARE(shown(Activity, QStringLiteral("txtGrandTotal")), QStringList{"2,600.00"});
    }

    // Per consultant and category, one line per test with its count,
    // average rate and amount.
    void summaryCountsAndAveragesEachTest_data() { addDialectRows(); }

    void summaryCountsAndAveragesEachTest()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addConsultantDays();
        frmARDACounsultantSummary w;
        w.show();
        chooseKey(w, QStringLiteral("all"));
        run(w);
        QCOMPARE(shown(Summary, QStringLiteral("txtTitle")), (QStringList{"Dr. Amin", "Dr. Baig", ""}));
        // The first two entries belong to Dr. Amin, the others to the next two groups. Haematology
        // before Chemistry follows the category ids, not the alphabet.
        QCOMPARE(shown(Summary, QStringLiteral("txtCategoryName")),
                 (QStringList{"Haematology", "Chemistry", "Chemistry", "Chemistry"}));
        QCOMPARE(shown(Summary, QStringLiteral("txtTestName")), (QStringList{"CBC", "ESR", "Glucose", "Urea", "Urea"}));
        // Shifts play no part here: Dr. Amin's CBC count of 3 joins two morning bookings and one
        // from the evening.
        QCOMPARE(shown(Summary, QStringLiteral("txtCountOfTestId")), (QStringList{"3", "1", "1", "2", "2"}));
        // The CBC rates 100, 100 and 150 average 116.67 after rounding. The amount must be their
        // sum, 350.00, since 3 times the rounded average would give 350.01.
        QCOMPARE(shown(Summary, QStringLiteral("txtAvgRate")),
                 (QStringList{"116.67", "150.00", "100.00", "500.00", "500.00"}));
        QCOMPARE(shown(Summary, QStringLiteral("txtAmount")),
                 (QStringList{"350.00", "150.00", "100.00", "1,000.00", "1,000.00"}));
        // One total per category within a consultant: 350 + 150 = 500 for Haematology and 100 for
        // Chemistry make up Dr. Amin's 600.
        QCOMPARE(shown(Summary, QStringLiteral("txtAmountSubSum2")),
                 (QStringList{"500.00", "100.00", "1,000.00", "1,000.00"}));
        QCOMPARE(shown(Summary, QStringLiteral("txtCountSubSum")), (QStringList{"5", "2", "2"}));
        QCOMPARE(shown(Summary, QStringLiteral("txtAmountSubSum")), (QStringList{"600.00", "1,000.00", "1,000.00"}));
        QCOMPARE(shown(Summary, QStringLiteral("txtCountTotal")), QStringList{"9"});
        QCOMPARE(shown(Summary, QStringLiteral("txtAmountTotal")), QStringList{"2,600.00"});

        // Only the group lines and their totals.
        tickSummary(w);
        // The same window is run a second time, so what is read from here on must come from the
        // new preview and not from the first one.
        run(w);
        QCOMPARE(shown(Summary, QStringLiteral("txtTestName")), QStringList{});
        QCOMPARE(shown(Summary, QStringLiteral("Label2")), QStringList{});
        QCOMPARE(shown(Summary, QStringLiteral("txtAmountSubSum")), (QStringList{"600.00", "1,000.00", "1,000.00"}));
        QCOMPARE(shown(Summary, QStringLiteral("txtAmountTotal")), QStringList{"2,600.00"});
    }

    // The discounts of a consultant's visits in the period, given at the
    // counter and at recoveries, each counted once, deducted under its
    // totals; a consultant without discounts shows the totals only.
    void amountsDeductEachConsultantsDiscounts_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("subTotals");
        QTest::addColumn<QStringList>("discounts");
        QTest::addColumn<QStringList>("nets");
        for (const Engine &e : engines()) {
            // Three consultant groups but only one discount and one net figure, because the
            // controls are left out, not printed as zero, where there is nothing to deduct. For
            // Dr. Amin 200 + 50 = 250, and 600 - 250 = 350.
            QTest::addRow("%s: all", e.tag) << e.dialect << "all" << QStringList{"600.00", "1,000.00", "1,000.00"}
                                            << QStringList{"250.00"} << QStringList{"350.00"};
            QTest::addRow("%s: one with discounts", e.tag)
                << e.dialect << "1" << QStringList{"600.00"} << QStringList{"250.00"} << QStringList{"350.00"};
            QTest::addRow("%s: one without", e.tag)
                << e.dialect << "2" << QStringList{"1,000.00"} << QStringList{} << QStringList{};
        }
    }

    // The expected 250 guards two rules at once. Counting the 200 once per recovery would give
    // 450, and including the visit before the period would give 320.
    void amountsDeductEachConsultantsDiscounts()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, subTotals);
        QFETCH(QStringList, discounts);
        QFETCH(QStringList, nets);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addConsultantDays();
        frmARDACounsultanAmounts w;
        w.show();
        QCOMPARE(w.lblTitle->text(), QStringLiteral("Consultant Amount Summary"));
        chooseKey(w, key);
        run(w);
        // Asking for entry 0 with value gives an empty string when the label was not drawn, so the
        // test fails with a comparison instead of reading past the end.
        QCOMPARE(shown(Amounts, QStringLiteral("Label8")).value(0), QStringLiteral("Cons Net Totals:"));
        QCOMPARE(shown(Amounts, QStringLiteral("txtAmountSubSum")), subTotals);
        QCOMPARE(shown(Amounts, QStringLiteral("txtDiscAmt")), discounts);
        QCOMPARE(shown(Amounts, QStringLiteral("txtNetAmt")), nets);
        // The rule line is drawn only together with a discount, hence the same number of each.
        QCOMPARE(shown(Amounts, QStringLiteral("Line2")).size(), discounts.size());
        QCOMPARE(shown(Amounts, QStringLiteral("txtAmountTotal")), QStringList{}); // no grand totals
    }

    // Each discount row counts once, however many recoveries its visit had.
    void discountsCountOnce_data() { addDialectRows(); }

    // Queries the view directly, without a window or a period, so the visit before the period
    // counts as well.
    void discountsCountOnce()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addConsultantDays();
        db::Recordset rs;
        rs.open(gCnn, QStringLiteral(R"(SELECT "ConsultantId", SUM("DiscA") + 0.0 AS "A", SUM("DiscB") + 0.0 AS "B" )"
                                     R"(FROM "vConsultantDiscounts" GROUP BY "ConsultantId")"));
        // A single row means that consultants without discounts do not appear in the view at all.
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(u"ConsultantId").toInt(), 1);
        // This is 200 + 70. Repeating the 200 for each of the two recoveries would give 470.
        QCOMPARE(amountOfText(rs.value(u"A")), QStringLiteral("270.00")); // a and f at the counter
        QCOMPARE(amountOfText(rs.value(u"B")), QStringLiteral("50.00"));  // a's recovery
    }

    // Tests of the visits whose tag holds the text anywhere, in any case.
    void tagSearchFindsThePartTyped_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("patients");
        QTest::addColumn<QStringList>("grandTotal");
        for (const Engine &e : engines()) {
            // Unlike an empty consultant key, an empty tag does not restrict the search, so even
            // the visit without a tag is listed.
            QTest::addRow("%s: empty, every test", e.tag)
                << e.dialect << "" << QStringList{"Asma", "", "", "Bilal", "Dua", "", "Ejaz", "", "Chand"}
                << QStringList{"2,600.00"};
            // Matches Ward A, ward b's and WARD A-12, which is 350 + 100 + 1000 = 1,450.
            QTest::addRow("%s: any case, anywhere", e.tag)
                << e.dialect << "ward" << QStringList{"Asma", "", "", "Bilal", "Ejaz", ""} << QStringList{"1,450.00"};
            QTest::addRow("%s: blanks around ignored", e.tag)
                << e.dialect << "  a-12 " << QStringList{"Ejaz", ""} << QStringList{"1,000.00"};
            // Typing one visit's complete tag still searches for a part, so WARD A-12 is found
            // too: 350 + 1000 = 1,350.
            QTest::addRow("%s: the whole tag", e.tag)
                << e.dialect << "Ward A" << QStringList{"Asma", "", "", "Ejaz", ""} << QStringList{"1,350.00"};
            // The quote has to reach the database as part of the text and must not end the string
            // in the statement.
            QTest::addRow("%s: a quote", e.tag) << e.dialect << "b's" << QStringList{"Bilal"} << QStringList{"100.00"};
            // Taken as a wildcard, the sign would match every tag. Only the one that contains it
            // may be found.
            QTest::addRow("%s: a percent sign is itself", e.tag)
                << e.dialect << "%" << QStringList{"Chand"} << QStringList{"150.00"};
            // As a wildcard for one character this would match the A-1 in WARD A-12, so the empty
            // result proves that it is taken literally.
            QTest::addRow("%s: an underscore is itself", e.tag)
                << e.dialect << "A_1" << QStringList{} << QStringList{"0.00"};
            // The text the box holds on opening is searched for like any other, and no tag
            // contains it.
            QTest::addRow("%s: the design text", e.tag)
                << e.dialect << "TAG..." << QStringList{} << QStringList{"0.00"};
        }
    }

    void tagSearchFindsThePartTyped()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, patients);
        QFETCH(QStringList, grandTotal);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addConsultantDays();
        frmARDALabDTD w;
        w.show();
        QCOMPARE(w.txtCriteria[0]->text(), QStringLiteral("TAG..."));
        // This window has neither a lookup list nor a show-all box, so chooseKey cannot be used on
        // it and the tag is typed directly.
        QVERIFY(!w.CboHelp);
        QVERIFY(!w.ChkShowAll);
        // For the design text nothing is typed, so that row runs the window exactly as it opened.
        if (tag != u"TAG...")
            typeInto(w.txtCriteria[0], tag);
        run(w);
        QCOMPARE(shown(Tagged, QStringLiteral("txtPatientName")), patients);
        QCOMPARE(shown(Tagged, QStringLiteral("txtGrandTotal")), grandTotal);
        // The heading shows the text as typed (an empty last line is not drawn).
        const QString heading = QStringLiteral("Lab Activity Search On Tag ...\n") + tag;
        // The heading keeps the blanks that the search ignores. With an empty tag it would end in
        // a line break, which is cut off the expected text.
        QCOMPARE(shown(Tagged, QStringLiteral("lblReportHeading")),
                 QStringList{tag.isEmpty() ? heading.chopped(1) : heading});
    }

    // Counter patients first in a shift, then customer by customer.
    void tagSearchOrdersByShiftAndCustomer_data() { addDialectRows(); }

    void tagSearchOrdersByShiftAndCustomer()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addConsultantDays();
        frmARDALabDTD w;
        w.show();
        // Clears the design text first; otherwise the search would find no visit and there would
        // be no order to check.
        typeInto(w.txtCriteria[0], QString());
        run(w);
        QCOMPARE(shown(Tagged, QStringLiteral("txtShiftName")), (QStringList{"Morning", "Evening"}));
        // The tag is repeated on every test line, unlike the patient's name. The two blanks are
        // the visit without a tag, and the customer order is counter, City Panel, then Hill Firm
        // within the morning.
        QCOMPARE(shown(Tagged, QStringLiteral("txtFName")), (QStringList{"Ward A", "Ward A", "Ward A", "ward b's", "",
                                                                         "", "WARD A-12", "WARD A-12", "100% sure"}));
        QCOMPARE(shown(Tagged, QStringLiteral("txtAmountTotal")), (QStringList{"2,450.00", "150.00"}));
        QCOMPARE(shown(Tagged, QStringLiteral("lblLabName")), QStringList{"Model Laboratory"});
    }

    // Per customer and category, each test's bookings and their amount;
    // counter patients never.
    void customerAmountsPerCustomerAndCategory_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("customers");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QStringList>("totals");
        for (const Engine &e : engines()) {
            // City Panel has two CBC bookings, 100 + 150 = 250, and Hill Firm four of Urea at 500.
            // The counter patient's three tests appear in neither.
            QTest::addRow("%s: all", e.tag) << e.dialect << "all" << QStringList{"City Panel", "Hill Firm"}
                                            << QStringList{"2", "4"} << QStringList{"250.00", "2,000.00"};
            QTest::addRow("%s: one", e.tag)
                << e.dialect << "6" << QStringList{"Hill Firm"} << QStringList{"4"} << QStringList{"2,000.00"};
            // No customer matches, so there is no group and not even a zero total, in contrast to
            // the activity reports.
            QTest::addRow("%s: text after the key", e.tag)
                << e.dialect << "6a" << QStringList{} << QStringList{} << QStringList{};
            QTest::addRow("%s: empty", e.tag) << e.dialect << "" << QStringList{} << QStringList{} << QStringList{};
        }
    }

    void customerAmountsPerCustomerAndCategory()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, customers);
        QFETCH(QStringList, counts);
        QFETCH(QStringList, totals);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addConsultantDays();
        frmARDACustomerAmounts w;
        w.show();
        chooseKey(w, key);
        run(w);
        QCOMPARE(shown(Customers, QStringLiteral("txtTitle")), customers);
        QCOMPARE(shown(Customers, QStringLiteral("txtCountSubSum")), counts);
        QCOMPARE(shown(Customers, QStringLiteral("txtAmountSubSum")), totals);
        // The label is part of the customer's group and so appears once for each customer listed.
        QCOMPARE(shown(Customers, QStringLiteral("Label8")).size(), customers.size());
    }

    void customerAmountsSummary_data() { addDialectRows(); }

    void customerAmountsSummary()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addConsultantDays();
        frmARDACustomerAmounts w;
        w.show();
        QCOMPARE(w.lblTitle->text(), QStringLiteral("Customer Amount Summary"));
        chooseKey(w, QStringLiteral("5"));
        // Typing the key must also select the matching entry in the lookup list, which shows the
        // customer's title.
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("City Panel"));
        run(w);
        QCOMPARE(shown(Customers, QStringLiteral("txtTestName")), QStringList{"CBC"});
        // One line joins the bookings of two visits in different shifts, 100 + 150.
        QCOMPARE(shown(Customers, QStringLiteral("txtAmount")), QStringList{"250.00"});
        tickSummary(w);
        run(w);
        QCOMPARE(shown(Customers, QStringLiteral("txtTestName")), QStringList{});
        QCOMPARE(shown(Customers, QStringLiteral("Label1")), QStringList{});
        // After the summary switch the customer and category lines remain with their totals, and
        // only the test lines and their heading are gone.
        QCOMPARE(shown(Customers, QStringLiteral("txtTitle")), QStringList{"City Panel"});
        QCOMPARE(shown(Customers, QStringLiteral("txtCategoryName")), QStringList{"Haematology"});
        QCOMPARE(shown(Customers, QStringLiteral("txtAmountSubSum2")), QStringList{"250.00"});
        QCOMPARE(shown(Customers, QStringLiteral("txtAmountSubSum")), QStringList{"250.00"});
    }

    // A statement the database refuses shows the error and no report.
    void aFailedReadShowsNoReport()
    {
        // Has no data rows and so sets up the workstation itself, with its default settings.
        m_station = std::make_unique<Workstation>();
        addConsultantDays();
        // Dropped after the visits are stored and before the window runs, so the report's own read
        // is the step that fails.
        gCnn.execute(QStringLiteral(R"(DROP VIEW "vDailyPatientsJoined")"));
        frmARDACounsultantSummary w;
        w.show();
        // Must exist before the run, so that the error box is recorded for the checks below.
        ui::BoxGuard boxes;
        run(w);
        // Exactly one box is expected. Checking the count first also keeps the next line from
        // reading the first entry of an empty list.
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests().first().title, QStringLiteral("Recordset Refresh Error"));
        QVERIFY(!report::findPreview(Summary));
    }
};

// The test class is defined in this source file, so its generated meta-object code is included
// after it.
LAB_TEST_MAIN(tst_ConsReports)
#include "tst_consreports.moc"
