#pragma once

#include "platform/report/report.h"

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

// Slip style 2.
class ARLabReceipt3 : public HalfPageSlip
{
public:
    ARLabReceipt3();

private:
    void ReportHeader_Format();
    void ReportHeader_BeforePrint();
    void Detail_Format();
};

// Slip style 3: a referrer line in the header and the picture SlipClip.Bmp
// under the notice.
class ARLabReceipt2 : public HalfPageSlip
{
public:
    ARLabReceipt2();

private:
    void ReportHeader_Format();
    void ReportHeader_BeforePrint();
    void Detail_Format();
};

// Where ARLabReceipt2 takes its picture from: SlipClip.Bmp in the
// program's data folder.
QString slipPicturePath();

} // namespace lab::reception
