/*
 * Connects the serology classes to the two places that look them up: result sheets go into the
 * shared ResultSheets instance as types under a string name, while report sections are handed over
 * as ready-made objects.
 */
#include "sheets/serology/register.h"

#include "common/resultsheet.h"
#include "sheets/serology/a11widal.h"
#include "sheets/serology/a11widal1.h"
#include "sheets/serology/a12brucella.h"
#include "sheets/serology/a12brucella1.h"
#include "sheets/serology/a13hbsag.h"
#include "sheets/serology/a14typhidot.h"
#include "sheets/serology/fbrucella.h"
#include "sheets/serology/fbrucella1.h"
#include "sheets/serology/fhbsag.h"
#include "sheets/serology/ftyphidot.h"
#include "sheets/serology/fwidal.h"
#include "sheets/serology/fwidal1.h"

namespace lab::serology {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    // The string is the name the sheet is registered under, separate from the C++ type, so
    // renaming a class must not change it by accident. FHBsAg1 has its own entry although it
    // derives from FHBsAg.
    sheets.registerSheet<FWidal>(QStringLiteral("FWidal"));
    sheets.registerSheet<FWidal1>(QStringLiteral("FWidal1"));
    sheets.registerSheet<FBrucella>(QStringLiteral("FBrucella"));
    sheets.registerSheet<FBrucella1>(QStringLiteral("FBrucella1"));
    sheets.registerSheet<FTyphidot>(QStringLiteral("FTyphidot"));
    sheets.registerSheet<FHBsAg>(QStringLiteral("FHBsAg"));
    sheets.registerSheet<FHBsAg1>(QStringLiteral("FHBsAg1"));
}

void registerSections()
{
    registerSection(A11Widal());
    registerSection(A11Widal1());
    registerSection(A12Brucella());
    registerSection(A12Brucella1());
    registerSection(A13HBsAg());
    registerSection(A14Typhidot());
}

} // namespace lab::serology
