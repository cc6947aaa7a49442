#pragma once

// A visit of three tests in a fresh database, its slip rows with chosen
// columns replaced, and the slip layouts run over them.

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/report/page.h"
#include "platform/report/report.h"
#include "receptionfixture.h"
#include "reception/entrysave.h"
#include "reception/sliprules.h"

#include <QVariantMap>

#include <memory>

namespace lab::test {

inline void setSlipGlobals()
{
    lab::gLabName = QStringLiteral("Korvi Diagnostic Laboratory");
    lab::gAddressLine1 = QStringLiteral("12 Hospital Road, Saddar");
    lab::gAddressLine2 = QStringLiteral("Phone 021-5550100");
    lab::gAddressLine3 = QStringLiteral("Open day and night");
    lab::gUserName = QStringLiteral("Receptionist One");
    lab::gPatientSlipStyle = 0;
}

// Entry of three tests: Haemoglobin 150, Complete Blood Count 400, Blood
// Sugar 120.5; the sample particulars and amounts otherwise, saved at
// 10:15 in the morning.
inline int addThreeTestVisit(lab::db::Connection &c)
{
    return lab::reception::saveNewEntry(c, sampleContext(), sampleFields(),
                                        {line(10, QStringLiteral("Haemoglobin"), "150"),
                                         line(11, QStringLiteral("Complete Blood Count"), "400"),
                                         line(20, QStringLiteral("Blood Sugar"), "120.5")},
                                        QTime(10, 15))
        .entrySerial;
}

// A layout's rows as an in-memory set: the stored rows with the columns
// named in `changes` holding the given values on every row (Null included),
// then those of perRow[i] on row i; the whole list `times` over, for a
// visit of many tests.
inline std::shared_ptr<lab::db::Recordset> copyRows(lab::db::Recordset &stored, const QVariantMap &changes = {},
                                                    const QList<QVariantMap> &perRow = {}, int times = 1)
{
    auto rows = std::make_shared<lab::db::Recordset>();
    for (const auto &f : stored.fields())
        rows->appendField(f.name, f.type, f.definedSize);
    rows->openDisconnected();
    for (int round = 0; round < times; ++round) {
        int i = 0;
        for (stored.moveFirst(); !stored.eof(); stored.moveNext(), ++i) {
            rows->addNew();
            const QVariantMap own = perRow.value(i);
            for (int c = 0; c < stored.fieldCount(); ++c) {
                const QString name = stored.fieldInfo(c).name;
                rows->setValue(c, own.contains(name)       ? own.value(name)
                                      : changes.contains(name) ? changes.value(name)
                                                               : stored.value(c));
            }
            rows->update();
        }
    }
    return rows;
}

// The slip rows of the entry as an in-memory set (see copyRows).
inline std::shared_ptr<lab::db::Recordset> slipRows(lab::db::Connection &c, int entrySerial,
                                                    const QVariantMap &changes = {}, int times = 1)
{
    return copyRows(*lab::reception::openSlipRows(c, entrySerial), changes, {}, times);
}

// What a layout placed, by its control's name, over all pages; `report`
// names the layout (a section, say), empty for any.
inline QStringList textsOf(const lab::report::Document &doc, const QString &name, const QString &report = {})
{
    QStringList texts;
    for (const auto &page : doc.pages)
        for (const lab::report::Item *item : page.findAll(name, report))
            texts << item->text;
    return texts;
}

inline const lab::report::Item *itemOf(const lab::report::Document &doc, const QString &name,
                                       const QString &report = {})
{
    for (const auto &page : doc.pages)
        if (const lab::report::Item *item = page.find(name, report))
            return item;
    return nullptr;
}

inline QString textOf(const lab::report::Document &doc, const QString &name, const QString &report = {})
{
    const lab::report::Item *item = itemOf(doc, name, report);
    return item ? item->text : QStringLiteral("<absent>");
}

inline lab::report::Document printSlip(int style, const std::shared_ptr<lab::db::Recordset> &rows)
{
    lab::gPatientSlipStyle = quint8(style);
    auto slip = lab::reception::createSlipLayout(style);
    slip->dataControl().setRecordset(rows);
    return slip->run();
}

} // namespace lab::test
