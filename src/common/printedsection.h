#pragma once

#include "platform/report/report.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace lab {

// The printed sections' shared frame. A section is data: its layout (the
// Detail band's design height and its controls, as a control table) and
// the rules its Detail band's Format runs, in the order listed. Writing a
// new section:
//
//   1. In its own file, a function returning a static SectionLayout: the
//      name the code table gives it, its result table, the Detail height
//      in twips, the control table (fields bound to their columns by name,
//      labels with their texts), the rows top to bottom, then the rules.
//   2. Rules are the frame's (below), each a call with the section's own
//      choices; a step of the section's own is a SectionRule lambda placed
//      in the list where it runs.
//   3. Its library's registration calls registerSection(layout).
//   4. Its test prints it alone (tests/support/printedsectionfixture.h)
//      against its exact heights, and inside the patient result report.
//
// The section reads its own row of its table, by the DetailSerial it was
// made for, when its run starts; a booked test with no saved row prints
// nothing, its headings neither. See src/sheets/chemistry/a26lipdsprofile.cpp.

// The controls that print one value: its field, and every label that
// prints with it (caption, leader, unit, normal range) and goes where
// growth moves the field. `pitch` names the control whose height a
// closed-up row gives back.
struct SectionRow
{
    const char *field;
    std::vector<const char *> labels;
    const char *pitch;
};

class PrintedSection;
using SectionRule = std::function<void(PrintedSection &)>;

struct SectionLayout
{
    const char *name;
    const char *table;
    int detailHeight;
    std::vector<report::ControlDef> controls;
    std::vector<SectionRow> rows;
    std::vector<SectionRule> rules;
    // Controls under the rows, besides the remarks, that a closed-up row
    // moves up with the rows below it (a conclusion and its caption).
    std::vector<const char *> under = {};
    // Headings over the Detail band (the report header's controls), and
    // the height they take.
    int headingHeight = 0;
    std::vector<report::ControlDef> headings = {};
};

class PrintedSection : public report::Report
{
public:
    PrintedSection(const SectionLayout &layout, qint32 detailSerial);

    const SectionLayout &layout() const { return m_layout; }
    qint32 detailSerial() const { return m_detailSerial; }

    // What the rules work on.
    QList<report::Control *> controlsOf(const SectionRow &row) const;
    void hideRow(const SectionRow &row);
    // Moves every control of the rows after `row` (by index), the remarks
    // and the controls under the rows, up by `pitch` twips.
    void moveUpAfter(size_t row, int pitch);
    // Moves the remarks caption and field (those the layout has) and the
    // controls under the rows up.
    void moveRemarksUp(int pitch);

    // Runs `step` once, when the Detail band is about to print (see beforePrint()).
    void atBeforePrint(SectionRule step) { m_beforePrint.push_back(std::move(step)); }

    // The field a label belongs to; null for a label of no field (a heading).
    // A label belongs to the field of the first row that lists it; the
    // remarks caption to the remarks; any other label to the field on whose
    // first line it stands in the layout, the nearest one when several
    // share that line (fields hidden by design are none). When growth moves
    // a field down, the labels that belong to it move as far, so a caption
    // stays on its field's first line; this happens at BeforePrint, before
    // the section's own steps.
    report::Field *fieldOf(const report::Label &label) const;

protected:
    void ActiveReport_ReportStart() override;

private:
    struct Caption
    {
        report::Label *label;
        report::Field *field;
        int labelTop = 0; // both as Format left them
        int fieldTop = 0;
    };
    void tieCaptions();
    void captionsFollowFields();

    const SectionLayout &m_layout;
    qint32 m_detailSerial;
    std::vector<SectionRule> m_beforePrint;
    std::vector<Caption> m_captions;
};

// Makes `layout` the section PrintedSections creates under its name. The
// layout must outlive the program's sections (a function-local static).
void registerSection(const SectionLayout &layout);

// How a rule reads a row's value: the field's data value as text (a Null
// gives an empty text), or its printed text after its output format.
enum class Read { Value, Text };

// Tests of a row's value, for the rules that hide rows.
using RowTest = std::function<bool(QStringView)>;
// The text's leading number is 0: an empty text, "0", "0.0" and a text
// that does not begin with a number all are.
bool isZero(QStringView text);
// The leading number, in fixed point of four decimals (half to even), is 0:
// "0.00004" is, "0.0001" is not.
bool isZeroToFourDecimals(QStringView text);
// Nothing but blanks.
bool isBlank(QStringView text);

// The rows a rule applies to, by their value fields; none named: every row.
using RowNames = std::vector<const char *>;

// A row whose value passes `test` is hidden, field and labels; the gap stays.
SectionRule hideRows(RowTest test = isZero, Read read = Read::Value, RowNames rows = {});
// A value "<H>" or "-786" prints as blank space: the field is hidden, its
// labels stay. Listed after hideRows, so that "<H>" (whose number is 0)
// keeps its labels.
SectionRule blankMarkers(Read read = Read::Text, RowNames rows = {});
// A value below 0 prints white on red; any other black on white.
SectionRule redNegatives(Read read = Read::Text, RowNames rows = {});

// Row close-up, top row first: a row whose value passes `test` is hidden,
// and everything below it gives back the height of its pitch control,
// read when the row goes. Whole: the later rows and the remarks move up and
// the Detail band shrinks by as much. RemarksOnly: only the remarks move up
// (by the pitch control's height) and the band keeps its height.
enum class CloseUp { Whole, RemarksOnly };
// What of a closed-up row is hidden: all of it, or its labels only (the
// field stays, printing its empty text).
enum class RowHidden { Whole, LabelsOnly };
SectionRule closeUpRows(RowTest test = isZeroToFourDecimals, Read read = Read::Value, CloseUp form = CloseUp::Whole,
                        RowNames rows = {}, RowHidden hidden = RowHidden::Whole);

// A caption over a field of its own (a conclusion, a smear): when the
// field's printed text is empty (blanks count as text) the caption is
// hidden and, with ShrinkBand::Yes, the Detail band shrinks by its height.
enum class ShrinkBand { No, Yes };
SectionRule captionOfEmpty(const char *field, const char *caption, ShrinkBand shrink);

// A step of the band's BeforePrint, listed among the rules: it runs once
// growth has placed the controls, so it reads their tops and heights as
// they will print; what it moves or resizes prints so.
SectionRule beforePrint(SectionRule step);

// Labels of one line keep their captions whole: a caption wider, in the face
// that prints it, than the width its layout was drawn for (in the face the
// layout was drawn in) would lose its last characters. A caption ending in a
// fill of dashes or dots and a colon (a leader, "Colour-----:") first gives
// up fill characters from the fill's start, so its colon stays where the
// label ends; any other label widens to show its caption, to the right (to
// the left when right-aligned, both ways when centred). Labels of several
// lines, and captions that fit, are left alone. The frame runs it after a
// section's rules; a section need not list it.
SectionRule fitCaptions();

// Remarks ("txtRemarks" under "lblRemarks"): with no printed text the
// caption is hidden and the Detail band shrinks by its height. With
// HeldMarker, remarks beginning with "<H>" (any letter case) print without
// those three characters and without the caption, the band keeping its
// height. With RemarksSpace::Kept an empty remark's caption goes but the
// band keeps its height.
enum class RemarksMarker { None, HeldMarker };
enum class RemarksSpace { Closed, Kept };
SectionRule remarksRule(RemarksMarker marker = RemarksMarker::None, RemarksSpace space = RemarksSpace::Closed);

} // namespace lab
