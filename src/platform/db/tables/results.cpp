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

    catalogue.addTable(
        resultTable(QStringLiteral("tblLipdsProfile"),
                    texts({"Cholestrol", "TriglyCerides", "HDL Cholestrol", "LDL Cholestrol", "Total Lipids"})
                        + QList<Column>{memo(QStringLiteral("Remarks"))}));
    catalogue.addStep({6, QStringLiteral("the lipid profile's results"),
                       [](Connection &c) { ensureTables(c, {QStringLiteral("tblLipdsProfile")}); }});

    // Urine and stool examinations.
    catalogue.addTable(
        resultTable(QStringLiteral("tblUrine"),
                    texts({"Colour", "Reaction", "Specific Gravity", "Protein", "Ketone", "Sugar", "Blood", "Bilirubin",
                           "Uroblinogen", "Nitrite", "RBC", "WBC", "Casts", "Crystals", "Epithe Cells", "Amorphous"})
                        + QList<Column>{memo(QStringLiteral("Remarks"))}));
    catalogue.addTable(resultTable(QStringLiteral("tblStool"),
                                   texts({"Gross", "Occult Blood"}) + QList<Column>{memo(QStringLiteral("Microscopy"))}
                                       + texts({"OVA , Parasite", "Amoeba", "Charcoat Crystals", "Fats , Fatty Acids"})
                                       + QList<Column>{memo(QStringLiteral("Remarks"))}));
    // The semen analyses; the morphology statuses and marks share tblSemen1's columns.
    catalogue.addTable(
        resultTable(QStringLiteral("tblSemen1"),
                    texts({"Volume",      "Liqufication time", "Reaction",         "TOTAL COUNT", "Motility",
                           "Active",      "Moderate",          "Sluggish",         "Non-motile",  "Morphology",
                           "Normal",      "Immature",          "Pin head",         "Giant form",  "Double tail",
                           "Double head", "Acute Tapering",    "Constricted neck", "Amorphous",   "PusCells"})
                        + QList<Column>{memo(QStringLiteral("Remarks"))}));
    catalogue.addTable(resultTable(
        QStringLiteral("tblSemen2"),
        texts({"Volume", "Liqufication time", "Reaction (PH)", "Sperm Density", "Total No sperm per ejaculate",
               "Progressive Motility Score", "Live spermatozoa", "1 hour after ejaculation", "3 hour after ejaculation",
               "4 hour after ejaculation", "Normal  spermatozoa", "Defective heads", "Defective midpiece",
               "Defective tails", "Immature form"})
            + QList<Column>{memo(QStringLiteral("Remarks"))}));
    catalogue.addStep({17, QStringLiteral("the urine, stool and semen examinations' results"), [](Connection &c) {
                           ensureTables(c, {QStringLiteral("tblUrine"), QStringLiteral("tblStool"),
                                            QStringLiteral("tblSemen1"), QStringLiteral("tblSemen2")});
                       }});
}

} // namespace lab::db
