/*
 * Prints every customer in order of key, with nothing for the user to choose. The definition asks
 * for no look-up and no period, so the query ignores the criteria it is given.
 */
#include "reports/frmarcustomerlist.h"

#include "reports/arcustomerlist.h"

namespace lab::reports {

frmARCustomerList::frmARCustomerList(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARCustomerList::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARCustomerList");
    def.title = QStringLiteral("Customers Listing");
    def.period = PeriodMode::None;
    return def;
}

ReportQuery frmARCustomerList::reportQuery(const ReportCriteria &) const
{
    // The statement has no placeholders, so its parameter list stays empty.
    return {QStringLiteral(R"(SELECT * FROM "Customers" ORDER BY "CustomerId")"), {}};
}

std::unique_ptr<report::Report> frmARCustomerList::newLayout() const
{
    return std::make_unique<ARCustomerList>();
}

} // namespace lab::reports
