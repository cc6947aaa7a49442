#pragma once

#include "sheets/haematology/bloodcountsheet.h"

namespace lab::haematology {

// The blood count with red-cell indices: the blood count's four counts,
// standard differential, remarks and layout number, with the five red-cell
// values typed beside them. It keeps no other differential, locks no count
// and proposes no layout number of its own: its printed layout is always
// the same.
class FCbc2 : public BloodCountSheet
{
    Q_OBJECT

public:
    explicit FCbc2(QWidget *parent = nullptr);
};

} // namespace lab::haematology
