#include "sheets/haematology/a9blood2.h"

#include "sheets/haematology/crossmatch.h"

namespace lab::haematology {

const SectionLayout &A9Blood2()
{
    // clang-format off
    static const std::initializer_list<CrossMatchRow> rows{
        {"Label2", "Donor's Blood Group", "Label17", "txtDBG", "Donor's Blood Group", 60},
        {"Label1", "Recipient Blood Group", "Label18", "txtRBG", "Recipient Blood Group", 330},
        {"Label3", "Conclusion:", nullptr, "txtConclusion", "Conclusion", 780},
        {"Label19", "Note: Viral Screening Refused by the Patient.", nullptr, nullptr, nullptr, 1230},
    };
    // clang-format on
    // Every row prints as laid out, the note whatever the row holds.
    static const SectionLayout layout{"A9Blood2",           "vtblBlood", 1530, crossMatchControls(rows),
                                      crossMatchRows(rows), {}};
    return layout;
}

} // namespace lab::haematology
