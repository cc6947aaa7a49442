/*
 * Builds the stone analysis sheet and proposes a conclusion from the components entered.
 * stoneAnalysis() lists a gross description, ten coded components and the conclusion; typing a
 * code puts its word in the box. templateFor() later compares those words with three fixed
 * patterns, so the component texts are the only input to the proposal.
 */
#include "sheets/chemistry/fstone.h"

namespace lab::chemistry {

namespace {

// Box positions, with the gross description at 0. They follow the order of the column names in
// stoneAnalysis(), so the two must be changed together.
constexpr int UricAcid = 1;
constexpr int Calcium = 2;
constexpr int Oxalate = 3;
constexpr int Cystine = 8;
constexpr int Conclusion = 11;

// Shared by the code table and by templateFor(), which compares whole texts: a different spelling
// in one place would stop the proposals from matching.
const QString Negative = QStringLiteral("Negative");
const QString Positive = QStringLiteral("Positive");

// The column name doubles as the caption, and a component left untouched counts as Negative.
SheetBox component(const char *column)
{
    SheetBox box;
    box.caption = QString::fromLatin1(column);
    box.initialText = Negative;
    box.hint = QStringLiteral("0 = Negative , 1 = Positive , 2 = Traces");
    box.codes = {{QStringLiteral("0"), Negative, SheetFocus::NextBox},
                 {QStringLiteral("1"), Positive, SheetFocus::NextBox},
                 {QStringLiteral("2"), QStringLiteral("Traces"), SheetFocus::NextBox}};
    return box;
}

SheetBox description(const char *column, const QString &initial, const QString &hint)
{
    SheetBox box;
    box.caption = QString::fromLatin1(column);
    box.multiLine = true;
    box.maxLength = 786;
    box.lines = 4;
    box.initialText = initial;
    box.hint = hint;
    return box;
}

SheetDescription stoneAnalysis()
{
    SheetDescription d;
    d.table = QStringLiteral("tblStone");
    d.boxes << description("Gross", QStringLiteral("RECEIVED SPECIMEN CONSISTS OF \r\n"), QString());
    // These ten take positions 1 to 10, which puts the conclusion, appended after them, at 11.
    for (const char *column : {"Uric Acid", "Calcium", "Oxalate", "Phosphate", "Magnesium", "Ammonium", "Carbonate",
                               "Cystine", "Cholesterol", "Bile Pigment"})
        d.boxes << component(column);
    d.boxes[UricAcid].heading = QStringLiteral("Chemical Examination:-");
    d.boxes[UricAcid].headingName = QStringLiteral("Label1");

    // The equals signs of the mixed calculus stand in one column in the fixed-pitch font.
    SheetBox conclusion = description("Diagnosis", QString(), QStringLiteral("0 = Pure UA , 1 = UAcid + Calcium"));
    // A proposal reached empty (templateFor), kept as the conclusion when left as proposed.
    conclusion.keepTemplate = true;
    // Stay keeps the focus in the conclusion after a code, where the components move on. For the
    // mixed calculus, 19 spaces and the 9 letters of "Uric Acid" equal 13 spaces and the 15 of
    // "Calcium Oxalate": 28 each.
    conclusion.codes = {
        {QStringLiteral("0"), QStringLiteral("Received Specimen Consists of Pure Uric Acid calculus."),
         SheetFocus::Stay},
        {QStringLiteral("1"),
         QStringLiteral("Received Specimen Consists of mixed calculus containing:\r\n") + QString(19, u' ')
             + QStringLiteral("Uric Acid = 60% \r\n") + QString(13, u' ') + QStringLiteral("Calcium Oxalate = 40%"),
         SheetFocus::Stay},
    };
    d.boxes << conclusion;

    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.hints = true;
    d.sizeTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    d.displayTitle = d.sizeTitle;
    return d;
}

} // namespace

FStone::FStone(QWidget *parent)
    : ResultSheet(stoneAnalysis(), parent)
{
    // Wide enough for a line of the standard conclusions.
    setMinimumWidth(640);
}

QString FStone::templateFor(int i) const
{
    // Other boxes keep whatever the base sheet offers.
    if (i != Conclusion)
        return ResultSheet::templateFor(i);
    const auto is = [this](int box, const QString &word) { return fieldText(box) == word; };
    // Both ends are included. Traces is not Negative, so a trace in this range rules the pattern
    // out.
    const auto allNegative = [&](int from, int to) {
        for (int box = from; box <= to; ++box)
            if (!is(box, Negative))
                return false;
        return true;
    };
    // Cholesterol and bile pigment (the last two) take no part in the proposal.
    if (is(UricAcid, Positive) && allNegative(Calcium, Cystine))
        return QStringLiteral("Received Specimen Consists of Pure Uric Acid.");
    // Starts at phosphate, box 4, because calcium and oxalate must be positive here.
    if (is(UricAcid, Negative) && is(Calcium, Positive) && is(Oxalate, Positive) && allNegative(Oxalate + 1, Cystine))
        return QStringLiteral("Received Specimen Consists of Pure Calcium Oxalate.");
    // The percentages are left blank for the operator to fill in.
    if (is(UricAcid, Positive) && is(Calcium, Positive) && is(Oxalate, Positive) && allNegative(Oxalate + 1, Cystine))
        return QStringLiteral("Received Specimen Consists Of: \r\n") + QString(9, u' ')
               + QStringLiteral("Uric Acid=  % \r\n") + QString(3, u' ') + QStringLiteral("Calcium Oxalate=  %");
    // Any other mix, such as uric acid with calcium but no oxalate, gets no proposal.
    return {};
}

} // namespace lab::chemistry
