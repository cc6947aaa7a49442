#pragma once

#include "sheets/chemistry/urineratiosheet.h"

namespace lab::chemistry {

// The urine protein to creatinine ratio. The sheet shows mg/L and mmol/L
// for either of its codes; only the printed units follow the code.
class FUrineProCreaRatio : public UrineRatioSheet
{
    Q_OBJECT

public:
    explicit FUrineProCreaRatio(QWidget *parent = nullptr);
};

} // namespace lab::chemistry
