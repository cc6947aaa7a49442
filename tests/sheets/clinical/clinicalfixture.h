/*
 * Seeds a database with clinical examinations through helpers that work on an open connection. The
 * catalogue goes in first; clinicalVisit then books tests 41 to 44 on one entry and hands each new
 * detail serial to saveExamination, with a table name, a column list and the values. The column
 * lists are the contract between the callers and the tables: values come as bare lists, so the
 * index of a value alone decides its column. A test of a single section can skip the booking and
 * call saveExamination with a serial of its own choice.
 */
#pragma once

// Visits with urine and stool examinations booked and their rows saved,
// for the sheets' and the sections' tests and the gallery.

#include "platform/db/dialect.h"
#include "platform/db/values.h"
#include "patientresultsfixture.h"

namespace lab::test {

// These names go into the SQL as quoted identifiers, so their spelling must match the table's
// exactly. The order matters as much: tests replace values by index, such as 13 for Crystals, 15
// for Amorphous and 16 for Remarks, so a column inserted in the middle shifts the meaning of their
// data.
inline const QStringList UrineColumns = {"Colour", "Reaction",  "Specific Gravity", "Protein",   "Ketone", "Sugar",
                                         "Blood",  "Bilirubin", "Uroblinogen",      "Nitrite",   "RBC",    "WBC",
                                         "Casts",  "Crystals",  "Epithe Cells",     "Amorphous", "Remarks"};
// Tests address these 21 columns by index: 1 is the liquefaction time, 3 the total count, 5
// Active, 9 Morphology, 19 PusCells and 20 Remarks.
inline const QStringList SemenColumns = {
    "Volume",      "Liqufication time", "Reaction",       "TOTAL COUNT",      "Motility",  "Active",   "Moderate",
    "Sluggish",    "Non-motile",        "Morphology",     "Normal",           "Immature",  "Pin head", "Giant form",
    "Double tail", "Double head",       "Acute Tapering", "Constricted neck", "Amorphous", "PusCells", "Remarks"};
// The two blanks in "Normal  spermatozoa" are part of the column's name and must stay.
inline const QStringList Semen2Columns = {"Volume",
                                          "Liqufication time",
                                          "Reaction (PH)",
                                          "Sperm Density",
                                          "Total No sperm per ejaculate",
                                          "Progressive Motility Score",
                                          "Live spermatozoa",
                                          "1 hour after ejaculation",
                                          "3 hour after ejaculation",
                                          "4 hour after ejaculation",
                                          "Normal  spermatozoa",
                                          "Defective heads",
                                          "Defective midpiece",
                                          "Defective tails",
                                          "Immature form",
                                          "Remarks"};
// Captions in the stool section's test follows this same order, so index 1 is the occult blood in
// both and index 2 the microscopy.
inline const QStringList StoolColumns = {"Gross",  "Occult Blood",      "Microscopy",         "OVA , Parasite",
                                         "Amoeba", "Charcoat Crystals", "Fats , Fatty Acids", "Remarks"};
// A stool column the sheet leaves unreported.
inline const QString Unreported = QString(17, u' ') + u'/';

// The sample catalogue with Urine R/E (test 41), Stool R/E (test 42) and
// Semen Analysis (tests 43 and 44) in Biochemistry.
inline void addClinicalCatalogue(lab::db::Connection &c)
{
    addSampleCatalogue(c);
    // FixFormatFrom holds the name of the table that clinicalVisit fills for that test, so the two
    // places must change together.
    const QString insert = QStringLiteral(
        R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") VALUES (?, ?, ?, ?, ?))");
    c.execute(insert, {41, QStringLiteral("Urine R/E"), QStringLiteral("300"), QStringLiteral("BIO"),
                       QStringLiteral("tblUrine")});
    c.execute(insert, {42, QStringLiteral("Stool R/E"), QStringLiteral("250"), QStringLiteral("BIO"),
                       QStringLiteral("tblStool")});
    c.execute(insert, {43, QStringLiteral("Semen Analysis"), QStringLiteral("600"), QStringLiteral("BIO"),
                       QStringLiteral("tblSemen1")});
    c.execute(insert, {44, QStringLiteral("Semen Analysis II"), QStringLiteral("700"), QStringLiteral("BIO"),
                       QStringLiteral("tblSemen2")});
}

// A row of `table`, its columns in order from `values`.
inline void saveExamination(lab::db::Connection &c, const QString &table, const QStringList &columns, int detailSerial,
                            const QStringList &values)
{
    // The serial leads all three lists, which then grow in step: the 8 stool columns give 9 names,
    // 9 marks and 9 bound values.
    QStringList names{QStringLiteral("\"DetailSerial\"")}, marks{QStringLiteral("?")};
    QVariantList bound{detailSerial};
    for (int i = 0; i < columns.size(); ++i) {
        names << lab::db::quoteIdentifier(columns[i]);
        marks << QStringLiteral("?");
        // value(i) yields a null string past the end of the list, so a short list leaves its last
        // columns without a value instead of failing. Values beyond the last column are ignored.
        bound << values.value(i);
    }
    // Identifiers cannot be bound, so they are quoted into the text while the values are bound.
    // The arg call with three strings replaces the markers in one pass, so a percent sign in a
    // name is not taken for a marker.
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(lab::db::quoteIdentifier(table), names.join(u", "), marks.join(u", ")),
              bound);
}

// A visit with a urine, a stool and two semen examinations, their rows
// saved; returns the visit's serial.
inline int clinicalVisit(lab::db::Connection &c, const QStringList &urine, const QStringList &stool,
                         const QStringList &semen, const QStringList &semen2)
{
    // The order of these lines fixes the indexes below: detailSerials[0] belongs to the urine line
    // and detailSerials[3] to the second semen line. Moving a line without its index would save an
    // examination under another test's serial.
    const auto saved = lab::reception::saveNewEntry(
        c, sampleContext(), sampleFields(),
        {line(41, QStringLiteral("Urine R/E"), "300"), line(42, QStringLiteral("Stool R/E"), "250"),
         line(43, QStringLiteral("Semen Analysis"), "600"), line(44, QStringLiteral("Semen Analysis II"), "700")},
        QTime(9, 30));
    saveExamination(c, QStringLiteral("tblUrine"), UrineColumns, saved.detailSerials[0], urine);
    saveExamination(c, QStringLiteral("tblStool"), StoolColumns, saved.detailSerials[1], stool);
    saveExamination(c, QStringLiteral("tblSemen1"), SemenColumns, saved.detailSerials[2], semen);
    saveExamination(c, QStringLiteral("tblSemen2"), Semen2Columns, saved.detailSerials[3], semen2);
    // This is the serial of the whole entry; a caller that needs one examination has to look up
    // its DetailSerial, as the gallery does.
    return saved.entrySerial;
}

} // namespace lab::test
