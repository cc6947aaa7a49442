#pragma once

#include "sheets/microbiology/culturesheet.h"

namespace lab::microbiology {

// Culture and sensitivity: sample, growth and a type; type 2 opens the frame
// of up to ten medicines the organism is sensitive to (in priority order),
// ten it resists, and a remark. A medicine box takes a code of the medicine
// list, replaced by its name when the box is left, or names picked with F1.
class FCulture : public CultureSheet
{
    Q_OBJECT

public:
    explicit FCulture(QWidget *parent = nullptr);

protected:
    void openPicker(int i) override;
    void pickerClosed() override;

private:
    void arrange();
};

} // namespace lab::microbiology
