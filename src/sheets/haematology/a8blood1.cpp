#include "sheets/haematology/a8blood1.h"

#include "sheets/haematology/crossmatch.h"

namespace lab::haematology {

namespace {

// An empty HIV result gives its line to the conclusion.
void conclusionTakesAnEmptyHiv(PrintedSection &s)
{
    if (!isBlank(s.field(QStringLiteral("txtHIV"))->text()))
        return;
    const int top = s.label(QStringLiteral("lblDonerHIV1"))->top();
    s.label(QStringLiteral("lblConclude"))->setTop(top);
    s.field(QStringLiteral("txtConclusion"))->setTop(top);
}

} // namespace

const SectionLayout &A8Blood1()
{
    // clang-format off
    static const std::initializer_list<CrossMatchRow> rows{
        {"Label2", "Donor's Name & Blood Group", "Label17", "txtDBG", "Donor's Blood Group", 60},
        {"Label1", "Recipient Name & Blood Group", "Label18", "txtRBG", "Recipient Blood Group", 330},
        {"lblDonerHB1", "Donor's HBs Ag", "lblDonerHB2", "txtHBS", "Donor's HBs Ag", 600},
        {"lblDonerHC1", "Donor's HCV", "lblDonerHC2", "txtHCV", "Donor's HCV", 870},
        {"lblDonerHIV1", "Donor's HIV", "lblDonerHIV2", "txtHIV", "Donor's HIV", 1140},
        {"lblConclude", "Conclusion:", nullptr, "txtConclusion", "Conclusion", 1590},
    };
    // clang-format on
    // Only an empty or blank text hides a row's labels; nothing else moves
    // and the band keeps its height.
    static const SectionLayout layout{
        "A8Blood1",
        "tblBlood",
        1890,
        crossMatchControls(rows),
        crossMatchRows(rows),
        {
            hideRows(isBlank, Read::Text, {"txtHBS", "txtHCV", "txtHIV"}),
            conclusionTakesAnEmptyHiv,
            hideRows(isBlank, Read::Text, {"txtConclusion"}),
        },
    };
    return layout;
}

} // namespace lab::haematology
