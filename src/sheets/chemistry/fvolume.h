#pragma once

#include "common/resultsheet.h"

namespace lab::chemistry {

// A 24-hour urine volume and one reading per 24 hours, whose unit the keys
// G and M write after its number; free remarks. The reading's caption a
// code sets before the sheet is shown ("V M A ") stays.
class FVolume : public ResultSheet
{
    Q_OBJECT

public:
    explicit FVolume(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool boxKey(int i, QKeyEvent *event) override;
};

} // namespace lab::chemistry
