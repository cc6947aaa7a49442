#pragma once

#include "common/resultsheet.h"

namespace lab::chemistry {

// A urine analyte and creatinine, typed; their ratio, computed whenever
// either of the two is left; free remarks. The two ratio sheets differ in
// their table, their units and how the ratio is worked out.
class UrineRatioSheet : public ResultSheet
{
    Q_OBJECT

public:
    enum class Ratio {
        // The analyte as a double over the creatinine in four-decimal fixed
        // point, written as the double's shortest text.
        OverFixedCreatinine,
        // The quotient of the two as doubles, in four-decimal fixed point.
        FixedQuotient,
    };

    static constexpr int Analyte = 0;
    static constexpr int Creatinine = 1;
    static constexpr int RatioBox = 2;
    static constexpr int Remarks = 3;

protected:
    UrineRatioSheet(const QString &table, const QString &analyteUnit, const QString &creatinineUnit, Ratio ratio,
                    QWidget *parent);

    void boxLeft(int i) override;

private:
    Ratio m_ratio;
};

} // namespace lab::chemistry
