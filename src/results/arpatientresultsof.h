#pragma once

#include "platform/report/report.h"

#include <QString>

#include <memory>

namespace lab::db {
class Recordset;
}

namespace lab::results {

// The open-format patient result report: the laboratory and the patient at
// the top, then the tests category by category, each as a plain result
// line or as its result document at the size it was kept at.
class ARPatientResultsOF : public report::Report
{
public:
    ARPatientResultsOF();

protected:
    void ActiveReport_ReportStart() override;

private:
    void ReportHeader_Format();
    void Detail_Format();

    // Kept from one row to the next within a run.
    bool m_headingsShown = false;
    int m_headingsBottom = 0;
};

// The rows the report prints for a visit: its tests that have a document
// and are not waiting for a sample, category by category.
QString openFormatRowsSql();
std::shared_ptr<db::Recordset> openOpenFormatRows(qint32 entrySerial);

// Prints the visit's report on the default printer without a dialog, or
// shows its preview.
void sendOpenFormatResults(qint32 entrySerial, bool print);

} // namespace lab::results
