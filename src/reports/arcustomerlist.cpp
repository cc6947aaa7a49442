/*
 * Lays out the customer list as a table driven by one array of columns. The constructor walks the
 * array once and makes, for each column, a bold heading in the page header, a bound field in the
 * row and a rule on its left, so headings and rows cannot drift apart. The report footer counts
 * the customers.
 */
#include "reports/arcustomerlist.h"

#include "reports/reportframe.h"
#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;

namespace {
// Each column's left edge and width; a rule stands between two columns.
struct Column
{
    const char *field, *data, *heading;
    int left, width;
};
// Each left edge is the one before plus its width: 45 + 630 = 675, 675 + 2475 = 3150, and so on to
// 10395, the right edge of the row's box. Changing a width means shifting every later column.
constexpr Column Columns[] = {
    {"txtCustomerId", "CustomerId", "Id", 45, 630}, {"txtTitle", "Title", "Title", 675, 2475},
    {"txtDoctor", "Doctor", "Doctor", 3150, 2025},  {"txtAddress", "Address", "Address", 5175, 2475},
    {"txtCity", "City", "City", 7650, 1260},        {"txtPhone", "Phone", "Phone", 8910, 1485},
};
} // namespace

ARCustomerList::ARCustomerList()
    : Report(QStringLiteral("ARCustomerList"))
{
    setCaption(QStringLiteral("Customers List"));
    setManagementPage(*this);
    ReportHeader->setHeight(0);
    PageHeader->setHeight(780);
    PageHeader->add({
        {L, "Label26", "Customers List", 90, 0, 5310, 330, 12, Bold | Italic, report::Colours::Black, "Comic Sans MS"},
        {Ln, "Line10", "", 45, 735, 10395, 735},
    });
    Detail->setHeight(300);
    Detail->add({{S, "Shape1", "", 45, 0, 10350, 300, 0, FollowsBand}});
    int i = 0;
    for (const Column &c : Columns) {
        ++i;
        const QString heading = QStringLiteral("Label%1").arg(i);
        // Text keeps 45 clear on both sides: the title column, from 675 to 3150, prints from 720
        // to 3105.
        PageHeader->addLabel(heading, QString::fromLatin1(c.heading), c.left + 45, 450, c.width - 90, 255)
            ->font()
            .bold = true;
        report::Field *f = Detail->addField(QString::fromLatin1(c.field), QString::fromLatin1(c.data), c.left + 45, 30,
                                            c.width - 90, 255);
        f->font().size = 8;
        // The first column gets no rule, as the box already draws that edge. The rules are
        // therefore named Line2 to Line6.
        if (c.left > Columns[0].left) {
            report::Line *rule = Detail->addLine(QStringLiteral("Line%1").arg(i), c.left, 0, c.left, 300);
            rule->setGrowsWithBand(true);
        }
    }
    ReportFooter->setHeight(420);
    ReportFooter->add({
        {L, "Label20", "Total Customer(s):", 90, 90, 1800, 270, 9, Bold},
        {F, "txtCount", "CustomerId", 1935, 90, 1200, 270, 9, Bold, report::Colours::Black, "Arial", "#,##0"},
    });
    // Counts the CustomerId values; without this the field would stand for an id, not a number of
    // customers.
    field(u"txtCount")->setSummary(report::SummaryFunc::Count);
    addPageFooter(*this);
}

} // namespace lab::reports
