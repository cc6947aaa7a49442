/*
 * Tests the criteria window that report forms are built on: a key with its look-up list, a
 * show-all tick, a period, and the run that turns them into a preview. A small member describes
 * its window in definitionFor(), builds the SQL in reportQuery() and supplies a VisitList from
 * newLayout(); namesShown() reads the printed names back from the open preview. Each test needs
 * its workstation first, then openVisits() for the table and the shared period, and only then a
 * window. The hooks prepared and onRow let a test break or stop a run from inside.
 */
#include "common/globals.h"
#include "common/reportcriteria.h"
#include "platform/db/recordset.h"
#include "platform/report/controls.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "testmain.h"
#include "workstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace lab;

namespace {

// The rows the test member reports: visits by shift and date.
void createVisits()
{
    gCnn.execute(QStringLiteral(R"(CREATE TABLE "TestVisits" ("VisitId" INTEGER PRIMARY KEY, "ShiftId" INTEGER, )"
                                R"("VisitDate" TIMESTAMP, "PatientName" VARCHAR(50)))"));
}

// The date goes through text::wallClock() just as the bounds of the query do, so a visit on the
// first day of the period compares equal to the lower bound and is included.
void addVisit(int id, int shift, QDate date, const QString &name)
{
    gCnn.execute(QStringLiteral(R"(INSERT INTO "TestVisits" ("VisitId", "ShiftId", "VisitDate", "PatientName") )"
                                R"(VALUES (?, ?, ?, ?))"),
                 {id, shift, text::wallClock(date), name});
}

// The layout that the runs print. The date labels start empty and are filled for the run, while
// txtName takes PatientName from the current row. The counter goes up before onRow is called, so
// the hook sees 1 for the first row and runs while that row is still being laid out.
class VisitList : public report::Report
{
public:
    VisitList()
        : Report(QStringLiteral("ARTestVisits"))
    {
        using namespace report::Kinds;
        setCaption(QStringLiteral("Visits"));
        ReportHeader->add({
            {L, "lblDateFrom", "", 0, 0, 1440, 270, 10},
            {L, "lblDateTo", "", 1800, 0, 1440, 270, 10},
        });
        Detail->add({{F, "txtName", "PatientName", 0, 0, 3000, 270, 10}});
        Detail->onFormat([this] {
            ++formatted;
            if (onRow)
                onRow(formatted);
        });
    }
    int formatted = 0;
    std::function<void(int)> onRow;
};

// A member as small as one gets: shifts to choose from, all shifts ticked,
// the stored period.
class frmTestVisits : public ReportCriteriaWindow
{
public:
    // Loading is started from this constructor's body, where the overrides of this class are
    // already in force; a virtual call made from the base constructor would not reach them.
    explicit frmTestVisits(ReportCriteriaDef def = definitionFor(), QWidget *parent = nullptr)
        : ReportCriteriaWindow(std::move(def), parent)
    {
        Form_Load();
    }

    // Static because it serves as a default argument, and so that a test can take the definition,
    // change one field and pass it to the constructor.
    static ReportCriteriaDef definitionFor()
    {
        ReportCriteriaDef def;
        def.windowName = QStringLiteral("frmTestVisits");
        def.title = QStringLiteral("Visits");
        // The list shows ShiftName, and the key box holds the ShiftId of the chosen row.
        def.lookup =
            CriteriaLookup{QStringLiteral(R"(SELECT * FROM "Shifts" ORDER BY "ShiftId")"), QStringLiteral("ShiftName"),
                           QStringLiteral("ShiftId"), QStringLiteral("Visits in Shift:")};
        def.showAllCaption = QStringLiteral("Show All Shifts");
        def.showAllTicked = true;
        // The date boxes open on the shared gReportDateFrom and gReportDateTo, and closing the
        // window writes them back.
        def.period = PeriodMode::Stored;
        return def;
    }

    // Counts the calls of reportQuery(), to prove that a repeated run goes to the database again.
    int queries = 0;
    // Called with each new layout before the run uses it; a test may throw from it or set onRow.
    std::function<void(VisitList &)> prepared;

protected:
    // The placeholders are positional, so each condition and its value must be added in the same
    // order. Shift 1 for 10 March gives three values: the key 1, 10 March and 11 March. With all
    // shifts ticked the key and its condition are both left out.
    ReportQuery reportQuery(const ReportCriteria &c) const override
    {
        // The base class declares the method const. The cast is well defined because the windows
        // in these tests are not const objects.
        ++const_cast<frmTestVisits *>(this)->queries;
        ReportQuery q{QStringLiteral(R"(SELECT "PatientName" FROM "TestVisits" WHERE )"), {}};
        if (!c.showAll) {
            q.sql += QStringLiteral(R"("ShiftId" = ? AND )");
            q.params << c.key;
        }
        // The upper bound is the day after the last one, exclusive, so a visit at any hour of the
        // last day counts. With a period ending on 10 March, the visit of 11 March stays out.
        q.sql += QStringLiteral(R"("VisitDate" >= ? AND "VisitDate" < ? ORDER BY "VisitId")");
        q.params << text::wallClock(c.from) << text::wallClock(c.to.addDays(1));
        return q;
    }
    std::unique_ptr<report::Report> newLayout() const override
    {
        auto layout = std::make_unique<VisitList>();
        if (prepared)
            prepared(*layout);
        return layout;
    }
};

QStringList textsOf(const report::Document &doc, const QString &name)
{
    QStringList texts;
    for (const auto &page : doc.pages)
        for (const report::Item *item : page.findAll(name))
            texts << item->text;
    return texts;
}

// A missing preview gives a marker text and not an empty list, so a run that showed nothing cannot
// pass for a report without rows.
QStringList namesShown()
{
    report::PreviewWindow *preview = report::findPreview(QStringLiteral("ARTestVisits"));
    return preview ? textsOf(preview->document(), QStringLiteral("txtName"))
                   : QStringList{QStringLiteral("(no preview)")};
}

// Types as a user does, key by key over the selected text. An empty text sends no keys at all, so
// Delete is needed to clear the selection.
void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
}

// A fixed day keeps the expected rows and texts independent of the date on which the tests run.
const QDate Day(2026, 3, 10);

class TestReportCriteria : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Workstation> m_station;

    // Needs a connected workstation, and must come before the window is built, since a stored
    // period is read on opening. Of the three visits two fall on Day, in shifts 1 and 2; the third
    // is in shift 1 a day later. All shifts therefore show two names, and shift 1 alone shows one.
    void openVisits()
    {
        createVisits();
        addVisit(1, 1, Day, QStringLiteral("Asma"));
        addVisit(2, 2, Day, QStringLiteral("Bilal"));
        addVisit(3, 1, Day.addDays(1), QStringLiteral("Chand"));
        gReportDateFrom = Day;
        gReportDateTo = Day;
    }

private slots:
    // The windows are locals of the tests and already gone here, so none outlives the workstation
    // it reads from.
    void cleanup() { m_station.reset(); }

    void theLookUpListShowsTheKeyTyped_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (const test::Engine &e : test::engines()) {
            QTest::addRow("%s: a shift's key", e.tag) << e.dialect << "2"
                                                      << "Evening";
            QTest::addRow("%s: a key no shift has", e.tag) << e.dialect << "9"
                                                           << "???..";
            QTest::addRow("%s: not a number", e.tag) << e.dialect << "x"
                                                     << "???..";
            // Must not be read as key 3, which would show the Night shift.
            QTest::addRow("%s: a number before other text names none", e.tag) << e.dialect << "3a"
                                                                              << "???..";
            QTest::addRow("%s: blanks around a key", e.tag) << e.dialect << " 3 "
                                                            << "Night";
        }
    }

    void theLookUpListShowsTheKeyTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        LAB_WORKSTATION_FOR_ROW(m_station);
        openVisits();
        frmTestVisits w;
        w.show();

        // Opened: every shift listed, the first one chosen, all shifts ticked.
        QStringList items;
        for (int i = 0; i < w.CboHelp->count(); ++i)
            items << w.CboHelp->itemText(i);
        QCOMPARE(items, (QStringList{"Morning", "Evening", "Night"}));
        QCOMPARE(w.txtCriteria[0]->text(), QStringLiteral("1"));
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("Morning"));
        QVERIFY(w.ChkShowAll->isChecked());
        QVERIFY(!w.txtCriteria[0]->isEnabled());
        QVERIFY(!w.CboHelp->isEnabled());

        // Unticking opens the key box and the list for input and keeps the key that was in them.
        QTest::mouseClick(w.ChkShowAll, Qt::LeftButton);
        QVERIFY(w.txtCriteria[0]->isEnabled());
        QVERIFY(w.CboHelp->isEnabled());
        QCOMPARE(w.txtCriteria[0]->text(), QStringLiteral("1"));

        typeInto(w.txtCriteria[0], typed);
        QCOMPARE(w.CboHelp->currentText(), shown);

        // Choosing from the list puts the key back.
        w.CboHelp->activated(2);
        // Index 2 is the third shift, whose key is 3. Emitting the signal does not move the
        // current item of a combo box, so both the key and the text shown are the window's work.
        QCOMPARE(w.txtCriteria[0]->text(), QStringLiteral("3"));
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("Night"));
    }

    // Where an empty key means every row, the list says so while the box is
    // empty; without such a text an empty key names no row.
    void anEmptyKeyShowsTheListsTextForAll_data()
    {
        QTest::addColumn<QString>("emptyKeyText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("all rows") << "All Shifts"
                                  << "All Shifts";
        QTest::newRow("names none") << ""
                                    << "???..";
    }

    void anEmptyKeyShowsTheListsTextForAll()
    {
        QFETCH(QString, emptyKeyText);
        QFETCH(QString, shown);
        m_station = std::make_unique<test::Workstation>();
        openVisits();
        ReportCriteriaDef def = frmTestVisits::definitionFor();
        def.lookup->emptyKeyText = emptyKeyText;
        // With all shifts ticked the key box would be disabled and could not be typed into.
        def.showAllTicked = false;
        frmTestVisits w(def);
        w.show();
        typeInto(w.txtCriteria[0], QString());
        QCOMPARE(w.CboHelp->currentText(), shown);
        typeInto(w.txtCriteria[0], QStringLiteral("2"));
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("Evening"));
    }

    void runShowsTheRowsAsTheyStandNow_data() { test::addDialectRows(); }

    void runShowsTheRowsAsTheyStandNow()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        openVisits();
        frmTestVisits w;
        w.show();
        // A new window counts as changed although nothing was typed, because no run has used its
        // criteria yet.
        QVERIFY(w.criteriaChanged());
        QVERIFY(!w.reportReady());

        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        QCOMPARE(namesShown(), (QStringList{"Asma", "Bilal"}));
        QVERIFY(!w.criteriaChanged());
        QVERIFY(w.reportReady());
        // The next run may delete this preview or only hide it; the guarded pointer becomes null
        // in the first case, so both can be checked.
        QPointer<report::PreviewWindow> first = report::findPreview(QStringLiteral("ARTestVisits"));
        QCOMPARE(first->report()->label(u"lblDateFrom")->caption(), text::formatDate(Day));
        const auto firstRows = w.reportRows();

        // Nothing changed in the window, but a visit came in meanwhile.
        addVisit(4, 2, Day, QStringLiteral("Dua"));
        // Unchanged criteria must not bring back the earlier rows: the run queries again, gets a
        // new set of rows and shows the visit added in between.
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        QCOMPARE(namesShown(), (QStringList{"Asma", "Bilal", "Dua"}));
        QVERIFY(w.reportRows() != firstRows);
        QVERIFY(first.isNull() || !first->isVisible()); // the old preview closed
        QCOMPARE(w.queries, 2);

        // One shift, then a period of two days.
        QTest::mouseClick(w.ChkShowAll, Qt::LeftButton);
        QVERIFY(w.criteriaChanged());
        QVERIFY(!w.reportReady());
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        // Shift 1 has one visit on Day; the second visit and the one just added belong to shift 2.
        QCOMPARE(namesShown(), (QStringList{"Asma"}));
        // Box 0 holds the key, box 1 the start of the period and box 2 its end. Moving the end to
        // 11 March brings in the later visit of shift 1.
        typeInto(w.txtCriteria[2], text::formatDate(Day.addDays(1)));
        QVERIFY(w.criteriaChanged());
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        QCOMPARE(namesShown(), (QStringList{"Asma", "Chand"}));

        // A key no shift has: a report without rows.
        typeInto(w.txtCriteria[0], QStringLiteral("9"));
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        // An empty list means that a preview is open without rows, and such a run still counts as
        // a finished report.
        QCOMPARE(namesShown(), QStringList{});
        QVERIFY(w.reportReady());
    }

    // Only a whole number selects: a key with other text after it, or an
    // empty box, never picks a row (not key 12 for "12a", not key 0).
    void onlyAWholeNumberSelectsARow_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        for (const test::Engine &e : test::engines()) {
            QTest::addRow("%s: a key", e.tag) << e.dialect << "2" << QStringList{"Bilal"};
            QTest::addRow("%s: with blanks", e.tag) << e.dialect << " 2 " << QStringList{"Bilal"};
            QTest::addRow("%s: text after the number", e.tag) << e.dialect << "2a" << QStringList{};
            // The text has to be a whole number as written; equal value is not enough.
            QTest::addRow("%s: a fraction", e.tag) << e.dialect << "2.0" << QStringList{};
            QTest::addRow("%s: empty, with a row of key 0", e.tag) << e.dialect << "" << QStringList{};
        }
    }

    void onlyAWholeNumberSelectsARow()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        LAB_WORKSTATION_FOR_ROW(m_station);
        openVisits();
        // Without a visit in shift 0, an empty key wrongly read as 0 would also find nothing and
        // the last case could never fail.
        addVisit(5, 0, Day, QStringLiteral("Zero"));
        frmTestVisits w;
        w.show();
        // All shifts are ticked at the start, and then the key would play no part in the query.
        QTest::mouseClick(w.ChkShowAll, Qt::LeftButton);
        typeInto(w.txtCriteria[0], typed);
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        QCOMPARE(namesShown(), names);
    }

    void aDateTheDatabaseCannotReadShowsNoReport_data() { test::addDialectRows(); }

    void aDateTheDatabaseCannotReadShowsNoReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        openVisits();
        frmTestVisits w;
        w.show();
        // February has no 31st day. The box keeps the text as typed, and the trouble is told when
        // the report is run.
        typeInto(w.txtCriteria[1], QStringLiteral("31/02/2026"));
        ui::BoxGuard boxes;
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests().first().title, QStringLiteral("Recordset Refresh Error"));
        QVERIFY(boxes.requests().first().text.contains(QStringLiteral("Error No:")));
        QVERIFY(!report::findPreview(QStringLiteral("ARTestVisits")));
        // A failed run must leave the window as if it had not run, so that the criteria still
        // count as changed and no report is taken as ready.
        QVERIFY(w.criteriaChanged());
        QVERIFY(!w.reportReady());

        // Put right, the next run shows the report.
        typeInto(w.txtCriteria[1], text::formatDate(Day));
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        QCOMPARE(namesShown(), (QStringList{"Asma", "Bilal"}));
    }

    void aLayoutThatFailsIsToldUnderTheMembersTitle_data()
    {
        QTest::addColumn<QString>("runErrorTitle"); // empty: the family's
        QTest::addColumn<QString>("shown");
        QTest::newRow("the family's title") << "" << "Recordset Refresh Error";
        QTest::newRow("a member's own") << "Report Retrieve Error. Run Again." << "Report Retrieve Error. Run Again.";
    }

    void aLayoutThatFailsIsToldUnderTheMembersTitle()
    {
        QFETCH(QString, runErrorTitle);
        QFETCH(QString, shown);
        m_station = std::make_unique<test::Workstation>();
        openVisits();
        ReportCriteriaDef def = frmTestVisits::definitionFor();
        // Set only when the row brings a title; otherwise the default of the definition has to
        // stay in force for the first case.
        if (!runErrorTitle.isEmpty())
            def.runErrorTitle = runErrorTitle;
        frmTestVisits w(def);
        w.show();
        // Thrown inside newLayout(), in the middle of the run. The window must catch it, tell it
        // in one box and open no preview.
        w.prepared = [](VisitList &) { throw Error(ErrorCode::InvalidUse, QStringLiteral("Invalid use of Null")); };
        ui::BoxGuard boxes;
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests().first().title, shown);
        QVERIFY(!report::findPreview(QStringLiteral("ARTestVisits")));
    }

    void stopEndsTheRunWhereItIs_data()
    {
        QTest::addColumn<bool>("stopMarksStale");
        QTest::newRow("stop only") << false;
        QTest::newRow("stop marks the criteria changed") << true;
    }

    void stopEndsTheRunWhereItIs()
    {
        QFETCH(bool, stopMarksStale);
        m_station = std::make_unique<test::Workstation>();
        openVisits();
        // With the first two visits of the day this makes 42 rows in the period; the visit of the
        // following day is outside it.
        for (int i = 0; i < 40; ++i)
            addVisit(10 + i, 1, Day, QStringLiteral("Visitor %1").arg(i));
        ReportCriteriaDef def = frmTestVisits::definitionFor();
        def.stopMarksStale = stopMarksStale;
        frmTestVisits w(def);
        w.show();
        // The user presses Stop while the third row is laid out.
        w.prepared = [&w](VisitList &layout) {
            // The click comes from within the formatting of row 3, so Stop is handled while the
            // run is still under way.
            layout.onRow = [&w](int row) {
                if (row == 3)
                    QTest::mouseClick(w.cmdStopReport, Qt::LeftButton);
            };
        };
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        const QStringList shown = namesShown();
        // How many rows get through after the click is left open. It is enough that fewer than 42
        // appear and that the two rows laid out before the click are there.
        QVERIFY2(shown.size() < 42, qPrintable(shown.join(u',')));
        QCOMPARE(shown.mid(0, 2), (QStringList{"Asma", "Bilal"}));
        // The partial report stays on show in both cases. The flag decides whether the window
        // treats it as a finished report or asks for a new run by counting the criteria as
        // changed.
        QCOMPARE(w.criteriaChanged(), stopMarksStale);
        QCOMPARE(w.reportReady(), !stopMarksStale);
    }

    void closingStoresThePeriod_data()
    {
        QTest::addColumn<int>("mode");
        // A variant, because the shared period receives a text in one mode and a date in another.
        QTest::addColumn<QVariant>("storedFrom"); // what the window left in the shared period
        QTest::newRow("stored: the text as typed") << int(PeriodMode::Stored) << QVariant(QStringLiteral("01/03/2026"));
        QTest::newRow("pickers: the picker's date") << int(PeriodMode::Pickers) << QVariant(QDate(2026, 3, 1));
        QTest::newRow("month to date: untouched") << int(PeriodMode::MonthToDate) << QVariant(Day);
        QTest::newRow("no period: untouched") << int(PeriodMode::None) << QVariant(Day);
    }

    void closingStoresThePeriod()
    {
        QFETCH(int, mode);
        QFETCH(QVariant, storedFrom);
        m_station = std::make_unique<test::Workstation>();
        openVisits();
        ReportCriteriaDef def = frmTestVisits::definitionFor();
        def.period = PeriodMode(mode);
        {
            // The inner block ends this window's life before the shared period is checked and
            // before the next window opens.
            frmTestVisits w(def);
            w.show();
            if (def.period == PeriodMode::Stored || def.period == PeriodMode::Pickers)
                QCOMPARE(w.txtCriteria[1]->text(), text::formatDate(Day));
            if (def.period == PeriodMode::MonthToDate) {
                const QDate today = QDate::currentDate();
                QCOMPARE(w.txtCriteria[1]->text(), text::formatDate(QDate(today.year(), today.month(), 1)));
            }
            // The picker exists only in some modes and is null otherwise. Where it exists, the
            // text box must follow it; without it the date is typed, and where the box is hidden
            // nothing is entered.
            if (w.DTPicker1) {
                w.DTPicker1->setDate(QDate(2026, 3, 1));
                QCOMPARE(w.txtCriteria[1]->text(), QStringLiteral("01/03/2026"));
            } else if (w.txtCriteria[1]->isVisible()) {
                typeInto(w.txtCriteria[1], QStringLiteral("01/03/2026"));
            }
            // Closing alone stores the period; it does not depend on a run.
            QTest::mouseClick(w.Command1, Qt::LeftButton); // no report run
        }
        QCOMPARE(gReportDateFrom, storedFrom);

        // The next window opens on what the last one stored.
        if (def.period == PeriodMode::Stored) {
            // The default definition also uses the stored period. Only the start was changed, so
            // the end still reads as Day.
            frmTestVisits next;
            QCOMPARE(next.txtCriteria[1]->text(), QStringLiteral("01/03/2026"));
            QCOMPARE(next.txtCriteria[2]->text(), text::formatDate(Day));
        }
    }

    void enterMovesToTheNextBox()
    {
        m_station = std::make_unique<test::Workstation>();
        openVisits();
        frmTestVisits w;
        w.show();
        // The application reports a focus widget only within its active window, so this window is
        // activated before the focus is set and compared.
        QApplication::setActiveWindow(&w);
        w.txtCriteria[1]->setFocus();
        QTest::keyClick(w.txtCriteria[1], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.txtCriteria[2]);
    }
};

} // namespace

// The moc include has to follow the class, because the code generated for a Q_OBJECT class in a
// .cpp file needs its full definition.
LAB_TEST_MAIN(TestReportCriteria)
#include "tst_reportcriteria.moc"
