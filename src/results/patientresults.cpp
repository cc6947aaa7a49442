#include "results/patientresults.h"

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/values.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"

namespace lab::results {

PatientResultsLayout::PatientResultsLayout(const QString &name)
    : Report(name)
{
}

void PatientResultsLayout::hookSharedRules() {}

void PatientResultsLayout::ActiveReport_ReportStart()
{
    startRules();
}

bool PatientResultsLayout::enlarges(const QString &fixFormatCode) const
{
    const auto &rows = const_cast<PatientResultsLayout *>(this)->dataControl().recordset();
    return rows && rows->recordCount() == 1 && fixFormatCode.trimmed().isEmpty();
}

ARPatientResultsFF::ARPatientResultsFF()
    : PatientResultsLayout(QStringLiteral("ARPatientResultsFF"))
{
    setCaption(QStringLiteral("Patient Results"));
    hookSharedRules();
}

void ARPatientResultsFF::startRules() {}

std::shared_ptr<db::Recordset> openPatientResultRows(qint32 entrySerial)
{
    auto rows = std::make_shared<db::Recordset>();
    rows->open(gCnn, QStringLiteral(R"(SELECT * FROM "vFixFormatTestResult" WHERE "EntrySerial" = ?)"), {entrySerial});
    return rows;
}

bool hidesResultHeadings(db::Recordset &rows)
{
    if (rows.recordCount() == 0)
        return false;
    rows.moveFirst();
    return isTrue(rows.value(u"HideHeadingResult"));
}

void sendPatientResults(std::unique_ptr<PatientResultsLayout> layout, std::shared_ptr<db::Recordset> rows, bool print)
{
    layout->blnHideResultLables = hidesResultHeadings(*rows);
    report::sendReport(std::move(layout), std::move(rows), print);
}

} // namespace lab::results
