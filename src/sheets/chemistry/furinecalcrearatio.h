#pragma once

#include "sheets/chemistry/urineratiosheet.h"

namespace lab::chemistry {

// The urine calcium to creatinine ratio, both in mg/dl.
class FUrineCalCreaRatio : public UrineRatioSheet
{
    Q_OBJECT

public:
    explicit FUrineCalCreaRatio(QWidget *parent = nullptr);
};

} // namespace lab::chemistry
