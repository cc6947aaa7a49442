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

    // Liver function, bilirubin, protein level and haemoglobin electrophoresis.
    catalogue.addTable(resultTable(QStringLiteral("tblLFT"),
                                   texts({"Bilirubin Total", "Bilirubin Conjugated", "Bilirubin Unconjugated", "SGOT",
                                          "SGPT", "S Alkaline Phosphatase", "Gamma GT", "A/G Ratio", "Total Protein",
                                          "Albumin", "Globulin"})));
    catalogue.addTable(resultTable(QStringLiteral("tblBILIRUBIN"),
                                   texts({"Bilirubin Total", "Bilirubin Conjugated", "Bilirubin Unconjugated"})));
    catalogue.addTable(resultTable(QStringLiteral("tblProteinLevel"),
                                   texts({"Total Protein", "Albumin", "Globulin", "A/G Ratio"})
                                       + QList<Column>{memo(QStringLiteral("Remarks"))}));
    catalogue.addTable(resultTable(QStringLiteral("tblElectroPhoresis"),
                                   QList<Column>{memo(QStringLiteral("Report"))}
                                       + texts({"HbA", "HA2", "HbF", "CountError"})
                                       + QList<Column>{memo(QStringLiteral("Remarks"))}));
    catalogue.addStep({11, QStringLiteral("the liver function and protein results"), [](Connection &c) {
                           ensureTables(c, {QStringLiteral("tblLFT"), QStringLiteral("tblBILIRUBIN"),
                                            QStringLiteral("tblProteinLevel"), QStringLiteral("tblElectroPhoresis")});
                       }});

    // Culture and sensitivity, and the PCR tests. The medicine names come from
    // the laboratory's medicine lists, which have no key: a list is kept in
    // its display order and replaced whole.
    {
        const auto numbered = [](const char *stem, int count) {
            QList<Column> columns;
            for (int i = 1; i <= count; ++i)
                columns << text(QString::fromLatin1(stem) + QString::number(i), 50);
            return columns;
        };
        catalogue.addTable(resultTable(QStringLiteral("tblCulture"),
                                       texts({"Sample", "Growth"}) + QList<Column>{text(QStringLiteral("Type"), 1)}
                                           + numbered("Sensitivity", 10) + numbered("Resistance", 10)
                                           + QList<Column>{memo(QStringLiteral("Remarks"))}));
        catalogue.addTable(resultTable(
            QStringLiteral("tblCulture2"),
            QList<Column>{text(QStringLiteral("Sample"), 50), memo(QStringLiteral("Smear")),
                          text(QStringLiteral("Growth"), 50), text(QStringLiteral("Type"), 1),
                          text(QStringLiteral("OrganismName"), 50)}
                + numbered("DrugName", 20) + numbered("DrugReaction", 20)
                + QList<Column>{memo(QStringLiteral("Remarks"))}));
        catalogue.addTable(resultTable(QStringLiteral("tblPCRHepaBCTB"),
                                       {text(QStringLiteral("Interpretation"), 50), text(QStringLiteral("Sample"), 60),
                                        memo(QStringLiteral("Remarks"))}));
        Table help;
        help.name = QStringLiteral("tblCultureHelp");
        help.columns << text(QStringLiteral("MediCode"), 50) << text(QStringLiteral("MedicineName"), 50);
        catalogue.addTable(help);
        help.name = QStringLiteral("tblCultureHelp2");
        help.columns << longCol(QStringLiteral("dOrder"));
        catalogue.addTable(help);
        catalogue.addStep({14, QStringLiteral("the culture and PCR results and the medicine lists"),
                           [](Connection &c) {
                               ensureTables(c, {QStringLiteral("tblCulture"), QStringLiteral("tblCulture2"),
                                                QStringLiteral("tblPCRHepaBCTB"), QStringLiteral("tblCultureHelp"),
                                                QStringLiteral("tblCultureHelp2")});
                           }});
    }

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

    // The serum panels. The electrolyte boxes have fixed limits, which the
    // columns' sizes follow; "tblElectro" alone leaves Chloride as it finds it.
    catalogue.addTable(resultTable(QStringLiteral("tblElectro"),
                                   {text(QStringLiteral("SodiumNa"), 5), text(QStringLiteral("Potasium"), 3),
                                    text(QStringLiteral("Chloride"), 3)}));
    QList<Column> thyroid;
    for (const char *name : {"T3", "T4", "TSH"})
        thyroid << text(QString::fromLatin1(name), 10);
    catalogue.addTable(resultTable(QStringLiteral("tblT3T4TSH"), thyroid));
    // Five samples of time, blood sugar and urine sugar, then the remarks.
    QList<Column> tolerance;
    for (int sample = 1; sample <= 5; ++sample)
        for (const char *name : {"Time", "BloodSugar", "UrineSugar"})
            tolerance << text(QString::fromLatin1(name) + QString::number(sample), 50);
    catalogue.addTable(resultTable(QStringLiteral("tblGTT"), tolerance << memo(QStringLiteral("Remarks"))));
    catalogue.addStep(
        {12, QStringLiteral("the serum panels' results"), [](Connection &c) {
             ensureTables(c, {QStringLiteral("tblElectro"), QStringLiteral("tblT3T4TSH"), QStringLiteral("tblGTT")});
         }});

    // Urine chemistry and special analyses. Each computed or expanded text
    // (a ratio of fifteen digits, a reading with its unit, a standard
    // sentence) fits its column whole.
    catalogue.addTable(resultTable(
        QStringLiteral("tblStone"),
        QList<Column>{memo(QStringLiteral("Gross"))}
            + texts({"Uric Acid", "Calcium", "Oxalate", "Phosphate", "Magnesium", "Ammonium", "Carbonate", "Cystine",
                     "Cholesterol", "Bile Pigment"})
            + QList<Column>{memo(QStringLiteral("Diagnosis"))}));
    catalogue.addTable(resultTable(QStringLiteral("tblMilkAnalysis"),
                                   texts({"Specimen", "Volume"})
                                       + QList<Column>{text(QStringLiteral("Appearance"), 200)}
                                       + texts({"Total Protein (gm)", "Total Protein (mg)", "Sugar"})
                                       + QList<Column>{memo(QStringLiteral("Direct Smear")),
                                                       memo(QStringLiteral("Stained Smear")),
                                                       memo(QStringLiteral("Remarks"))}));
    catalogue.addTable(resultTable(QStringLiteral("tblUrineCalCreaRatio"),
                                   texts({"Urine Calcium", "Urine Creatinine", "Calcium/Creatinine Ratio"})
                                       + QList<Column>{memo(QStringLiteral("Remarks"))}));
    catalogue.addTable(resultTable(QStringLiteral("tblUrineProCreaRatio"),
                                   texts({"Urine Protein", "Urine Creatinine", "Protein/Creatinine Ratio"})
                                       + QList<Column>{memo(QStringLiteral("Remarks"))}));
    catalogue.addTable(resultTable(QStringLiteral("tblVolume"),
                                   texts({"Volume", "Reading"}) + QList<Column>{memo(QStringLiteral("Remarks"))}));
    catalogue.addStep({13, QStringLiteral("the urine chemistry and special analyses' results"), [](Connection &c) {
                           ensureTables(c, {QStringLiteral("tblStone"), QStringLiteral("tblMilkAnalysis"),
                                            QStringLiteral("tblUrineCalCreaRatio"),
                                            QStringLiteral("tblUrineProCreaRatio"), QStringLiteral("tblVolume")});
                       }});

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

    // The blood count with red-cell indices: the blood count's first fourteen
    // columns and its check, the five red-cell values, remarks and layout number.
    catalogue.addTable(resultTable(QStringLiteral("tblCbc2"),
                                   bloodCount.mid(0, 15)
                                       + texts({"TRBC", "PCV(HCT)", "MCV", "MCH", "MCHC"})
                                       + QList<Column>{memo(QStringLiteral("Remarks")),
                                                       text(QStringLiteral("ActiveFormat"), 1)}));
    catalogue.addStep({10, QStringLiteral("the haematology results"),
                       [](Connection &c) { ensureTables(c, {QStringLiteral("tblCbc2")}); }});

    // The cross match: donor and recipient (a name, then the blood group
    // added to it), the donor's screening and the conclusion, whose standard
    // sentences fit whole. The cross match without screening keeps its rows
    // in the same table, through a view of its columns.
    catalogue.addTable(resultTable(QStringLiteral("tblBlood"),
                                   {text(QStringLiteral("Donor's Blood Group"), 100),
                                    text(QStringLiteral("Recipient Blood Group"), 100),
                                    text(QStringLiteral("Donor's HBs Ag"), 50), text(QStringLiteral("Donor's HCV"), 50),
                                    text(QStringLiteral("Donor's HIV"), 50), text(QStringLiteral("Conclusion"), 100)}));
    View crossMatch;
    crossMatch.name = QStringLiteral("vtblBlood");
    crossMatch.columns = {longCol(QStringLiteral("DetailSerial")), text(QStringLiteral("Donor's Blood Group"), 100),
                          text(QStringLiteral("Recipient Blood Group"), 100), text(QStringLiteral("Conclusion"), 100)};
    crossMatch.sqliteSql = QStringLiteral(
        R"(SELECT "DetailSerial", "Donor's Blood Group", "Recipient Blood Group", "Conclusion" FROM "tblBlood")");
    crossMatch.postgresSql = crossMatch.sqliteSql;
    crossMatch.baseTable = QStringLiteral("tblBlood");
    crossMatch.key = QStringLiteral("DetailSerial");
    catalogue.addView(crossMatch);
    catalogue.addStep({18, QStringLiteral("the cross-match results"), [](Connection &c) {
                           ensureTables(c, {QStringLiteral("tblBlood")});
                           ensureViews(c, {QStringLiteral("vtblBlood")});
                       }});

    // Prothrombin time, bone marrow and RBC morphology; the morphology's
    // stored report formats are numbered by the database.
    catalogue.addTable(resultTable(QStringLiteral("tblProTime"), texts({"Control", "Patient", "INR"})
                                                                     + QList<Column>{memo(QStringLiteral("Remarks"))}));
    catalogue.addTable(resultTable(QStringLiteral("tblBone"),
                                   QList<Column>{text(QStringLiteral("Site"), 50), memo(QStringLiteral("Microscopy")),
                                                 memo(QStringLiteral("Diagnosis")), memo(QStringLiteral("Remarks"))}));
    catalogue.addTable(resultTable(QStringLiteral("tblRbcMorphology"),
                                   {memo(QStringLiteral("Report")), memo(QStringLiteral("Remarks"))}));
    {
        Table formats;
        formats.name = QStringLiteral("tblRbcMorphologyDefaults");
        formats.columns << autoNumber(QStringLiteral("DefaultSerial")) << memo(QStringLiteral("Report"))
                        << memo(QStringLiteral("Remarks"));
        formats.primaryKey = QStringLiteral("DefaultSerial");
        catalogue.addTable(formats);
    }
    catalogue.addStep(
        {19, QStringLiteral("the prothrombin time, bone marrow and RBC morphology results"), [](Connection &c) {
             ensureTables(c, {QStringLiteral("tblProTime"), QStringLiteral("tblBone"),
                              QStringLiteral("tblRbcMorphology"), QStringLiteral("tblRbcMorphologyDefaults")});
         }});
}

} // namespace lab::db
