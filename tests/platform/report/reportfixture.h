#pragma once

// Rows and small helpers for the report engine's tests.

#include "platform/db/recordset.h"
#include "platform/report/page.h"
#include "platform/report/report.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace lab::test {

// An in-memory recordset: fields by name and type, then the rows.
inline std::shared_ptr<lab::db::Recordset> makeRows(const QList<QPair<QString, lab::db::ColumnType>> &fields,
                                                    const QList<QVariantList> &rows)
{
    auto rs = std::make_shared<lab::db::Recordset>();
    for (const auto &field : fields)
        rs->appendField(field.first, field.second, field.second == lab::db::ColumnType::Text ? 50 : 0);
    rs->openDisconnected();
    for (const QVariantList &row : rows) {
        rs->addNew();
        for (int i = 0; i < row.size(); ++i)
            rs->setValue(i, row[i]);
        rs->update();
    }
    return rs;
}

// "name=text" of every text item of a page, in drawing order.
inline QStringList placedTexts(const lab::report::Page &page)
{
    QStringList result;
    for (const lab::report::Item *item : page.texts())
        result << item->name + QLatin1Char('=') + item->text;
    return result;
}

inline QStringList placedTexts(const lab::report::Document &doc)
{
    QStringList result;
    for (const auto &page : doc.pages)
        result << placedTexts(page);
    return result;
}

// The texts one control placed, over all pages.
inline QStringList textsOf(const lab::report::Document &doc, const QString &name)
{
    QStringList result;
    for (const auto &page : doc.pages)
        for (const lab::report::Item *item : page.findAll(name))
            result << item->text;
    return result;
}

} // namespace lab::test
