/*
 * Lists consultants' booked tests one by one for a period, where the consultant summary adds them
 * up. The window's definition and the summary switch are shared with the other consultant reports,
 * but the query is its own because it needs the single rows and the shift.
 */
#include "reports/frmardacounsultantdtd.h"

#include "reports/ardacounsultantdtd.h"
#include "reports/consultantreports.h"
#include "reports/shiftreports.h"

namespace lab::reports {

frmARDACounsultantDTD::frmARDACounsultantDTD(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARDACounsultantDTD::windowDefinition()
{
    return consultantReportDefinition(QStringLiteral("frmARDACounsultantDTD"),
                                      QStringLiteral("Consultant Activity Date Wise"));
}

ReportQuery frmARDACounsultantDTD::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vDailyPatientsJoined" WHERE )"), {}};
    // Without this condition, entries that have no consultant stay in the list. For a chosen one
    // they drop out, since NULL equals no key.
    if (!criteria.showAll) {
        q.sql += QStringLiteral(R"("ConsultantId" = ? AND )");
        q.params << criteria.key;
    }
    addPeriod(q, QStringLiteral("EntryDate"), criteria);
    // Shift by shift, consultant by consultant (those without one last),
    // then each entry's tests in booking order.
    q.sql +=
        QStringLiteral(R"( ORDER BY "ShiftId", "ConsultantId" IS NULL, "ConsultantId", "EntryDate", "EntrySerial", )"
                       R"("DetailSerial")");
    return q;
}

std::unique_ptr<report::Report> frmARDACounsultantDTD::newLayout() const
{
    return std::make_unique<ARDACounsultantDTD>();
}

void frmARDACounsultantDTD::fillLayout(report::Report &layout, const ReportCriteria &criteria)
{
    // Hides bands only; the rows have been chosen without regard to the switch.
    showOnlySummary(layout, criteria);
}

} // namespace lab::reports
