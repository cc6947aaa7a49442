/*
 * Assembles a volume section from the shared leader rows, the remarks and one hidden label. The
 * caller's texts name the section and its reading, and an empty range drops the normal-range label
 * from both the controls and the row's label list.
 */
#include "sheets/chemistry/volumesection.h"

#include "platform/report/controls.h"
#include "sheets/chemistry/leaderrows.h"

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

SectionLayout volumeSection(const char *name, const char *readingFor, const char *range)
{
    // The range must be a valid string, since its first character is read; pass "" for none.
    const bool hasRange = *range != '\0';
    std::vector<report::ControlDef> controls = leaderRowControls({
        {"lblVolume", "Volume", "lblVolume2", "txtVolume", "Volume", "lblUnitVolume", "ml", 60},
        {"lblReadingFor", readingFor, "lblReadingFor2", "txtReading", "Reading", hasRange ? "lblNormalReading" : nullptr,
         range, 330},
    });
    // At 615 with a height of 270 the remarks end at 885, inside the section's 930.
    const std::vector<report::ControlDef> remarks = remarksControls(615);
    controls.insert(controls.end(), remarks.begin(), remarks.end());
    // Its caption is what the reading prints after it.
    controls.push_back({L, "lblReading", "/24HRS", UnitLeft, 330, 900, 270, 9, Hidden});

    std::vector<const char *> readingLabels{"lblReadingFor", "lblReadingFor2"};
    if (hasRange)
        readingLabels.push_back("lblNormalReading");
    // Joins the stored unit and the hidden caption: "12 mg" prints as "12 mg/24HRS".
    const SectionRule perDay = [](PrintedSection &s) {
        report::Field *reading = s.field(u"txtReading");
        reading->setText(reading->text() + s.label(u"lblReading")->caption());
    };
    return SectionLayout{
        name,
        "tblVolume",
        930,
        controls,
        {
            {"txtVolume", {"lblVolume", "lblVolume2", "lblUnitVolume"}, "txtVolume"},
            {"txtReading", readingLabels, "txtReading"},
        },
        {perDay, remarksRule()},
    };
}

} // namespace lab::chemistry
