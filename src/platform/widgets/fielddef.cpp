/*
 * Picks out the field kinds whose value is text; any kind not listed, Hidden included, answers
 * false.
 */
#include "platform/widgets/fielddef.h"

namespace lab::widgets {

bool FieldDef::holdsText() const
{
    switch (kind) {
    case FieldKind::Line:
    case FieldKind::MultiLine:
    case FieldKind::HelpList:
    case FieldKind::FilePath:
    case FieldKind::Password:
        return true;
    default:
        return false;
    }
}

} // namespace lab::widgets
