#include "sheets/chemistry/register.h"

#include "common/resultsheet.h"
#include "sheets/chemistry/a21lft.h"
#include "sheets/chemistry/a22elcphr.h"
#include "sheets/chemistry/a25proteinlevel.h"
#include "sheets/chemistry/a26lipdsprofile.h"
#include "sheets/chemistry/a5bilirubin.h"
#include "sheets/chemistry/fbilirubin.h"
#include "sheets/chemistry/felecphs.h"
#include "sheets/chemistry/flft.h"
#include "sheets/chemistry/flipdsprofile.h"
#include "sheets/chemistry/fproteinlevel.h"

namespace lab::chemistry {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    sheets.registerSheet<FLipdsProfile>(QStringLiteral("FLipdsProfile"));
    sheets.registerSheet<FLFT>(QStringLiteral("FLFT"));
    sheets.registerSheet<FBILIRUBIN>(QStringLiteral("FBILIRUBIN"));
    sheets.registerSheet<FProteinLevel>(QStringLiteral("FProteinLevel"));
    sheets.registerSheet<FElecPhs>(QStringLiteral("FElecPhs"));
}

void registerSections()
{
    registerSection(A26LipdsProfile());
    registerSection(A21LFT());
    registerSection(A5BILIRUBIN());
    registerSection(A25ProteinLevel());
    registerSection(A22ElcPhr());
}

} // namespace lab::chemistry
