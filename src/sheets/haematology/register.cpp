#include "sheets/haematology/register.h"

#include "common/printedsection.h"
#include "common/resultsheet.h"
#include "sheets/haematology/a10rbcmorphology.h"
#include "sheets/haematology/a19bone.h"
#include "sheets/haematology/a7protime.h"
#include "sheets/haematology/bloodcountlayouts.h"
#include "sheets/haematology/fbone.h"
#include "sheets/haematology/fcbc.h"
#include "sheets/haematology/fprotime.h"
#include "sheets/haematology/frbcmorphology.h"

namespace lab::haematology {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    sheets.registerSheet<FCbc>(QStringLiteral("FCbc"));
    sheets.registerSheet<FProTime>(QStringLiteral("FProTime"));
    sheets.registerSheet<FBone>(QStringLiteral("FBone"));
    sheets.registerSheet<FRbcMorphology>(QStringLiteral("FRbcMorphology"));
}

void registerSections()
{
    for (const SectionLayout *layout : bloodCountLayouts())
        registerSection(*layout);
    registerSection(A7ProTime());
    registerSection(A19Bone());
    registerSection(A10RbcMorphology());
}

} // namespace lab::haematology
