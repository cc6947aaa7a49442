#pragma once

#include "common/resultsheet.h"

namespace lab::histology {

// The body-fluid analysis: specimen and volume, the physical character,
// the biochemistry, the cell counts with a differential that must add up
// to 100, the stains, the cytology and remarks. One-key codes give the
// report's phrases; numbers are put in form when a box is left.
class FFluidCytology : public ResultSheet
{
    Q_OBJECT

public:
    explicit FFluidCytology(QWidget *parent = nullptr);

protected:
    void boxChanged(int i) override;
    void boxEntered(int i) override;

private:
    void checkDifferential();
};

} // namespace lab::histology
