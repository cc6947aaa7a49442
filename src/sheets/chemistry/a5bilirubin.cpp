/*
 * Builds the bilirubin section once: three values with one decimal, each on a row with its leader,
 * unit and normal range. Two steps then work on the values: one marks a negative indirect value in
 * red, the other hides the rows for which isNumberZero holds. Nothing is subtracted here; the
 * indirect value is printed from its own column.
 */
#include "sheets/chemistry/a5bilirubin.h"

#include "platform/text/currency.h"
#include "platform/text/error.h"

#include <QByteArray>

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

namespace {

// The stored text is the number 0; a text that is no number prints as it is.
bool isNumberZero(QStringView text)
{
    // A text that gives no number and a parse that throws both count as not zero, so the row is
    // printed. A stored 0.0 hides its row, but 0.04 is not zero and keeps it, although the format
    // shows one decimal.
    try {
        const auto number = text::Currency::parse(text);
        return number && number->isZero();
    } catch (const Error &) {
        return false;
    }
}

} // namespace

// The rule at 585 runs from 4590 to 5835, the width of the value column (4590 + 1245). It lies
// midway between the end of the direct row at 555 and the start of the indirect row at 615, so the
// three must move together.
const SectionLayout &A5BILIRUBIN()
{
    // Static, so that the pointer in the layout stays valid.
    static const QByteArray hyphens = QByteArray(60, '-') + ':';
    const char *const leader = hyphens.constData();
    using report::Colours::Black;

    // clang-format off
    static const SectionLayout layout{
        "A5BILIRUBIN", "tblBILIRUBIN", 900,
        {
            {F, "txtBilirubinTotal", "Bilirubin Total", 4590, 15, 1245, 270, 10, Bold, Black, "Arial", "0.0"},
            {L, "Label1", "Bilirubin Total", 30, 15, 1500, 270},
            {L, "Label17", leader, 1530, 15, 3030, 270, 8},
            {L, "Label3", "mg/dl", 5850, 15, 900, 270, 9},
            {L, "Label19", "0.1 - 1.1 mg/dl", 7575, 15, 2790, 270, 9},

            {F, "txtBilirubinConjugated", "Bilirubin Conjugated", 4590, 285, 1245, 270, 10, Bold, Black, "Arial", "0.0"},
            {L, "lblDirect", "Bilirubin   Direct", 30, 285, 2400, 270},
            {L, "Label21", leader, 2430, 285, 2130, 270, 8},
            {L, "Label4", "mg/dl", 5850, 285, 900, 270, 9},
            {L, "Label20", "0.1 - 0.4 mg/dl", 7575, 285, 2790, 270, 9},

            // Under the direct value, as in a written subtraction.
            {Ln, "Line1", "", 4590, 585, 5835, 585},

            {F, "txtBilirubinUnconjugated", "Bilirubin Unconjugated", 4590, 615, 1245, 270, 10, Bold, Black, "Arial", "0.0"},
            {L, "lblIndirect", "Bilirubin   Indirect", 30, 615, 2400, 270},
            {L, "Label23", leader, 2430, 615, 2130, 270, 8},
            {L, "Label24", "mg/dl", 5850, 615, 900, 270, 9},
            {L, "Label25", "0.6 - 0.9 mg/dl", 7575, 615, 2790, 270, 9},
        },
        {
            {"txtBilirubinTotal", {"Label1", "Label17", "Label3", "Label19"}, "txtBilirubinTotal"},
            {"txtBilirubinConjugated", {"lblDirect", "Label21", "Label4", "Label20"}, "txtBilirubinConjugated"},
            {"txtBilirubinUnconjugated", {"lblIndirect", "Label23", "Label24", "Label25"}, "txtBilirubinUnconjugated"},
        },
        {
            redNegatives(Read::Value, {"txtBilirubinUnconjugated"}),
            hideRows(isNumberZero, Read::Value),
        },
    };
    // clang-format on
    return layout;
}

} // namespace lab::chemistry
