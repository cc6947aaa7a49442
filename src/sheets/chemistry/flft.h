#pragma once

#include "common/resultsheet.h"

namespace lab::chemistry {

// Liver function: bilirubin, enzymes and proteins typed; indirect bilirubin
// and globulin recomputed at every change, the loading of a stored row
// included, so they always follow the typed values.
class FLFT : public ResultSheet
{
    Q_OBJECT

public:
    explicit FLFT(QWidget *parent = nullptr);

protected:
    void boxChanged(int i) override;
};

} // namespace lab::chemistry
