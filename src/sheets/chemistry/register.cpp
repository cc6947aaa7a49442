/*
 * Connects the chemistry sheets and printed sections to the two registries that look after them.
 * registerSheets() enters each sheet class under a text name, while registerSections() passes on
 * the layout returned by each section function. The two share no state here and neither reads what
 * the other entered. A new test with both a sheet and a printout therefore needs a line in each.
 */
#include "sheets/chemistry/register.h"

#include "common/resultsheet.h"
#include "sheets/chemistry/a21lft.h"
#include "sheets/chemistry/a22elcphr.h"
#include "sheets/chemistry/a23urineprocrearatio.h"
#include "sheets/chemistry/a24urinecalcrearatio.h"
#include "sheets/chemistry/a25proteinlevel.h"
#include "sheets/chemistry/a26lipdsprofile.h"
#include "sheets/chemistry/a27milkanalysis.h"
#include "sheets/chemistry/a31volume.h"
#include "sheets/chemistry/a32volume.h"
#include "sheets/chemistry/a33t3t4tsh.h"
#include "sheets/chemistry/a34gtt.h"
#include "sheets/chemistry/a3electro.h"
#include "sheets/chemistry/a3electro1.h"
#include "sheets/chemistry/a3electro2.h"
#include "sheets/chemistry/a4stone.h"
#include "sheets/chemistry/a5bilirubin.h"
#include "sheets/chemistry/fbilirubin.h"
#include "sheets/chemistry/felecphs.h"
#include "sheets/chemistry/felectro.h"
#include "sheets/chemistry/felectro1.h"
#include "sheets/chemistry/fgtt.h"
#include "sheets/chemistry/flft.h"
#include "sheets/chemistry/flipdsprofile.h"
#include "sheets/chemistry/fmilkanalysis.h"
#include "sheets/chemistry/fproteinlevel.h"
#include "sheets/chemistry/fstone.h"
#include "sheets/chemistry/ft3t4tsh.h"
#include "sheets/chemistry/furinecalcrearatio.h"
#include "sheets/chemistry/furineprocrearatio.h"
#include "sheets/chemistry/fvolume.h"

namespace lab::chemistry {

void registerSheets()
{
    // One shared registry, taken by reference so that the entries below go into the instance
    // itself and not into a copy.
    ResultSheets &sheets = ResultSheets::instance();
    // The class is given as a template argument and no sheet object is passed. The text beside it
    // is a separate key that the compiler does not compare with the class name, so renaming a
    // class leaves its key as it was.
    sheets.registerSheet<FLipdsProfile>(QStringLiteral("FLipdsProfile"));
    sheets.registerSheet<FLFT>(QStringLiteral("FLFT"));
    sheets.registerSheet<FBILIRUBIN>(QStringLiteral("FBILIRUBIN"));
    sheets.registerSheet<FProteinLevel>(QStringLiteral("FProteinLevel"));
    sheets.registerSheet<FElecPhs>(QStringLiteral("FElecPhs"));
    sheets.registerSheet<FElectro>(QStringLiteral("FElectro"));
    sheets.registerSheet<FElectro1>(QStringLiteral("FElectro1"));
    sheets.registerSheet<FT3T4TSH>(QStringLiteral("FT3T4TSH"));
    sheets.registerSheet<FGTT>(QStringLiteral("FGTT"));
    sheets.registerSheet<FStone>(QStringLiteral("FStone"));
    sheets.registerSheet<FUrineCalCreaRatio>(QStringLiteral("FUrineCalCreaRatio"));
    sheets.registerSheet<FUrineProCreaRatio>(QStringLiteral("FUrineProCreaRatio"));
    sheets.registerSheet<FVolume>(QStringLiteral("FVolume"));
    sheets.registerSheet<FMilkAnalysis>(QStringLiteral("FMilkAnalysis"));
}

void registerSections()
{
    // Sheets and sections do not pair off one to one: there are fourteen sheets and sixteen
    // sections, with two volume sections, for instance, beside the single FVolume.
    registerSection(A26LipdsProfile());
    registerSection(A21LFT());
    registerSection(A5BILIRUBIN());
    registerSection(A25ProteinLevel());
    registerSection(A22ElcPhr());
    registerSection(A3ELectro());
    registerSection(A3ELectro1());
    registerSection(A3ELectro2());
    registerSection(A33T3T4TSH());
    registerSection(A34GTT());
    registerSection(A4Stone());
    registerSection(A24UrineCalCreaRatio());
    registerSection(A23UrineProCreaRatio());
    registerSection(A31Volume());
    registerSection(A32Volume());
    registerSection(A27MilkAnalysis());
}

} // namespace lab::chemistry
