/*
 * Finds the items of a page by kind, or by the names of the control and layout that placed them,
 * scanning the list once in drawing order.
 */
#include "platform/report/page.h"

namespace lab::report {

namespace {

// With an empty report the name alone decides, whatever layout placed the item.
bool matches(const Item &item, QStringView name, QStringView report)
{
    return item.name.compare(name, Qt::CaseInsensitive) == 0
        && (report.isEmpty() || item.report.compare(report, Qt::CaseInsensitive) == 0);
}

} // namespace

QList<const Item *> Page::texts() const
{
    // The pointers lead into items and hold only until that list changes.
    QList<const Item *> result;
    for (const Item &item : items)
        if (item.kind == Item::Kind::Text)
            result << &item;
    return result;
}

const Item *Page::find(QStringView name, QStringView report) const
{
    for (const Item &item : items)
        if (matches(item, name, report))
            return &item;
    return nullptr;
}

QList<const Item *> Page::findAll(QStringView name, QStringView report) const
{
    QList<const Item *> result;
    for (const Item &item : items)
        if (matches(item, name, report))
            result << &item;
    return result;
}

} // namespace lab::report
