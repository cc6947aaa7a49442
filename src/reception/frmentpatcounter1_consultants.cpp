// The counter's exchange of the referrers with a help file.

#include "reception/frmentpatcounter1.h"

namespace lab::reception {

void frmEntPatCounter1::Labels_Click(int index)
{
    Q_UNUSED(index);
}

void frmEntPatCounter1::ExchangeConsultantCodes(const QString &file)
{
    Q_UNUSED(file);
}

} // namespace lab::reception
