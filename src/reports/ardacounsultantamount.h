#pragma once

#include "platform/text/currency.h"
#include "reports/ardacounsultantsummary.h"

#include <QDate>
#include <QHash>

namespace lab::reports {

// The consultant summary with each consultant's discounts in the period
// deducted under the consultant's totals; no grand totals.
class ARDACounsultantAmount : public ARDACounsultantSummary
{
public:
    ARDACounsultantAmount();

    // The period whose discounts are deducted.
    void setPeriod(QDate from, QDate to);

protected:
    void ActiveReport_ReportStart() override;

private:
    void GroupFooter1_Format();

    QDate m_from, m_to;
    // Per consultant, the discounts on its entries in the period.
    QHash<qlonglong, text::Currency> m_discounts;
};

} // namespace lab::reports
