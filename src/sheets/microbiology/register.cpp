/*
 * Enters the department's three entry sheets and eight printed sections in the program's
 * registries: the sheets as widget classes under a name, the sections as the layouts their
 * functions return.
 */
#include "sheets/microbiology/register.h"

#include "common/resultsheet.h"
#include "sheets/microbiology/a1culture.h"
#include "sheets/microbiology/a1culture2.h"
#include "sheets/microbiology/fculture.h"
#include "sheets/microbiology/fculture2.h"
#include "sheets/microbiology/fpcrhepabctb.h"
#include "sheets/microbiology/pcrsections.h"

namespace lab::microbiology {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    // The class goes in as the template argument and its name as text, so a renamed class has to
    // be changed in both places.
    sheets.registerSheet<FCulture>(QStringLiteral("FCulture"));
    sheets.registerSheet<FCulture2>(QStringLiteral("FCulture2"));
    sheets.registerSheet<FPCRHepaBCTB>(QStringLiteral("FPCRHepaBCTB"));
}

void registerSections()
{
    // Each section function takes no arguments and its result goes straight to the registry.
    registerSection(A1Culture());
    registerSection(A1Culture2());
    registerSection(A28FDiagHepaBCTB());
    registerSection(A28FDiagHepaBCTB4());
    registerSection(A29FDiagHepaBCTB());
    registerSection(A35FDiagHepaBCTB());
    registerSection(A35FDiagHepaBCTB3());
    registerSection(A35FDiagHepaBCTB6());
}

} // namespace lab::microbiology
