#pragma once

#include "common/resultsheet.h"

namespace lab::chemistry {

// Bilirubin: total and direct typed, indirect their difference, recomputed
// at every change (the loading of a stored row included), red below 0.
class FBILIRUBIN : public ResultSheet
{
    Q_OBJECT

public:
    explicit FBILIRUBIN(QWidget *parent = nullptr);

protected:
    void boxChanged(int i) override;
};

} // namespace lab::chemistry
