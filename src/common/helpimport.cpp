/*
 * Replaces a whole list by a help database's table, with all the work inside ui::trap so that a
 * failure is shown under the import's own title. The file is read completely before the counts are
 * compared and the operator is asked, so an unreadable file ends the import before any row is
 * deleted. Deleting and inserting then share one transaction on gCnn.
 */
#include "common/helpimport.h"

#include "common/boxtitle.h"
#include "common/globals.h"
#include "common/helpdatabase.h"
#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"
#include "platform/ui/msgbox.h"

#include <QScopeGuard>
#include <QWidget>

namespace lab::helpdb {

void importHelpTable(const HelpImport &import, const QString &file, QWidget *window)
{
    ui::trap(import.failureTitle, [&] {
        const QList<QVariantList> rows = readHelpTable(file, import.table, import.columns);
        if (rows.isEmpty()) {
            ui::msgBox(QStringLiteral("The file holds no %1. Nothing was imported.").arg(import.codes),
                       ui::Style::Exclamation, BoxTitle);
            return;
        }
        const qint64 old = db::countRows(gCnn, import.table, {});
        const qint64 now = rows.size();
        if (ui::msgBox(QStringLiteral("Old %1= %2\r\nNew %1= %3\r\nPlease Confirm Importing New Values")
                           .arg(import.codes)
                           .arg(old)
                           .arg(now),
                       ui::Style::OKCancel + ui::Style::Question, BoxTitle)
            != ui::Button::OK) {
            ui::msgBox(import.codes + QStringLiteral(" Import Aborted By User"), ui::Style::Exclamation, BoxTitle);
            return;
        }
        if (window)
            window->setCursor(Qt::WaitCursor);
        // Restores the pointer on a throw as well as on the normal way out.
        const auto pointer = qScopeGuard([window] {
            if (window)
                window->unsetCursor();
        });
        db::Transaction transaction(gCnn);
        db::deleteRows(gCnn, import.table, {});
        for (const QVariantList &read : rows) {
            // The result of `stored` must follow the order of `columns`, because values are
            // matched to names by position; a position beyond its end gives an empty value.
            const QVariantList row = import.stored ? import.stored(read) : read;
            db::ColumnValues values;
            for (int c = 0; c < import.columns.size(); ++c)
                values.append({import.columns[c], row.value(c)});
            db::insertRow(gCnn, import.table, values);
        }
        transaction.commit();
        ui::msgBox(QString::number(now - old) + QStringLiteral(" New Codes Added.\r\nOther Updated With New Values."),
                   ui::Style::Information, BoxTitle);
    });
}

} // namespace lab::helpdb
