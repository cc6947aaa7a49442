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

} // namespace lab::reception
