#pragma once

#include "common/resultsheet.h"

namespace lab::chemistry {

// The lipid profile: five typed values and free remarks, nothing computed.
class FLipdsProfile : public ResultSheet
{
    Q_OBJECT

public:
    explicit FLipdsProfile(QWidget *parent = nullptr);
};

} // namespace lab::chemistry
