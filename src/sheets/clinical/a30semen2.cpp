/*
 * Describes a semen analysis section as one fixed table, with a line for each finding: name,
 * leader, value and reference texts under the headings Normal and Pathological. The lines down to
 * the motility score carry measured quantities, and those from 2220 on stand under a heading for
 * percentages. The rows list is empty and remarksRule is the only rule, so nothing defined here
 * hides or closes up a line whose value is empty. Below the findings come the remarks, the key to
 * the motility score and the transport note, which sits to the right of the key.
 */
#include "sheets/clinical/a30semen2.h"

#include "sheets/clinical/reportface.h"

#include <QByteArray>

namespace lab::clinical {

using namespace report::Look;
using namespace report::Kinds;

// Go by the caption and data name, not the control name: txtModerate, txtSluggish and txtNonMotile
// hold the readings at 1, 3 and 4 hours, txtImmature the defective heads, txtPhead the midpieces,
// txtGiantform the tails and txtDtail the immature forms. Field1 is the density and Field2 the
// score. The last string of some values is a number format: "0.00" shows a volume of 3.5 as 3.50,
// and "#,##0" groups thousands and drops decimals. The reaction has none, since whole numbers
// would turn a pH of 7.4 into 7.
const SectionLayout &A30Semen2()
{
    // Both leader strings must outlive the layout, which is built from pointers into them; as
    // statics declared ahead of it they are destroyed after it. In the table a leader has to come
    // before its row name, because the name's box reaches across it: the volume's name runs from
    // 780 to 780 + 3450 = 4230, over a leader that starts at 3100. Listed the other way round, the
    // hyphens would print over the name.
    static const QByteArray leader = QByteArray(55, '-') + ':';
    // Used by Leader7 alone, on the live spermatozoa line. Its box, 950 wide from 3100, is the
    // same as those of the leaders below it, so only the text is longer. The boxes of this block
    // end at 4050 with the values at 4320, while those of the first block end at 4065 with the
    // values at 4230.
    static const QByteArray liveLeader = QByteArray(64, '-') + ':';
    // Shared by the other fourteen leaders, so a change to the string alters them all at once. The
    // tops in the table are written out rather than computed, and the steps are uneven: 3030 to
    // 3285 is 255, and 3825 to 4065 is 240. To insert a line, every control below it has to be
    // moved by hand, the remarks, key and transport note included, and the section's height of
    // 6450 raised, as the key already ends at 5220 + 1140 = 6360.
    const char *const l = leader.constData();
    // Every control in the table takes its colour from here, so another value would recolour the
    // whole section, reference texts and key included. The reference texts are fixed labels and
    // are not worked out from the values: a result outside its range prints in the same colour and
    // weight as one within it.
    constexpr auto Black = report::Colours::Black;

    // Row names at 780 (9 pt bold, reaching to the values and printed over
    // their leaders' first hyphens), leaders from 3100, values (10 pt bold)
    // at 4230 and 4320, reference values (8.25 pt bold) at 6285 and 8370.
    // clang-format off
    static const SectionLayout layout{
        "A30Semen2", "tblSemen2", 6450,
        {
            {L, "lblNormalHeading", "Normal", 6285, 0, 1900, 270, 8.25, Bold, Black, Face},
            {L, "lblPathologicalHeading", "Pathological", 8370, 0, 1900, 270, 8.25, Bold, Black, Face},

            {L, "Leader1", l, 3100, 270, 965, 270, 8.25, Plain, Black, Face},
            {L, "lblVolume", "Volume", 780, 270, 3450, 270, 9, Bold, Black, Face},
            {F, "txtVolume", "Volume", 4230, 270, 1800, 270, 10, Bold, Black, Face, "0.00"},
            {L, "lblVolumeNormal", "2--6 ml", 6285, 270, 1900, 270, 8.25, Bold, Black, Face},
            {L, "lblVolumePathological", "<1.5 ml", 8370, 270, 1900, 270, 8.25, Bold, Black, Face},
            {L, "Leader2", l, 3100, 540, 965, 270, 8.25, Plain, Black, Face},
            {L, "lblLiquefaction", "Liqufication time", 780, 540, 3450, 270, 9, Bold, Black, Face},
            {F, "txtLiquficationTime", "Liqufication time", 4230, 540, 1800, 270, 10, Bold, Black, Face, "#,##0"},
            {L, "lblLiquefactionNormal", "Complete in 10--30 min", 6285, 540, 2000, 270, 8.25, Bold, Black, Face},
            {L, "Leader3", l, 3100, 810, 965, 270, 8.25, Plain, Black, Face},
            {L, "lblReaction", "Reaction", 780, 810, 3450, 270, 9, Bold, Black, Face},
            {F, "txtReaction", "Reaction (PH)", 4230, 810, 1260, 270, 10, Bold, Black, Face},
            {L, "lblReactionNormal", "7.2--7.8", 6300, 810, 1900, 270, 8.25, Bold, Black, Face},
            {L, "Leader4", l, 3100, 1080, 965, 270, 8.25, Plain, Black, Face},
            {L, "lblDensity", "Sperm Density", 780, 1080, 3450, 270, 9, Bold, Black, Face},
            {F, "Field1", "Sperm Density", 4230, 1080, 1800, 270, 10, Bold, Black, Face, "#,##0"},
            {L, "lblDensityNormal", ">20million/ml", 6285, 1080, 1900, 270, 8.25, Bold, Black, Face},
            {L, "lblDensityPathological", "< 10", 8370, 1080, 1900, 270, 8.25, Bold, Black, Face},
            {L, "Leader5", l, 3100, 1350, 965, 270, 8.25, Plain, Black, Face},
            {L, "lblTotCnt", "Total No. sperm / ejaculate", 780, 1350, 3450, 270, 9, Bold, Black, Face},
            {F, "txtTotCnt", "Total No sperm per ejaculate", 4230, 1350, 1800, 270, 10, Bold, Black, Face, "#,##0"},
            {L, "lblTotCntNormal", ">80 million/ejaculate", 6285, 1350, 2000, 270, 8.25, Bold, Black, Face},
            {L, "lblTotCntPathological", "< 20", 8370, 1350, 1900, 270, 8.25, Bold, Black, Face},
            {L, "Leader6", l, 3100, 1620, 965, 270, 8.25, Plain, Black, Face},
            {L, "lblScore", "Progressive Motility Score", 780, 1620, 3450, 270, 9, Bold, Black, Face},
            {F, "Field2", "Progressive Motility Score", 4230, 1620, 1800, 270, 10, Bold, Black, Face, "#,##0"},
            {L, "lblScoreNormal", "3--4 score", 6285, 1620, 1900, 270, 8.25, Bold, Black, Face},
            {L, "lblScorePathological", "0--1", 8370, 1620, 1900, 270, 8.25, Bold, Black, Face},

            {L, "lblPercentHeading", "Percent  of Total ", 6285, 1980, 1900, 270, 9, Bold, Black, Face},
            {L, "Leader7", liveLeader.constData(), 3100, 2220, 950, 270, 8.25, Plain, Black, Face},
            {L, "lblActive", "Live spermatozoa", 780, 2220, 3540, 270, 9, Bold, Black, Face},
            {F, "txtActive", "Live spermatozoa", 4320, 2220, 1800, 270, 10, Bold, Black, Face},
            {L, "lblActiveNormal", "> 50", 6285, 2220, 1900, 270, 8.25, Bold, Black, Face},
            {L, "lblActivePathological", "< 35", 8370, 2220, 1900, 270, 8.25, Bold, Black, Face},
            {L, "Leader8", l, 3100, 2490, 950, 270, 8.25, Plain, Black, Face},
            {L, "lblModerate", "1 hour after ejaculation", 780, 2490, 3540, 270, 9, Bold, Black, Face},
            {F, "txtModerate", "1 hour after ejaculation", 4320, 2490, 1800, 270, 10, Bold, Black, Face},
            {L, "lblModerateNormal", "> 70", 6285, 2490, 1900, 270, 8.25, Bold, Black, Face},
            {L, "Leader9", l, 3100, 2760, 950, 270, 8.25, Plain, Black, Face},
            {L, "lblSluggish", "3 hour after ejaculation", 780, 2760, 3540, 270, 9, Bold, Black, Face},
            {F, "txtSluggish", "3 hour after ejaculation", 4320, 2760, 1800, 270, 10, Bold, Black, Face},
            {L, "lblSluggishNormal", "> 60", 6285, 2760, 1900, 270, 8.25, Bold, Black, Face},
            {L, "Leader10", l, 3100, 3030, 950, 270, 8.25, Plain, Black, Face},
            {L, "lblNonMotile", "4 hour after ejaculation", 780, 3030, 3540, 270, 9, Bold, Black, Face},
            {F, "txtNonMotile", "4 hour after ejaculation", 4320, 3030, 1800, 270, 10, Bold, Black, Face},
            {L, "lblNonMotileNormal", "> 50", 6285, 3030, 1900, 270, 8.25, Bold, Black, Face},
            {L, "lblNonMotilePathological", "> 35", 8370, 3030, 1900, 270, 8.25, Bold, Black, Face},
            {L, "Leader11", l, 3100, 3285, 950, 270, 8.25, Plain, Black, Face},
            {L, "lblNormal", "Normal  spermatozoa", 780, 3285, 3540, 270, 9, Bold, Black, Face},
            {F, "txtNormal", "Normal  spermatozoa", 4320, 3285, 1800, 270, 10, Bold, Black, Face},
            {L, "lblNormalNormal", "> 60", 6285, 3285, 1900, 270, 8.25, Bold, Black, Face},
            {L, "lblNormalPathological", "> 35", 8370, 3285, 1900, 270, 8.25, Bold, Black, Face},
            {L, "Leader12", l, 3100, 3555, 950, 270, 8.25, Plain, Black, Face},
            {L, "lblImmature", "Defective heads", 780, 3555, 3540, 270, 9, Bold, Black, Face},
            {F, "txtImmature", "Defective heads", 4320, 3555, 1800, 270, 10, Bold, Black, Face},
            {L, "lblImmatureNormal", "< 35", 6285, 3555, 1900, 270, 8.25, Bold, Black, Face},
            {L, "lblImmaturePathological", "< 60", 8370, 3555, 1900, 270, 8.25, Bold, Black, Face},
            {L, "Leader13", l, 3100, 3825, 950, 270, 8.25, Plain, Black, Face},
            {L, "lblPhead", "Defective midpiece", 780, 3825, 3540, 270, 9, Bold, Black, Face},
            {F, "txtPhead", "Defective midpiece", 4320, 3825, 1800, 270, 10, Bold, Black, Face},
            {L, "lblPheadNormal", "< 20", 6285, 3825, 1900, 270, 8.25, Bold, Black, Face},
            {L, "lblPheadPathological", "< 25", 8370, 3825, 1900, 270, 8.25, Bold, Black, Face},
            {L, "Leader14", l, 3100, 4065, 950, 270, 8.25, Plain, Black, Face},
            {L, "lblGiantform", "Defective tails", 780, 4065, 3540, 270, 9, Bold, Black, Face},
            {F, "txtGiantform", "Defective tails", 4320, 4065, 1800, 270, 10, Bold, Black, Face},
            {L, "lblGiantformNormal", "< 20", 6285, 4065, 1900, 270, 8.25, Bold, Black, Face},
            {L, "lblGiantformPathological", "< 25", 8370, 4065, 1900, 270, 8.25, Bold, Black, Face},
            {L, "Leader15", l, 3100, 4335, 950, 270, 8.25, Plain, Black, Face},
            {L, "lblDtail", "Immature form", 780, 4335, 3540, 270, 9, Bold, Black, Face},
            {F, "txtDtail", "Immature form", 4320, 4335, 1800, 270, 10, Bold, Black, Face},
            {L, "lblDtailNormal", "< 4", 6285, 4335, 1900, 270, 8.25, Bold, Black, Face},

            {L, "lblRemarks", "Remarks:-", 330, 4650, 930, 270, 8.25, Bold, Black, Face},
            {F, "txtRemarks", "Remarks", 1260, 4650, 9053, 270, 12, Bold, Black, "Courier New"},
            // Its line ends where the key begins, so that remarks which push it down push the key too.
            {L, "lblScoreKeyHeading", "Motility score grade:", 30, 4965, 2500, 255, 9, Bold, Black, Face},
            {L, "lblScoreKey", "0=None  1=Poor  2=Moderate  3=Good  4=Excellent", 30, 5220, 1080, 1140, 8.25, Plain, Black, Face},
            {L, "lblTransport", "Ejaculate sperm should be maintained  at  37 C during Transport  up  to the lab.", 2160, 5940, 6750, 240, 8.25, Plain, Black, Face},
        },
        {},
        {remarksRule()},
    };
    // clang-format on
    return layout;
}

} // namespace lab::clinical
