#pragma once

#include "common/resultsheet.h"

namespace lab::chemistry {

// The milk analysis: physical, chemical and microscopic findings with
// remarks. Total protein is kept in grams or in milligrams per 100 ml,
// never both: a gram value sets the milligram value to 0.
class FMilkAnalysis : public ResultSheet
{
    Q_OBJECT

public:
    explicit FMilkAnalysis(QWidget *parent = nullptr);

protected:
    void boxChanged(int i) override;
};

} // namespace lab::chemistry
