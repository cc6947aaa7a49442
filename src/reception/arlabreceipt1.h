#pragma once

#include "platform/report/report.h"

namespace lab::reception {

// The full-page slip: the laboratory's header and the particulars above,
// the test-list section beside the referrer and the notices, a dashed line,
// and the copy section across the page.
class ARLabReceipt1 : public report::Report
{
public:
    ARLabReceipt1();

    report::DataControl &DataControl1;

private:
    void PageHeader_Format();
    void PageHeader_BeforePrint();
    void Detail_Format();
};

} // namespace lab::reception
