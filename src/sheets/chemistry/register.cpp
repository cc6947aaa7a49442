#include "sheets/chemistry/register.h"

#include "common/resultsheet.h"
#include "sheets/chemistry/a23urineprocrearatio.h"
#include "sheets/chemistry/a24urinecalcrearatio.h"
#include "sheets/chemistry/a26lipdsprofile.h"
#include "sheets/chemistry/a27milkanalysis.h"
#include "sheets/chemistry/a31volume.h"
#include "sheets/chemistry/a32volume.h"
#include "sheets/chemistry/a4stone.h"
#include "sheets/chemistry/flipdsprofile.h"
#include "sheets/chemistry/fmilkanalysis.h"
#include "sheets/chemistry/fstone.h"
#include "sheets/chemistry/furinecalcrearatio.h"
#include "sheets/chemistry/furineprocrearatio.h"
#include "sheets/chemistry/fvolume.h"

namespace lab::chemistry {

void registerSheets()
{
    ResultSheets &sheets = ResultSheets::instance();
    sheets.registerSheet<FLipdsProfile>(QStringLiteral("FLipdsProfile"));
    sheets.registerSheet<FStone>(QStringLiteral("FStone"));
    sheets.registerSheet<FUrineCalCreaRatio>(QStringLiteral("FUrineCalCreaRatio"));
    sheets.registerSheet<FUrineProCreaRatio>(QStringLiteral("FUrineProCreaRatio"));
    sheets.registerSheet<FVolume>(QStringLiteral("FVolume"));
    sheets.registerSheet<FMilkAnalysis>(QStringLiteral("FMilkAnalysis"));
}

void registerSections()
{
    registerSection(A26LipdsProfile());
    registerSection(A4Stone());
    registerSection(A24UrineCalCreaRatio());
    registerSection(A23UrineProCreaRatio());
    registerSection(A31Volume());
    registerSection(A32Volume());
    registerSection(A27MilkAnalysis());
}

} // namespace lab::chemistry
