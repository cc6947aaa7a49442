#pragma once

#include "common/resultsheet.h"

namespace lab::serology {

// The Widal tube-dilution sheet: six antigens by five dilutions, each cell
// "1:" or "0" for NEGATIVE, and remarks; the dilution columns of the Widal
// table only.
class FWidal1 : public ResultSheet
{
    Q_OBJECT

public:
    explicit FWidal1(QWidget *parent = nullptr);
};

} // namespace lab::serology
