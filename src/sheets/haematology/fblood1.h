#pragma once

#include "common/resultsheet.h"

namespace lab::haematology {

// The cross match with the donor's viral screening: donor and recipient
// (the opener puts their names in, the operator adds the groups), HBs Ag,
// HCV and HIV (0 and 1 for NEGATIVE and POSITIVE) and the conclusion.
class FBlood1 : public ResultSheet
{
    Q_OBJECT

public:
    explicit FBlood1(QWidget *parent = nullptr);
};

} // namespace lab::haematology
