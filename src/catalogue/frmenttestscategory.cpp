/*
 * Sets up the category editor as data for RecordEditor and adds one rule of its own: a category
 * that tests still use is not deleted. The specification names the table, its key, the tree and
 * the two boxes, and the base class works from it. A delete request first counts the tests of the
 * category and reaches the base class's deletion only when the count succeeds and is zero, or when
 * no record is current.
 */
#include "catalogue/frmenttestscategory.h"

#include "catalogue/cataloguestore.h"
#include "common/globals.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"

#include <QLineEdit>

namespace lab::catalogue {

namespace {

RecordEditorSpec categorySpec()
{
    RecordEditorSpec spec;
    spec.windowName = QStringLiteral("frmEntTestsCategory");
    spec.caption = QStringLiteral("Test Categories");
    spec.table = QStringLiteral("TestCategory");
    spec.keyColumn = QStringLiteral("CategoryId");
    spec.treeName = QStringLiteral("TVCategory");
    spec.nodePrefix = QStringLiteral("KeyCateg");
    spec.labelColumn = QStringLiteral("CategoryName");
    spec.frameCaption = QStringLiteral("Category Data");
    spec.noun = QStringLiteral("Category");
    spec.keyCaption = QStringLiteral("CategoryId");
    // The order numbers the boxes: CategoryId comes first and is therefore the boxText(0) that
    // cmdDelete reads.
    spec.fields = {
        widgets::FieldDef(QStringLiteral("CategoryId"), QStringLiteral("Category ID:"), widgets::FieldKind::Line, 3)
            .capitals(),
        widgets::FieldDef(QStringLiteral("CategoryName"), QStringLiteral("Name:"))
            .coloured(QColor(255, 224, 192))
            .with(widgets::FieldFlag::Required),
    };
    return spec;
}

} // namespace

frmEntTestsCategory::frmEntTestsCategory(QWidget *parent)
    : RecordEditor(categorySpec(), parent)
{
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class's overrides.
    Form_Load();
}

void frmEntTestsCategory::cmdDelete()
{
    // Tests hang under their category everywhere they are listed: a category
    // still in use stays.
    if (hasCurrentRow()) {
        // An empty code box falls back on the current record's own CategoryId.
        const QString code = boxText(0).isEmpty() ? recordset().text(u"CategoryId") : boxText(0);
        int used = 0;
        const bool counted = trap(QStringLiteral("Deletion Error"), [&] {
            used = testsInCategory(gCnn, code);
        });
        // A failed count leaves used at 0, which would look like an unused category, so the
        // deletion stops here.
        if (!counted)
            return;
        if (used > 0) {
            ui::msgBox(QStringLiteral("The Category %1 is given to %2 Test(s) and cannot be deleted. Give those tests "
                                      "another category first: in the Tests window choose each test, press Edit, pick "
                                      "the new category from the list beside \"CategoryId:\" and Save.")
                           .arg(code)
                           .arg(used),
                       ui::Style::Exclamation, QStringLiteral("Deletion Error"));
            setPanelText(QStringLiteral("Deletion Error"));
            ShowCurrentRecord();
            return;
        }
    }
    RecordEditor::cmdDelete();
}

} // namespace lab::catalogue
