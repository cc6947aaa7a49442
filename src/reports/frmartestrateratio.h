#pragma once

#include "common/reportcriteria.h"
#include "platform/text/currency.h"

namespace lab::reports {

// Each test's earnings in a period after its share of the period's
// discounts. The rows are worked out here: the period's bookings per test,
// then the discounts spread over them in proportion to their amounts.
class frmARTestRateRatio : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARTestRateRatio(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The period's discounts over its gross, to four decimals (a half to
    // the even digit); 0 for a period without amounts.
    static text::Currency discountRatio(text::Currency discounts, text::Currency amount);

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::shared_ptr<db::Recordset> openRows(const ReportCriteria &criteria) override;
    std::unique_ptr<report::Report> newLayout() const override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;
};

} // namespace lab::reports
