/*
 * Describes a three-box cross-match sheet and leaves all behaviour to ResultSheet.
 */
#include "sheets/haematology/fblood2.h"

#include "sheets/haematology/crossmatch.h"

namespace lab::haematology {

namespace {

SheetDescription crossMatchAlone()
{
    // The groups' hint speaks of 0 and 1, but they stay as typed.
    const char *groups = "0 = O NEGATIVE , 1 = O POSITIVE";
    // Boxes 0 and 1 are given a hint but no codes; only box 2, the conclusion, turns 0 or 1 into a
    // sentence.
    return crossMatchSheet(QStringLiteral("vtblBlood"),
                           {crossMatchBox(groups), crossMatchBox(groups),
                            conclusionBox("Donor's blood is NOT compatible with the Recipient blood.",
                                          "Donor's Blood Is Compatible With The Recipient Blood.")});
}

} // namespace

FBlood2::FBlood2(QWidget *parent)
    : ResultSheet(crossMatchAlone(), parent)
{
    setObjectName(QStringLiteral("FBlood2"));
}

} // namespace lab::haematology
