/*
 * Prints the typhoid antibodies as words instead of the stored codes. The codes are loaded into
 * the hidden fields txtIgM and txtIgG, and the layout's one rule translates each into the visible
 * Field1 or Field2, which have no column of their own. The conclusion prints straight from its
 * column.
 */
#include "sheets/serology/a14typhidot.h"

#include "platform/report/controls.h"

#include <QByteArray>

namespace lab::serology {

using namespace report::Look;
using namespace report::Kinds;

namespace {

// Only a stored 0 or 1 is a result: anything else, empty included, prints nothing.
QString resultWord(const QString &stored)
{
    // The text is compared exactly, so "0" gives Negative but "0.0" or "0" with a space gives an
    // empty result.
    if (stored == u"0")
        return QStringLiteral("Negative");
    if (stored == u"1")
        return QStringLiteral("Positive");
    return {};
}

} // namespace

const SectionLayout &A14Typhidot()
{
    // One static leader serves both rows, whose labels have the same left edge and width; the
    // layout keeps the pointer, so a plain local would leave it dangling.
    static const QByteArray leader = QByteArray(81, '-') + ':';
    const char *const l = leader.constData();
    // clang-format off
    static const SectionLayout layout{
        "A14Typhidot", "tblTyphidot", 1020,
        {
            {L, "Label2", "IgM", 255, 60, 450, 270, 9, Bold},
            {L, "Label17", l, 675, 60, 3780, 270, 8.25},
            {F, "Field1", "", 4500, 60, 1620, 270, 10, Bold},
            {F, "txtIgM", "IgM", 6300, 60, 450, 270, 10, Hidden},
            {L, "Label1", "IgG", 255, 330, 450, 270, 9, Bold},
            {L, "Label18", l, 675, 330, 3780, 270, 8.25},
            {F, "Field2", "", 4500, 330, 1620, 270, 10, Bold},
            {F, "txtIgG", "IgG", 6300, 330, 450, 270, 10, Hidden},
            {L, "Label3", "Conclusion:", 255, 690, 1080, 270, 8.25, Bold},
            {F, "txtConclusion", "Conclusion", 1320, 690, 8400, 270, 12, Bold},
        },
        {},
        {
            [](PrintedSection &s) {
                // The hidden fields are there only to be read here, so removing them from the
                // layout would leave this rule without its input.
                s.field(QStringLiteral("Field1"))->setText(resultWord(s.field(QStringLiteral("txtIgM"))->text()));
                s.field(QStringLiteral("Field2"))->setText(resultWord(s.field(QStringLiteral("txtIgG"))->text()));
            },
        },
    };
    // clang-format on
    return layout;
}

} // namespace lab::serology
