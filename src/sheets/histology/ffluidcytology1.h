#pragma once

#include "common/resultsheet.h"

namespace lab::histology {

// The body-fluid report in blocks: specimen and volume, then macroscopy,
// microscopy, biochemistry, staining, cytology and remarks, each block
// offered a report template to edit when it is entered empty.
class FFluidCytology1 : public ResultSheet
{
    Q_OBJECT

public:
    explicit FFluidCytology1(QWidget *parent = nullptr);
};

} // namespace lab::histology
