/*
 * Prints three hormone values above a fixed table of disease patterns. Each value has a field that
 * supplies the number and a label, empty in the layout, that shows it; valuesAsLabels copies from
 * one to the other when the section is prepared. The table text is joined once and kept, as is the
 * layout that points to it.
 */
#include "sheets/chemistry/a33t3t4tsh.h"

#include "platform/report/controls.h"
#include "platform/text/numbers.h"

#include <QByteArray>

#include <cmath>

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

namespace {

// The blanks line up the columns in the fixed-pitch font.
const char *const tableHeading = "TYPE OF DISEASES                T3           T4       TSH\r\n";
// In the first line of each numbered entry the T3, T4 and TSH words begin after 34, 49 and 60
// characters, so an edited line must keep those counts. The heading is set in size 11 against 10
// here, so its own blanks are counted differently.
const char *const tableLines[] = {
    "1. Conventional hyperthyroidism   Raised         Raised     Very low",
    "   (95% of cases)",
    "2. T3-hyperthyroidism             Raised         Normal     Very low",
    "   (5% of cases)",
    "3. Subclinical hyperthyroidism    Normal         Normal     Very low",
    "4. Primary hypothyroidism         Not sensitive  Low        Raised",
    "                                                        (Usualy>10 mIU/ml)",
    "5. Subclinical hypothyroidism     Not sensitive  Normal     Raised",
    "6. Secondary hypothyroidism       Not sensitive  Low        Very low",
    "   i.e. pituitary or ",
    "   hypothalamic disease",
};

// Joins the lines with a break between them and none after the last. The reference leads to a
// static array, so the pointer taken from it in the layout does not dangle. Added lines are picked
// up by the loop, but the label's height of 2730 is fixed.
const QByteArray &tableBody()
{
    static const QByteArray body = [] {
        QByteArrayList lines;
        for (const char *line : tableLines)
            lines << line;
        return lines.join("\r\n");
    }();
    return body;
}

// Each value prints through its label, beside where its field stands: as
// stored, or " More Than " and the number when it was typed with a point
// at its end.
void valuesAsLabels(PrintedSection &s)
{
    // Each pair deduces pointers and not arrays, which lets names of different lengths share one
    // list.
    for (const auto &[fieldName, labelName] :
         {std::pair{u"txtT3", u"lblT3"}, std::pair{u"txtT4", u"lblT4"}, std::pair{u"txtTSH", u"lblTSH"}}) {
        report::Field *field = s.field(fieldName);
        report::Label *value = s.label(labelName);
        // An empty format is used because the test below depends on a final point still being
        // there.
        const QString stored = report::Field::formatValue(field->value(), QString());
        // Hidden so that it does not print over the label; its value and left edge are still used.
        field->setVisible(false);
        value->setLeft(field->left() + 100);
        value->setCaption(stored);
        // A stored "100." becomes " More Than 100", while "12.5" stays as it is. The sign is
        // dropped, so "-5." gives " More Than 5". Empty text does not end in a point and leaves
        // the label empty.
        if (stored.endsWith(u'.'))
            value->setCaption(QStringLiteral(" More Than ") + text::shortestText(std::fabs(text::val(stored))));
    }
}

} // namespace

// The frame is 1080 high and the last value row ends at 690 + 270 = 960, inside it. The table ends
// at 1770 + 2730 = 4500, within the section's 4560.
const SectionLayout &A33T3T4TSH()
{
    static const QByteArray leader = QByteArray(74, '-') + ':';
    const char *const l = leader.constData();

    // clang-format off
    static const SectionLayout layout{
        "A33T3T4TSH", "tblT3T4TSH", 4560,
        {
            {S, "Shape1", "", 0, 0, 10380, 1080},

            {L, "lblT3Name", "T3:", 120, 60, 1410, 270, 10, Bold},
            {L, "lblT3Leader", l, 1530, 60, 2940, 270, 8},
            {F, "txtT3", "T3", 4500, 60, 1245, 270, 10, Bold},
            {L, "lblT3", "", 4500, 60, 2400, 270, 10, Bold},
            {L, "lblT3Range", "1.0 - 3.0 nmol/L", 7575, 60, 2700, 270, 9},

            {L, "lblT4Name", "T4:", 120, 375, 1410, 270, 10, Bold},
            {L, "lblT4Leader", l, 1530, 375, 2940, 270, 8},
            {F, "txtT4", "T4", 4500, 375, 1245, 270, 10, Bold},
            {L, "lblT4", "", 4500, 375, 2400, 270, 10, Bold},
            {L, "lblT4Range", "60 -160 nmol/L", 7575, 375, 2700, 270, 9},

            {L, "lblTSHName", "T S H:", 120, 690, 1410, 270, 10, Bold},
            {L, "lblTSHLeader", l, 1530, 690, 2940, 270, 8},
            {F, "txtTSH", "TSH", 4500, 690, 1245, 270, 10, Bold},
            {L, "lblTSH", "", 4500, 690, 2400, 270, 10, Bold},
            {L, "lblTSHRange", "0.2 - 4.0 miu/ml", 7575, 690, 2700, 270, 9},

            {L, "lblRemsHead", tableHeading, 0, 1440, 10380, 300, 11, Bold, report::Colours::Black, "Courier New"},
            {L, "lblRems", tableBody().constData(), 0, 1770, 10380, 2730, 10, Plain, report::Colours::Black, "Courier New"},
        },
        {
            {"txtT3", {"lblT3Name", "lblT3Leader", "lblT3", "lblT3Range"}, "txtT3"},
            {"txtT4", {"lblT4Name", "lblT4Leader", "lblT4", "lblT4Range"}, "txtT4"},
            {"txtTSH", {"lblTSHName", "lblTSHLeader", "lblTSH", "lblTSHRange"}, "txtTSH"},
        },
        {valuesAsLabels},
    };
    // clang-format on
    return layout;
}

} // namespace lab::chemistry
