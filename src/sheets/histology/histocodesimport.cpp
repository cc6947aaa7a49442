#include "sheets/histology/histocodesimport.h"

#include "common/globals.h"
#include "common/helpdatabase.h"
#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QScopeGuard>

namespace lab::histology {

namespace {

const QString Title = QStringLiteral("Korvi Vemo");
const QString Table = QStringLiteral("tblHistoTextHelp");

} // namespace

void ImportHistoCodes(const QString &file, QWidget *sheet)
{
    ui::trap(QStringLiteral("Import Of New Histo Code Failed"), [&] {
        const QList<QVariantList> rows =
            helpdb::readHelpTable(file, Table, {QStringLiteral("HistoCode"), QStringLiteral("ResultValue")});
        // A file with no codes would leave the look-up with none: it is refused.
        if (rows.isEmpty()) {
            ui::msgBox(QStringLiteral("The file holds no Histo Codes. Nothing was imported."), ui::Style::Exclamation,
                       Title);
            return;
        }
        const qint64 old = db::countRows(gCnn, Table, {});
        const qint64 now = rows.size();
        if (ui::msgBox(QStringLiteral("Old Histo Codes= %1\r\nNew Histo Codes= %2\r\nPlease Confirm Importing New Values")
                           .arg(old)
                           .arg(now),
                       ui::Style::OKCancel + ui::Style::Question, Title)
            != ui::Button::OK) {
            ui::msgBox(QStringLiteral("Histo Codes Import Aborted By User"), ui::Style::Exclamation, Title);
            return;
        }
        if (sheet)
            sheet->setCursor(Qt::WaitCursor);
        const auto pointer = qScopeGuard([sheet] {
            if (sheet)
                sheet->unsetCursor();
        });
        db::Transaction transaction(gCnn);
        db::deleteRows(gCnn, Table, {});
        for (const QVariantList &row : rows)
            db::insertRow(gCnn, Table, {{QStringLiteral("HistoCode"), row.value(0)}, {QStringLiteral("ResultValue"), row.value(1)}});
        transaction.commit();
        ui::msgBox(QString::number(now - old) + QStringLiteral(" New Codes Added.\r\nOther Updated With New Values."),
                   ui::Style::Information, Title);
    });
}

} // namespace lab::histology
