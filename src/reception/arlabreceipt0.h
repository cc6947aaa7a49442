#pragma once

#include "platform/report/report.h"

namespace lab::reception {

// The left/right slip: the entry twice side by side, divided by a dotted
// cut line; under slip style 2 the left copy alone.
class ARLabReceipt0 : public report::Report
{
public:
    ARLabReceipt0();

    report::DataControl &DataControl1;
    report::Section *GroupHeader1;
    report::Section *GroupFooter1;

protected:
    void ActiveReport_ReportStart() override;

private:
    void ReportHeader_BeforePrint();
    void GroupHeader1_Format();
    void GroupHeader1_BeforePrint();
    void Detail_AfterPrint();
    void GroupFooter1_Format();
    void GroupFooter1_BeforePrint();
};

} // namespace lab::reception
