#pragma once

#include "common/resultsheet.h"
#include "sheets/microbiology/medicinelist.h"

class QFrame;

namespace lab::microbiology {

class MedicinePicker;

// Culture and sensitivity: sample, growth and a type; type 2 opens the frame
// of up to ten medicines the organism is sensitive to (in priority order),
// ten it resists, and a remark. A medicine box takes a code of the medicine
// list, replaced by its name when the box is left, or names picked with F1.
class FCulture : public ResultSheet
{
    Q_OBJECT

public:
    explicit FCulture(QWidget *parent = nullptr);

    QFrame *Frame1 = nullptr;
    MedicinePicker *grdMediCodes = nullptr;

    const MedicineList &medicines() const { return m_medicines; }

protected:
    void boxChanged(int i) override;
    bool boxKey(int i, QKeyEvent *event) override;
    void boxLeft(int i) override;
    bool takesFocus(int i) const override;
    bool movesOnWhenFull(int i) const override;

private:
    void arrange();
    void typeRule();
    void openPicker(int i);
    void pickerClosed();

    MedicineList m_medicines;
};

} // namespace lab::microbiology
