#pragma once

#include "common/resultsheet.h"

namespace lab::clinical {

// The routine urine examination: one key per finding gives the report's
// wording; the specific gravity and the sugar are completed on leaving.
class FUrine : public ResultSheet
{
    Q_OBJECT

public:
    explicit FUrine(QWidget *parent = nullptr);
};

} // namespace lab::clinical
