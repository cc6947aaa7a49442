#include "sheets/haematology/register.h"

#include "common/printedsection.h"
#include "common/resultsheet.h"
#include "sheets/haematology/a8blood1.h"
#include "sheets/haematology/a9blood2.h"
#include "sheets/haematology/bloodcountlayouts.h"
#include "sheets/haematology/fblood1.h"
#include "sheets/haematology/fblood2.h"
#include "sheets/haematology/fcbc.h"
#include "sheets/haematology/fcbc2.h"

namespace lab::haematology {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    sheets.registerSheet<FCbc>(QStringLiteral("FCbc"));
    sheets.registerSheet<FCbc2>(QStringLiteral("FCbc2"));
    sheets.registerSheet<FBlood1>(QStringLiteral("FBlood1"));
    sheets.registerSheet<FBlood2>(QStringLiteral("FBlood2"));
}

void registerSections()
{
    for (const SectionLayout *layout : bloodCountLayouts())
        registerSection(*layout);
    registerSection(A8Blood1());
    registerSection(A9Blood2());
}

} // namespace lab::haematology
