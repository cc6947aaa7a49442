#pragma once

#include "common/resultsheet.h"

namespace lab::chemistry {

// Thyroid hormones T3, T4 and TSH. A value typed with a point at its end
// means "more than" that number and is kept as typed.
class FT3T4TSH : public ResultSheet
{
    Q_OBJECT

public:
    explicit FT3T4TSH(QWidget *parent = nullptr);
};

} // namespace lab::chemistry
