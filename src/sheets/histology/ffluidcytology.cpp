/*
 * Runs the entry sheet for tblFluidCytology. A description built once in the constructor gives
 * ResultSheet the boxes, their one-key codes and their number formats, and the overrides then
 * react to changes. Lymphocytes and polys feed a check that takes over the message box, and a gram
 * protein value clears the milligram one. Box positions from the enum link all of this, so they
 * have to agree with the order of the box list.
 */
#include "sheets/histology/ffluidcytology.h"

#include "common/resultsheetnumbers.h"
#include "platform/text/numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace lab::histology {

namespace {

// These are indexes into d.boxes, used by testField(), fieldText() and the codes' jump targets. A
// box added or moved in the list needs the same change here, or the checks would read a neighbour:
// Lymphocytes is 9 and Polys is 10 because nine and ten boxes stand before them.
enum {
    Specimen, Volume, Appearance, SpecificGravity, ProteinGm, ProteinMg, Sugar, Rbcs, Wbcs,
    Lymphocytes, Polys, ImmatureCells, Message, GramStain, AfbStain, Cytology, Remarks
};

const QString HideZero = QStringLiteral("0 = Hide in Report");
const QString HideSlash = QStringLiteral("/ = Hide in Report");

SheetBox box(const char *column, const char *initial, const QString &hint = {})
{
    SheetBox b;
    b.caption = QString::fromLatin1(column);
    b.initialText = QString::fromLatin1(initial);
    b.hint = hint;
    return b;
}

// A right-aligned box that starts at "0", accepts the NumericKeys list and is put in form by
// onLeave, which differs from box to box.
SheetBox number(const char *column, const QString &hint, const char *unit, BoxNormaliser onLeave)
{
    SheetBox b = box(column, "0", hint);
    b.keys = QString::fromLatin1(NumericKeys);
    b.unit = QString::fromLatin1(unit);
    b.onLeave = std::move(onLeave);
    b.alignment = Qt::AlignRight;
    return b;
}

SheetBox block(const char *column, int limit, int lines, const char *initial = "")
{
    SheetBox b = box(column, initial);
    b.multiLine = true;
    b.maxLength = limit;
    b.lines = lines;
    b.fontPoints = 12;
    return b;
}

// A number without a point gets one after its first digit: 102 is 1.02.
QString gravityOnLeave(const QString &text, int)
{
    // Text that already has a point comes back unchanged, so leaving the box again adds no second
    // one: 1020 becomes 1.020 and then stays so. Text that is not a number is also left as typed.
    if (!text::isNumeric(text) || text.contains(QLatin1Char('.')))
        return text;
    return text.left(1) + QLatin1Char('.') + text.mid(1);
}

// The two stains share codes 0 to 2 and differ only in the phrase for 3. Here next is the index of
// the box that follows, the AFB stain after the gram stain and the cytology after that.
QList<OneKeyCode> stainCodes(const char *none, int next)
{
    return {{QStringLiteral("0"), QStringLiteral("Negative"), next},
            {QStringLiteral("1"), QStringLiteral("Positive"), next},
            {QStringLiteral("2"), QStringLiteral("/"), next},
            {QStringLiteral("3"), QString::fromLatin1(none), next}};
}

SheetDescription fluidAnalysis()
{
    SheetDescription d;
    d.table = QStringLiteral("tblFluidCytology");
    SheetBox appearance = block("Appearance", 200, 3, "Color Clear, No Clot Seen. XANTHOCHROMASIA \r\nNegative.\r\n");
    appearance.hint = QStringLiteral("0 = Color Clear .... 1 = Colourless TURBIDITY ...");
    // Code 0 fills in one sentence and names the specific gravity as the next box. Code 1 fills in
    // four lines and stays, so they can be edited on the spot.
    appearance.codes = {
        {QStringLiteral("0"), QStringLiteral("Color Clear, No Clot Seen. XANTHOCHROMASIA Negative."), SpecificGravity},
        {QStringLiteral("1"),
         QStringLiteral("--------------------:  COLOURLESS\r\nTURBIDITY-----------:  NIL\r\n"
                        "COAGULUM------------:  NIL\r\nXANTHOCHROMIA-------:  NIL"),
         SheetFocus::Stay},
    };
    SheetBox message = box("Message", "This is Lymphocytes",
                           QStringLiteral("0 = This Is Lymphocyte , 1 = These Are Lymphocytes"));
    message.codes = {{QStringLiteral("0"), QStringLiteral("This Is Lymphocyte"), GramStain},
                     {QStringLiteral("1"), QStringLiteral("These Are Lymphocytes"), GramStain}};
    SheetBox gram = box("Gram Stain", "/",
                        QStringLiteral("0 = Negative , 1 = Positive , 2 = / , 3 = No Organism Seen"));
    gram.codes = stainCodes("No Organism Seen", AfbStain);
    SheetBox afb = box("AFB Stain", "/", QStringLiteral("0 = Negative , 1 = Positive , 2 = / , 3 = No AFB Seen"));
    afb.codes = stainCodes("No AFB Seen", Cytology);
    SheetBox cytology = block("Cytology", 786, 3);
    cytology.hint = QStringLiteral("0 = No malignant cell is seen , 1 = Malignant cells are seen");
    cytology.codes = {{QStringLiteral("0"), QStringLiteral("No malignant cell is seen"), Remarks},
                      {QStringLiteral("1"), QStringLiteral("Malignant cells are seen"), Remarks}};
    // Left as offered, the prompt is taken back: it is never stored.
    cytology.templateText = QStringLiteral("MALIGNANT CELLS ");
    // Replaced by the booked test's name when the sheet opens.
    SheetBox specimen = box("Specimen", "");
    specimen.prompt = QStringLiteral("Default From Slip...");
    // The two cell totals use box() and not number(), so no key list or leaving format is set on
    // them: their hiding mark is "/", which is not a number.
    SheetBox rbcs = box("Total RBCs", "0", HideSlash);
    rbcs.unit = QStringLiteral("/cmm");
    rbcs.alignment = Qt::AlignRight;
    SheetBox wbcs = box("Total WBCs", "0", HideSlash);
    wbcs.unit = QStringLiteral("/cmm");
    wbcs.alignment = Qt::AlignRight;
    // The order here is the enum's order and must stay so.
    d.boxes = {
        specimen,
        number("Volume", {}, "ml", numberWithPointOnLeave()),
        appearance,
        number("Specific Gravity", HideZero, "", gravityOnLeave),
        number("Total Protein (gm)", HideZero, "", numberWithPointOnLeave(QStringLiteral(".000"))),
        number("Total Protein (mg)", HideZero, "/100ml", numberOnLeave()),
        number("Sugar", HideZero, "mg/100ml", numberOnLeave()),
        rbcs,
        wbcs,
        number("Lymphocytes", HideZero, "%", numberOnLeave()),
        number("Polys", HideZero, "%", numberOnLeave()),
        number("ImmatureCells", HideZero, "%", numberOnLeave()),
        message,
        gram,
        afb,
        cytology,
        block("Remarks", 786, 2),
    };
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.hints = true;
    d.sizeTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    d.displayTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    return d;
}

} // namespace

FFluidCytology::FFluidCytology(QWidget *parent)
    : ResultSheet(fluidAnalysis(), parent)
{
    // The message is typed between the polys and the immature cells.
    setTabOrder(testField(Polys), testField(Message));
    // The three calls form a chain, each placing its second box after its first, so the tab order
    // becomes polys, message, immature cells, gram stain, although the message comes after the
    // immature cells in the box list.
    setTabOrder(testField(Message), testField(ImmatureCells));
    setTabOrder(testField(ImmatureCells), testField(GramStain));
}

// Grams win over milligrams: with 3.5 in the gram box, a 20 typed into the milligram box goes back
// to 0, so milligrams can be entered only while the gram value is zero. The test for "0" skips a
// needless write and ends the exchange if that write is itself reported as a change.
void FFluidCytology::boxChanged(int i)
{
    if (i == Lymphocytes || i == Polys)
        checkDifferential();
    if ((i == ProteinGm || i == ProteinMg) && text::val(fieldText(ProteinGm)) != 0
        && fieldText(ProteinMg) != QLatin1String("0"))
        setFieldText(ProteinMg, QStringLiteral("0")); // a gram value stands alone
}

// Lymphocytes and polys add up to 100, or are both 0 (no count): the
// message box is the operator's only then; otherwise it says what is wrong.
void FFluidCytology::checkDifferential()
{
    // The sum is rounded before it is compared, halves going to the even number, so 99.5 and 100.5
    // both count as 100. The result may also hold no value; that equals neither 0 nor 100 and so
    // falls through to the error branch, where the caption shows "?".
    const auto sum = withinRange(
        [this] { return text::roundHalfEven(text::val(fieldText(Polys)) + text::val(fieldText(Lymphocytes))); });
    // The cast relies on Message being described as a single-line box; made multi-line, it would
    // no longer be a QLineEdit.
    auto *message = qobject_cast<QLineEdit *>(testField(Message));
    QLabel *caption = fieldCaption(Message);
    // With no count the box is unlocked, gets its frame back and is emptied, which removes a
    // counting error left from before.
    if (sum == 0) {
        caption->clear();
        setFieldLocked(Message, false);
        message->setFrame(true);
        setFieldText(Message, QString());
        return;
    }
    // With a count the box is locked and loses its frame, whether the sum is right or not. At 100
    // both text and caption are emptied. Otherwise the error text goes in and the caption gives
    // the difference: polys 60 and lymphocytes 30 leave 10, while 60 and 55 leave -15.
    setFieldLocked(Message, true);
    message->setFrame(false);
    if (sum == 100) {
        setFieldText(Message, QString());
        caption->clear();
    } else {
        setFieldText(Message, QString::fromLatin1(CountingError));
        caption->setText(QStringLiteral("Remaining Sum% = ")
                         + (sum ? text::str(double(100 - *sum)) : QStringLiteral("?")));
    }
}

// With the whole default text selected, the first key typed replaces it, so the box holds just the
// code.
void FFluidCytology::boxEntered(int i)
{
    // The appearance is replaced by a code typed on entering it.
    if (i == Appearance)
        qobject_cast<QPlainTextEdit *>(testField(i))->selectAll();
}

} // namespace lab::histology
