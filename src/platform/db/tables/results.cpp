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

    // Histology, cytology, Her2/neu and body fluids: narrative texts in long
    // columns; the code texts the histology sheet appends on F1.
    catalogue.addTable(resultTable(QStringLiteral("tblHisto"),
                                   {text(QStringLiteral("ICD#"), 50), memo(QStringLiteral("Gross")),
                                    text(QStringLiteral("Summary Of Section"), 255), text(QStringLiteral("Embeded"), 255),
                                    memo(QStringLiteral("Microscopic Examination")), memo(QStringLiteral("Diagnosis")),
                                    memo(QStringLiteral("Remarks"))}));
    Table histoTexts;
    histoTexts.name = QStringLiteral("tblHistoTextHelp");
    histoTexts.columns = {text(QStringLiteral("HistoCode"), 50), memo(QStringLiteral("ResultValue"))};
    histoTexts.indexes = {{QStringLiteral("HistoCode")}};
    catalogue.addTable(histoTexts);
    catalogue.addTable(resultTable(QStringLiteral("tblCytology"),
                                   {text(QStringLiteral("Site"), 100), text(QStringLiteral("ICD#"), 50),
                                    memo(QStringLiteral("Report")), memo(QStringLiteral("Diagnosis")),
                                    memo(QStringLiteral("Remarks"))}));
    catalogue.addTable(resultTable(QStringLiteral("vHer2Neu"),
                                   {text(QStringLiteral("Result"), 50), memo(QStringLiteral("Comments")),
                                    memo(QStringLiteral("Remarks"))}));
    // clang-format off
    catalogue.addTable(resultTable(QStringLiteral("tblFluidCytology"), {
        text(QStringLiteral("Specimen"), 60), text(QStringLiteral("Volume"), 50), text(QStringLiteral("Appearance"), 200),
        text(QStringLiteral("Specific Gravity"), 50), text(QStringLiteral("Total Protein (gm)"), 50),
        text(QStringLiteral("Total Protein (mg)"), 50), text(QStringLiteral("Sugar"), 50),
        text(QStringLiteral("Total RBCs"), 50), text(QStringLiteral("Total WBCs"), 50),
        text(QStringLiteral("Lymphocytes"), 50), text(QStringLiteral("Polys"), 50),
        text(QStringLiteral("ImmatureCells"), 50), text(QStringLiteral("Message"), 50),
        text(QStringLiteral("Gram Stain"), 50), text(QStringLiteral("AFB Stain"), 50),
        memo(QStringLiteral("Cytology")), memo(QStringLiteral("Remarks"))}));
    catalogue.addTable(resultTable(QStringLiteral("tblFluidCytology1"), {
        text(QStringLiteral("Specimen"), 60), text(QStringLiteral("Volume"), 50), memo(QStringLiteral("Macroscopy")),
        memo(QStringLiteral("Microscopy")), memo(QStringLiteral("BioChemicalExamination")),
        memo(QStringLiteral("Staining")), memo(QStringLiteral("Cytology")), memo(QStringLiteral("Remarks"))}));
    // clang-format on
    catalogue.addStep({16, QStringLiteral("the histology, cytology, Her2/neu and body-fluid results"),
                       [](Connection &c) {
                           ensureTables(c, {QStringLiteral("tblHisto"), QStringLiteral("tblHistoTextHelp"),
                                            QStringLiteral("tblCytology"), QStringLiteral("vHer2Neu"),
                                            QStringLiteral("tblFluidCytology"), QStringLiteral("tblFluidCytology1")});
                       }});
}

} // namespace lab::db
