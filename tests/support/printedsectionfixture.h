#pragma once

// A printed section laid out as the patient result report holds it: in a
// sub-report control of a one-row layout, with a line right under the
// control that its height pushes down. What a test reads from the pages:
// which controls printed, where (from the section's top) and the height
// the section took.

#include "platform/db/recordset.h"
#include "platform/report/controls.h"
#include "platform/report/page.h"
#include "platform/report/report.h"

#include <QHash>

#include <memory>

namespace lab::test {

struct SectionPrint
{
    lab::report::Document doc;
    double height = 0;               // from the section's top to what follows it
    QStringList shown;               // the controls printed, in drawing order
    QHash<QString, lab::report::Item> items;

    QString text(const QString &name) const { return items.contains(name) ? items[name].text : QStringLiteral("<absent>"); }
    // The control's top from the section's top; -1 when it did not print.
    double top(const QString &name) const { return items.contains(name) ? items[name].rect.top() - Top : -1; }

    static constexpr int Top = 1440;
};

inline SectionPrint printSection(std::unique_ptr<lab::report::Report> section)
{
    const QString name = section->name();
    lab::report::Report holder(QStringLiteral("holder"));
    holder.pageSettings().topMargin = SectionPrint::Top;
    holder.Detail->setHeight(0);
    holder.Detail->addSubReport(QStringLiteral("FixSubReport"), 0, 0, 10380, 0)->setReport(std::move(section));
    holder.Detail->addLabel(QStringLiteral("lblAfter"), QStringLiteral("after"), 0, 0, 1000, 270);
    auto row = std::make_shared<lab::db::Recordset>();
    row->appendField(QStringLiteral("x"), lab::db::ColumnType::Long, 0);
    row->openDisconnected();
    row->addNew();
    row->setValue(0, 1);
    row->update();
    holder.dataControl().setRecordset(row);

    SectionPrint print;
    print.doc = holder.run();
    const lab::report::Page &page = print.doc.pages.first();
    for (const lab::report::Item &item : page.items)
        if (item.report == name) {
            print.shown << item.name;
            print.items.insert(item.name, item);
        }
    print.height = page.find(u"lblAfter")->rect.top() - SectionPrint::Top;
    return print;
}

} // namespace lab::test
