#pragma once

#include "common/resultsheet.h"

namespace lab::haematology {

// The cross match alone: donor and recipient (the opener puts their names
// in, the operator adds the groups) and the conclusion. Its rows are the
// cross matches' rows, through a view of their columns.
class FBlood2 : public ResultSheet
{
    Q_OBJECT

public:
    explicit FBlood2(QWidget *parent = nullptr);
};

} // namespace lab::haematology
