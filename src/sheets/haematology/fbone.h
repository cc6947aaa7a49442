#pragma once

#include "common/resultsheet.h"

namespace lab::haematology {

// The bone marrow report: site, microscopy (offered the marrow's headings
// when entered empty), diagnosis and remarks.
class FBone : public ResultSheet
{
    Q_OBJECT

public:
    explicit FBone(QWidget *parent = nullptr);

    // The headings the microscopy box offers, each followed by an empty line.
    static const QString &marrowTemplate();
};

} // namespace lab::haematology
