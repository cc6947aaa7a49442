#pragma once

#include "common/resultsheet.h"

namespace lab::chemistry {

// Serum sodium and potassium: fixed captions, units and limits; each value
// left is made a decimal text.
class FElectro : public ResultSheet
{
    Q_OBJECT

public:
    explicit FElectro(QWidget *parent = nullptr);
};

// The electrolyte sheets' description with the first `values` of sodium,
// potassium and chloride (FElectro has two, FElectro1 three).
SheetDescription electrolytes(int values);

} // namespace lab::chemistry
