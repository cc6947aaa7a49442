#pragma once

#include "platform/report/report.h"
#include "platform/text/currency.h"

#include <QString>

#include <memory>

namespace lab::db {
class Recordset;
}

namespace lab::results {

// What the layouts of the fixed-format patient result report share: their
// public members and the rules both apply alike (the result headings, the
// letter-head paper, the detail row, the page footer, the doctor's remarks
// and the consultant). A layout builds its bands and controls, then calls
// hookSharedRules(); its own rules go in startRules() and its own hooks.
class PatientResultsLayout : public report::Report
{
public:
    // The booked test whose printed section is being placed. A section is
    // told its row when it is made, so nothing reads this back.
    qint32 lngDetailSerial = 0;
    // Lines the layout draws round each category (the variant layout's).
    bool blnShowBoxLines = false;
    // Hides the column headings "Result:" and "Normal Values:".
    bool blnHideResultLables = false;

protected:
    explicit PatientResultsLayout(const QString &name);
    void hookSharedRules();
    void ActiveReport_ReportStart() override;

    // The layout's own rules at the start of a run, in a group header
    // (after the shared spacing), in a detail row (before the shared
    // rules) and in the report footer (before the shared steps).
    virtual void startRules() {}
    virtual void groupHeaderRules(bool enlarged) { Q_UNUSED(enlarged); }
    virtual void detailRules() {}
    virtual void reportFooterRules() {}

    // A report of one row whose test is not a fixed-format one is spaced out
    // to fill more of the sheet.
    bool enlarges(const QString &fixFormatCode) const;
    // The patient's markers kept in the father's name: "<H>P" prints the
    // name alone, "<H>R" leaves out the referrer.
    bool hasMarker(QStringView marker) const;
    // "Age: ", the age in words, "  Sex: " and the sex; empty for an age
    // below 0. Raises lab::Error for an age that cannot be put into words.
    QString ageSexLine() const;
    // Entry and report date and time into their date and time fields; the
    // time of printing into lblPrintTime.
    void dateLines();
    // "Refered By: " and the referrer, or nothing.
    void referrerLine();

private:
    void GroupHeader1_Format();
    void Detail_Format();
    void Detail_AfterPrint();
    void PageFooter_Format();
    void ReportFooter_Format();

    int m_pageFooters = 0;
};

// "  Complimentary", "  Discounted", "  Refundable..." or nothing, from the
// visit's total and every discount given on it.
QString discountStatusText(const lab::text::Currency &total, const lab::text::Currency &discount);
// The discounts given on a visit when its dues were recovered later.
lab::text::Currency recoveryDiscounts(qint32 entrySerial);

// The rows the report prints for one visit, one per booked test, category
// by category: the statement (the visit's serial bound to its one `?`) and
// the rows it reads.
QString patientResultRowsSql();
std::shared_ptr<db::Recordset> openPatientResultRows(qint32 entrySerial);
// The heading switch a visit's rows ask for: the HideHeadingResult of the
// first row's test, whatever the others hold.
bool hidesResultHeadings(db::Recordset &rows);
// Sets the headings' switch from the rows and hands the layout its rows,
// then prints it on the default printer without a dialog or shows its
// preview (in place of an open one of the same layout).
void sendPatientResults(std::unique_ptr<PatientResultsLayout> layout, std::shared_ptr<db::Recordset> rows,
                        bool print);

} // namespace lab::results
