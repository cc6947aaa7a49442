/*
 * Enters the clinical sheets and printed sections in their registries. Each sheet class is
 * registered under its own name as text, and that text is the key it is filed under.
 */
#include "sheets/clinical/register.h"

#include "common/resultsheet.h"
#include "sheets/clinical/a17semen1.h"
#include "sheets/clinical/a18stool.h"
#include "sheets/clinical/a2urine.h"
#include "sheets/clinical/a30semen2.h"
#include "sheets/clinical/fsemen1.h"
#include "sheets/clinical/fsemen2.h"
#include "sheets/clinical/fstool.h"
#include "sheets/clinical/furine.h"

namespace lab::clinical {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    sheets.registerSheet<FUrine>(QStringLiteral("FUrine"));
    sheets.registerSheet<FStool>(QStringLiteral("FStool"));
    sheets.registerSheet<FSemen1>(QStringLiteral("FSemen1"));
    sheets.registerSheet<FSemen2>(QStringLiteral("FSemen2"));
}

void registerSections()
{
    // Does its own registering, where the other three functions return a layout to pass on.
    registerA2Urine();
    registerSection(A18Stool());
    registerSection(A17Semen1());
    registerSection(A30Semen2());
}

} // namespace lab::clinical
