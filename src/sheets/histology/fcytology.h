#pragma once

#include "common/resultsheet.h"

namespace lab::histology {

// The cytology report: site, ICD code, report, diagnosis and remarks, all typed.
class FCytology : public ResultSheet
{
    Q_OBJECT

public:
    explicit FCytology(QWidget *parent = nullptr);
};

} // namespace lab::histology
