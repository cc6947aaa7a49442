#include "sheets/chemistry/register.h"

#include "common/resultsheet.h"
#include "sheets/chemistry/a26lipdsprofile.h"
#include "sheets/chemistry/flipdsprofile.h"

namespace lab::chemistry {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    sheets.registerSheet<FLipdsProfile>(QStringLiteral("FLipdsProfile"));
}

void registerSections()
{
    registerSection(A26LipdsProfile());
}

} // namespace lab::chemistry
