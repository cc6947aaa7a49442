#include "sheets/chemistry/register.h"

#include "common/resultsheet.h"
#include "sheets/chemistry/a21lft.h"
#include "sheets/chemistry/a26lipdsprofile.h"
#include "sheets/chemistry/flft.h"
#include "sheets/chemistry/flipdsprofile.h"

namespace lab::chemistry {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    sheets.registerSheet<FLipdsProfile>(QStringLiteral("FLipdsProfile"));
    sheets.registerSheet<FLFT>(QStringLiteral("FLFT"));
}

void registerSections()
{
    registerSection(A26LipdsProfile());
    registerSection(A21LFT());
}

} // namespace lab::chemistry
