/*
 * Describes a grid of titre cells with a remarks box after them, then arranges the boxes once
 * ResultSheet has been constructed.
 */
#include "sheets/serology/fwidal1.h"

#include "sheets/serology/dilutiontable.h"
#include "sheets/serology/serologyboxes.h"

namespace lab::serology {

namespace {

constexpr int Antigens = 6;

SheetDescription widalDilutions()
{
    SheetDescription d = titreSheet("tblWidal", 5);
    // With `exact` false, blanks around a typed 0 do not stop it becoming NEGATIVE.
    for (int i = 0; i < Antigens * Dilutions; ++i)
        d.boxes << titreBox("1:", SheetFocus::NextBox, false);
    d.boxes << remarksBox();
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    return d;
}

} // namespace

FWidal1::FWidal1(QWidget *parent)
    : ResultSheet(widalDilutions(), parent)
{
    layOutDilutionGrid(*this, Antigens);
    resize(792, 531);
}

} // namespace lab::serology
