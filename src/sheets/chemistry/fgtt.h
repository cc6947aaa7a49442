#pragma once

#include "common/resultsheet.h"

namespace lab::chemistry {

// The glucose tolerance test: five samples of time, blood sugar and urine
// sugar, and remarks. "0" or "1" alone in a time box writes all five times
// from one of two schedules.
class FGTT : public ResultSheet
{
    Q_OBJECT

public:
    explicit FGTT(QWidget *parent = nullptr);

    // The five sample times of schedule 0 and 1.
    static const QStringList &schedule(int which);

protected:
    void boxChanged(int i) override;
};

} // namespace lab::chemistry
