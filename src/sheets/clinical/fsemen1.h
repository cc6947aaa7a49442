#pragma once

#include "common/resultsheet.h"
#include "common/resultsheetnumbers.h"

namespace lab::clinical {

// The semen analysis: motility and morphology percentages with their
// running totals and the "B" completion; for the code that reports the
// morphology as marks (gBlnMorphologyYesNo), those boxes take one mark each.
class FSemen1 : public ResultSheet
{
    Q_OBJECT
    Q_PROPERTY(bool gBlnMorphologyYesNo MEMBER gBlnMorphologyYesNo)

public:
    explicit FSemen1(QWidget *parent = nullptr);

    bool gBlnMorphologyYesNo = false;

    // "B" in box i: what its group lacks to 100.
    void CalcRemaining(int txtIndex);

protected:
    void loaded() override;
    void boxChanged(int i) override;
    bool boxKey(int i, QKeyEvent *event) override;
    void boxEntered(int i) override;

private:
    bool isMorphology(int i) const { return i >= 10 && i <= 18; }
    bool isMotility(int i) const { return i >= 5 && i <= 8; }

    PercentGroup m_motility;
    PercentGroup m_morphology;
};

} // namespace lab::clinical
