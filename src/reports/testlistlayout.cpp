/*
 * Builds lists of tests from pieces that a derived layout calls in its own constructor: heading,
 * captions, detail row and category group. The constructor closes the bands, and the pieces open
 * them as far as they need. Two orders matter: addDetail comes before addCaptions where rows stand
 * several across, because the captions read the detail's column count, and groupByCategory comes
 * before addCategoryCount, which writes into the group's footer. Heading texts and hidden prices
 * are settled later, while the bands are formatted.
 */
#include "reports/testlistlayout.h"

#include "common/globals.h"
#include "reports/reportframe.h"
#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;

namespace {
constexpr int ColumnGap = 180; // between the columns of a list printed several across
constexpr int RowHeight = 300;
} // namespace

TestListLayout::TestListLayout(const QString &name, const QString &caption, const QString &heading)
    : Report(name)
    , m_heading(heading)
{
    setCaption(caption);
    // The page comes first because columnWidth and addCategoryName work from the print width it
    // sets.
    setManagementPage(*this);
    ReportHeader->setHeight(0);
    PageHeader->setHeight(0);
    ReportFooter->setHeight(0);
    addPageFooter(*this);
}

void TestListLayout::addHeading(HeadingIn where)
{
    report::Section *band = where == HeadingIn::PageHeader ? PageHeader : ReportHeader;
    // qMax keeps a greater height that another piece has already given the band; 120 twips are
    // left free under the heading.
    band->setHeight(qMax(band->height(), addListHeading(band, 0) + 120));
    // The texts are filled in at Format, so the list carries the settings and working date in
    // force when it prints.
    band->onFormat([this] { Heading_Format(); });
}

void TestListLayout::Heading_Format()
{
    fillLabHeading(*this, datedHeading(m_heading));
}

int TestListLayout::columnWidth(int across) const
{
    // The gaps are taken off before dividing: three across on a width of 10440 gives (10440 - 360)
    // / 3 = 3360, with columns starting at 0, 3540 and 7080. across must be at least 1.
    return (printWidth() - ColumnGap * (across - 1)) / across;
}

void TestListLayout::addCaptions(report::Section *band, int top, const QList<ListColumn> &columns, bool boxed)
{
    const int across = Detail->columnCount();
    for (int c = 0; c < across; ++c) {
        const int left = c * (columnWidth(across) + ColumnGap);
        // Control names have to differ to be found by name: the first set has lblColumn1, the
        // second lblColumn1_2.
        const QString suffix = c == 0 ? QString() : QStringLiteral("_%1").arg(c + 1);
        int x = left;
        if (boxed) {
            // The box is as wide as the list's columns together, the same sum addDetail uses for
            // the row box, so the two line up.
            int width = 0;
            for (const ListColumn &column : columns)
                width += column.width;
            band->addShape(QStringLiteral("shpCaptions") + suffix, left, top, width, RowHeight + 60);
        }
        int i = 0;
        for (const ListColumn &column : columns) {
            ++i;
            // The inset of 60 on both sides matches the detail fields, which puts a caption
            // straight above its values.
            report::Label *caption =
                band->addLabel(QStringLiteral("lblColumn%1").arg(i) + suffix, QString::fromLatin1(column.caption),
                               x + 60, top + 45, column.width - 120, RowHeight - 30);
            caption->font().bold = true;
            // A column with an output format is set to the right here and in addDetail alike.
            if (*column.format)
                caption->setAlignment(report::TextAlign::Right);
            x += column.width;
        }
    }
    band->setHeight(qMax(band->height(), top + RowHeight + 120));
}

void TestListLayout::addDetail(const QList<ListColumn> &columns, int across)
{
    Detail->setColumnCount(across);
    Detail->setColumnSpacing(ColumnGap);
    Detail->setHeight(RowHeight);
    int width = 0;
    for (const ListColumn &column : columns)
        width += column.width;
    Detail->add({{S, "Shape1", "", 0, 0, width, RowHeight, 0, FollowsBand}});
    int x = 0;
    int rule = 0;
    for (const ListColumn &column : columns) {
        // The box already draws the left edge, so the first column gets no rule. Widths 3000, 1000
        // and 1200 give rules at 3000 and 4000.
        if (x > 0) {
            report::Line *line = Detail->addLine(QStringLiteral("Line%1").arg(++rule), x, 0, x, RowHeight);
            line->setGrowsWithBand(true);
        }
        report::Field *f = Detail->addField(QString::fromLatin1(column.name), QString::fromLatin1(column.column),
                                            x + 60, 30, column.width - 120, RowHeight - 60);
        // A long text makes the row taller, which is why the box and rules are set to follow the
        // band.
        f->setCanGrow(true);
        if (*column.format) {
            f->setOutputFormat(QString::fromLatin1(column.format));
            f->setAlignment(report::TextAlign::Right);
        }
        x += column.width;
    }
}

void TestListLayout::groupByCategory()
{
    const Group category =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("CategoryId"));
    // Kept as members for addCategoryCount and for derived layouts; both are null until this has
    // run.
    GroupHeader1 = category.header;
    GroupFooter1 = category.footer;
    GroupHeader1->setHeight(0);
    GroupFooter1->setHeight(0);
}

void TestListLayout::addCategoryName(report::Section *band, int top)
{
    band->add({{F, "txtCategoryName", "CategoryName", 0, top, printWidth(), 330, 13, Bold | Underline}});
    band->setHeight(qMax(band->height(), top + 390));
}

void TestListLayout::addCategoryCount()
{
    GroupFooter1->setHeight(420);
    GroupFooter1->add({
        {L, "lblTotal", "Total Under Category:", 0, 90, 2400, 270, 10, Bold},
        {F, "Field3", "TestName", 2400, 90, 900, 270, 10, Bold},
    });
    field(u"Field3")->setSummary(report::SummaryFunc::Count, report::SummaryScope::Group,
                                 QStringLiteral("GroupHeader1"));
    // The break comes after the footer, so the count stays on the page of its own category.
    GroupFooter1->setNewPage(report::NewPage::After);
}

void TestListLayout::hideHiddenPrices()
{
    Detail->add({{F, "txtHidePrice", "HidePrice", 0, 0, 300, 240, 8, Hidden}});
    // Visibility is set both ways for every row; hiding alone would leave the rows after a hidden
    // one out as well.
    Detail->onFormat([this] { Detail->setVisible(!isTrue(field(u"txtHidePrice")->value())); });
}

} // namespace lab::reports
