#pragma once

#include "platform/report/report.h"

#include <functional>

namespace lab::reports {

// The tests booked in a period, shift by shift and visit by visit, each
// visit's particulars once over its tests.
class ARDailyTestEntires : public report::Report
{
public:
    ARDailyTestEntires();

    // What the preview's Refresh runs: the window's Run, once the click has
    // returned (the run closes this layout's preview).
    std::function<void()> refresh;

protected:
    void ActiveReport_ToolbarClick(const QString &caption) override;

private:
    void ReportHeader_BeforePrint();
    void Detail_Format();

    report::Section *GroupHeader1;
    report::Section *GroupFooter1;
    report::Section *GroupHeader2;
    report::Section *GroupFooter2;
    report::Field *m_name;
    report::Field *m_notes;
};

} // namespace lab::reports
