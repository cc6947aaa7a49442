#pragma once

#include "platform/report/report.h"

#include <initializer_list>

namespace lab::reception {

// The copy section of the slips of two parts: the particulars again, the
// tests with their codes and notes, and the amounts with the other charges
// beside them. A master hands it its own recordset; it lists every row.
class SlipCopySection : public report::Report
{
public:
    report::DataControl &DataControl1;
    report::Section *GroupHeader1;
    report::Section *GroupFooter1;

protected:
    struct Heights
    {
        int groupHeader;
        int detail;
        int groupFooter;
    };
    SlipCopySection(const QString &name, const QString &caption, int printWidth, Heights heights,
                    std::initializer_list<report::ControlDef> header, std::initializer_list<report::ControlDef> detail,
                    std::initializer_list<report::ControlDef> footer);

    // The steps of the particulars, in the order the two-half-page copies
    // take them.
    virtual void GroupHeader1_Format();
    void sexStep();
    void entryDateStep();
    void reportDateStep();
    void userStep();
    void ageStep();
    void detailsStep();

private:
    void Detail_Format();
    void GroupFooter1_Format();
    void GroupFooter1_BeforePrint();
};

} // namespace lab::reception
