#pragma once

// A printed section laid out as the patient result report holds it: in a
// sub-report control of a one-row layout, with a line right under the
// control that its height pushes down. What a test reads from the pages:
// which controls printed, where (from the section's top) and the height
// the section took.

#include "common/printedsection.h"
#include "common/printedsections.h"
#include "platform/db/recordset.h"
#include "platform/report/controls.h"
#include "platform/report/page.h"
#include "platform/report/report.h"

#include <QHash>
#include <QTest>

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

    // Each row as printed: its value and top; "_" and the first label's
    // top when only its labels printed; "-" when nothing did ("?" for any
    // other mix). Then the remarks caption and text with their tops, and
    // the height: "5@0 - _@600 | Remarks:@900 'note'@900 | 1200".
    QString picture(const std::vector<lab::SectionRow> &rows) const
    {
        QStringList parts;
        for (const lab::SectionRow &row : rows) {
            const QString field = QString::fromLatin1(row.field);
            int labels = 0;
            for (const char *label : row.labels)
                labels += shown.contains(QString::fromLatin1(label));
            const bool all = labels == int(row.labels.size());
            if (shown.contains(field))
                parts << (all ? QStringLiteral("%1@%2").arg(text(field)).arg(top(field)) : QStringLiteral("?"));
            else if (all)
                parts << QStringLiteral("_@%1").arg(top(QString::fromLatin1(row.labels.front())));
            else
                parts << (labels == 0 ? QStringLiteral("-") : QStringLiteral("?"));
        }
        parts << QStringLiteral("|");
        for (const QString &name : {QStringLiteral("lblRemarks"), QStringLiteral("txtRemarks")})
            if (shown.contains(name))
                parts << (name == u"lblRemarks" ? text(name) : u'\'' + text(name) + u'\'') + u'@' + QString::number(top(name));
        parts << QStringLiteral("| %1").arg(height);
        return parts.join(u' ');
    }

    static constexpr int Top = 1440;
};

// Lays out what `place` puts into the holder's sub-report control, on a
// sheet of `paper` (a tall one holds a long section on its first page).
template <class Place>
SectionPrint printPlacedSection(Place place, QPageSize::PageSizeId paper = QPageSize::A4)
{
    lab::report::Report holder(QStringLiteral("holder"));
    holder.pageSettings().paper = paper;
    holder.pageSettings().topMargin = SectionPrint::Top;
    holder.Detail->setHeight(0);
    lab::report::SubReport *sub = holder.Detail->addSubReport(QStringLiteral("FixSubReport"), 0, 0, 10380, 0);
    place(sub);
    const QString name = sub->report() ? sub->report()->name() : QString();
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

inline SectionPrint printSection(std::unique_ptr<lab::report::Report> section)
{
    return printPlacedSection([&](lab::report::SubReport *sub) { sub->setReport(std::move(section)); });
}

// The section the patient report places for a booked test of `code`, with
// the code's label settings made on it.
inline SectionPrint printSectionFor(const QString &code, qint32 detailSerial)
{
    return printPlacedSection([&](lab::report::SubReport *sub) {
        if (!lab::SetFixFormatSubReport(sub, code, detailSerial))
            QTest::qFail("no section placed", __FILE__, __LINE__);
    });
}

} // namespace lab::test
