/*
 * Builds the Brucella dilution sheet from a description of ten equal cells and a remarks box, then
 * moves them into the shared grid.
 */
#include "sheets/serology/fbrucella1.h"

#include "sheets/serology/dilutiontable.h"
#include "sheets/serology/serologyboxes.h"

namespace lab::serology {

namespace {

constexpr int Species = 2;

SheetDescription brucellaDilutions()
{
    SheetDescription d = titreSheet("tblBrucella", 3);
    for (int i = 0; i < Species * Dilutions; ++i)
        d.boxes << titreBox("1:", SheetFocus::NextBox, false);
    d.boxes << remarksBox(2);
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    return d;
}

} // namespace

FBrucella1::FBrucella1(QWidget *parent)
    : ResultSheet(brucellaDilutions(), parent)
{
    // Must use the same Species as the description, since box 10 is taken as the remarks.
    layOutDilutionGrid(*this, Species);
    resize(792, 531);
}

} // namespace lab::serology
