#pragma once

#include "common/resultsheet.h"

namespace lab::chemistry {

// Protein level: total protein and albumin typed; globulin and the A/G
// ratio computed while they are typed (not while a stored row is shown, the
// save button then holding the focus); free remarks.
class FProteinLevel : public ResultSheet
{
    Q_OBJECT

public:
    explicit FProteinLevel(QWidget *parent = nullptr);

protected:
    void boxChanged(int i) override;
};

} // namespace lab::chemistry
