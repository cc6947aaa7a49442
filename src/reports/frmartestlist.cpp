/*
 * Lists the tests of the catalogue with their rates, for one category or for all, starting with
 * all ticked. windowDefinition asks for no period, so the category is the one thing that
 * reportQuery can filter on. The same joined columns serve both cases; the sort order and the
 * parameter differ.
 */
#include "reports/frmartestlist.h"

#include "reports/artestlist.h"

namespace lab::reports {

frmARTestList::frmARTestList(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARTestList::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARTestList");
    def.title = QStringLiteral("Tests Listing");
    def.lookup = CriteriaLookup{QStringLiteral(R"(SELECT * FROM "TestCategory" ORDER BY "CategoryId")"),
                                QStringLiteral("CategoryName"), QStringLiteral("CategoryId"),
                                QStringLiteral("Tests Under Category:"), true};
    def.showAllCaption = QStringLiteral("Show All Tests");
    def.showAllTicked = true;
    def.period = PeriodMode::None;
    return def;
}

// Every test comes in category order, so each category is one heading with
// its whole count; one category lists its tests by name.
ReportQuery frmARTestList::reportQuery(const ReportCriteria &criteria) const
{
    // The inner join drops a test whose CategoryId has no row in TestCategory, even when all tests
    // are shown.
    ReportQuery q{
        QStringLiteral(R"(SELECT c."CategoryId", c."CategoryName", t."TestId", t."TestName", t."Rate", )"
                       R"(t."Value" FROM "Tests" t JOIN "TestCategory" c ON c."CategoryId" = t."CategoryId")"),
        {}};
    if (criteria.showAll) {
        q.sql += QStringLiteral(R"( ORDER BY c."CategoryId", t."TestId")");
    } else {
        // TestId settles the order of tests that share a name.
        q.sql += QStringLiteral(R"( WHERE t."CategoryId" = ? ORDER BY t."TestName", t."TestId")");
        // The category id is text, and spaces around it are cut: " A1 " is bound as "A1". Without
        // the trim such a key could match no test.
        q.params << criteria.keyText.trimmed();
    }
    return q;
}

std::unique_ptr<report::Report> frmARTestList::newLayout() const
{
    return std::make_unique<ARTestList>();
}

} // namespace lab::reports
