/*
 * Offers one window for two uses of the same view: all advances of a period, or just the visits
 * with a balance. The dues switch acts in three places: its click changes the window's title,
 * reportQuery narrows the rows, and fillLayout changes the layout. The last two read the criteria
 * of the run, so rows and layout agree.
 */
#include "reports/frmardailytestsadv.h"

#include "reports/ardailytestsadvances.h"
#include "reports/testcriteria.h"

#include <QCheckBox>
#include <QLabel>

namespace lab::reports {

namespace {

// One key serves the definition, the check box lookup and the criteria, so all three stay in step.
const QString DuesSwitch = QStringLiteral("ChkDueData");

} // namespace

frmARDailyTestsAdv::frmARDailyTestsAdv(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    // The box exists by now because the base constructor was given the definition that lists it.
    connect(options.value(DuesSwitch), &QCheckBox::clicked, this, &frmARDailyTestsAdv::ChkDueData_Click);
    Form_Load();
}

ReportCriteriaDef frmARDailyTestsAdv::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARDailyTestsAdv");
    def.title = QStringLiteral("Daily Tests Advances");
    def.lookup = shiftLookup(QStringLiteral("Advances Under Shift:"));
    def.showAllCaption = QStringLiteral("Show All Shifts");
    def.showAllTicked = true;
    def.period = PeriodMode::Stored;
    def.options = {{DuesSwitch, QStringLiteral("Show Due Report"), false, true}};
    return def;
}

void frmARDailyTestsAdv::ChkDueData_Click()
{
    // Changes the title alone; the rows and layout follow at the next run.
    lblTitle->setText(options.value(DuesSwitch)->isChecked() ? QStringLiteral("Pending Due Report")
                                                             : QStringLiteral("Daily Tests Advances"));
}

ReportQuery frmARDailyTestsAdv::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vDailyTestsCollections" WHERE )"), {}};
    addShift(q, criteria);
    addPeriod(q, QStringLiteral("EntryDate"), criteria);
    // Only the visits that still owe something, or are owed a refund.
    if (criteria.options.value(DuesSwitch))
        q.sql += QStringLiteral(R"( AND "DueBalance" <> 0)");
    // Has to come after the optional dues condition, which still belongs to the WHERE clause.
    q.sql += QStringLiteral(R"( ORDER BY "ShiftId", "RepDate", "EntrySerial")");
    return q;
}

std::unique_ptr<report::Report> frmARDailyTestsAdv::newLayout() const
{
    return std::make_unique<ARDailyTestsAdvances>();
}

void frmARDailyTestsAdv::fillLayout(report::Report &layout, const ReportCriteria &criteria)
{
    // Without the switch the layout stays as newLayout built it.
    if (criteria.options.value(DuesSwitch))
        static_cast<ARDailyTestsAdvances &>(layout).showCurrentDues();
}

} // namespace lab::reports
