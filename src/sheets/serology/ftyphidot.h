#pragma once

#include "common/resultsheet.h"

namespace lab::serology {

// The typhoid antibody sheet: IgM and IgG, each 0 or 1, shown as Negative
// or Positive beside their boxes, and the conclusion the pair gives (or one
// of two standard texts by a one-key code).
class FTyphidot : public ResultSheet
{
    Q_OBJECT

public:
    explicit FTyphidot(QWidget *parent = nullptr);

    // The conclusion of an IgM and IgG pair, as they read; empty for any other pair.
    static QString conclusionFor(int igm, int igg);

protected:
    void boxChanged(int i) override;
};

} // namespace lab::serology
