#pragma once

#include "common/resultsheet.h"

namespace lab::serology {

// The Brucella tube-dilution sheet: melitensis and abortus by five
// dilutions, each cell "1:" or "0" for NEGATIVE, and remarks; the dilution
// columns of the Brucella table only.
class FBrucella1 : public ResultSheet
{
    Q_OBJECT

public:
    explicit FBrucella1(QWidget *parent = nullptr);
};

} // namespace lab::serology
