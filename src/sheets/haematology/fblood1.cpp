/*
 * Describes the cross-match sheet with three screening boxes and hands it to ResultSheet, which
 * does the rest; the class adds only its object name.
 */
#include "sheets/haematology/fblood1.h"

#include "sheets/haematology/crossmatch.h"

namespace lab::haematology {

namespace {

SheetBox screening()
{
    SheetBox box = crossMatchBox("0 = NEGATIVE , 1 = POSITIVE",
                                 {{QStringLiteral("0"), QStringLiteral("NEGATIVE"), SheetFocus::NextBox},
                                  {QStringLiteral("1"), QStringLiteral("POSITIVE"), SheetFocus::NextBox}});
    // A screening nobody touches therefore reads NEGATIVE.
    box.initialText = QStringLiteral("NEGATIVE");
    return box;
}

SheetDescription crossMatchWithScreening()
{
    // List order gives the box numbers: 0 and 1 take free text, 2 to 4 are the screenings, 5 is
    // the conclusion.
    return crossMatchSheet(QStringLiteral("tblBlood"),
                           {crossMatchBox(), crossMatchBox(), screening(), screening(), screening(),
                            conclusionBox("Donor's cells are NOT Compatible with the Recipient Serum.",
                                          "Donor's cells are COMPATIBLE With The Recipient Serum.")});
}

} // namespace

FBlood1::FBlood1(QWidget *parent)
    : ResultSheet(crossMatchWithScreening(), parent)
{
    setObjectName(QStringLiteral("FBlood1"));
}

} // namespace lab::haematology
