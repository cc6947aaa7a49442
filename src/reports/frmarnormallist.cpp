/*
 * Prints the tests that have normal ranges in one of four layouts. chosenLayout steers both the
 * filter and order in reportQuery and the report class in newLayout, so the two must use the same
 * numbering.
 */
#include "reports/frmarnormallist.h"

#include "reports/arnormallist1.h"
#include "reports/arnormallist2.h"
#include "reports/arnormallist3.h"
#include "reports/arnormallist4.h"

namespace lab::reports {

// The captions stand in layout order, from 1 to 4.
frmARNormalList::frmARNormalList(QWidget *parent)
    : TestListWindow(QStringLiteral("frmARNormalList"), QStringLiteral("Normal List"),
                     {QStringLiteral("Normal List#1"), QStringLiteral("Normal List#2"),
                      QStringLiteral("Normal List#3 (A-Z)"), QStringLiteral("Normal List#4 (A-Z)")},
                     parent)
{
    Form_Load();
}

ReportQuery frmARNormalList::reportQuery(const ReportCriteria &criteria) const
{
    // Blank text fails the test, and so does null, because its length is null and not above zero.
    QString condition = QStringLiteral(R"(LENGTH(TRIM("Value")) > 0 AND LENGTH(TRIM("Normals")) > 0)");
    // Lists 2 and 4 leave out hidden prices here, so a category's count is of
    // the tests they print.
    const int layout = chosenLayout();
    if (layout == 2 || layout == 4)
        condition += QStringLiteral(R"( AND "HidePrice" = 0)");
    // The last argument is true for lists 1 and 2 and false for 3 and 4.
    return listQuery(criteria, condition, layout <= 2);
}

std::unique_ptr<report::Report> frmARNormalList::newLayout() const
{
    switch (chosenLayout()) {
    case 1: return std::make_unique<ARNormalList1>();
    case 2: return std::make_unique<ARNormalList2>();
    case 3: return std::make_unique<ARNormalList3>();
    // Takes layout 4 and any number outside 1 to 3.
    default: return std::make_unique<ARNormalList4>();
    }
}

} // namespace lab::reports
