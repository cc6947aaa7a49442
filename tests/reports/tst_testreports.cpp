/*
 * Drives the daily test, pending test, advances, test count and booking report windows from typed
 * criteria to printed pages, and checks what each control placed there. A database-backed test
 * holds a Workstation in m_station, books visits with addTestDay, addVisit and book, then opens a
 * window, sets its criteria and calls run. The results are read back from the preview by layout
 * and control name, as texts through shown or as whole items through itemsOf. The station has to
 * exist before anything is booked, and a window that takes its period from setPeriod has to be
 * built after that call. Expected lists are in print order, so they check grouping and sorting as
 * well as content.
 */
#include "common/globals.h"
#include "platform/report/controls.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/dates.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "reports/arcounttestdtdandoverall.h"
#include "reports/frmarcounttestdtdandoverall.h"
#include "reports/frmardailytestsadv.h"
#include "reports/frmardailytestsentries.h"
#include "reports/frmarpendingtests.h"
#include "reports/frmartestcount.h"
#include "reports/frmartestcountingroup.h"
#include "reports/testcriteria.h"
#include "testdayfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace lab;
using namespace lab::test;
using namespace lab::reports;

namespace {

// These names are the keys by which documentOf, shown and findPreview reach a report, so their
// exact spelling matters, this one's included.
const QString Entries = QStringLiteral("ARDailyTestEntires");
const QString Pending = QStringLiteral("ARPendingTests");
const QString Advances = QStringLiteral("ARDailyTestsAdvances");
const QString Count = QStringLiteral("ARTestCount");
const QString InGroup = QStringLiteral("ARTestCountInGroup");
const QString Bookings = QStringLiteral("ARCountTestDTDAndOverAll");

// The amount passes through unformatted: each expectation spells out its own thousands comma, two
// decimals and minus sign, so a change in the report's number format makes the comparison fail.
QString money(const char *amount)
{
    return QString::fromLatin1(amount);
}

// The items a control placed, over all pages.
QList<report::Item> itemsOf(const QString &layout, const QString &control)
{
    // Whole items are copied rather than their texts, because the callers check the fill, the
    // colour and the checked state, which shown does not give. The order is page by page, then as
    // findAll returns them, so an index in the list matches a printed row.
    QList<report::Item> items;
    for (const auto &page : documentOf(layout).pages)
        for (const report::Item *item : page.findAll(control))
            items << *item;
    return items;
}

} // namespace

// Qt Test runs the private slots by name. A slot ending in _data is not a test itself: it supplies
// the rows for the slot with the same name without the suffix, so the two must be renamed
// together.
class tst_TestReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed check.
    // The windows that are locals of a test body are already destroyed by then, so the station
    // goes last and the next row starts with a new one.
    void cleanup() { m_station.reset(); }

    void noteClassesAreTheQuotedTexts_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("classes");
        QTest::newRow("empty") << "" << QStringList{};
        // Blanks alone give no class at all, not one class named by blanks. The narrowing test
        // relies on the same rule when it types two blanks to list everything again.
        QTest::newRow("blanks only") << "   " << QStringList{};
        QTest::newRow("one") << "'H'" << QStringList{"H"};
        QTest::newRow("two, as chosen") << "'H','C'" << QStringList{"H", "C"};
        QTest::newRow("blanks between") << " 'H' , 'C' " << QStringList{"H", "C"};
        // Commas inside quotes belong to the class. Splitting at each comma would give three
        // pieces here instead of the two expected.
        QTest::newRow("a class with a comma") << "'A,B','C'" << QStringList{"A,B", "C"};
        // Without any quotes the text is still taken, split at the comma and trimmed.
        QTest::newRow("typed without quotes") << "H, C" << QStringList{"H", "C"};
        // Duplicates are kept, in the order typed; the parser does not reduce the list to distinct
        // classes.
        QTest::newRow("the same twice") << "'H','H'" << QStringList{"H", "H"};
    }

    void noteClassesAreTheQuotedTexts()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, classes);
        // Only the parser is called, so this test needs neither a station nor a window.
        QCOMPARE(noteClassesOf(list), classes);
    }

    // Shift by shift, visit by visit: a visit's particulars once over its
    // tests, a later visit with the same lab number under a header of its own.
    void testEntriesListVisitByVisit_data() { addDialectRows(); }

    void testEntriesListVisitByVisit()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        const TestDay d = addTestDay();
        // Set before the window is built, because the window opens with this period in its date
        // boxes; no date is typed for the first run.
        setPeriod(Day, Day.addDays(1));
        frmARDailyTestsEntries w;
        w.show();
        QVERIFY(!w.ChkShowAll->isChecked());
        // The window opens limited to one shift. Ticking the box brings in both, which the two
        // shift names below depend on.
        QTest::mouseClick(w.ChkShowAll, Qt::LeftButton);
        run(w);
        // Morning holds Asma on the first day and Chand on the second, evening holds Bilal. The
        // number 001 therefore appears twice in a row, and merging visits by lab number alone
        // would lose Chand's header.
        QCOMPARE(shown(Entries, QStringLiteral("txtShiftName")), (QStringList{"Morning", "Evening"}));
        QCOMPARE(shown(Entries, QStringLiteral("txtPatientNo")), (QStringList{"001", "001", "002"}));
        QCOMPARE(shown(Entries, QStringLiteral("txtPatientName")), (QStringList{"Asma", "Chand", "Bilal"}));
        // A one-letter note after the name; others, none included, on a line of their own.
        QCOMPARE(shown(Entries, QStringLiteral("txtTestName")),
                 (QStringList{"CBC", "Glucose\nFasting sample", "CBC", "ESR *", "Urea"}));
        // One entry per test, parallel to the names above. ESR has no note class and must still
        // yield an empty entry, or the later classes would slip by one.
        QCOMPARE(shown(Entries, QStringLiteral("txtLookForNote")), (QStringList{"H", "C", "H", "", "C"}));
        QCOMPARE(shown(Entries, QStringLiteral("lblDateTo")), QStringList{text::formatDate(Day.addDays(1))});
        Q_UNUSED(d);

        // One shift: the key's.
        QTest::mouseClick(w.ChkShowAll, Qt::LeftButton);
        typeInto(w.txtCriteria[0], QStringLiteral("2"));
        run(w);
        QCOMPARE(shown(Entries, QStringLiteral("txtPatientName")), QStringList{"Bilal"});

        // A one-day period prints its date once.
        typeInto(w.txtCriteria[0], QStringLiteral("1"));
        // Cutting the period to the first day drops Chand, who is in the same shift but booked a
        // day later. Only Asma is left.
        typeInto(w.txtCriteria[2], text::formatDate(Day));
        run(w);
        QCOMPARE(shown(Entries, QStringLiteral("txtPatientName")), QStringList{"Asma"});
        QCOMPARE(shown(Entries, QStringLiteral("lblDateFrom")), QStringList{text::formatDate(Day)});
        // An empty list means the control printed nothing, which differs from a list holding one
        // empty string.
        QCOMPARE(shown(Entries, QStringLiteral("lblDateTo")), QStringList{});
    }

    // The period on the promised report dates: a visit booked before the
    // period whose report falls in it is listed, one reported after it not.
    void theReportDateChoosesByThePromisedDay_data() { addDialectRows(); }

    void theReportDateChoosesByThePromisedDay()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addTestDay();
        setPeriod(Day, Day);
        frmARDailyTestsEntries w;
        w.show();
        QTest::mouseClick(w.ChkShowAll, Qt::LeftButton);
        run(w);
        // By booking date the day holds Asma and Bilal. Chosen by promised date below, Bilal drops
        // out because his report falls later, and Dua comes in from an earlier booking.
        QCOMPARE(shown(Entries, QStringLiteral("txtPatientName")), (QStringList{"Asma", "Bilal"}));
        QTest::mouseClick(w.OptReportDate, Qt::LeftButton);
        // Switching between booking date and report date has to count as a change of criteria. The
        // overdue switch of the pending tests window, by contrast, must not.
        QVERIFY(w.criteriaChanged());
        run(w);
        QCOMPARE(shown(Entries, QStringLiteral("txtPatientName")), (QStringList{"Asma", "Dua"}));
    }

    // Note classes chosen from the list narrow the tests to theirs.
    void chosenNoteClassesNarrowTheTests_data() { addDialectRows(); }

    void chosenNoteClassesNarrowTheTests()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addTestDay();
        setPeriod(Day, Day.addDays(1));
        frmARDailyTestsEntries w;
        w.show();
        QTest::mouseClick(w.ChkShowAll, Qt::LeftButton);
        QComboBox *classes = w.notes->CboHelpLookForNote;
        // Two classes for five listed tests: each class is offered once, in alphabetical order,
        // and the blank class of ESR is not offered.
        QCOMPARE(classes->count(), 2);
        QCOMPARE(classes->itemText(0), QStringLiteral("C"));
        // Calling the signal directly stands in for a user's pick. It does not move the combo
        // box's current index, so the handler has to work from the index it is passed.
        classes->activated(0);
        QCOMPARE(w.notes->txtNotes->text(), QStringLiteral("'C'"));
        run(w);
        QCOMPARE(shown(Entries, QStringLiteral("txtTestName")), (QStringList{"Glucose\nFasting sample", "Urea"}));
        // A second pick is added to the first instead of replacing it, and the quoted list is in
        // the form noteClassesOf reads.
        classes->activated(1);
        QCOMPARE(w.notes->txtNotes->text(), QStringLiteral("'C','H'"));
        QVERIFY(w.criteriaChanged());
        run(w);
        // Both classes together give four of the five tests. ESR, having no class, matches
        // neither, so choosing every offered class is not the same as leaving the box blank.
        QCOMPARE(shown(Entries, QStringLiteral("txtTestName")).size(), 4);
        typeInto(w.notes->txtNotes, QStringLiteral("  "));
        run(w);
        QCOMPARE(shown(Entries, QStringLiteral("txtTestName")).size(), 5);
    }

    // Refresh on the preview runs the window again with the criteria as
    // they stand and shows what was booked meanwhile; other tools do not.
    void refreshShowsNewBookings_data() { addDialectRows(); }

    void refreshShowsNewBookings()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        const TestDay d = addTestDay();
        setPeriod(Day, Day);
        frmARDailyTestsEntries w;
        w.show();
        run(w);
        // The show-all box is left as it opens, so only one shift is listed: Asma's CBC and
        // Glucose, tests 10 and 20.
        QCOMPARE(shown(Entries, QStringLiteral("txtTestId")), (QStringList{"10", "20"}));
        // Booked after the first run, so test 21 can appear only if refresh reads the data again
        // instead of redrawing the old pages.
        book(d.v1, 21, QStringLiteral("Urea"));
        // A QPointer turns null when its window is deleted. The wait below can then accept a
        // preview that was destroyed as well as one that was only hidden, where a plain pointer
        // would dangle.
        QPointer<report::PreviewWindow> first = report::findPreview(Entries);
        QToolButton *refresh = nullptr;
        for (QToolButton *b : first->findChildren<QToolButton *>())
            if (b->text() == QStringLiteral("&Refresh"))
                refresh = b;
        // The button is found by its caption, mnemonic ampersand included. If that text changes,
        // the search leaves a null pointer and the test stops here before the click.
        QVERIFY(refresh);
        refresh->click();
        // The replacement may need the event loop, so this polls until the old preview is gone.
        // Reading the pages earlier could return the first run's list.
        QTRY_VERIFY(first.isNull() || !first->isVisible());
        QCOMPARE(shown(Entries, QStringLiteral("txtTestId")), (QStringList{"10", "20", "21"}));
    }

    // Pending tests date by date; a visit whose promised time has passed is
    // overdue, in red on yellow, and the switch prints only those.
    void pendingTestsShowTheOverdueOnes_data() { addDialectRows(); }

    void pendingTestsShowTheOverdueOnes()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addTestDay();
        const QDateTime now = text::wallClock(QDateTime::currentDateTime());
        // Promised an hour ahead, which leaves ample time for the test to finish while Erum's
        // visit is still on time.
        const int later = addVisit({at(Day, 12), 1, QStringLiteral("004"), QStringLiteral("Erum"), now.addSecs(3600)});
        book(later, 21, QStringLiteral("Urea"));
        // No promised time at all: such a visit is pending but must not count as overdue. Its last
        // argument to book marks the sample as due, which shows up in the check boxes below.
        const int unpromised = addVisit({at(Day, 13), 2, QStringLiteral("005"), QStringLiteral("Faiz"), QVariant()});
        book(unpromised, 10, QStringLiteral("CBC"), true);
        // One minute past is already overdue, so the comparison has to use the time of day and not
        // just the date.
        const int aMinuteAgo =
            addVisit({at(Day, 14), 2, QStringLiteral("006"), QStringLiteral("Gul"), now.addSecs(-60)});
        book(aMinuteAgo, 10, QStringLiteral("CBC"));
        setPeriod(Day, Day.addDays(1));
        frmARPendingTests w;
        w.show();
        run(w);
        QCOMPARE(shown(Pending, QStringLiteral("txtRepEntryDate")),
                 (QStringList{text::formatDate(Day), text::formatDate(Day.addDays(1))}));
        // The grouping is by day and not by shift, so Chand, booked on the second day, comes after
        // the visits of the first day although his lab number is the lowest.
        QCOMPARE(shown(Pending, QStringLiteral("txtPatientName")),
                 (QStringList{"Asma", "Bilal", "Erum", "Faiz", "Gul", "Chand"}));
        // Dua's test has its result: nothing of hers is pending.
        QCOMPARE(shown(Pending, QStringLiteral("txtTestName")),
                 (QStringList{"CBC", "Glucose", "ESR", "Urea", "Urea", "CBC", "CBC", "CBC"}));
        QList<bool> due;
        for (const report::Item &box : itemsOf(Pending, QStringLiteral("CheckBox1")))
            due << box.checked;
        // One box per test, in the order of the names above. The third is Bilal's ESR and the
        // sixth is Faiz's CBC, the two bookings whose sample is due.
        QCOMPARE(due, (QList<bool>{false, false, true, false, false, true, false, false}));
        QList<bool> overdue;
        for (const report::Item &promised : itemsOf(Pending, QStringLiteral("txtReportDateTime"))) {
            overdue << (promised.color == QColor(Qt::red));
            // Text and fill must change together: red goes with yellow, any other text colour with
            // white.
            QCOMPARE(promised.fill, promised.color == QColor(Qt::red) ? QColor(Qt::yellow) : QColor(Qt::white));
        }
        // One value per visit. Erum, still within time, and Faiz, with no promise, are the two
        // that are not overdue; Faiz's field is placed even without a time.
        QCOMPARE(overdue, (QList<bool>{true, true, false, false, true, true}));

        // Only the overdue: a day keeps its line, its visits on time go.
        QTest::mouseClick(w.options.value(QStringLiteral("chkOverdue")), Qt::LeftButton);
        // The switch is no criterion in this sense, yet the next run has to honour it.
        QVERIFY(!w.criteriaChanged());
        run(w);
        QCOMPARE(shown(Pending, QStringLiteral("txtPatientName")), (QStringList{"Asma", "Bilal", "Gul", "Chand"}));
        QCOMPARE(shown(Pending, QStringLiteral("txtTestName")),
                 (QStringList{"CBC", "Glucose", "ESR", "Urea", "CBC", "CBC"}));
        QCOMPARE(shown(Pending, QStringLiteral("txtRepEntryDate")).size(), 2);

        // Narrowed to a note class.
        w.notes->CboHelpLookForNote->activated(w.notes->CboHelpLookForNote->findText(QStringLiteral("H")));
        // This click clears the overdue switch, so Faiz is back. Bilal and Erum drop out because
        // none of their tests is of class H.
        QTest::mouseClick(w.options.value(QStringLiteral("chkOverdue")), Qt::LeftButton);
        run(w);
        QCOMPARE(shown(Pending, QStringLiteral("txtPatientName")), (QStringList{"Asma", "Faiz", "Gul", "Chand"}));
    }

    // Advances per shift and day with the shift's and the report's totals;
    // the dues switch lists the visits still owing, with their current due.
    void advancesAddUpPerShiftAndReport_data() { addDialectRows(); }

    void advancesAddUpPerShiftAndReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addTestDay();
        // Customer 5, total 600, nothing paid, so 600 is left at booking and is still the current
        // due, the last value.
        addVisit({at(Day, 11), 1, QStringLiteral("007"), QStringLiteral("Hina"), at(Day, 19), 5, 600, 0, 0, 0, 600});
        // Paying 350 on a total of 300 leaves -50. This covers a negative balance, a refund owed,
        // in rows and totals.
        addVisit({at(Day, 21), 2, QStringLiteral("008"), QStringLiteral("Imran"), at(Day, 22), 0, 300, 350, 0, 0, -50});
        setPeriod(Day, Day.addDays(1));
        frmARDailyTestsAdv w;
        w.show();
        // This window opens with both shifts chosen, unlike the entries window, so no click is
        // needed before the first run.
        QVERIFY(w.ChkShowAll->isChecked());
        run(w);
        QCOMPARE(shown(Advances, QStringLiteral("txtShiftName")), (QStringList{"Morning", "Evening"}));
        QCOMPARE(shown(Advances, QStringLiteral("txtPatientNo")), (QStringList{"001", "007", "001", "002", "008"}));
        // Three dates for two shifts: the morning has a group for each day, the evening only for
        // the first. The balance label is checked three times below for the same reason.
        QCOMPARE(shown(Advances, QStringLiteral("txtRepDate")),
                 (QStringList{text::formatDate(Day), text::formatDate(Day.addDays(1)), text::formatDate(Day)}));
        // A customer's visit shows its number on the shade; a counter patient's row is white and blank.
        QCOMPARE(shown(Advances, QStringLiteral("txtCustomerID")), (QStringList{"", "5", "", "5", ""}));
        QList<QColor> fronts;
        for (const report::Item &box : itemsOf(Advances, QStringLiteral("Shape1")))
            fronts << box.fill;
        // An invalid QColor stands for no fill. On a customer's row Shape1 is left unfilled, so
        // the shade of Shape3 is what marks it, while a counter patient's row is painted white.
        QCOMPARE(fronts, (QList<QColor>{Qt::white, QColor(), Qt::white, QColor(), Qt::white}));
        QCOMPARE(itemsOf(Advances, QStringLiteral("Shape3")).first().fill, QColor(255, 224, 192));
        // Balances left at booking: total - discount - paid + other charges.
        QCOMPARE(shown(Advances, QStringLiteral("txtDueAtTime")),
                 (QStringList{money("450.00"), money("600.00"), money("300.00"), money("0.00"), money("-50.00")}));
        QCOMPARE(shown(Advances, QStringLiteral("txtPaidSum")), (QStringList{money("1,200.00"), money("1,150.00")}));
        // Sums run per shift across its days: 450 + 600 + 300 = 1,350 in the morning and 0 - 50 =
        // -50 in the evening.
        QCOMPARE(shown(Advances, QStringLiteral("txtDueSum")), (QStringList{money("1,350.00"), money("-50.00")}));
        QCOMPARE(shown(Advances, QStringLiteral("txtTotalGrand")), QStringList{money("3,700.00")});
        QCOMPARE(shown(Advances, QStringLiteral("txtDiscGrand")), QStringList{money("100.00")});
        QCOMPARE(shown(Advances, QStringLiteral("txtOtherGrand")), QStringList{money("50.00")});
        QCOMPARE(shown(Advances, QStringLiteral("txtPaidGrand")), QStringList{money("2,350.00")});
        // The grand totals obey the same rule as a row: 3,700 - 100 - 2,350 + 50 = 1,300, which is
        // also 1,350 - 50 from the shift sums.
        QCOMPARE(shown(Advances, QStringLiteral("txtDueGrandSum")), QStringList{money("1,300.00")});
        QCOMPARE(shown(Advances, QStringLiteral("lblBalance")), QStringList(3, QStringLiteral("Balance:")));

        // The dues: visit 3 left 300 but has paid it since; a refund owed is listed.
        QTest::mouseClick(w.options.value(QStringLiteral("ChkDueData")), Qt::LeftButton);
        QCOMPARE(w.lblTitle->text(), QStringLiteral("Pending Due Report"));
        QVERIFY(w.criteriaChanged());
        run(w);
        QCOMPARE(shown(Advances, QStringLiteral("lblReportCaption")), QStringList{"Pending Test Dues Shift Wise"});
        // Bilal's zero balance and Chand's settled one are left out, but the negative one stays,
        // so the test for owing is "not zero" and not "above zero".
        QCOMPARE(shown(Advances, QStringLiteral("txtPatientNo")), (QStringList{"001", "007", "008"}));
        QCOMPARE(shown(Advances, QStringLiteral("txtDueAtTime")),
                 (QStringList{money("450.00"), money("600.00"), money("-50.00")}));
        QCOMPARE(shown(Advances, QStringLiteral("txtDueSum")), (QStringList{money("1,050.00"), money("-50.00")}));
        // 450 + 600 - 50 = 1,000. The total covers the listed visits only and so falls short of
        // the booking balances by Chand's 300.
        QCOMPARE(shown(Advances, QStringLiteral("txtDueGrandSum")), QStringList{money("1,000.00")});
        QCOMPARE(shown(Advances, QStringLiteral("lblBalance")), QStringList(2, QStringLiteral("Current Due:")));
        // The paid heading is still placed, with blank text, once for each of the two remaining
        // groups, whereas the paid amounts below yield no entries.
        QCOMPARE(shown(Advances, QStringLiteral("lblPaid")), QStringList(2, QString()));
        QCOMPARE(shown(Advances, QStringLiteral("txtPaid")), QStringList{});
        QCOMPARE(shown(Advances, QStringLiteral("txtPaidGrand")), QStringList{});

        // Cleared again: the paid column and the booking balances are back.
        QTest::mouseClick(w.options.value(QStringLiteral("ChkDueData")), Qt::LeftButton);
        QCOMPARE(w.lblTitle->text(), QStringLiteral("Daily Tests Advances"));
        run(w);
        QCOMPARE(shown(Advances, QStringLiteral("txtPaid")).size(), 5);
        QCOMPARE(shown(Advances, QStringLiteral("txtDueGrandSum")), QStringList{money("1,300.00")});

        // An empty period: no rows, totals of nothing.
        setPeriod(Day.addDays(30), Day.addDays(30));
        typeInto(w.txtCriteria[1], text::formatDate(Day.addDays(30)));
        typeInto(w.txtCriteria[2], text::formatDate(Day.addDays(30)));
        run(w);
        // An empty period must still run through to a preview with no patient rows.
        QCOMPARE(shown(Advances, QStringLiteral("txtPatientNo")), QStringList{});
    }

    // A test's bookings less those whose sample is due, one row per name it
    // was booked under.
    void testCountNetsTheDueSamples_data() { addDialectRows(); }

    void testCountNetsTheDueSamples()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addTestDay();
        frmARTestCount w;
        w.show();
        // This month so far.
        const QDate today = QDate::currentDate();
        // No period is set before this window is built; its own default runs from the first of the
        // current month to today.
        QCOMPARE(w.txtCriteria[1]->text(), text::formatDate(QDate(today.year(), today.month(), 1)));
        QCOMPARE(w.txtCriteria[2]->text(), text::formatDate(today));
        // 10 bookings of ESR, 3 with the sample due, one under an old name.
        for (int i = 0; i < 9; ++i) {
            const int v = addVisit({at(Day, 9, i), 1, QStringLiteral("1%1").arg(i), QStringLiteral("P"), QVariant()});
            // The first two of the nine are booked with the sample due. With Bilal's ESR from the
            // fixture that makes 10 bookings and 3 due, so the net below is 10 - 3 = 7.
            book(v, 11, QStringLiteral("ESR"), i < 2);
        }
        typeInto(w.txtCriteria[1], text::formatDate(Day));
        typeInto(w.txtCriteria[2], text::formatDate(Day.addDays(1)));
        typeInto(w.txtCriteria[0], QStringLiteral("11"));
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("ESR"));
        run(w);
        // The due samples come as a row of their own with a negative count, so the net is a plain
        // sum of the rows.
        QCOMPARE(shown(Count, QStringLiteral("CountedTest")), (QStringList{"10", "-3"}));
        QCOMPARE(shown(Count, QStringLiteral("TotalName")), (QStringList{"Total Tests:", "Sample Due :"}));
        QCOMPARE(shown(Count, QStringLiteral("Net")), QStringList{"7"});
        QCOMPARE(shown(Count, QStringLiteral("TestName")), QStringList{"ESR"});
        QCOMPARE(shown(Count, QStringLiteral("DateFrom")), QStringList{text::formatDate(Day)});

        // No due sample: one row; another name: a row of its own first.
        const int v = addVisit({at(Day, 15), 1, QStringLiteral("099"), QStringLiteral("Q"), QVariant()});
        // The same test id under a second name. The fixture has CBC twice, so the rows count 2 and
        // 1 and the net is 3.
        book(v, 10, QStringLiteral("Blood Count"));
        typeInto(w.txtCriteria[0], QStringLiteral("10"));
        run(w);
        QCOMPARE(shown(Count, QStringLiteral("CountedTest")), (QStringList{"2", "1"}));
        QCOMPARE(shown(Count, QStringLiteral("TotalName")), (QStringList{"Total Tests:", "Total Tests:"}));
        QCOMPARE(shown(Count, QStringLiteral("Net")), QStringList{"3"});

        // No bookings: no row.
        typeInto(w.txtCriteria[0], QStringLiteral("21"));
        typeInto(w.txtCriteria[2], text::formatDate(Day.addDays(-1)));
        typeInto(w.txtCriteria[1], text::formatDate(Day.addDays(-1)));
        run(w);
        QCOMPARE(shown(Count, QStringLiteral("CountedTest")), QStringList{});
    }

    // Per category: one visit counts once however many of its tests, with
    // the first and last day the category was booked.
    void categoryCountsCountVisitsOnce_data() { addDialectRows(); }

    void categoryCountsCountVisitsOnce()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        const TestDay d = addTestDay();
        // Gives Asma's visit a second Chemistry test, so that counting visits and counting tests
        // lead to different numbers.
        book(d.v1, 21, QStringLiteral("Urea"));
        frmARTestCountInGroup w;
        w.show();
        typeInto(w.txtCriteria[1], text::formatDate(Day.addDays(-1)));
        typeInto(w.txtCriteria[2], text::formatDate(Day.addDays(1)));
        run(w);
        QCOMPARE(shown(InGroup, QStringLiteral("CategoryName")), (QStringList{"Chemistry", "Haematology"}));
        // Chemistry has Asma, Bilal and Dua, three visits with four tests, as Asma has two.
        // Haematology has three visits with one test each.
        QCOMPARE(shown(InGroup, QStringLiteral("Patients")), (QStringList{"3", "3"}));
        QCOMPARE(shown(InGroup, QStringLiteral("TestCount")), (QStringList{"4", "3"}));
        QCOMPARE(shown(InGroup, QStringLiteral("MinDate")),
                 (QStringList{text::formatDate(Day.addDays(-1)), text::formatDate(Day)}));
        QCOMPARE(shown(InGroup, QStringLiteral("MaxDate")),
                 (QStringList{text::formatDate(Day), text::formatDate(Day.addDays(1))}));

        // A category booked on one day shows it twice; one not booked has no row.
        typeInto(w.txtCriteria[1], text::formatDate(Day.addDays(1)));
        // Starting on the second day leaves only Chand's CBC, so Chemistry vanishes and both dates
        // of Haematology are the same day.
        run(w);
        QCOMPARE(shown(InGroup, QStringLiteral("CategoryName")), QStringList{"Haematology"});
        QCOMPARE(shown(InGroup, QStringLiteral("MinDate")), QStringList{text::formatDate(Day.addDays(1))});
        QCOMPARE(shown(InGroup, QStringLiteral("MaxDate")), QStringList{text::formatDate(Day.addDays(1))});
    }

    // The bookings per day and the summary over the period, by category, for
    // one category or all; the details may be left out, the totals stay.
    void bookingsCountPerDayOrOverThePeriod_data()
    {
        // The rows are built here instead of by addDialectRows because each engine is crossed with
        // four cases. The engine's tag in the row name keeps the names distinct.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("details");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("tests");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QStringList>("totals");
        const QString d1 = text::formatDate(Day);
        const QString d2 = text::formatDate(Day.addDays(1));
        for (const Engine &e : engines()) {
            // Mode 1 groups by day, then category. On the first day CBC 2 and ESR 1 give 3,
            // Glucose and Urea give 2, and the second day's single CBC gives 1.
            QTest::addRow("%s: bookings of every category", e.tag)
                << e.dialect << 1 << "" << true << "Test Bookings" << QStringList{d1, d2}
                << QStringList{"Haematology", "Chemistry", "Haematology"}
                << QStringList{"CBC", "ESR", "Glucose", "Urea", "CBC"} << QStringList{"2", "1", "1", "1", "1"}
                << QStringList{"3", "2", "1"};
            // Mode 2 merges the days, so no day lines are printed and CBC becomes 2 + 1 = 3, which
            // makes the Haematology total 4.
            QTest::addRow("%s: summary of every category", e.tag)
                << e.dialect << 2 << "" << true << "Test Summary" << QStringList{}
                << QStringList{"Haematology", "Chemistry"} << QStringList{"CBC", "ESR", "Glucose", "Urea"}
                << QStringList{"3", "1", "1", "1"} << QStringList{"4", "2"};
            QTest::addRow("%s: summary of one category", e.tag)
                << e.dialect << 2 << "02" << true << "Test Summary" << QStringList{} << QStringList{"Chemistry"}
                << QStringList{"Glucose", "Urea"} << QStringList{"1", "1"} << QStringList{"2"};
            // Without details the test names and counts disappear while the days, categories and
            // totals equal those of the detailed case.
            QTest::addRow("%s: bookings without details", e.tag)
                << e.dialect << 1 << "" << false << "Test Bookings" << QStringList{d1, d2}
                << QStringList{"Haematology", "Chemistry", "Haematology"} << QStringList{} << QStringList{}
                << QStringList{"3", "2", "1"};
        }
    }

    void bookingsCountPerDayOrOverThePeriod()
    {
        QFETCH(int, mode);
        QFETCH(QString, category);
        QFETCH(bool, details);
        QFETCH(QString, title);
        QFETCH(QStringList, days);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, tests);
        QFETCH(QStringList, counts);
        QFETCH(QStringList, totals);
        LAB_WORKSTATION_FOR_ROW(m_station);
        const TestDay d = addTestDay();
        book(d.v2, 10, QStringLiteral("CBC")); // a second CBC on the first day
        setPeriod(Day, Day.addDays(1));
        // The mode reaches the window through a property of the shared registry, so it has to be
        // set before the window is built. It decides the title checked below.
        ui::WindowRegistry::instance().setProperty("frmARCountTestDTDAndOverAll.pFormOption", mode);
        frmARCountTestDTDAndOverAll w;
        w.show();
        QCOMPARE(w.lblTitle->text(), title);
        // The window opens on category 01, so an empty category has to be typed over it to get all
        // categories.
        QCOMPARE(w.txtCriteria[0]->text(), QStringLiteral("01"));
        typeInto(w.txtCriteria[0], category);
        QCOMPARE(w.CboHelp->currentText(),
                 category.isEmpty() ? QStringLiteral("All Categories") : QStringLiteral("Chemistry"));
        // The details box opens ticked: the cases that expect details leave it alone, and one
        // click clears it.
        if (!details)
            w.options.value(QStringLiteral("chkShowDetails"))->click();
        run(w);
        QCOMPARE(shown(Bookings, QStringLiteral("Field14")), days);
        QCOMPARE(shown(Bookings, QStringLiteral("Field17")), categories);
        QCOMPARE(shown(Bookings, QStringLiteral("txtItemName")), tests);
        QCOMPARE(shown(Bookings, QStringLiteral("txtPrice")), counts);
        QCOMPARE(shown(Bookings, QStringLiteral("Field18")), totals);
        QCOMPARE(shown(Bookings, QStringLiteral("lblReportHeader")),
                 QStringList{title + " " + text::formatDate(Day) + " : " + text::formatDate(Day.addDays(1))});
        QCOMPARE(report::findPreview(Bookings)->windowTitle(), title);

        // One day: its date once.
        w.DTPicker1->setDate(Day.addDays(1));
        run(w);
        QCOMPARE(shown(Bookings, QStringLiteral("lblReportHeader")),
                 QStringList{title + " Dated " + text::formatDate(Day.addDays(1))});
        // The globals are read only after closing, since closing is what stores the window's
        // period.
        w.close();
        QCOMPARE(gReportDateFrom.toDate(), Day.addDays(1));
        QCOMPARE(gReportDateTo.toDate(), Day.addDays(1));
    }

    // Opened with neither mode, the window cannot run.
    void bookingsWithoutAModeRefuseToRun()
    {
        m_station = std::make_unique<Workstation>();
        addTestDay();
        // Written out as 0 because the registry is shared, so a mode set by an earlier test must
        // not carry over into this one.
        ui::WindowRegistry::instance().setProperty("frmARCountTestDTDAndOverAll.pFormOption", 0);
        frmARCountTestDTDAndOverAll w;
        w.show();
        QCOMPARE(w.lblTitle->text(), QStringLiteral("Test Booking"));
        // In place before the run, so that the error box is recorded and its title can be checked
        // afterwards.
        ui::BoxGuard boxes;
        run(w);
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests().first().title, QStringLiteral("Recordset Refresh Error"));
        // The refusal has to be complete: one message and no preview, not even an empty one.
        QVERIFY(!report::findPreview(Bookings));
    }

    // Closing stores the period as typed, for the next window.
    void closingStoresThePeriod()
    {
        m_station = std::make_unique<Workstation>();
        setPeriod(Day, Day);
        // Made with new and without a parent, so the test deletes it itself once close has stored
        // the period.
        auto *w = new frmARDailyTestsEntries;
        w->show();
        typeInto(w->txtCriteria[2], QStringLiteral("12/03/2026"));
        w->close();
        delete w;
        // The stored value must read back as exactly the text typed, day, month and year in the
        // same order and with the same slashes.
        QCOMPARE(gReportDateTo.toString(), QStringLiteral("12/03/2026"));
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a source file,
// not a header; without it the class's meta-object code would be missing at link time.
LAB_TEST_MAIN(tst_TestReports)
#include "tst_testreports.moc"
