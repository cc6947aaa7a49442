/*
 * Asks for a test category and a layout, and turns the answer into the list's statement. The
 * constructor adds one option button per caption under the base window's criteria, and
 * chosenLayout reads the choice back as a number from 1. A derived window passes its criteria and
 * its own fixed condition to listQuery, which adds the category and the order.
 */
#include "reports/testlistwindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace lab::reports {

namespace {

ReportCriteriaDef listDefinition(const QString &windowName, const QString &title)
{
    ReportCriteriaDef def;
    def.windowName = windowName;
    def.title = title;
    def.lookup = CriteriaLookup{QStringLiteral(R"(SELECT * FROM "TestCategory" ORDER BY "CategoryId")"),
                                QStringLiteral("CategoryName"), QStringLiteral("CategoryId"),
                                QStringLiteral("Tests Under Category:"), true};
    def.showAllCaption = QStringLiteral("Show All Tests");
    def.showAllTicked = true;
    def.period = PeriodMode::None;
    return def;
}

} // namespace

TestListWindow::TestListWindow(const QString &windowName, const QString &title, const QStringList &optionCaptions,
                               QWidget *parent)
    : ReportCriteriaWindow(listDefinition(windowName, title), parent)
{
    // The cast is unchecked and relies on the base window having given FrameCriteria a grid
    // layout.
    auto *grid = static_cast<QGridLayout *>(FrameCriteria->layout());
    for (const QString &caption : optionCaptions) {
        auto *option = new QRadioButton(caption, FrameCriteria);
        option->setObjectName(QStringLiteral("Option%1").arg(layoutOptions.size() + 1));
        grid->addWidget(option, grid->rowCount(), 1, 1, 2);
        // clicked is sent for the user's choice and not for setChecked, so the default set below
        // does not mark the criteria changed.
        connect(option, &QRadioButton::clicked, this, [this] { markChanged(); });
        layoutOptions << option;
    }
    // At least one caption is needed, as last() on an empty list is invalid.
    layoutOptions.last()->setChecked(true);
}

int TestListWindow::chosenLayout() const
{
    for (int i = 0; i < layoutOptions.size(); ++i)
        if (layoutOptions[i]->isChecked())
            return i + 1;
    return int(layoutOptions.size());
}

ReportQuery TestListWindow::listQuery(const ReportCriteria &criteria, const QString &condition, bool byCategory)
{
    // condition follows WHERE directly, so it must not be empty, and one that uses OR needs its
    // own brackets because an AND may be appended.
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vTestsCategoryWise" WHERE )") + condition, {}};
    if (!criteria.showAll) {
        q.sql += QStringLiteral(R"( AND "CategoryId" = ?)");
        q.params << criteria.keyText.trimmed();
    } else if (byCategory) {
        // This branch returns with its own order, as a statement can have just one ORDER BY. With
        // a single category chosen, byCategory makes no difference.
        q.sql += QStringLiteral(R"( ORDER BY "CategoryId", LOWER("TestName"), "TestId")");
        return q;
    }
    // Names from A to Z whatever their letters' case, as on every engine.
    q.sql += QStringLiteral(R"( ORDER BY LOWER("TestName"), "TestId")");
    return q;
}

} // namespace lab::reports
