#pragma once

#include "common/resultsheet.h"

namespace lab::serology {

// The Brucella agglutination sheet: the abortus and melitensis titres, "0"
// for NEGATIVE, beside the significant and the positive titre.
class FBrucella : public ResultSheet
{
    Q_OBJECT

public:
    explicit FBrucella(QWidget *parent = nullptr);
};

} // namespace lab::serology
