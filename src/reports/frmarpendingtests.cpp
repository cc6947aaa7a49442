/*
 * Reports pending tests for a period, narrowed by note class. The period and the classes shape the
 * statement in reportQuery, while the overdue option is passed to the layout in fillLayout and
 * leaves the rows as they are. A change in the class list calls markChanged.
 */
#include "reports/frmarpendingtests.h"

#include "reports/arpendingtests.h"
#include "reports/testcriteria.h"

#include <QGridLayout>
#include <QGroupBox>

namespace lab::reports {

frmARPendingTests::frmARPendingTests(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    // The list is placed in the criteria frame's own grid, so the cast relies on that frame having
    // a grid layout.
    notes = new NoteClassList(FrameCriteria, static_cast<QGridLayout *>(FrameCriteria->layout()), 3,
                              [this] { markChanged(); });
    Form_Load();
}

ReportCriteriaDef frmARPendingTests::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARPendingTests");
    def.title = QStringLiteral("Pending Tests");
    def.period = PeriodMode::Stored;
    // Read at every run: it changes the layout, not the rows.
    def.options = {{QStringLiteral("chkOverdue"), QStringLiteral("Show only overdue tests"), false, false}};
    def.stopToolTip = QStringLiteral("Stops Displaying Current Report. Refresh It.");
    def.stopMarksStale = true;
    return def;
}

ReportQuery frmARPendingTests::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vPendingTests" WHERE )"), {}};
    // Must come first after the open WHERE, with the class filter following it.
    addPeriod(q, QStringLiteral("EntryDate"), criteria);
    // Read from the list widget at the time of the call, since the criteria do not carry the
    // classes.
    addNoteClasses(q, notes->classes());
    // Orders by day, then by entry, then by the tests within an entry.
    q.sql += QStringLiteral(R"( ORDER BY "RepEntryDate", "EntrySerial", "DetailSerial")");
    return q;
}

std::unique_ptr<report::Report> frmARPendingTests::newLayout() const
{
    return std::make_unique<ARPendingTests>();
}

void frmARPendingTests::fillLayout(report::Report &layout, const ReportCriteria &criteria)
{
    // The key must match the one in windowDefinition, because an unknown key would simply read as
    // false.
    static_cast<ARPendingTests &>(layout).pblnShowOverdueOnly = criteria.options.value(QStringLiteral("chkOverdue"));
}

} // namespace lab::reports
