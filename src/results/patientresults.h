#pragma once

#include "platform/report/report.h"

#include <QString>

#include <memory>

namespace lab::db {
class Recordset;
}

namespace lab::results {

// What the two layouts of the fixed-format patient result report share:
// their public members, and the rules of the detail row, the page footer
// and the doctor's remarks, which both apply alike.
class PatientResultsLayout : public report::Report
{
public:
    // The booked test whose printed section is being placed. Sections are
    // told their row when they are made, so nothing reads this back; it is
    // kept for the callers that set it.
    qint32 lngDetailSerial = 0;
    // Lines the layout draws round each category (the variant layout only).
    bool blnShowBoxLines = false;
    // Hides the column headings "Result:" and "Normal Values:".
    bool blnHideResultLables = false;

protected:
    explicit PatientResultsLayout(const QString &name);
    // To be called by the layout's constructor once its controls are in
    // place: hooks the shared band rules.
    void hookSharedRules();
    void ActiveReport_ReportStart() override;
    // The page header's and report footer's rules of the layout's own.
    virtual void startRules() {}

    // "The enlarging condition": a report of one row, whose test is not a
    // fixed-format one, is spaced out to fill more of the sheet.
    bool enlarges(const QString &fixFormatCode) const;

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void Detail_AfterPrint();
    void PageFooter_Format();
    void ReportFooter_Format();

    int m_pageFooters = 0;
};

// The layout of the patient's result report, with the laboratory's name and
// address at the top, the patient block, and a status box for a discounted
// visit. Hand it the rows of openPatientResultRows().
class ARPatientResultsFF : public PatientResultsLayout
{
public:
    ARPatientResultsFF();

protected:
    void startRules() override;

private:
    void ReportHeader_Format();
    void PageHeader_Format();
    void ReportFooter_Format();
};

// The rows the report prints for one visit, one per booked test, category
// by category.
std::shared_ptr<db::Recordset> openPatientResultRows(qint32 entrySerial);

// Sets the headings' switch from the first row and hands the layout its
// rows, then prints it on the default printer without a dialog or shows it
// in its preview (in place of an open one of the same layout).
void sendPatientResults(std::unique_ptr<PatientResultsLayout> layout, std::shared_ptr<db::Recordset> rows,
                        bool print);
// The heading switch a visit's rows ask for: the HideHeadingResult of the
// first row's test, whatever the others hold.
bool hidesResultHeadings(db::Recordset &rows);

} // namespace lab::results
