#pragma once

#include "platform/report/report.h"

#include <QSizeF>
#include <QString>

#include <memory>

namespace lab::db {
class Recordset;
}

namespace lab::results {

// The open-format patient result report: the laboratory and the patient at
// the top, then the tests category by category, each as a plain result
// line or as its result document at the size it was kept at, made smaller
// when the page cannot hold that.
class ARPatientResultsOF : public report::Report
{
public:
    ARPatientResultsOF();

    // The most a document prints at when `room` twips of the page are left
    // for its row: to the right margin and down to the page footer. A
    // larger one is made smaller, keeping its shape.
    QSizeF documentRoom(double room) const;
    // What a page holds between its page header and footer.
    double pageBody() const;

protected:
    void ActiveReport_ReportStart() override;

private:
    void ReportHeader_Format();
    void Detail_Format();

    // Kept from one row to the next within a run.
    bool m_headingsShown = false;
    int m_headingsBottom = 0;
};

// The largest a document prints at, on a page of its own.
QSizeF largestOpenFormatDocument();

// The rows the report prints for a visit: its tests that have a document
// and are not waiting for a sample, category by category.
QString openFormatRowsSql();
std::shared_ptr<db::Recordset> openOpenFormatRows(qint32 entrySerial);

// Prints the visit's report on the default printer without a dialog, or
// shows its preview.
void sendOpenFormatResults(qint32 entrySerial, bool print);

} // namespace lab::results
