#pragma once

#include "common/resultsheet.h"

namespace lab::chemistry {

// Serum sodium, potassium and chloride, as FElectro with a third value; it
// serves both codes whose sections print meq/l and mmol/L.
class FElectro1 : public ResultSheet
{
    Q_OBJECT

public:
    explicit FElectro1(QWidget *parent = nullptr);
};

} // namespace lab::chemistry
