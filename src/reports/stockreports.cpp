/*
 * Supplies the look-ups, window definitions and bands that the stock layouts are put together
 * from. addItemTypeFrame sets the page first, then places the heading, the item-type group, its
 * totals and the page footer, and returns the group so that a report can go on from there. The
 * detail band is left to the report, which gives it a height and then calls addRowFrame to draw
 * the box and rules. Positions are in twips and worked out from the shared print width.
 */
#include "reports/stockreports.h"

#include "reports/reportframe.h"
#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

namespace {
constexpr int Width = 10440; // the management page's print width
}

CriteriaLookup itemLookup(const QString &caption)
{
    // Ordering by ItemId after the name gives items of the same name a fixed order.
    CriteriaLookup lookup{QStringLiteral(R"(SELECT * FROM "Items" ORDER BY "ItemName", "ItemId")"),
                          QStringLiteral("ItemName"), QStringLiteral("ItemId"), caption};
    lookup.textKey = true;
    lookup.keyInEntry = true;
    return lookup;
}

ReportCriteriaDef itemTypeReportDefinition(const QString &windowName, const QString &title)
{
    ReportCriteriaDef def;
    def.windowName = windowName;
    def.title = title;
    def.lookup =
        CriteriaLookup{QStringLiteral(R"(SELECT * FROM "TypeOfItems" ORDER BY "ItemTypeId")"),
                       QStringLiteral("TypeName"), QStringLiteral("ItemTypeId"), QStringLiteral("Items Under Types:")};
    def.showAllCaption = QStringLiteral("Show All Types");
    def.showAllTicked = true;
    def.period = PeriodMode::None;
    return def;
}

void addStockHeading(report::Report &layout, const char *heading)
{
    layout.ReportHeader->setHeight(540);
    layout.ReportHeader->add({{L, "lblReportHeading", heading, 0, 45, 6000, 420, 16, Bold | Italic,
                               report::Colours::Black, "Comic Sans MS"}});
}

report::Report::Group addItemTypeFrame(report::Report &layout, const char *heading, bool headingOnEveryPage,
                                       std::initializer_list<ColumnCaption> captions, const char *summed, int totalLeft)
{
    setManagementPage(layout);
    // The heading goes into one of the two bands and the other is closed to zero height, so it
    // leaves no blank strip.
    if (headingOnEveryPage) {
        layout.ReportHeader->setHeight(0);
        layout.PageHeader->setHeight(540);
        layout.PageHeader->add({{L, "lblReportHeading", heading, 0, 45, 6000, 420, 16, Bold | Italic,
                                 report::Colours::Black, "Comic Sans MS"}});
    } else {
        addStockHeading(layout, heading);
        layout.PageHeader->setHeight(0);
    }
    const auto type =
        layout.addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("ItemTypeId"));
    // The type's name stands at the top, the captions from 540 to 825, and the rule at 855 closes
    // the band just above its lower edge.
    type.header->setHeight(900);
    type.header->add({
        {L, "Label1", "Items Of Type:", 0, 90, 1500, 300, 10, Bold},
        {F, "txtItemTypeId", "ItemTypeId", 1530, 45, 600, 360, 13, Bold},
        {F, "txtTypeName", "TypeName", 2160, 45, 5000, 360, 13, Bold},
        {Ln, "Line1", "", 0, 855, Width, 855},
    });
    // The caption's own look is added to Bold, so passing Right gives a bold caption set to the
    // right.
    for (const ColumnCaption &c : captions)
        type.header->add({{L, c.name, c.caption, c.left, 540, c.width, 285, 8, Bold | c.look}});
    type.footer->setHeight(405);
    // The label ends 100 twips before totalLeft and the sum 60 before the right edge: with
    // totalLeft at 9000 the label runs from 6400 to 8900 and the sum from 9000 to 10380. A
    // totalLeft under 2600 would put the label's start left of the margin.
    type.footer->add({
        {L, "Label20", "Total Under Type:", totalLeft - 2600, 75, 2500, 270, 9, Bold | Right},
        {F, "Field3", summed, totalLeft, 75, Width - totalLeft - 60, 270, 9, Bold | Right},
    });
    layout.field(u"Field3")->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader1"));
    layout.ReportFooter->setHeight(540);
    layout.ReportFooter->add({
        {Ln, "Line9", "", totalLeft - 2600, 45, Width, 45},
        {L, "Label21", "Grand Totals:", totalLeft - 2600, 135, 2500, 285, 10, Bold | Right},
        {F, "Field2", summed, totalLeft, 135, Width - totalLeft - 60, 285, 10, Bold | Right},
    });
    // Field2 sums the same column as Field3, but without the group's scope, which makes it the
    // grand total.
    layout.field(u"Field2")->setSummary(SummaryFunc::Sum);
    addPageFooter(layout);
    return type;
}

void addRowFrame(report::Section &detail, std::initializer_list<int> rules)
{
    // The height is read here, so the band must have its height before this is called; FollowsBand
    // then lets the box and rules stretch with it.
    const int height = detail.height();
    detail.add({{S, "Shape1", "", 0, 0, Width, height, 0, FollowsBand}});
    int i = 0;
    for (int x : rules) {
        // The rules are named lnRule1, lnRule2 and so on in the order given; the local array keeps
        // the characters alive while add reads them.
        const QByteArray name = "lnRule" + QByteArray::number(++i);
        detail.add({{Ln, name.constData(), "", x, 0, x, height, 0, FollowsBand}});
    }
}

} // namespace lab::reports
