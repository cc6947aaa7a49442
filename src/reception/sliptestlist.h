#pragma once

#include "platform/report/report.h"

#include <initializer_list>

namespace lab::reception {

// The test-list section of the slips of two parts: the booked tests
// numbered, the total, paid and due amounts and the discount block. A
// master hands it its own recordset; it lists every row.
class SlipTestList : public report::Report
{
public:
    report::DataControl &DataControl1;
    report::Section *GroupHeader1;
    report::Section *GroupFooter1;

protected:
    SlipTestList(const QString &name, const QString &caption, int printWidth,
                 std::initializer_list<report::ControlDef> detail, std::initializer_list<report::ControlDef> footer);

private:
    void Detail_Format();
    void GroupFooter1_Format();
    void GroupFooter1_BeforePrint();
};

// The top section of the two-half-page slips; under slip style 2 it
// prints each test's rate at the end of the test's line.
class ARLabReceipt2Top : public SlipTestList
{
public:
    ARLabReceipt2Top();

protected:
    void ActiveReport_ReportStart() override;
};

// The top section of the full-page slip.
class ARLabReceipt1Top : public SlipTestList
{
public:
    ARLabReceipt1Top();
};

} // namespace lab::reception
