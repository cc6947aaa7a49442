/*
 * Builds a report of booked tests whose period can apply to either of two dates. The radio buttons
 * store the chosen column in m_dateColumn, and the note class list holds a further filter; both
 * call markChanged when altered. reportQuery reads these two from the window itself, not from the
 * criteria it is given. The finished report gets a refresh tool that runs the window again.
 */
#include "reports/frmardailytestsentries.h"

#include "reports/ardailytestentires.h"
#include "reports/testcriteria.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QRadioButton>

namespace lab::reports {

frmARDailyTestsEntries::frmARDailyTestsEntries(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    auto *grid = static_cast<QGridLayout *>(FrameCriteria->layout());
    auto *dates = new QHBoxLayout;
    OptEntryDate = new QRadioButton(QStringLiteral("Entry Date"), FrameCriteria);
    OptEntryDate->setObjectName(QStringLiteral("OptEntryDate"));
    // Checking a button in code does not send clicked, so the handler below does not run. The
    // starting value of m_dateColumn, EntryDate, already matches this button.
    OptEntryDate->setChecked(true);
    OptReportDate = new QRadioButton(QStringLiteral("Report Date"), FrameCriteria);
    OptReportDate->setObjectName(QStringLiteral("OptReportDate"));
    dates->addWidget(OptEntryDate);
    dates->addWidget(OptReportDate);
    // Takes a new last row and spans two columns, starting at column 1.
    grid->addLayout(dates, grid->rowCount(), 1, 1, 2);
    // A column name cannot be bound as a parameter, so it goes into the SQL as text. These two
    // handlers assign only fixed names, and what the user types never reaches it.
    connect(OptEntryDate, &QRadioButton::clicked, this, [this] {
        m_dateColumn = QStringLiteral("EntryDate");
        markChanged();
    });
    connect(OptReportDate, &QRadioButton::clicked, this, [this] {
        m_dateColumn = QStringLiteral("ReportDateTime");
        markChanged();
    });
    notes = new NoteClassList(FrameCriteria, grid, 3, [this] { markChanged(); });
    Form_Load();
}

ReportCriteriaDef frmARDailyTestsEntries::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARDailyTestsEntries");
    def.title = QStringLiteral("Daily Tests Entries");
    def.lookup = shiftLookup(QStringLiteral("Tests Under Shift:"));
    def.showAllCaption = QStringLiteral("Show &All Shifts");
    def.period = PeriodMode::Stored;
    def.stopToolTip = QStringLiteral("Stops Displaying Current Report. Refresh It.");
    def.stopMarksStale = true;
    return def;
}

ReportQuery frmARDailyTestsEntries::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vDailyTestEntries2" WHERE )"), {}};
    addShift(q, criteria);
    // The helpers append conditions and parameters to the same query, so each value must follow
    // the order of its question mark.
    addPeriod(q, m_dateColumn, criteria);
    addNoteClasses(q, notes->classes());
    q.sql += QStringLiteral(R"( ORDER BY "ShiftId", "EntrySerial", "DetailSerial")");
    return q;
}

std::unique_ptr<report::Report> frmARDailyTestsEntries::newLayout() const
{
    return std::make_unique<ARDailyTestEntires>();
}

void frmARDailyTestsEntries::fillLayout(report::Report &layout, const ReportCriteria &)
{
    auto &entries = static_cast<ARDailyTestEntires &>(layout);
    entries.addTool(QStringLiteral("&Refresh"));
    // The window may be closed before the tool is pressed.
    entries.refresh = [window = QPointer<frmARDailyTestsEntries>(this)] {
        // The rerun uses whatever the window holds at that moment, which may differ from the
        // criteria this report was made with.
        if (window)
            window->cmdRunReport_Click();
    };
}

} // namespace lab::reports
