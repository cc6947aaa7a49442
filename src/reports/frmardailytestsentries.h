#pragma once

#include "common/reportcriteria.h"

class QRadioButton;

namespace lab::reports {

class NoteClassList;

// The tests booked in a period, for a shift or all, on the visits' entry
// dates or their promised report dates, narrowed to chosen note classes.
class frmARDailyTestsEntries : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARDailyTestsEntries(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    QRadioButton *OptEntryDate = nullptr;
    QRadioButton *OptReportDate = nullptr;
    NoteClassList *notes = nullptr;

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::unique_ptr<report::Report> newLayout() const override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;

private:
    // The stored date the period applies to.
    QString m_dateColumn = QStringLiteral("EntryDate");
};

} // namespace lab::reports
