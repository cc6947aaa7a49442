/*
 * Describes the routine urine sheet: each box has a starting text, and most have one-key codes
 * that replace the key with the report's wording and move on. The helpers code() and box() make
 * these, chemistry() and cells() make the kinds used more than once, and urine() puts them in
 * order. Specific gravity and sugar have no codes; a function run on leaving the box completes
 * their number instead.
 */
#include "sheets/clinical/furine.h"

#include <QRegularExpression>

namespace lab::clinical {

namespace {

// The whole text is a decimal number (blanks around it allowed).
bool isNumber(const QString &text)
{
    // Takes "1025", "-.5" and "5."; refuses an empty text, "1e3", "1,5" and words such as "NIL".
    // The pattern is compiled once, on the first call.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    return number.match(text).hasMatch();
}

// Letters match in both cases only where the caller passes false; by default "N" is a code and "n"
// is typed text.
OneKeyCode code(const char *key, const char *text, bool caseSensitive = true)
{
    // Only a text of exactly the key: a blank before it is typed text.
    return {QString::fromLatin1(key), QString::fromLatin1(text), SheetFocus::NextBox, caseSensitive, false};
}

SheetBox box(const char *initial, const char *hint = "", QList<OneKeyCode> codes = {})
{
    SheetBox b;
    b.initialText = QString::fromLatin1(initial);
    b.hint = QString::fromLatin1(hint);
    b.codes = std::move(codes);
    return b;
}

SheetBox chemistry()
{
    return box("NIL", "0=NIL , 1=POSITIVE , 2=TRACES , 3=FINE TRACES",
               {code("0", "NIL"), code("1", "POSITIVE"), code("2", "TRACES"), code("3", "FINE TRACES")});
}

// The codes are letters, which leaves the digits free for a typed count: 5 stays 5 before its
// "/HPF". The hint comes from the caller because its wording differs between the two boxes.
SheetBox cells(const char *hint)
{
    SheetBox b =
        box("NIL", hint,
            {code("N", "NUMEROUS", false), code("C", "NUMEROUS WITH CLUMPS", false), code("F", "FIELD FULL", false)});
    b.unit = QStringLiteral("/HPF");
    return b;
}

SheetDescription urine()
{
    SheetDescription d;
    d.table = QStringLiteral("tblUrine");
    d.captionWidth = 16; // "Colour..........:"
    d.captionFill = QLatin1Char('.');
    d.hints = true;
    d.enterInMultiLine = false;

    // A text that has its point already comes back unchanged, so leaving the box a second time
    // does not add another.
    SheetBox gravity = box("1.025");
    // 1025 is 1.025: the point goes after the first digit.
    gravity.onLeave = [](const QString &text, int) {
        return isNumber(text) && !text.contains(u'.') ? text.left(1) + u'.' + text.mid(1) : text;
    };
    SheetBox sugar = box("NIL");
    // " 2 " becomes "2%". With the sign the text is no longer a number, so leaving again adds
    // nothing, and "NIL" stays as it is.
    sugar.onLeave = [](const QString &text, int) { return isNumber(text) ? text.trimmed() + u'%' : text; };

    SheetBox epithelial = box("NIL", "N = NIL, O = Occasional", {code("N", "NIL"), code("O", "Occasional")});
    epithelial.unit = QStringLiteral("/HPF");

    SheetBox remarks = box("", "1 = SAMPLE BROUGHT FROM HOME", {code("1", "SAMPLE BROUGHT FROM HOME")});
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 6;

    // The order here is the order on the sheet. In the second box 0 to 2 give a word alone, while
    // 5 to 9 keep the digit and add the word: 7 becomes "7(Neutral)".
    d.boxes = {
        box("YELLOW", "0=YELLOW , 1=DARK YELLOW , 2=PALE YELLOW , 3=DEEP YELLOW , 4= REDDISH , 5=SMOKY",
            {code("0", "YELLOW"), code("1", "DARK YELLOW"), code("2", "PALE YELLOW"), code("3", "DEEP YELLOW"),
             code("4", "REDDISH"), code("5", "SMOKY")}),
        box("ACIDIC",
            "0=ACIDIC , 1=ALKALINE , 2=NEUTRAL , 5=5(Acidic) , 6=6(Acidic) , 7=7(Neutral) , 8=8(Alkaline) , "
            "9=9(Alkaline)",
            {code("0", "ACIDIC"), code("1", "ALKALINE"), code("2", "NEUTRAL"), code("5", "5(Acidic)"),
             code("6", "6(Acidic)"), code("7", "7(Neutral)"), code("8", "8(Alkaline)"), code("9", "9(Alkaline)")}),
        gravity,
        chemistry(),
        chemistry(),
        sugar,
        chemistry(),
        chemistry(),
        chemistry(),
        chemistry(),
        cells("N = NUMEROUS , C = NUMEROUS WITH CLUMPS , F = FIELDFULL"),
        cells("N = NUMEROUS , C = NUMEROUS WITH CLUMPS , F = FIELD FULL"),
        box("NIL", "H = HYALINE CAST SEEN", {code("H", "HYALINE CAST SEEN", false)}),
        box("NIL",
            "F = FEW URIC ACID , C = FEW CALCIUM OXALATE , N = NUMEROUS CALCIUM OXALATE, M = NUMEROUS AMORPHOUS "
            "URATE, T = NUMEROUS TRIPPLE PHOSPHATE",
            {code("F", "FEW URIC ACID", false), code("C", "FEW CALCIUM OXALATE", false),
             code("N", "NUMEROUS CALCIUM OXALATE", false), code("M", "NUMEROUS AMORPHOUS URATE", false),
             code("T", "NUMEROUS TRIPPLE PHOSPHATE", false)}),
        epithelial,
        box("", "0=Dont Show Blank Entry , 1=URATES          NIL", {code("0", ""), code("1", "URATES          NIL")}),
        remarks,
    };
    // Index 10, counted from 0, is the first cells() box; a box put in before it shifts this
    // number.
    d.boxes[10].newColumn = true; // the microscopy beside the physical and chemical findings
    return d;
}

} // namespace

FUrine::FUrine(QWidget *parent)
    : ResultSheet(urine(), parent)
{
}

} // namespace lab::clinical
