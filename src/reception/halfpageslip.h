#pragma once

#include "platform/report/report.h"

#include <memory>

namespace lab::reception {

// The slips of two half pages: the receipt above (laboratory header, framed
// particulars, the test-list section and the notice) and the copy section
// below it, both sections fed this layout's rows.
class HalfPageSlip : public report::Report
{
public:
    report::DataControl &DataControl1;

protected:
    explicit HalfPageSlip(const QString &name);
    void ActiveReport_ReportStart() override;
    // The name, the second name line, and the age and sex line under them.
    void nameBlock();
    // New sections in the holders, reading this layout's recordset.
    void fillSections(std::unique_ptr<report::Report> top, std::unique_ptr<report::Report> bottom);
};

} // namespace lab::reception
