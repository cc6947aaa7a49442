#pragma once

#include "common/resultsheet.h"

namespace lab::clinical {

// The stool examination: occult blood by one key, and a microscopy box that
// offers a form to fill in and takes one key for a whole report text.
class FStool : public ResultSheet
{
    Q_OBJECT

public:
    explicit FStool(QWidget *parent = nullptr);
};

} // namespace lab::clinical
