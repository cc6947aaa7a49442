/*
 * Lays out the stool report's printed section and fits it to the values it holds. A18Stool gives
 * the design as one table: the controls with their places, the rows that tie each value to its
 * caption, and the rules. closeUpOccultBlood is listed first and moves rows; captionsOverValues
 * then only shows or hides captions, and the remarks rule ends the list. The rules find controls
 * by name, so a control renamed in the table must be renamed in the rows and rules too.
 */
#include "sheets/clinical/a18stool.h"

#include "sheets/clinical/reportface.h"

namespace lab::clinical {

using namespace report::Look;
using namespace report::Kinds;

namespace {

// Blanks count as empty here, so a value of spaces alone loses its caption.
bool filled(const report::Field &field)
{
    return !field.text().trimmed().isEmpty();
}

// No occult blood: its row goes and each row below takes the place of the
// one above it, worked from the bottom so that each reads its neighbour's
// old top (the remarks' value takes the fats' value's, the same as its
// caption's). The band keeps its height.
void closeUpOccultBlood(PrintedSection &s)
{
    if (!s.field(u"txtOccultBlood")->text().isEmpty())
        return;
    const auto &rows = s.layout().rows; // gross, occult blood, then the rows that move
    s.hideRow(rows[1]);
    for (size_t i = rows.size() - 1; i >= 2; --i) {
        // On the last pass (i = 2) the hidden row's caption still supplies its top, so microscopy
        // moves from 630 to 360. The tops must be as laid out on entry: a second run would lift
        // the parasite row from 630 to 360, onto the microscopy.
        const int top = s.label(QString::fromLatin1(rows[i - 1].labels.front()))->top();
        for (report::Control *c : s.controlsOf(rows[i]))
            c->setTop(top);
    }
}

// The microscopy heading follows the gross and occult blood values, not its own: with both empty
// it is hidden even when txtMicroscopy has text.
void captionsOverValues(PrintedSection &s)
{
    for (const SectionRow &row : s.layout().rows) {
        const QString caption = QString::fromLatin1(row.labels.front());
        // Occult blood is settled by closeUpOccultBlood, microscopy is decided after the loop, and
        // the remarks caption is left as it stands.
        if (caption == u"lblOcltBlood" || caption == u"lblMicroScopy" || caption == u"lblRemarks")
            continue;
        s.label(caption)->setVisible(filled(*s.field(QString::fromLatin1(row.field))));
    }
    // A report written in the microscopy box carries its own headings.
    s.label(u"lblMicroScopy")->setVisible(filled(*s.field(u"txtGross")) || filled(*s.field(u"txtOccultBlood")));
}

} // namespace

const SectionLayout &A18Stool()
{
    // clang-format off
    static const SectionLayout layout{
        "A18Stool", "tblStool", 2310,
        {
            {L, "lblGross", "Gross:", 0, 60, 1260, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtGross", "Gross", 1620, 60, 6180, 270, 10, Bold, report::Colours::Black, Face},
            {L, "lblOcltBlood", "Occult Blood:", 0, 360, 1350, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtOccultBlood", "Occult Blood", 1620, 360, 2220, 270, 10, Bold, report::Colours::Black, Face},
            {L, "lblMicroScopy", "Microscopy:", 0, 630, 1080, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtMicroscopy", "Microscopy", 1620, 630, 7890, 270, 12, Bold, report::Colours::Black, "Courier New"},
            {L, "lblOvaPara", "OVA , Parasite:", 0, 900, 1440, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtOVAPARA", "OVA , Parasite", 1620, 900, 7260, 270, 10, Bold, report::Colours::Black, Face},
            {L, "lblAmobea", "Amoeba:", 0, 1170, 1260, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtAmoeba", "Amoeba", 1620, 1170, 7260, 270, 10, Bold, report::Colours::Black, Face},
            {L, "lblCharCrys", "Charcoat Crystals:", 0, 1440, 1710, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtCharcoatCrystals", "Charcoat Crystals", 1620, 1440, 7260, 270, 10, Bold, report::Colours::Black, Face},
            {L, "lblFatsFAcids", "Fats , Fatty Acids:", 0, 1710, 1710, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtFatsFattyAcids", "Fats , Fatty Acids", 1620, 1710, 7260, 270, 10, Bold, report::Colours::Black, Face},
            {L, "lblRemarks", "Remarks:", 0, 1980, 900, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtRemarks", "Remarks", 1620, 1980, 7890, 270, 12, Bold, report::Colours::Black, "Courier New"},
        },
        {
            {"txtGross", {"lblGross"}, "lblGross"},
            {"txtOccultBlood", {"lblOcltBlood"}, "lblOcltBlood"},
            {"txtMicroscopy", {"lblMicroScopy"}, "lblMicroScopy"},
            {"txtOVAPARA", {"lblOvaPara"}, "lblOvaPara"},
            {"txtAmoeba", {"lblAmobea"}, "lblAmobea"},
            {"txtCharcoatCrystals", {"lblCharCrys"}, "lblCharCrys"},
            {"txtFatsFattyAcids", {"lblFatsFAcids"}, "lblFatsFAcids"},
            {"txtRemarks", {"lblRemarks"}, "lblRemarks"},
        },
        {closeUpOccultBlood, captionsOverValues, remarksRule()},
    };
    // clang-format on
    return layout;
}

} // namespace lab::clinical
