/*
 * Offers five price list layouts in one window and turns the choice into both a statement and a
 * report object. reportQuery and newLayout each ask chosenLayout again, so the rows and the paper
 * agree as long as both read the same numbers: 1 and 2 group by category, the rest run by name.
 * fillLayout then adds a heading from SysValues, for the fifth layout alone.
 */
#include "reports/frmarpricelist.h"

#include "common/globals.h"
#include "platform/db/values.h"
#include "reports/arpricelist1.h"
#include "reports/arpricelist2.h"
#include "reports/arpricelist3.h"
#include "reports/arpricelist4.h"
#include "reports/arpricelist5.h"

namespace lab::reports {

frmARPriceList::frmARPriceList(QWidget *parent)
    : TestListWindow(QStringLiteral("frmARPriceList"), QStringLiteral("Price List"),
                     {QStringLiteral("Price List#1"), QStringLiteral("Price List#2"),
                      QStringLiteral("Price List#3 (A-Z)"), QStringLiteral("Price List#4 (A-Z)"),
                      QStringLiteral("Price List#5 (A-Z)")},
                     parent)
{
    Form_Load();
}

ReportQuery frmARPriceList::reportQuery(const ReportCriteria &criteria) const
{
    // A hidden price is left out here, not only on paper, so a category's
    // count is of the tests it prints.
    return listQuery(criteria, QStringLiteral(R"("Rate" > 0 AND "HidePrice" = 0)"), chosenLayout() <= 2);
}

std::unique_ptr<report::Report> frmARPriceList::newLayout() const
{
    // These numbers must stay in step with the caption order in the constructor and with the <= 2
    // test in reportQuery. A number outside 1 to 4 gives the fifth layout.
    switch (chosenLayout()) {
    case 1: return std::make_unique<ARPriceList1>();
    case 2: return std::make_unique<ARPriceList2>();
    case 3: return std::make_unique<ARPriceList3>();
    case 4: return std::make_unique<ARPriceList4>();
    default: return std::make_unique<ARPriceList5>();
    }
}

void frmARPriceList::fillLayout(report::Report &layout, const ReportCriteria &)
{
    // The cast fails for the other four layouts, which spares them the read of SysValues. A null
    // heading leaves the layout's own text as it was.
    if (auto *rateList = dynamic_cast<ARPriceList5 *>(&layout)) {
        const QVariant heading = gCnn.scalar(QStringLiteral(R"(SELECT "RateListHeading" FROM "SysValues")"));
        if (!db::isNullValue(heading))
            rateList->pRateListHeading = heading.toString();
    }
}

} // namespace lab::reports
