/*
 * Fills two separate registries: sheet classes go into the shared ResultSheets instance under a
 * name string, section layouts go to registerSection. The two functions do not call each other, so
 * a sheet that is also printed needs an entry in both.
 */
#include "sheets/histology/register.h"

#include "common/resultsheet.h"
#include "sheets/histology/a15cytology.h"
#include "sheets/histology/a16fluidcytology.h"
#include "sheets/histology/a16fluidcytology1.h"
#include "sheets/histology/a20histo.h"
#include "sheets/histology/a36her2neu.h"
#include "sheets/histology/fcytology.h"
#include "sheets/histology/ffluidcytology.h"
#include "sheets/histology/ffluidcytology1.h"
#include "sheets/histology/fher2neu.h"
#include "sheets/histology/fhisto.h"

namespace lab::histology {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    // The string is the key for the class given as template argument; both stand side by side and
    // have to be changed together.
    sheets.registerSheet<FHisto>(QStringLiteral("FHisto"));
    sheets.registerSheet<FCytology>(QStringLiteral("FCytology"));
    sheets.registerSheet<FHer2Neu>(QStringLiteral("FHer2Neu"));
    sheets.registerSheet<FFluidCytology>(QStringLiteral("FFluidCytology"));
    sheets.registerSheet<FFluidCytology1>(QStringLiteral("FFluidCytology1"));
}

void registerSections()
{
    registerSection(A20Histo());
    registerSection(A15Cytology());
    registerSection(A36Her2Neu());
    registerSection(A16FluidCytology());
    registerSection(A16FluidCytology1());
}

} // namespace lab::histology
