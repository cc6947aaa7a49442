#include "sheets/clinical/register.h"

#include "common/resultsheet.h"
#include "sheets/clinical/a18stool.h"
#include "sheets/clinical/a2urine.h"
#include "sheets/clinical/fstool.h"
#include "sheets/clinical/furine.h"

namespace lab::clinical {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    sheets.registerSheet<FUrine>(QStringLiteral("FUrine"));
    sheets.registerSheet<FStool>(QStringLiteral("FStool"));
}

void registerSections()
{
    registerA2Urine();
    registerSection(A18Stool());
}

} // namespace lab::clinical
