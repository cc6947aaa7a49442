#pragma once

#include "common/resultsheet.h"

class QLineEdit;

namespace lab::microbiology {

// The one sheet of every PCR test: result, sample and remarks. The opener
// writes the test's layout number into txtTestType, which chooses the
// default texts, the hints, whether the sample box is locked (it carries the
// method marker of the real-time tests) and the one-key codes of the result
// and sample boxes.
class FPCRHepaBCTB : public ResultSheet
{
    Q_OBJECT

public:
    explicit FPCRHepaBCTB(QWidget *parent = nullptr);

    QLineEdit *txtTestType = nullptr;

protected:
    void boxChanged(int i) override;
    bool boxKey(int i, QKeyEvent *event) override;

private:
    void layoutChanged();
};

} // namespace lab::microbiology
