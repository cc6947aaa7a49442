#include "sheets/clinical/fsemen2.h"

#include "sheets/clinical/semenboxes.h"

namespace lab::clinical {

namespace {

SheetDescription secondSemenAnalysis()
{
    SheetDescription d;
    d.table = QStringLiteral("tblSemen2");
    d.captionWidth = 30;
    d.captionFill = QLatin1Char('-');
    d.hints = true;
    d.autoAdvance = AutoAdvance::NextBoxOrSave;

    // The three-hour motility is typed: it is not what the score and two
    // percentages lack to 100, as the first semen sheet's last motility box is.
    d.boxes = {semen::volume(),
               semen::number("0", "minutes"),
               semen::reaction(),
               semen::captioned(semen::count("", "", SheetFocus::NextBox), "Sperm Density"),
               semen::number("0", "Million / ml", "0 = Zero"),
               semen::number("", "", "(0=None , 1=Poor , 2=Moderate , 3=Good , 4=Excellent)"),
               semen::captioned(semen::number("/", "%"), "Live spermatozoa %ages")};
    for (int i = 7; i <= 14; ++i)
        d.boxes << semen::number("/", "%");
    for (SheetBox &box : d.boxes)
        box.alignment = Qt::AlignRight;
    d.boxes << semen::remarks(6);
    d.boxes[6].newColumn = true;
    return d;
}

} // namespace

FSemen2::FSemen2(QWidget *parent)
    : ResultSheet(secondSemenAnalysis(), parent)
{
}

} // namespace lab::clinical
