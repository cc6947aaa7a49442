/*
 * Prepares the block form of the body-fluid report for tblFluidCytology1. Small helpers build
 * aligned template texts, textBlock() wraps each in a multi-line box, and the constructor passes
 * the finished description to ResultSheet, with nothing overridden. Whether a template left
 * untouched is kept or taken back depends on keepTemplate, which is on for every text block but
 * the cytology.
 */
#include "sheets/histology/ffluidcytology1.h"

#include "common/resultsheetnumbers.h"

namespace lab::histology {

namespace {

// A template line: the label padded with hyphens, a colon, two blanks and the value.
QString line(const char *label, const char *value, int width = 20)
{
    // The padding puts the colons under each other: "LDH" gets 17 hyphens to fill 20 places.
    // leftJustified() does not cut by default, so a label longer than the width stays whole and
    // pushes its colon to the right.
    return QString::fromLatin1(label).leftJustified(width, QLatin1Char('-')) + QStringLiteral(":  ")
           + QString::fromLatin1(value);
}

// The break goes between lines only, so a template does not end in an empty line.
QString lines(const QStringList &all)
{
    return all.join(QStringLiteral("\r\n"));
}

const QString &macroscopy()
{
    // Seven lines come to 210 characters with their six line breaks, which leaves 290 of the
    // block's limit of 500 for what is typed in.
    static const QString t = lines({line("APPEARANCE", "COLOURLESS"), line("TURBIDITY", "NIL"),
                                    line("COAGULUM", "NIL"), line("SPECIFIC GRAVITY", "1.00"),
                                    line("XANTHOCHROMIA", "NIL"), line("MUCIN CLOT TEST", "NEGATIVE"),
                                    line("VISCOSITY", "NORMAL")});
    return t;
}

const QString &microscopy()
{
    // Leading blanks count towards the width, so the indented "  Polys" gets 13 hyphens and its
    // colon still lines up. The D.L.C. heading carries no value and skips line().
    static const QString t = lines({line("LEUKOCYTE COUNT", "000 /ul"), QStringLiteral("D.L.C:-"),
                                    line("  Polys", "000 %"), line("  Lymphocytes", "000 %"),
                                    line("  EOSINOPHILS", "000 %"), line("  R.B.C. COUNT", "000 /ul")});
    return t;
}

const QString &biochemistry1()
{
    static const QString t = lines({line("Total Protein", "00 mg/dl"), line("ALBUMIN", "00 mg/dl"),
                                    line("LDH", "00 U/l"), line("Amylase", "00 U/l"), line("Glucose", "mg/dl")});
    return t;
}

const QString &biochemistry2()
{
    // Unlike the first set, this one starts with the glucose and adds the globuline.
    static const QString t =
        lines({line("Glucose", "mg/dl"), line("Total Protein", "00 mg/dl"), line("ALBUMIN", "00 mg/dl"),
               line("GLOBULINE", "00 g/dl"), line("LDH", "00 U/l"), line("Amylase", "00 U/l")});
    return t;
}

const QString &staining()
{
    // Both labels use a width of 21, so their colons stay in line with each other; changing one
    // width means changing both.
    static const QString t =
        lines({line("Z.N. STAIN", "NO AFB IS SEEN", 21), line("GRAM STAIN", "NO BACTERIA ARE SEEN", 21)});
    return t;
}

// The report may be left out, as for the remarks, which then have an empty template.
SheetBox textBlock(const char *column, int limit, int lines, const QString &report = {})
{
    SheetBox box;
    box.caption = QString::fromLatin1(column);
    box.multiLine = true;
    box.maxLength = limit;
    box.lines = lines;
    box.fontPoints = 12;
    // A report whose place-holders are filled in: kept when left as offered.
    box.templateText = report;
    box.keepTemplate = true;
    return box;
}

SheetDescription fluidBlocks()
{
    SheetDescription d;
    d.table = QStringLiteral("tblFluidCytology1");
    SheetBox specimen;
    specimen.caption = QStringLiteral("Specimen");
    specimen.prompt = QStringLiteral("Default From Slip..."); // the booked test's name when the sheet opens
    SheetBox volume;
    volume.caption = QStringLiteral("Volume");
    volume.initialText = QStringLiteral("0");
    volume.keys = QString::fromLatin1(NumericKeys);
    volume.unit = QStringLiteral("ml");
    volume.onLeave = numberWithPointOnLeave();
    volume.alignment = Qt::AlignRight;
    // The first set is both the template offered and the text of code 1, so typing 1 brings it
    // back after a switch to the second. Both codes stay in the box, since the figures still have
    // to be filled in.
    SheetBox bio = textBlock("BioChemicalExamination", 500, 5, biochemistry1());
    bio.hint = QStringLiteral("1 = For mg/100ml , 2 = For gm/dl");
    bio.codes = {{QStringLiteral("1"), biochemistry1(), SheetFocus::Stay},
                 {QStringLiteral("2"), biochemistry2(), SheetFocus::Stay}};
    // Left as offered, the cytology's line is a prompt, never a finding.
    SheetBox cytology = textBlock("Cytology", 786, 3, QStringLiteral("NO MALIGNANT CELL IS SEEN"));
    // Must follow textBlock(), which switches keepTemplate on. Left on, a line nobody confirmed
    // would be kept as a result.
    cytology.keepTemplate = false;
    d.boxes = {specimen,
               volume,
               textBlock("Macroscopy", 500, 5, macroscopy()),
               textBlock("Microscopy", 500, 5, microscopy()),
               bio,
               textBlock("Staining", 500, 2, staining()),
               cytology,
               textBlock("Remarks", 786, 2)};
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.hints = true;
    d.sizeTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    d.displayTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    return d;
}

} // namespace

FFluidCytology1::FFluidCytology1(QWidget *parent)
    : ResultSheet(fluidBlocks(), parent)
{
}

} // namespace lab::histology
