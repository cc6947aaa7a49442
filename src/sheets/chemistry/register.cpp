#include "sheets/chemistry/register.h"

#include "common/resultsheet.h"
#include "sheets/chemistry/a26lipdsprofile.h"
#include "sheets/chemistry/a4stone.h"
#include "sheets/chemistry/flipdsprofile.h"
#include "sheets/chemistry/fstone.h"

namespace lab::chemistry {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    sheets.registerSheet<FLipdsProfile>(QStringLiteral("FLipdsProfile"));
    sheets.registerSheet<FStone>(QStringLiteral("FStone"));
}

void registerSections()
{
    registerSection(A26LipdsProfile());
    registerSection(A4Stone());
}

} // namespace lab::chemistry
