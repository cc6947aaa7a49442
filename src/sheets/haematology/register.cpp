/*
 * Enters the haematology sheets and printed sections in the program's two registries. Sheets are
 * registered as types under a text name, sections as finished layouts, and the two functions do
 * not depend on each other.
 */
#include "sheets/haematology/register.h"

#include "common/printedsection.h"
#include "common/resultsheet.h"
#include "sheets/haematology/a10rbcmorphology.h"
#include "sheets/haematology/a19bone.h"
#include "sheets/haematology/a7protime.h"
#include "sheets/haematology/a8blood1.h"
#include "sheets/haematology/a9blood2.h"
#include "sheets/haematology/bloodcountlayouts.h"
#include "sheets/haematology/fblood1.h"
#include "sheets/haematology/fblood2.h"
#include "sheets/haematology/fbone.h"
#include "sheets/haematology/fcbc.h"
#include "sheets/haematology/fcbc2.h"
#include "sheets/haematology/fprotime.h"
#include "sheets/haematology/frbcmorphology.h"

namespace lab::haematology {

// The text is the key a sheet is found by, so it must match the name the opener asks for; renaming
// a class does not change it.
void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    sheets.registerSheet<FCbc>(QStringLiteral("FCbc"));
    sheets.registerSheet<FProTime>(QStringLiteral("FProTime"));
    sheets.registerSheet<FBone>(QStringLiteral("FBone"));
    sheets.registerSheet<FRbcMorphology>(QStringLiteral("FRbcMorphology"));
    sheets.registerSheet<FCbc2>(QStringLiteral("FCbc2"));
    sheets.registerSheet<FBlood1>(QStringLiteral("FBlood1"));
    sheets.registerSheet<FBlood2>(QStringLiteral("FBlood2"));
}

void registerSections()
{
    // The blood count has several layouts, handed over as pointers that must not be null; the
    // other sections pass one each.
    for (const SectionLayout *layout : bloodCountLayouts())
        registerSection(*layout);
    registerSection(A7ProTime());
    registerSection(A19Bone());
    registerSection(A10RbcMorphology());
    registerSection(A8Blood1());
    registerSection(A9Blood2());
}

} // namespace lab::haematology
