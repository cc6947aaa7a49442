#include "sheets/chemistry/register.h"

#include "sheets/chemistry/a26lipdsprofile.h"

namespace lab::chemistry {

void registerSections()
{
    registerSection(A26LipdsProfile());
}

} // namespace lab::chemistry
