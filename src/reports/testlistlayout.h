#pragma once

#include "platform/report/report.h"

#include <QList>
#include <QString>

namespace lab::reports {

// A column of a test list: its field, the column it shows, its caption and
// its width in twips.
struct ListColumn
{
    const char *name;
    const char *column;
    const char *caption;
    int width;
    const char *format = "";
};

// What the price and normal-range lists share: the laboratory's heading in
// the page header (the same on every page) or once in the report header,
// the column captions, one row per test in a box with a rule between its
// columns that follows a row that grew, and "Page: n Of m".
class TestListLayout : public report::Report
{
public:
    report::Section *GroupHeader1 = nullptr;
    report::Section *GroupFooter1 = nullptr;

protected:
    enum class HeadingIn { PageHeader, ReportHeader };

    // `heading` is lblStdClass's design caption; the heading handler adds
    // the working date.
    TestListLayout(const QString &name, const QString &caption, const QString &heading);

    // The laboratory's heading at the top of the band.
    void addHeading(HeadingIn where);
    // The captions over the columns at `top` of `band`, boxed or not; the
    // band grows to hold them. With several detail columns the captions
    // stand over each.
    void addCaptions(report::Section *band, int top, const QList<ListColumn> &columns, bool boxed);
    // The detail row, `across` times across the page.
    void addDetail(const QList<ListColumn> &columns, int across = 1);
    // Groups on the category; the header shows its name or nothing.
    void groupByCategory();
    // The category's name at `top` of `band`.
    void addCategoryName(report::Section *band, int top);
    // "Total Under Category:" and the group's count of tests, then a new page.
    void addCategoryCount();
    // A test whose price is hidden prints no row.
    void hideHiddenPrices();

    QString m_heading;

private:
    void Heading_Format();
    int columnWidth(int across) const;
};

} // namespace lab::reports
