#pragma once

#include "common/resultsheet.h"

namespace lab::haematology {

// The prothrombin time: control and patient times in seconds, the INR and
// remarks. A time or INR typed with a point at its end is a "more than"
// result. The clotting-time code opens it with the INR locked.
class FProTime : public ResultSheet
{
    Q_OBJECT

public:
    explicit FProTime(QWidget *parent = nullptr);
};

} // namespace lab::haematology
