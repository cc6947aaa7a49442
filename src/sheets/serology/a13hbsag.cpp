/*
 * Describes the printed ELISA section and the rules that adjust it. The layout lists the controls
 * with their columns; the rules then fill or drop the interpretation table, treat the remarks and
 * deal with blank markers. The table's two labels start without text in the layout, and
 * interpretationTable finds them by name, so the names have to agree in both places.
 */
#include "sheets/serology/a13hbsag.h"

#include "common/globals.h"
#include "platform/report/colours.h"
#include "platform/report/controls.h"

#include <QByteArray>

namespace lab::serology {

using namespace report::Look;
using namespace report::Kinds;
using report::Colours::Black;

namespace {

const QString tableHeading = QStringLiteral("   Anti HCV        HCV RNA / HCVAg      Interpretation\r\n");
// The columns are made with spaces: the third begins after 40 characters, and the continuation
// lines under entry 3 are padded to match. This holds only in a fixed-width font, which is why
// lblRems is set in Courier New.
const QString tableRows = QStringLiteral("1. Negative          Negative           Infection excluded.\r\n"
                                         "\r\n"
                                         "2. Positive          Positive           Acute or chronic infection.\r\n"
                                         "\r\n"
                                         "3. Negative          Positive           Early infection.\r\n"
                                         "                                        Chronic infection in immune\r\n"
                                         "                                        suppressed patient.\r\n"
                                         "\r\n"
                                         "4. Positive          Negative           Chronic or Resolved infection.\r\n");

// The interpretation table prints for one laboratory name, exactly as
// written; elsewhere its two labels stay empty and give back their height.
void interpretationTable(PrintedSection &s)
{
    report::Label *heading = s.label(QStringLiteral("lblRemsHead"));
    report::Label *rows = s.label(QStringLiteral("lblRems"));
    if (gLabName.toString() == QLatin1String(HcvTableLaboratory)) {
        heading->setCaption(tableHeading);
        rows->setCaption(tableRows);
        return;
    }
    heading->setCaption(QString());
    rows->setCaption(QString());
    // Both labels sit at the bottom of the section, so cutting the height takes away only their
    // space: 3870 - 360 - 2010 = 1500, still below the remarks, which end at 1005 + 270 = 1275.
    s.Detail->setHeight(s.Detail->height() - heading->height() - rows->height());
}

} // namespace

// The two values print with three decimals through the format "0.000", while the conclusion and
// the remarks are plain text columns.
const SectionLayout &A13HBsAg()
{
    // The layout takes bare character pointers, so the leaders are static too and declared before
    // it: they must exist when it is built and last as long as it does.
    static const QByteArray cutoffLeader = QByteArray(71, '-') + ':';
    // This leader is longer because its caption is shorter: 945 + 3510 and 1395 + 3060 both end at
    // 4455, so the two colons line up just before the values at 4500.
    static const QByteArray patientLeader = QByteArray(83, '-') + ':';
    // clang-format off
    static const SectionLayout layout{
        "A13HBsAg", "tblHBsAg", 3870,
        {
            {L, "Label2", "Cutoff Value", 255, 60, 1170, 270, 9, Bold},
            {L, "Label17", cutoffLeader.constData(), 1395, 60, 3060, 270, 8.25},
            {F, "txtCutoffValue", "Cutoff Value", 4500, 60, 2430, 270, 10, Bold, Black, "Arial", "0.000"},
            {L, "Label1", "Patient", 255, 330, 720, 270, 9, Bold},
            {L, "Label18", patientLeader.constData(), 945, 330, 3510, 270, 8.25},
            {F, "txtPatient", "Patient", 4500, 330, 2430, 270, 10, Bold, Black, "Arial", "0.000"},
            {L, "Label3", "Conclusion:", 255, 690, 1080, 270, 8.25, Bold},
            {F, "txtConclusion", "Conclusion", 1320, 690, 5610, 270, 12, Bold},
            {L, "lblRemarks", "Remarks:-", 270, 1005, 990, 270, 10, Bold},
            {F, "txtRemarks", "Remarks", 1335, 1005, 8115, 270, 12, Bold, Black, "Courier New"},
            {L, "lblRemsHead", "", 390, 1440, 9990, 360, 11, Bold, report::Colours::DarkOrange, "Courier New"},
            {L, "lblRems", "", 390, 1770, 9990, 2010, 10, Plain, Black, "Courier New"},
        },
        {
            {"txtCutoffValue", {"Label2", "Label17"}, "txtCutoffValue"},
            {"txtPatient", {"Label1", "Label18"}, "txtPatient"},
        },
        {interpretationTable, remarksRule(RemarksMarker::None, RemarksSpace::Kept), blankMarkers(Read::Value)},
    };
    // clang-format on
    return layout;
}

} // namespace lab::serology
