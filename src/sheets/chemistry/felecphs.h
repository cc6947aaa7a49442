#pragma once

#include "common/resultsheet.h"
#include "common/resultsheetnumbers.h"

namespace lab::chemistry {

// Haemoglobin electrophoresis: a report under a fixed opening, the three
// bands, whose total must be 0 or 100 ("Counting Error" otherwise, the
// total shown beside HbF), and remarks. "B" in a band fills it with what
// the total lacks; HbF entered at 0 gets the remainder of the other two.
class FElecPhs : public ResultSheet
{
    Q_OBJECT

public:
    explicit FElecPhs(QWidget *parent = nullptr);

    // Box txtIndex (a band, 1 to 3) gets what the three bands lack of 100.
    void CalcRemaining(int txtIndex);

protected:
    void boxChanged(int i) override;
    bool boxKey(int i, QKeyEvent *event) override;
    void boxEntered(int i) override;

private:
    PercentGroup m_bands;
};

} // namespace lab::chemistry
