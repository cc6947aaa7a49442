/*
 * Supplies the fixed-format parts of a report window whose general working comes from
 * ReportCriteriaWindow: its definition, the row query, the layout and the checks before a run. The
 * chosen visit's key goes into the query, acceptRows refuses an empty result or unpaid dues, and
 * fillLayout sets the layout's heading switch from the rows. That last step reads reportRows(), so
 * the rows must be open before it is called.
 */
#include "results/frmarpatientresultsff.h"

#include "common/duescheck.h"
#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "results/arpatientresultsff.h"

#include <QPushButton>

namespace lab::results {

// windowDefinition is static because it runs here before the object itself exists.
frmARPatientResultsFF::frmARPatientResultsFF(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    // The window still opens where the report may not be printed, to look
    // visits up, but it cannot run the report.
    if (gFixFormatAllowed == 0) {
        ui::msgBox(QStringLiteral("Result Report Printing is Not Allowed on this Machine"), ui::Style::Critical,
                   QStringLiteral("Korvi Vemo"));
        cmdRunReport->setEnabled(false);
    }
    Form_Load();
}

ReportCriteriaDef frmARPatientResultsFF::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARPatientResultsFF");
    def.title = QStringLiteral("Patient Results Fix Format");
    def.kind = CriteriaKind::Visit;
    def.period = PeriodMode::None;
    def.runErrorTitle = QStringLiteral("Report Retrieve Error. Run Again.");
    def.placement = Placement::TopLeft;
    def.sizeTwips = QSize(5970, 3690);
    return def;
}

ReportQuery frmARPatientResultsFF::reportQuery(const ReportCriteria &criteria) const
{
    return {patientResultRowsSql(), {criteria.key}};
}

std::unique_ptr<report::Report> frmARPatientResultsFF::newLayout() const
{
    return std::make_unique<ARPatientResultsFF>();
}

bool frmARPatientResultsFF::acceptRows(db::Recordset &rows, const ReportCriteria &criteria)
{
    if (rows.recordCount() == 0) {
        ui::msgBox(QStringLiteral("Not a Valid Patient Id"), ui::Style::Exclamation, QStringLiteral("Korvi Vemo"));
        return false;
    }
    // Rows were found, so the serial is a visit's whole number.
    qint32 serial = qint32(criteria.key.toLongLong());
    if (!CheckDuesCleared(serial)) {
        showDuesOutstanding();
        return false;
    }
    return true;
}

void frmARPatientResultsFF::fillLayout(report::Report &layout, const ReportCriteria &)
{
    // The cast is unchecked and holds only because newLayout makes an ARPatientResultsFF, which
    // derives from PatientResultsLayout. Another kind of layout there would make this undefined
    // behaviour.
    static_cast<PatientResultsLayout &>(layout).blnHideResultLables = hidesResultHeadings(*reportRows());
}

} // namespace lab::results
