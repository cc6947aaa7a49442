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

    // Serology. The agglutination and tube-dilution sheets of each test share
    // one table: the agglutination columns first, then the dilution grid.
    QList<Column> widal = texts({"O=", "H=", "A=", "B="});
    for (const char *antigen : {"Salmonella Typhi-O", "Salmonella Typhi-H", "Paratyphi A-H", "Paratyphi B-H",
                                "Paratyphi A-O", "Paratyphi B-O"})
        for (const char *dilution : {"1:20", "1:40", "1:80", "1:160", "1:320"})
            widal << text(QString::fromLatin1(antigen) + u' ' + QString::fromLatin1(dilution), 50);
    catalogue.addTable(resultTable(QStringLiteral("tblWidal"), widal + QList<Column>{memo(QStringLiteral("Remarks"))}));
    QList<Column> brucella = texts({"Abortus =", "Mellitensis ="});
    for (const char *species : {"Brucella Mellitensis", "Brucella Abortus"})
        for (const char *dilution : {"1:20", "1:40", "1:80", "1:160", "1:320"})
            brucella << text(QString::fromLatin1(species) + u' ' + QString::fromLatin1(dilution), 50);
    catalogue.addTable(
        resultTable(QStringLiteral("tblBrucella"), brucella + QList<Column>{memo(QStringLiteral("Remarks"))}));
    // The conclusion's longest text is longer than a short text holds.
    catalogue.addTable(resultTable(QStringLiteral("tblTyphidot"),
                                   {text(QStringLiteral("IgM"), 1), text(QStringLiteral("IgG"), 1),
                                    memo(QStringLiteral("Conclusion"))}));
    const QList<Column> hbsagColumns = texts({"Cutoff Value", "Patient", "Conclusion"})
                                       + QList<Column>{memo(QStringLiteral("Remarks"))};
    catalogue.addTable(resultTable(QStringLiteral("tblHBsAg"), hbsagColumns));
    // The fixed cut-off sheet's rows are the marker sheet's rows.
    View hbsag;
    hbsag.name = QStringLiteral("vtblHBsAg");
    hbsag.columns << longCol(QStringLiteral("DetailSerial")) << hbsagColumns;
    hbsag.sqliteSql = QStringLiteral(R"(SELECT "DetailSerial", "Cutoff Value", "Patient", "Conclusion", "Remarks" )"
                                     R"(FROM "tblHBsAg")");
    hbsag.postgresSql = hbsag.sqliteSql;
    hbsag.baseTable = QStringLiteral("tblHBsAg");
    hbsag.key = QStringLiteral("DetailSerial");
    catalogue.addView(hbsag);
    catalogue.addStep({15, QStringLiteral("the serology results"), [](Connection &c) {
                           ensureTables(c, {QStringLiteral("tblWidal"), QStringLiteral("tblBrucella"),
                                            QStringLiteral("tblTyphidot"), QStringLiteral("tblHBsAg")});
                           ensureViews(c, {QStringLiteral("vtblHBsAg")});
                       }});
}

} // namespace lab::db
