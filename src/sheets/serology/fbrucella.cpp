/*
 * Builds the two-titre Brucella sheet: a description made from the shared titre boxes goes to
 * ResultSheet, and the constructor then adjusts names and fonts on the finished widgets.
 */
#include "sheets/serology/fbrucella.h"

#include "sheets/serology/serologyboxes.h"

#include <QLabel>

namespace lab::serology {

namespace {

SheetDescription brucella()
{
    SheetDescription d = titreSheet("tblBrucella", 1);
    // The first box leads on to box 1, the second to the save button.
    d.boxes << titreBox("1:", 1, true) << titreBox("1:", SheetFocus::SaveButton, true);
    // The reference line is given as the box's unit text.
    d.boxes[0].unit = QStringLiteral("Significant Level Above  1:160");
    d.boxes[1].unit = QStringLiteral("Positive                        1:320");
    return d;
}

} // namespace

FBrucella::FBrucella(QWidget *parent)
    : ResultSheet(brucella(), parent)
{
    // The reference lines keep the names they have always had.
    lblValue[0]->setObjectName(QStringLiteral("lblValue_13"));
    lblValue[1]->setObjectName(QStringLiteral("lblValue_0"));
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < fieldCount(); ++i) {
        testField(i)->setFont(bold);
        fieldCaption(i)->setFont(bold);
    }
    resize(792, 491);
}

} // namespace lab::serology
