/*
 * Describes the stool examination's sheet, which needs no code of its own beyond the description
 * handed to ResultSheet. The ready texts for the microscopy are built first, then small helpers
 * make the single-line and the multi-line boxes, and stool() joins them in the order in which they
 * stand on the sheet. One-key codes carry both the text they insert and where the focus goes next.
 */
#include "sheets/clinical/fstool.h"

#include <QStringList>

namespace lab::clinical {

namespace {

// The report texts are line lists joined by line breaks, none after the last
// line; the colons of their value lines stand in one column in a fixed-pitch font.
QString lines(const QStringList &list)
{
    return list.join(QStringLiteral("\r\n"));
}

// Built on the first call and kept, so the reference stays valid for the rest of the run; the two
// report texts work the same way.
const QString &protozoaForm()
{
    static const QString text = lines({
        "PROTOZOA:-",         "E.Histo (Veg)----:", "E.Histo (Cyst)---:",  "E.Coli (Veg)-----:", "E.Coli (Cyst)----:",
        "G.lambia (Veg)---:", "G.lambia (Cyst)--:", "T.hominis--------: ", "Others-----------:", "",
        "HELMINTHS:-",        "Ascaris----------:", "Enterobius-------:",  "T.trich----------:", "Hookworm---------:",
        "Strongyloides----:", "S.mansoni--------:", "Teanis sag-------:",  "H.nana-----------:",
    });
    return text;
}

const QString &reportText1()
{
    static const QString text = lines({
        "PHYSICAL EXAMINATION:",
        "         Colour----------: BROWN",
        "         Consistency-----: LOOSE",
        "         Mucus-----------: NIL",
        "         Blood-----------: NIL",
        "         Pus-------------: NIL",
        "         Parasites-------: NIL",
        "",
        "MICROSCOPIC EXAMINATION:",
        "         Ova-------------: NIL",
        "         Cyst------------: NIL",
        "         Trophozoite-----: NIL",
        "         Flagellates-----: NIL",
        "         R.B.C-----------: NIL /hpf            ",
        "         Pus Cells-------: 5-7 /hpf",
        "         Fat-------------: NIL",
    });
    return text;
}

const QString &reportText2()
{
    static const QString text = lines({
        "PHYSICAL EXAMINATION:",
        "   Colour----------: Brownish",
        "   Appearance------: Semi Formed",
        "   Mucus-----------: NIL",
        "   Blood-----------: NIL",
        "   Parasites-------: NIL",
        "",
        "MICROSCOPIC EXAMINATION:",
        "   Cyst------------: NIL",
        "   Trophozoite-----: NIL",
        "   R.B.C-----------: NIL /HPF            ",
        "   Pus Cells-------: NIL /HPF",
    });
    return text;
}

SheetBox line(const QString &initial)
{
    SheetBox b;
    b.initialText = initial;
    return b;
}

// The 786 characters hold the longest ready text, reportText1, at about 490 with its line breaks.
// A longer text needs this limit checked. The number of visible lines is left to the caller.
SheetBox report()
{
    SheetBox b;
    b.multiLine = true;
    b.maxLength = 786;
    b.fontPoints = 12;
    return b;
}

SheetDescription stool()
{
    SheetDescription d;
    d.table = QStringLiteral("tblStool");
    d.hints = true;
    d.enterInMultiLine = false;
    d.multiLineLeaveKeys = false;
    d.autoAdvance = AutoAdvance::NextBoxOrSave;

    // Starts empty, unlike the single-line boxes around it, so no result stands there until one is
    // entered.
    SheetBox occultBlood;
    occultBlood.hint = QStringLiteral("0 = Negative , 1 = Positive , 2 = Traces");
    occultBlood.codes = {{QStringLiteral("0"), QStringLiteral("Negative"), SheetFocus::NextBox},
                         {QStringLiteral("1"), QStringLiteral("Positive"), SheetFocus::NextBox},
                         {QStringLiteral("2"), QStringLiteral("Traces"), SheetFocus::NextBox}};

    SheetBox microscopy = report();
    microscopy.lines = 9;
    microscopy.hint = QStringLiteral("0 = NO WBC OR RBC SEEN. 1 = PHYSICAL EXAMINATION ... , 2 = PHYSICAL "
                                     "EXAMINATION -> Brwonish ...");
    // The form goes in as the template and not as initialText, which stays empty for this box.
    microscopy.templateText = protozoaForm();
    // 0 is a complete finding and moves on; 1 and 2 insert a whole report and keep the focus, so
    // its lines can be altered at once.
    microscopy.codes = {{QStringLiteral("0"), QStringLiteral("NO WBC OR RBC SEEN."), SheetFocus::NextBox},
                        {QStringLiteral("1"), reportText1(), SheetFocus::Stay},
                        {QStringLiteral("2"), reportText2(), SheetFocus::Stay}};

    SheetBox remarks = report();
    remarks.lines = 3;

    // The slash is the 18th character, after 17 blanks.
    const QString unreported = QString(17, u' ') + u'/';
    d.boxes = {line(QStringLiteral("BROWN LOOSE")),
               occultBlood,
               microscopy,
               line(QStringLiteral("NO OVA OR CYSTS SEEN.")),
               line(QStringLiteral("NIL")),
               line(unreported),
               line(unreported),
               remarks};
    return d;
}

} // namespace

FStool::FStool(QWidget *parent)
    : ResultSheet(stool(), parent)
{
}

} // namespace lab::clinical
