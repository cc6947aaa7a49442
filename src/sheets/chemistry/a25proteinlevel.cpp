/*
 * Describes four values with their leaders, units and ranges, followed by the remarks, in one
 * layout that is built on the first call and shared afterwards. Row entries link each value to its
 * labels by name, and the rules at the end then work on the named controls. The negative marking
 * is given the globulin alone, so the other values keep their normal colours.
 */
#include "sheets/chemistry/a25proteinlevel.h"

#include <QByteArray>

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

// Total protein, albumin and globulin carry the format "0.0", while the ratio carries none. The
// ratio's field is therefore wider: it runs from 4590 to 4590 + 2940 = 7530, just short of its
// range at 7575. It has no unit label, so its row entry names three labels where the others name
// four.
const SectionLayout &A25ProteinLevel()
{
    // Kept static and made before the layout, because the controls are given a bare pointer into
    // this text.
    static const QByteArray hyphens = QByteArray(81, '-') + ':';
    const char *const leader = hyphens.constData();
    using report::Colours::Black;

    // clang-format off
    static const SectionLayout layout{
        "A25ProteinLevel", "tblProteinLevel", 1470,
        {
            {F, "txtTotPro", "Total Protein", 4590, 15, 1245, 270, 10, Bold, Black, "Arial", "0.0"},
            {L, "lblTotPro1", "Total Protein", 30, 15, 1500, 270},
            {L, "lblTotPro2", leader, 1530, 15, 3030, 270, 8},
            {L, "lblTotPro3", "gm/dl", 5850, 15, 900, 270, 9},
            {L, "lblTotPro4", "6.6 - 8.7 gm/dl", 7575, 15, 2790, 270, 9},

            {F, "txtAlbumin", "Albumin", 4590, 285, 1245, 270, 10, Bold, Black, "Arial", "0.0"},
            {L, "lblAlbumin1", "Albumin", 30, 285, 1500, 270},
            {L, "lblAlbumin2", leader, 1530, 285, 3030, 270, 8},
            {L, "lblAlbumin3", "gm/dl", 5850, 285, 900, 270, 9},
            {L, "lblAlbumin4", "3.8 - 5.1 gm/dl", 7575, 285, 2790, 270, 9},

            {F, "txtGlobulin", "Globulin", 4590, 555, 1245, 270, 10, Bold, Black, "Arial", "0.0"},
            {L, "lblGlobulin1", "Globulin", 30, 555, 1500, 270},
            {L, "lblGlobulin2", leader, 1530, 555, 3030, 270, 8},
            {L, "lblGlobulin3", "gm/dl", 5850, 555, 900, 270, 9},
            {L, "lblGlobulin4", "2.3 - 3.5 gm/dl", 7575, 555, 2790, 270, 9},

            // The ratio prints with all its digits, over the empty unit column.
            {F, "txtAGRatio", "A/G Ratio", 4590, 855, 2940, 270, 10, Bold},
            {L, "lblAGRatio1", "A/G Ratio", 30, 855, 1500, 270},
            {L, "lblAGRatio2", leader, 1530, 855, 3030, 270, 8},
            {L, "Label1", "1.1 - 1.8", 7575, 855, 2790, 270, 9},

            {L, "lblRemarks", "Remarks:", 30, 1155, 1080, 270, 10, Bold},
            {F, "txtRemarks", "Remarks", 1140, 1155, 9210, 270, 10, Plain, Black, "Courier New"},
        },
        {
            {"txtTotPro", {"lblTotPro1", "lblTotPro2", "lblTotPro3", "lblTotPro4"}, "txtTotPro"},
            {"txtAlbumin", {"lblAlbumin1", "lblAlbumin2", "lblAlbumin3", "lblAlbumin4"}, "txtAlbumin"},
            {"txtGlobulin", {"lblGlobulin1", "lblGlobulin2", "lblGlobulin3", "lblGlobulin4"}, "txtGlobulin"},
            {"txtAGRatio", {"lblAGRatio1", "lblAGRatio2", "Label1"}, "txtAGRatio"},
        },
        {
            redNegatives(Read::Value, {"txtGlobulin"}),
            remarksRule(),
        },
    };
    // clang-format on
    return layout;
}

} // namespace lab::chemistry
