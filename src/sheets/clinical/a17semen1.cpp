/*
 * Lays out the printed semen analysis and adjusts it to the values of each patient. A17Semen1()
 * returns one fixed layout holding the controls, the labels that belong to each value, and a list
 * of rules. The rules then change the section in place: they rewrite texts, hide controls and move
 * the remarks. They affect each other through that shared section, so zeroCount() is listed before
 * pusCells(), which checks whether the pus cells are still visible.
 */
#include "sheets/clinical/a17semen1.h"

#include "common/resultsheetnumbers.h"
#include "sheets/clinical/reportface.h"

#include <QByteArray>

namespace lab::clinical {

using namespace report::Look;
using namespace report::Kinds;

namespace {
// Made up of the 80 left above the remarks and their height of 270, so the shortened section ends
// exactly where the remarks do.
constexpr int CountCutGap = 350; // under the count row when the rest is cut

// The values "NIL" replaces when they read 0, unless the morphology is marks.
const char *const Percentages[] = {"txtActive",   "txtModerate", "txtSluggish",  "txtNonMotile", "txtNormal",
                                   "txtImmature", "txtPhead",    "txtGiantform", "txtDtail",     "txtDhead",
                                   "txtAcTap",    "txtConNeck",  "txtAmorphous"};

// Compares in four-decimal fixed point, so 0.00001 counts as zero and 0.5 does not. Words without
// a leading number count as zero too, which is why zeroCount() rules out an empty count before
// asking.
bool readsZero(const QString &text)
{
    return leadingFixed4(text).isZero();
}

// Prints the time as a phrase in a label instead of as the bare value. The stored text carries
// more than a number: a point at the end means "more than", and a lone "/" means that no time is
// available.
void liquefactionTime(PrintedSection &s)
{
    report::Field *field = s.field(u"txtLiquficationTime");
    // Formatted from the value with an empty format, so that a closing point or a slash can still
    // be seen here.
    const QString stored = report::Field::formatValue(field->value(), QString());
    field->setVisible(false);
    report::Label *time = s.label(u"lblPatientTime");
    // The label takes the place of the hidden field, moving from 5145 to 4440 + 100 = 4540. With
    // its width of 3150 it then ends at 7690, just short of the reference text at 7740.
    time->setLeft(field->left() + 100);
    QString caption = leadingFixed4(stored).toString() + QStringLiteral(" Minute ");
    // The number is already in the caption without its point, so "45." puts the words before 45.
    if (stored.endsWith(u'.'))
        caption = QStringLiteral(" More Than ") + caption;
    // Comes last because it replaces the whole caption: a slash has no number, and the phrase
    // built above would make no sense.
    if (stored.trimmed() == u"/")
        caption = QStringLiteral("Liqufication time not available");
    time->setCaption(caption);
}

// A count entered as 0 (or "Zero") prints "NIL" and ends the section under
// its row: without sperm the rest does not apply. The remarks still print,
// just under the count. An empty count was not reported and cuts nothing.
void zeroCount(PrintedSection &s)
{
    report::Field *count = s.field(u"txtTotCnt");
    // Emptiness is tested first, as a blank count would otherwise be taken for zero and cut the
    // section.
    if (count->text().trimmed().isEmpty() || !readsZero(count->text()))
        return;
    count->setText(QStringLiteral("NIL"));
    // The lower edge of the count row, 1140 + 270 = 1410 in this layout. The motility heading at
    // 1470 is the first control below it.
    const int bottom = count->top() + count->height();
    report::Control *remarksCaption = s.control(u"lblRemarks");
    report::Control *remarks = s.control(u"txtRemarks");
    // Goes by position and not by name, so a control added lower down is cut as well. The two
    // remarks controls also stand below the edge and are spared by comparing pointers.
    for (const auto &c : s.Detail->controls())
        if (c->top() >= bottom && c.get() != remarksCaption && c.get() != remarks)
            c->setVisible(false);
    remarksCaption->setTop(bottom + 80);
    remarks->setTop(bottom + 80);
    // Shrinks the section from 6165 to 1410 + 350 = 1760; without this the hidden rows would leave
    // blank space on the page.
    s.Detail->setHeight(bottom + CountCutGap);
}

// Chooses between two ways of printing the morphology, by a report parameter. As marks, the rows
// lose their percent signs; as percentages, zeros are turned into "NIL".
void morphologyRows(PrintedSection &s)
{
    if (s.parameter(QStringLiteral("gBlnMorphologyYesNo")).toBool()) {
        s.field(u"txtMorphology")->setVisible(false);
        s.label(u"lblNormal")->setCaption(QStringLiteral("Abnormal"));
        // Label 1 is left out because it belongs to the first row, which keeps its "%" under the
        // new caption "Abnormal". Labels 2 to 9 belong to the rows from Immature to Amorphous.
        for (int i = 2; i <= 9; ++i)
            s.label(QStringLiteral("lblMorphology%1").arg(i))->setVisible(false);
        // Leaving here also passes over the four motility values, so with marks a motility of 0
        // prints as 0.
        return;
    }
    // Runs over motility and morphology alike. After a count of zero these fields are hidden
    // already, and setting their text does not show them again.
    for (const char *name : Percentages) {
        report::Field *field = s.field(QString::fromLatin1(name));
        if (readsZero(field->text()))
            field->setText(QStringLiteral("NIL"));
    }
}

// No pus cells: the remarks take their line. Reported pus cells leave the
// morphology's status out.
void pusCells(PrintedSection &s)
{
    report::Field *pus = s.field(u"txtPusCells");
    // Without this test the code below would move the remarks back down to 5580, out of the
    // section that zeroCount() has shortened.
    if (!pus->isVisible())
        return; // cut with the rest after a count of zero
    // Spaces alone count as nothing reported.
    if (!pus->text().trimmed().isEmpty()) {
        s.field(u"txtMorphology")->setVisible(false);
        return;
    }
    // Its top is used as the new place for both parts of the remarks, which rise from 5850 to
    // 5580. Hiding the caption first keeps the two from printing over each other.
    report::Label *caption = s.label(u"lblPusCells");
    caption->setVisible(false);
    s.label(u"lblRemarks")->setTop(caption->top());
    s.field(u"txtRemarks")->setTop(caption->top());
}

} // namespace

// Builds the layout on the first call and returns the same object afterwards, so the reference
// stays good for the rest of the run. Rules and row entries find controls by name: a control
// renamed in the list must be renamed there and in the functions above. Values for one patient
// belong in the section handed to the rules, never in this shared layout.
const SectionLayout &A17Semen1()
{
    // The layout is given plain pointers into these arrays, so they are static like the layout
    // itself. Being declared before it, they are also destroyed after it.
    static const QByteArray leader = QByteArray(55, '-') + ':';
    // Used by the Active row alone; the other rows with a separate leader share the one of 55
    // hyphens.
    static const QByteArray activeLeader = QByteArray(64, '-') + ':';
    // Name and leader are one text here, so hiding lblPusCells removes both, and no leader label
    // is needed in that row's entry.
    static const QByteArray pusCaption = "Pus Cells" + QByteArray(39, '-') + ':';
    const char *const l = leader.constData();
    constexpr auto Black = report::Colours::Black;

    // Row names at 1140 (9 pt bold, reaching to the values so that a wider
    // face never cuts them: they print over their leaders' first hyphens),
    // leaders from 2700 to the values, values
    // (10 pt bold) at 4440 in the physical rows and 4560 below, units and "%"
    // (8.25 pt bold) beside them, reference texts at 7740.
    // clang-format off
    static const SectionLayout layout{
        "A17Semen1", "tblSemen1", 6165,
        {
            {L, "lblPhysical", "Physical Character:-", 150, 45, 2700, 270, 9.75, Bold, Black, "Tahoma"},

            {L, "lblVolumeLeader", l, 2700, 330, 1725, 270, 8.25, Plain, Black, Face},
            {L, "lblVolume", "Volume", 1140, 330, 3300, 270, 9, Bold, Black, Face},
            {F, "txtVolume", "Volume", 4440, 330, 690, 270, 10, Bold, Black, Face, "0.00"},
            {L, "lblVolumeUnit", "ml", 5145, 330, 600, 270, 8.25, Bold, Black, Face},
            {L, "lblTimeLeader", l, 2700, 600, 1725, 270, 8.25, Plain, Black, Face},
            {L, "lblLiquefaction", "Liquefaction time", 1140, 600, 3300, 270, 9, Bold, Black, Face},
            {F, "txtLiquficationTime", "Liqufication time", 4440, 600, 690, 270, 10, Bold, Black, Face},
            // Wide enough for "Liqufication time not available" once moved to the value's place.
            {L, "lblPatientTime", "minutes", 5145, 600, 3150, 270, 8.25, Bold, Black, Face},
            {L, "lblTimeNormal", "Less than 30 minutes", 7740, 600, 2400, 270, 8.25, Bold, Black, Face},
            {L, "lblReactionLeader", l, 2700, 870, 1725, 270, 8.25, Plain, Black, Face},
            {L, "lblReaction", "Reaction", 1140, 870, 3300, 270, 9, Bold, Black, Face},
            {F, "txtReaction", "Reaction", 4440, 870, 1260, 270, 10, Bold, Black, Face},
            {L, "lblTotCntLeader", l, 2700, 1140, 1725, 270, 8.25, Plain, Black, Face},
            {L, "lblTotCnt", "TOTAL COUNT", 1140, 1140, 3300, 270, 9, Bold, Black, Face},
            {F, "txtTotCnt", "TOTAL COUNT", 4440, 1140, 690, 270, 10, Bold, Black, Face},
            {L, "lblTotCntUnit", "Million / ml", 5145, 1140, 1500, 270, 8.25, Bold, Black, Face},

            {L, "lblMotilityHeading", "Motility:-", 150, 1470, 990, 270, 10, Bold, Black, "Tahoma"},
            {F, "txtMotility", "Motility", 1140, 1470, 4530, 270, 8.25, Bold, Black, Face},
            {L, "lblMotilityNormal", "Normal > 60%", 7740, 1470, 2400, 270, 8.25, Bold, Black, Face},
            {L, "lblActiveLeader", activeLeader.constData(), 2700, 1770, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblActive", "Active", 1140, 1770, 3300, 270, 9, Bold, Black, Face},
            {F, "txtActive", "Active", 4560, 1770, 510, 270, 10, Bold, Black, Face},
            {L, "lblMotility1", "%", 5085, 1770, 270, 270, 8.25, Bold, Black, Face},
            {L, "lblModerateLeader", l, 2700, 2040, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblModerate", "Moderate", 1140, 2040, 3300, 270, 9, Bold, Black, Face},
            {F, "txtModerate", "Moderate", 4560, 2040, 510, 270, 10, Bold, Black, Face},
            {L, "lblMotility2", "%", 5085, 2040, 270, 270, 8.25, Bold, Black, Face},
            {L, "lblSluggishLeader", l, 2700, 2310, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblSluggish", "Sluggish", 1140, 2310, 3300, 270, 9, Bold, Black, Face},
            {F, "txtSluggish", "Sluggish", 4560, 2310, 510, 270, 10, Bold, Black, Face},
            {L, "lblMotility3", "%", 5085, 2310, 270, 270, 8.25, Bold, Black, Face},
            {L, "lblNonMotileLeader", l, 2700, 2580, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblNonMotile", "Non-motile", 1140, 2580, 3300, 270, 9, Bold, Black, Face},
            {F, "txtNonMotile", "Non-motile", 4560, 2580, 510, 270, 10, Bold, Black, Face},
            {L, "lblMotility4", "%", 5085, 2580, 270, 270, 8.25, Bold, Black, Face},

            {L, "lblMorphologyHeading", "Morphology:-", 150, 2910, 1440, 270, 10, Bold, Black, "Tahoma"},
            {F, "txtMorphology", "Morphology", 1620, 2910, 4050, 270, 8.25, Bold, Black, Face},
            {L, "lblMorphologyNormal", "Normal > 60%", 7740, 2910, 2400, 270, 8.25, Bold, Black, Face},
            {L, "lblNormalLeader", l, 2700, 3195, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblNormal", "Normal", 1140, 3195, 3300, 270, 9, Bold, Black, Face},
            {F, "txtNormal", "Normal", 4560, 3195, 510, 270, 10, Bold, Black, Face},
            {L, "lblMorphology1", "%", 5085, 3195, 270, 270, 8.25, Bold, Black, Face},
            {L, "lblImmatureLeader", l, 2700, 3465, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblImmature", "Immature", 1140, 3465, 3300, 270, 9, Bold, Black, Face},
            {F, "txtImmature", "Immature", 4560, 3465, 510, 270, 10, Bold, Black, Face},
            {L, "lblMorphology2", "%", 5085, 3465, 270, 270, 8.25, Bold, Black, Face},
            {L, "lblPheadLeader", l, 2700, 3735, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblPhead", "Pin Head", 1140, 3735, 3300, 270, 9, Bold, Black, Face},
            {F, "txtPhead", "Pin head", 4560, 3735, 510, 270, 10, Bold, Black, Face},
            {L, "lblMorphology3", "%", 5085, 3735, 270, 270, 8.25, Bold, Black, Face},
            {L, "lblGiantformLeader", l, 2700, 3975, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblGiantform", "Giant Head", 1140, 3975, 3300, 270, 9, Bold, Black, Face},
            {F, "txtGiantform", "Giant form", 4560, 3975, 510, 270, 10, Bold, Black, Face},
            {L, "lblMorphology4", "%", 5085, 3975, 270, 270, 8.25, Bold, Black, Face},
            {L, "lblDtailLeader", l, 2700, 4245, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblDtail", "Double Tail", 1140, 4245, 3300, 270, 9, Bold, Black, Face},
            {F, "txtDtail", "Double tail", 4560, 4245, 510, 270, 10, Bold, Black, Face},
            {L, "lblMorphology5", "%", 5085, 4245, 270, 270, 8.25, Bold, Black, Face},
            {L, "lblDheadLeader", l, 2700, 4515, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblDhead", "Double Head", 1140, 4515, 3300, 270, 9, Bold, Black, Face},
            {F, "txtDhead", "Double head", 4560, 4515, 510, 270, 10, Bold, Black, Face},
            {L, "lblMorphology6", "%", 5085, 4515, 270, 270, 8.25, Bold, Black, Face},
            {L, "lblAcTapLeader", l, 2700, 4785, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblAcTap", "Acute Tapering", 1140, 4785, 3300, 270, 9, Bold, Black, Face},
            {F, "txtAcTap", "Acute Tapering", 4560, 4785, 510, 270, 10, Bold, Black, Face},
            {L, "lblMorphology7", "%", 5085, 4785, 270, 270, 8.25, Bold, Black, Face},
            {L, "lblConNeckLeader", l, 2700, 5025, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblConNeck", "Constricted Neck", 1140, 5025, 3300, 270, 9, Bold, Black, Face},
            {F, "txtConNeck", "Constricted neck", 4560, 5025, 510, 270, 10, Bold, Black, Face},
            {L, "lblMorphology8", "%", 5085, 5025, 270, 270, 8.25, Bold, Black, Face},
            {L, "lblAmorphousLeader", l, 2700, 5295, 1710, 270, 8.25, Plain, Black, Face},
            {L, "lblAmorphous", "Amorphous", 1140, 5295, 3300, 270, 9, Bold, Black, Face},
            {F, "txtAmorphous", "Amorphous", 4560, 5295, 510, 270, 10, Bold, Black, Face},
            {L, "lblMorphology9", "%", 5085, 5295, 270, 270, 8.25, Bold, Black, Face},

            {L, "lblPusCells", pusCaption.constData(), 1140, 5580, 3270, 270, 9, Bold, Black, Face},
            {F, "txtPusCells", "PusCells", 4560, 5580, 3090, 270, 10, Bold, Black, Face},
            {L, "lblRemarks", "Remarks:-", 45, 5850, 1080, 270, 10, Bold, Black, "Tahoma"},
            {F, "txtRemarks", "Remarks", 1140, 5850, 9060, 270, 12, Bold, Black, "Courier New"},
        },
        {
            {"txtVolume", {"lblVolume", "lblVolumeLeader", "lblVolumeUnit"}, "txtVolume"},
            {"txtReaction", {"lblReaction", "lblReactionLeader"}, "txtReaction"},
            {"txtTotCnt", {"lblTotCnt", "lblTotCntLeader", "lblTotCntUnit"}, "txtTotCnt"},
            {"txtActive", {"lblActive", "lblActiveLeader", "lblMotility1"}, "txtActive"},
            {"txtModerate", {"lblModerate", "lblModerateLeader", "lblMotility2"}, "txtModerate"},
            {"txtSluggish", {"lblSluggish", "lblSluggishLeader", "lblMotility3"}, "txtSluggish"},
            {"txtNonMotile", {"lblNonMotile", "lblNonMotileLeader", "lblMotility4"}, "txtNonMotile"},
            {"txtNormal", {"lblNormal", "lblNormalLeader", "lblMorphology1"}, "txtNormal"},
            {"txtImmature", {"lblImmature", "lblImmatureLeader", "lblMorphology2"}, "txtImmature"},
            {"txtPhead", {"lblPhead", "lblPheadLeader", "lblMorphology3"}, "txtPhead"},
            {"txtGiantform", {"lblGiantform", "lblGiantformLeader", "lblMorphology4"}, "txtGiantform"},
            {"txtDtail", {"lblDtail", "lblDtailLeader", "lblMorphology5"}, "txtDtail"},
            {"txtDhead", {"lblDhead", "lblDheadLeader", "lblMorphology6"}, "txtDhead"},
            {"txtAcTap", {"lblAcTap", "lblAcTapLeader", "lblMorphology7"}, "txtAcTap"},
            {"txtConNeck", {"lblConNeck", "lblConNeckLeader", "lblMorphology8"}, "txtConNeck"},
            {"txtAmorphous", {"lblAmorphous", "lblAmorphousLeader", "lblMorphology9"}, "txtAmorphous"},
            {"txtPusCells", {"lblPusCells"}, "txtPusCells"},
        },
        {liquefactionTime, zeroCount, remarksRule(), morphologyRows, pusCells},
    };
    // clang-format on
    return layout;
}

} // namespace lab::clinical
