#pragma once

#include "common/resultsheet.h"

namespace lab::clinical {

// The semen analysis with sperm density, a motility score, motility after
// one, three and four hours, and normal and defective forms.
class FSemen2 : public ResultSheet
{
    Q_OBJECT

public:
    explicit FSemen2(QWidget *parent = nullptr);
};

} // namespace lab::clinical
