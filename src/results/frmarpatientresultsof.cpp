/*
 * Supplies the open-format parts of a report window built on ReportCriteriaWindow: its definition,
 * the row query and the layout, which are shared with the direct printing of the same report.
 * Before a run, acceptRows makes its own query over the visit's tests and refuses an unknown
 * visit, a test without its result, or unpaid dues, in that order.
 */
#include "results/frmarpatientresultsof.h"

#include "common/duescheck.h"
#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/ui/msgbox.h"
#include "results/arpatientresultsof.h"
#include "results/resultsshared.h"

#include <QLabel>

namespace lab::results {

namespace {
}

frmARPatientResultsOF::frmARPatientResultsOF(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARPatientResultsOF::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARPatientResultsOF");
    def.title = QStringLiteral("Patient Results Open Format");
    def.kind = CriteriaKind::Visit;
    def.period = PeriodMode::None;
    def.placement = Placement::TopLeft;
    def.sizeTwips = QSize(5970, 3690);
    return def;
}

// Read afresh on every Run, so a result or document saved since shows.
ReportQuery frmARPatientResultsOF::reportQuery(const ReportCriteria &criteria) const
{
    return {openFormatRowsSql(), {criteria.key}};
}

std::unique_ptr<report::Report> frmARPatientResultsOF::newLayout() const
{
    return std::make_unique<ARPatientResultsOF>();
}

// The report's own rows cannot answer this, as their query already leaves out tests without a
// document. With three tests booked and two documents saved, those rows would look complete, while
// this query finds the third and refuses.
bool frmARPatientResultsOF::acceptRows(db::Recordset &, const ReportCriteria &criteria)
{
    // Every booked test counts, a sample still due included.
    const auto tests = gCnn.query(
        QStringLiteral(R"(SELECT "IsObjectPresent" FROM "vTestResultsReport" WHERE "EntrySerial" = ?)"), {criteria.key});
    if (tests.rows.isEmpty()) {
        ui::msgBox(QStringLiteral("Not a Valid Patient Id"), ui::Style::Exclamation, BoxTitle);
        return false;
    }
    // Stops at the first test without a result, so the user gets one message however many are
    // missing.
    for (const QVariantList &row : tests.rows) {
        if (!isTrue(row[0])) {
            ui::msgBox(QStringLiteral("Result is not Entered yet for Patient: ") + lblPatientName->text(),
                       ui::Style::Information, BoxTitle);
            return false;
        }
    }
    qint32 serial = qint32(criteria.key.toLongLong());
    if (!CheckDuesCleared(serial)) {
        showDuesOutstanding();
        return false;
    }
    return true;
}

} // namespace lab::results
