#include "platform/db/schema.h"
#include "platform/db/tables/tables.h"

#include <initializer_list>

namespace lab::db {

namespace {

// A result table: one row per booked test, keyed by its DetailSerial; the
// sheets and their printed sections bind its columns by name.
Table resultTable(const QString &name, const QList<Column> &columns)
{
    Table table;
    table.name = name;
    table.columns << longCol(QStringLiteral("DetailSerial")) << columns;
    table.primaryKey = QStringLiteral("DetailSerial");
    return table;
}

QList<Column> texts(std::initializer_list<const char *> names)
{
    QList<Column> columns;
    for (const char *name : names)
        columns << text(QString::fromLatin1(name), 50);
    return columns;
}

} // namespace

void defineResultTables(Catalogue &catalogue)
{
    // The blood count; ActiveFormat is the layout (0 to 5) its section prints.
    // clang-format off
    const QList<Column> bloodCount = texts({
        "Heamoglobin", "TLC", "ESR", "Platelets", "Neutrophil", "Lymphocytes", "Monocytes", "Eosinophils",
        "Metamyelocytes", "Myelocytes", "Promyelocytes", "Blast", "Atypical Cell", "Normoblast", "CountErrMsg",
        "MonocytesF2", "Typical MyeloblastF2", "Atypical MyeloblastsF2", "PromyelocytesF2", "MyelocytesF2",
        "MetamyelocytesF2", "Stab CellsF2", "NeutrophilF2", "EosinophilsF2", "BasophilsF2",
        "LymphoblastsF3", "ProlymphocytesF3", "LymphocytesF3", "Atypical LymphocytesF3", "NeutrophilsF3",
        "EosinophilsF3", "MonocytesF3",
        "NeutrophilsF4", "LymphocytesF4", "BasophilsF4", "Atypical CellsF4", "EosinophilsF4", "MonocytesF4",
    });
    // clang-format on
    catalogue.addTable(resultTable(
        QStringLiteral("tblCbc"),
        bloodCount + QList<Column>{memo(QStringLiteral("Remarks")), text(QStringLiteral("ActiveFormat"), 1)}));

    catalogue.addStep({4, QStringLiteral("the blood count's results"),
                       [](Connection &c) { ensureTables(c, {QStringLiteral("tblCbc")}); }});

    catalogue.addTable(resultTable(QStringLiteral("tblLipdsProfile"),
                                   texts({"Cholestrol", "TriglyCerides", "HDL Cholestrol", "LDL Cholestrol",
                                          "Total Lipids"})
                                       + QList<Column>{memo(QStringLiteral("Remarks"))}));
    catalogue.addStep({6, QStringLiteral("the lipid profile's results"),
                       [](Connection &c) { ensureTables(c, {QStringLiteral("tblLipdsProfile")}); }});

    // The blood count with red-cell indices: the blood count's first fourteen
    // columns and its check, the five red-cell values, remarks and layout number.
    catalogue.addTable(resultTable(QStringLiteral("tblCbc2"),
                                   bloodCount.mid(0, 15)
                                       + texts({"TRBC", "PCV(HCT)", "MCV", "MCH", "MCHC"})
                                       + QList<Column>{memo(QStringLiteral("Remarks")),
                                                       text(QStringLiteral("ActiveFormat"), 1)}));
    catalogue.addStep({10, QStringLiteral("the haematology results"),
                       [](Connection &c) { ensureTables(c, {QStringLiteral("tblCbc2")}); }});
}

} // namespace lab::db
