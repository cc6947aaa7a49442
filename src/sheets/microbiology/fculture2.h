#pragma once

#include "sheets/microbiology/culturesheet.h"

class QPushButton;

namespace lab::microbiology {

// The second culture and sensitivity sheet: sample, smear, culture and a
// type; type 2 opens the frame of the organism and a table of up to twenty
// medicines, each with its reaction letter (S, R or I); the remark stands
// below the frame. F1 in any box opens the picker, whose letters fill the
// table sensitive medicines first. A manager can replace the medicine list
// from a help database.
class FCulture2 : public CultureSheet
{
    Q_OBJECT

public:
    explicit FCulture2(QWidget *parent = nullptr);

    QPushButton *cmdImportCultureCodes = nullptr; // managers only

protected:
    void openPicker(int i) override;
    void pickerClosed() override;

private:
    void arrange();

    bool m_pickerPlaced = false;
};

} // namespace lab::microbiology
