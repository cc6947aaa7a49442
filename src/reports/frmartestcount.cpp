/*
 * Counts the bookings of one test in a period and, as negative figures, those still waiting for a
 * sample. reportQuery joins two grouped halves of the same shape, one row per test name in each.
 * fillLayout then copies the chosen test and the dates from the window's own controls to the
 * report.
 */
#include "reports/frmartestcount.h"

#include "platform/report/controls.h"
#include "reports/artestcount.h"
#include "reports/testcriteria.h"

#include <QComboBox>
#include <QLineEdit>

namespace lab::reports {

frmARTestCount::frmARTestCount(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARTestCount::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARTestCount");
    def.title = QStringLiteral("Total Test in Period");
    def.lookup = CriteriaLookup{QStringLiteral(R"(SELECT * FROM "Tests" ORDER BY "TestName")"),
                                QStringLiteral("TestName"), QStringLiteral("TestId"), QStringLiteral("Test ID:")};
    def.period = PeriodMode::MonthToDate;
    return def;
}

ReportQuery frmARTestCount::reportQuery(const ReportCriteria &criteria) const
{
    // The bookings, one row per name the test was booked under, then as
    // negative numbers those whose sample is due.
    ReportQuery q;
    // Each half brings its own parameters in the order of its question marks: the period first,
    // then the test. The whole list is therefore period, key, period, key. A half without matching
    // rows gives no row at all, not a zero.
    const auto half = [&](const QString &count, const QString &dueOnly) {
        ReportQuery h{
            QStringLiteral(R"(SELECT %1 AS "CountedTest", "TestId", "TestName" FROM "vDailyTestEntries1" WHERE )")
                .arg(count),
            {}};
        addPeriod(h, QStringLiteral("EntryDate"), criteria);
        h.sql += QStringLiteral(R"( AND "TestId" = ?)") + dueOnly + QStringLiteral(R"( GROUP BY "TestId", "TestName")");
        h.params << criteria.key;
        q.sql += h.sql;
        q.params << h.params;
    };
    half(QStringLiteral(R"(COUNT("TestId"))"), QString());
    q.sql += QStringLiteral(" UNION ALL ");
    half(QStringLiteral(R"(-1 * COUNT("TestId"))"), QStringLiteral(R"( AND "SampleDue" <> 0)"));
    // This sorts the joined result, so the positive counts come before the negative ones. Names
    // booked 40 and 3 times with 5 and 2 samples due give 40, 3, -2, -5.
    q.sql += QStringLiteral(R"( ORDER BY "CountedTest" DESC, "TestName")");
    return q;
}

std::unique_ptr<report::Report> frmARTestCount::newLayout() const
{
    return std::make_unique<ARTestCount>();
}

void frmARTestCount::fillLayout(report::Report &layout, const ReportCriteria &)
{
    // The texts come from the controls and not from the criteria, so the paper shows what the user
    // sees. The layout must have fields with these four names.
    layout.field(u"TestID")->setText(txtCriteria[0]->text());
    layout.field(u"TestName")->setText(CboHelp->currentText());
    layout.field(u"DateFrom")->setText(txtCriteria[1]->text());
    layout.field(u"DateTo")->setText(txtCriteria[2]->text());
}

} // namespace lab::reports
