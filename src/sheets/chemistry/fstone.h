#pragma once

#include "common/resultsheet.h"

namespace lab::chemistry {

// The stone analysis: a gross description, ten chemical components typed as
// the codes 0, 1 and 2 (Negative, Positive, Traces) and a conclusion, which
// the sheet proposes for the three common findings when it is reached empty.
class FStone : public ResultSheet
{
    Q_OBJECT

public:
    explicit FStone(QWidget *parent = nullptr);

protected:
    // The conclusion proposed from the components when the box is reached
    // empty (a blank one is the operator's).
    QString templateFor(int i) const override;
};

} // namespace lab::chemistry
