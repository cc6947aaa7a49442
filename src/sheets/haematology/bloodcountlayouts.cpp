/*
 * Builds the printed blood count layouts from a table of plans. For each Plan, build() places the
 * counts, the differential and the remarks through a Builder, which adds the controls and the
 * rows, while rulesFor() picks the steps run on the stored values. all() does this once, on first
 * use, and both public functions hand out references or pointers into its list. The layouts hold
 * bare C texts, so each text must be a literal or come from keep().
 */
#include "sheets/haematology/bloodcountlayouts.h"

#include "platform/report/controls.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <QByteArray>
#include <QString>

#include <deque>

namespace lab::haematology {

using namespace report::Look;
using namespace report::Kinds;

namespace {

// One printed row of a differential: its caption, its column and its
// normal range (none: "").
struct DlcRow
{
    const char *caption;
    const char *column;
    // Empty and not null: build() reads its first character to decide whether the row gets a range
    // label.
    const char *range = "";
    // Read for the red-cell rows only; build() gives the differential's rows "%" itself.
    const char *unit = "%";
};

// Which of the Format steps a layout runs.
enum class Steps {
    Full,        // zero rows, "/" kept, blank markers, remarks
    NoMarkers,   // the same without the blank markers
    RemarksOnly, // the differential alone
};

// The texts of the four counts.
struct Counts
{
    // Serves the platelets as well as the TLC.
    const char *tlcUnit;
    const char *hb, *tlc, *esr, *platelets; // ranges; null: none
};

const Counts adult0{"/µL", "M 14-16 , F 12-14   Infant 16 - 19", "Adult 4000-11000 Infant upto 20000",
                    "M 2-15 , F 2-20", "150000 - 400000"};

// A layout as data. Without counts the differential moves to the left edge, and red-cell rows are
// placed only when there are counts to follow.
struct Plan
{
    const char *name;
    const char *table;
    const Counts *counts; // null: no counts
    std::vector<DlcRow> dlc;
    // Where the counting error stands, in rows of the differential: a
    // row's index, half way between two, or the normoblast row (the size);
    // below 0: nowhere.
    double errorRow;
    Steps steps;
    bool oneColumn = false; // the counts above the differential (the red-cell layout)
    std::vector<DlcRow> redCells = {};
};

// The control tables hold names as C texts: those made here are kept for
// the program's run.
const char *keep(const QString &text)
{
    // A deque leaves its elements in place as it grows, so pointers handed out earlier stay valid.
    // Equal texts are not shared; each call adds one.
    static std::deque<QByteArray> names;
    names.push_back(text.toUtf8());
    return names.back().constData();
}

// "PCV(HCT)" becomes "PCVHCT", which gives the names txtPCVHCT and lblPCVHCT1; the column itself
// keeps its blanks and brackets.
QString stem(const char *column)
{
    return QString::fromUtf8(column).remove(u' ').remove(u'(').remove(u')');
}

// The height of a row and the step to the next, so rows touch without a gap.
constexpr int Pitch = 270;
constexpr int RightBlock = 5520;

// Bold values, captions in 9 point, units and ranges in 8.
struct Builder
{
    // Belongs to build(); the builder only appends to it and must not outlive it.
    SectionLayout &layout;
    int captionWidth;
    int rangeRight = 10350;
    int valueWidth = 640;
    // Where every range of the block begins; 0: right after its row's unit.
    int rangeLeft = 0;

    static constexpr int LongUnit = 900;
    // A long unit's label is wider than the gap before the range, which its text does not fill.
    static int unitWidth(const char *unit) { return qstrlen(unit) > 2 ? LongUnit : 280; }
    static int rangeOffset(const char *unit) { return qstrlen(unit) > 2 ? 700 : 280; }
    int valueLeft(int left) const { return left + captionWidth + 10; }
    int unitLeft(int left) const { return valueLeft(left) + valueWidth + 40; }

    // Adds one line from left to right and registers it as a row. In the right block, at 5520 with
    // a caption of 1900 and a value of 600, the value begins at 7430, the unit at 8070 and the
    // range after "%" at 8350, leaving 2000 up to 10350. Names not given are derived from the
    // column; a null unit or range gets no label.
    void row(const char *caption, const char *column, const char *format, const char *unit, const char *range,
             int left, int top, const char *fieldName = nullptr, const char *captionName = nullptr,
             const char *unitName = nullptr, const char *rangeName = nullptr)
    {
        const QString s = stem(column);
        const char *field = fieldName ? fieldName : keep(u"txt" + s);
        // Collects the names of the labels made, so that the rules can show or hide the whole line
        // with its field.
        std::vector<const char *> labels;
        const auto label = [&](const char *name, const QString &fallback, const char *text, int x, int width,
                               double size) {
            const char *n = name ? name : keep(fallback);
            layout.controls.push_back({L, n, text, x, top, width, Pitch, size});
            labels.push_back(n);
        };
        // Has to be the first label made: the row takes labels.front() as its caption.
        label(captionName, u"lbl" + s + u'1', caption, left, captionWidth, 9);
        layout.controls.push_back({F, field, column, valueLeft(left), top, valueWidth, Pitch, 10, Bold | Right,
                                   report::Colours::Black, "Arial", format});
        int x = unitLeft(left);
        if (unit) {
            label(unitName, u"lbl" + s + u'2', unit, x, unitWidth(unit), 8);
            x += rangeOffset(unit);
        }
        if (range) {
            const int at = rangeLeft > 0 ? rangeLeft : x;
            label(rangeName, u"lbl" + s + u'3', range, at, rangeRight - at, 8);
        }
        layout.rows.push_back({field, labels, labels.front()});
    }

    // The names are spelled out because some, such as lblPlate1 and lblNormalHB, differ from what
    // row() would derive, and the rules look the fields up by these names.
    void counts(const Counts &c, int left, int top)
    {
        const char *tlc = c.tlcUnit;
        // The haemoglobin range decides for all four: when it is null, no count gets a range.
        const auto range = [&c](const char *text) { return c.hb ? text : nullptr; };
        row("Haemoglobin:", "Heamoglobin", "0.0", "g/dl", range(c.hb), left, top, "txtHeamoglobin",
            "lblHeamoglobin1", "lblHeamoglobin2", "lblNormalHB");
        row("TLC:", "TLC", "#,##0", tlc, range(c.tlc), left, top + Pitch, "txtTLC", "lblTLC1", "lblTLC2",
            "lblNormalTLC");
        row("ESR:", "ESR", "", "mm/hour", range(c.esr), left, top + 2 * Pitch, "txtESR", "lblESR1", "lblESR2",
            "lblNormalESR");
        row("Platelets:", "Platelets", "#,##0", tlc, range(c.platelets), left, top + 3 * Pitch, "txtPlatelets",
            "lblPlate1", "lblPlate2", "lblNormalPlatelets");
    }
};

// "/" in ESR or platelets is a result: the row prints although its number
// is 0, aligned as the layout has it.
SectionRule slashKeepsRow(const char *field, report::TextAlign align)
{
    // Goes through the rows first, so a layout without this field is left alone. It has to run
    // after the zero rows are hidden, since it makes the row's controls visible again.
    return [=](PrintedSection &s) {
        for (const SectionRow &row : s.layout().rows) {
            if (qstrcmp(row.field, field) != 0)
                continue;
            report::Field *value = s.field(QString::fromLatin1(field));
            const bool slash = report::Field::formatValue(value->value(), QString()).trimmed() == u"/";
            if (slash)
                for (report::Control *c : s.controlsOf(row))
                    c->setVisible(true);
            // Set in both cases, so that no alignment remains from an earlier "/".
            value->setAlignment(slash ? align : report::TextAlign::Right);
        }
    };
}

// A platelet count of -786 (as a number) or "<H>" prints blank with its labels.
void blankPlatelets(PrintedSection &s)
{
    for (const SectionRow &row : s.layout().rows) {
        if (qstrcmp(row.field, "txtPlatelets") != 0)
            continue;
        report::Field *value = s.field(QStringLiteral("txtPlatelets"));
        const QString stored = report::Field::formatValue(value->value(), QString());
        // The value alone is hidden; caption, unit and range are shown, even if an earlier rule
        // hid them.
        if (stored == u"<H>" || text::val(stored) == -786)
            for (report::Control *c : s.controlsOf(row))
                c->setVisible(c != value);
    }
}

std::vector<SectionRule> rulesFor(Steps steps)
{
    std::vector<SectionRule> rules;
    if (steps != Steps::RemarksOnly) {
        // Order matters: the zero rows are hidden first, and the later rules bring back those
        // whose text is a result or a marker.
        rules = {
            hideRows(isZero, Read::Text, {"txtHeamoglobin", "txtTLC"}),
            hideRows(isZero, Read::Value, {"txtESR", "txtPlatelets"}),
            slashKeepsRow("txtESR", report::TextAlign::Left),
            slashKeepsRow("txtPlatelets", report::TextAlign::Center),
        };
        if (steps == Steps::Full) {
            rules.push_back(blankMarkers(Read::Value, {"txtHeamoglobin", "txtTLC", "txtESR"}));
            rules.push_back(blankPlatelets);
        }
    }
    rules.push_back(remarksRule(RemarksMarker::HeldMarker));
    return rules;
}

// Works from the top down and keeps the next free position in bottom and top. The height starts as
// 0 and is set at the end, once the number of rows is known.
SectionLayout build(const Plan &plan)
{
    SectionLayout layout{plan.name, plan.table, 0, {}, {}, rulesFor(plan.steps)};
    // Beside a differential the ranges end at 5520 - 60 = 5460, just short of it; in one column
    // they may run to 10350.
    Builder counts{layout, 1200, plan.oneColumn ? 10350 : RightBlock - 60, 800};
    // One column: the ranges stand in a column of their own, clear of the longest unit ("MIL/CMM").
    if (plan.oneColumn)
        counts.rangeLeft = counts.unitLeft(30) + Builder::LongUnit + 100;
    int dlcLeft = plan.counts ? RightBlock : 30;
    int dlcTop = 0;
    int bottom = 0;
    if (plan.counts) {
        counts.counts(*plan.counts, 30, 0);
        // The four counts end at 1080; five red-cell rows bring that to 2430, where the
        // differential of the one-column layout then begins.
        bottom = 4 * Pitch;
        for (size_t i = 0; i < plan.redCells.size(); ++i) {
            const DlcRow &r = plan.redCells[i];
            counts.row(r.caption, r.column, "", r.unit, r.range, 30, bottom);
            bottom += Pitch;
        }
    }
    if (plan.oneColumn) {
        dlcLeft = 30;
        dlcTop = bottom;
    }
    // In one column it takes the same widths and range position as the counts, so that both parts
    // line up.
    Builder b{layout, plan.oneColumn ? 1200 : 1900, 10350, plan.oneColumn ? 800 : 600, counts.rangeLeft};
    layout.controls.push_back({L, "lblDLC", "DLC:-", dlcLeft, dlcTop, 1000, Pitch, 10, Bold | Underline});
    // The heading takes a line of its own, so row 0 of the differential begins one pitch lower.
    int top = dlcTop + Pitch;
    for (const DlcRow &r : plan.dlc) {
        b.row(r.caption, r.column, "", "%", *r.range ? r.range : nullptr, dlcLeft, top);
        top += Pitch;
    }
    b.row("Normoblast:", "Normoblast", "", "/100 WBC", nullptr, dlcLeft, top, "txtNormoblast", "lblNormoblast1",
          "lblNormoblast2");
    if (plan.errorRow >= 0) {
        // An error row equal to the number of rows means the normoblast line. Its unit is wider,
        // so the message begins at 8070 + 900 = 8970 in the right block, against 8350 beside a
        // "%".
        const bool onNormoblast = plan.errorRow >= double(plan.dlc.size());
        const int x = b.unitLeft(dlcLeft) + Builder::unitWidth(onNormoblast ? "/100 WBC" : "%");
        // With 7.5 and the differential at the top this is 270 + 2025 = 2295, midway between row 7
        // at 2160 and row 8 at 2430.
        const int y = dlcTop + Pitch + int(plan.errorRow * Pitch);
        layout.controls.push_back({F, "txtCountErrMsg", "CountErrMsg", x, y, 10350 - x, Pitch, 9, Bold,
                                   report::Colours::Black, "Arial", ""});
    }
    top += Pitch;
    // The remarks go below the longer block. Eleven rows, the heading and the normoblasts reach
    // 3510 against 1080 for the counts, which puts the remarks at 3570 and makes the band 3870
    // high.
    bottom = std::max(bottom, top) + 60;
    layout.controls.push_back({L, "lblRemarks", "Remarks:", 30, bottom, 1080, Pitch, 10, Bold});
    layout.controls.push_back(
        {F, "txtRemarks", "Remarks", 1140, bottom, 9210, Pitch, 12, Plain, report::Colours::Black, "Courier New"});
    layout.detailHeight = bottom + Pitch + 30;
    return layout;
}

const std::vector<DlcRow> &standardRows(bool childRanges)
{
    // clang-format off
    static const std::vector<DlcRow> child{
        {"Neutrophil:", "Neutrophil", "(60 - 70)% Child: 20 - 50"},
        {"Lymphocytes:", "Lymphocytes", "(20 - 40)% Child: 40 - 60"},
        {"Monocytes:", "Monocytes", "Upto 5% Child: Upto 8"},
        {"Eosinophils:", "Eosinophils", "Upto 5%"},
        {"Metamyelocytes:", "Metamyelocytes"}, {"Myelocytes:", "Myelocytes"}, {"Promyelocytes:", "Promyelocytes"},
        {"Blast:", "Blast"}, {"Atypical Cell:", "Atypical Cell"},
    };
    // clang-format on
    static const std::vector<DlcRow> plain = [] {
        // A copy of the same rows with the ranges emptied, so a change to the list above reaches
        // both versions.
        std::vector<DlcRow> rows = child;
        for (DlcRow &r : rows)
            r.range = "";
        return rows;
    }();
    return childRanges ? child : plain;
}

std::vector<Plan> plans()
{
    // Static because the plans keep pointers to these after the function has returned.
    static const Counts adult1{"/cmm", "M 13-18 , F 12-16   Infant 14 - 19", "Adult 4000-11000 Infant upto 15000",
                               "M: upto 15 , F: upto 20", "150000 - 400000"};
    static const Counts layout2{"/UL", adult0.hb, adult0.tlc, adult0.esr, adult0.platelets};
    static const Counts layout4{"µ/L", adult0.hb, adult0.tlc, adult0.esr, adult0.platelets};
    static const Counts noRanges{"/cmm", nullptr, nullptr, nullptr, nullptr};
    // Layouts that need only the first four rows, neutrophils to eosinophils, take them from the
    // front of this list, so its order matters to them.
    const std::vector<DlcRow> &child = standardRows(true);
    // clang-format off
    return {
        {"A6Cbc", "tblCbc", &adult0, {
            {"Neutrophil:", "Neutrophil", "(40 - 75)%"}, {"Lymphocytes:", "Lymphocytes", "(20 - 45)%"},
            {"Monocytes:", "Monocytes", "(0 - 10)%"}, {"Eosinophils:", "Eosinophils", "(0 - 6)%"},
            {"Basophils:", "BasophilsF2", "(0 - 1)%"}, {"Stab Cells:", "Stab CellsF2"},
            {"Metamyelocytes:", "Metamyelocytes"}, {"Myelocytes:", "Myelocytes"},
            {"Promyelocytes:", "Promyelocytes"}, {"Blast:", "Blast"}, {"Atypical Cell:", "Atypical Cell"}},
         -1, Steps::Full},
        {"A6Cbc1", "tblCbc", &adult1, child, 7.5, Steps::Full},
        {"A6Cbc2", "tblCbc", &layout2, {
            {"Typical Myeloblast:", "Typical MyeloblastF2"}, {"Atypical Myeloblasts:", "Atypical MyeloblastsF2"},
            {"Promyelocytes:", "PromyelocytesF2"}, {"Myelocytes:", "MyelocytesF2"},
            {"Metamyelocytes:", "MetamyelocytesF2"}, {"Stab Cells:", "Stab CellsF2"},
            {"Neutrophil:", "NeutrophilF2"}, {"Eosinophils:", "EosinophilsF2"}, {"Basophils:", "BasophilsF2"},
            {"Monocytes:", "MonocytesF2"}},
         9, Steps::NoMarkers},
        {"A6Cbc3", "tblCbc", &adult0, {
            {"Lymphoblasts:", "LymphoblastsF3"}, {"Prolymphocytes:", "ProlymphocytesF3"},
            {"Lymphocytes:", "LymphocytesF3"}, {"Atypical Lymphocytes:", "Atypical LymphocytesF3"},
            {"Neutrophils:", "NeutrophilsF3"}, {"Eosinophils:", "EosinophilsF3"}, {"Monocytes:", "MonocytesF3"}},
         6, Steps::NoMarkers},
        {"A6Cbc4", "tblCbc", &layout4, {
            {"Neutrophils:", "NeutrophilsF4"}, {"Lymphocytes:", "LymphocytesF4"}, {"Monocytes:", "MonocytesF4"},
            {"Eosinophils:", "EosinophilsF4"}, {"Basophils:", "BasophilsF4"}, {"Atypical Cells:", "Atypical CellsF4"}},
         5, Steps::NoMarkers},
        {"A6Cbc5", "tblCbc", &noRanges, standardRows(false), 7.5, Steps::Full},
        {"A6Cbc6", "tblCbc2", &adult0, {child.begin(), child.begin() + 4}, 4, Steps::Full, true, {
            {"TRBC :", "TRBC", "M=4.5 - 6.5 M/CMM, F=3.9 - 5.6M", "MIL/CMM"},
            {"PCV(HCT) :", "PCV(HCT)", "47 + - 5%", "%"}, {"MCV :", "MCV", "87  + -  5", "fl"},
            {"MCH :", "MCH", "29 + -2  (pg)", "pg"}, {"MCHC :", "MCHC", "34 + -  2 %", "gm\\dl"}}},
        {"A6Cbc7", "tblCbc", nullptr, {child.begin(), child.begin() + 4}, 4, Steps::RemarksOnly},
    };
    // clang-format on
}

const std::vector<SectionLayout> &all()
{
    // The list is filled completely before it is first handed out and is constant afterwards,
    // which keeps references to its elements valid.
    static const std::vector<SectionLayout> layouts = [] {
        std::vector<SectionLayout> built;
        for (const Plan &plan : plans())
            built.push_back(build(plan));
        return built;
    }();
    return layouts;
}

} // namespace

// The whole name is compared, so "A6Cbc" does not find "A6Cbc1". An unknown name throws, and the
// caller never gets an empty layout.
const SectionLayout &bloodCountLayout(const char *name)
{
    for (const SectionLayout &layout : all())
        if (qstrcmp(layout.name, name) == 0)
            return layout;
    throw Error(ErrorCode::ItemNotFound, QStringLiteral("No blood count layout ") + QString::fromLatin1(name));
}

// In the order of the plans; the pointers lead into the shared list and are not the caller's to
// delete.
std::vector<const SectionLayout *> bloodCountLayouts()
{
    std::vector<const SectionLayout *> layouts;
    for (const SectionLayout &layout : all())
        layouts.push_back(&layout);
    return layouts;
}

} // namespace lab::haematology
