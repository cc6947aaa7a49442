/*
 * Describes the bone marrow sheet, one plain box followed by three multi-line ones, and passes it
 * to ResultSheet. The second box also carries a template of headings, which marrowTemplate makes
 * available to other code.
 */
#include "sheets/haematology/fbone.h"

namespace lab::haematology {

namespace {

SheetBox report(int maxLength, int lines)
{
    SheetBox box;
    box.multiLine = true;
    box.maxLength = maxLength;
    box.lines = lines;
    return box;
}

SheetDescription boneMarrow()
{
    SheetDescription d;
    d.table = QStringLiteral("tblBone");
    SheetBox microscopy = report(1500, 16);
    microscopy.templateText = FBone::marrowTemplate();
    d.boxes = {SheetBox(), microscopy, report(786, 3), report(786, 3)};
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.sizeTitle = QStringLiteral("Test Get Size Failed. Please Try Again.");
    return d;
}

} // namespace

const QString &FBone::marrowTemplate()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QString text = [] {
        QStringList lines;
        for (const char *heading : {"CELLULARITY:-", "ERYTHROPOIESIS:-", "GRANULOPOIESIS:-", "LYMPHOPOIESIS:-",
                                    "MONOPOIESIS:-", "MEGAKARYPOIESIS:-", "PLASMA CELLS:-", "ABNORMAL CELLS:-",
                                    "M.E. RATIO:-", "PARASITE:-", "IRON STAINING:-", "SPECIAL STAINING:-"})
            lines << QString::fromLatin1(heading) << QString();
        // Each heading is followed by an empty line, so the join puts two line breaks between
        // headings. Dropping the last empty line ends the text right after "SPECIAL STAINING:-".
        lines.removeLast();
        return lines.join(QStringLiteral("\r\n"));
    }();
    return text;
}

FBone::FBone(QWidget *parent)
    : ResultSheet(boneMarrow(), parent)
{
    setObjectName(QStringLiteral("FBone"));
    // Room for a line of findings after each heading.
    setMinimumWidth(720);
}

} // namespace lab::haematology
