#include "sheets/haematology/register.h"

#include "common/printedsection.h"
#include "common/resultsheet.h"
#include "sheets/haematology/bloodcountlayouts.h"
#include "sheets/haematology/fcbc.h"
#include "sheets/haematology/fcbc2.h"

namespace lab::haematology {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    sheets.registerSheet<FCbc>(QStringLiteral("FCbc"));
    sheets.registerSheet<FCbc2>(QStringLiteral("FCbc2"));
}

void registerSections()
{
    for (const SectionLayout *layout : bloodCountLayouts())
        registerSection(*layout);
}

} // namespace lab::haematology
