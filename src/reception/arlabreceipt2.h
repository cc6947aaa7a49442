#pragma once

#include "reception/halfpageslip.h"

#include <QString>

namespace lab::reception {

// The two-half-page slip of slip style 3: a referrer line in the header and
// the picture SlipClip.Bmp under the notice.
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
