#include "reports/frmaraudittests.h"

#include "reports/araudittestentires.h"
#include "reports/shiftreports.h"

namespace lab::reports {

frmARAuditTests::frmARAuditTests(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARAuditTests::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARAuditTests");
    def.title = QStringLiteral("Audit Of Tests");
    def.period = PeriodMode::Stored;
    return def;
}

// By when the copy was taken, not by the entry's own date: an older entry
// modified today is today's audit.
ReportQuery frmARAuditTests::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vEditAuditsReport" WHERE )"), {}};
    addPeriod(q, QStringLiteral("EditDateTime"), criteria);
    q.sql += QStringLiteral(R"( ORDER BY "EntrySerial", "AuditEntrySerial", "AuditDetailSerial")");
    return q;
}

std::unique_ptr<report::Report> frmARAuditTests::newLayout() const
{
    return std::make_unique<ARAuditTestEntires>();
}

} // namespace lab::reports
