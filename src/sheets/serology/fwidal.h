#pragma once

#include "common/resultsheet.h"

namespace lab::serology {

// The Widal agglutination sheet: the O, H, A and B titres ("0" for
// NEGATIVE) and remarks with three one-key codes. The tube-dilution grid of
// the same table is carried through unseen, so a row keeps what the
// dilution sheet put there.
class FWidal : public ResultSheet
{
    Q_OBJECT

public:
    explicit FWidal(QWidget *parent = nullptr);

    static constexpr int RemarksBox = 34;
    static bool isCarrier(int i) { return i >= 4 && i < RemarksBox; }

protected:
    bool takesFocus(int i) const override { return !isCarrier(i); }
};

} // namespace lab::serology
