/*
 * Supplies the table name, the two columns and the message texts for the histology codes, and
 * hands them with the chosen file to helpdb::importHelpTable, which does the import.
 */
#include "sheets/histology/histocodesimport.h"

#include "common/helpimport.h"

namespace lab::histology {

void ImportHistoCodes(const QString &file, QWidget *sheet)
{
    static const helpdb::HelpImport codes{QStringLiteral("tblHistoTextHelp"),
                                          {QStringLiteral("HistoCode"), QStringLiteral("ResultValue")},
                                          QStringLiteral("Histo Codes"),
                                          QStringLiteral("Import Of New Histo Code Failed")};
    helpdb::importHelpTable(codes, file, sheet);
}

} // namespace lab::histology
