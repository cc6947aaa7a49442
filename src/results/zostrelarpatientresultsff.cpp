/*
 * Lays out a boxed patient report in the constructor and then bends it to the global settings
 * while it prints. startRules applies the settings that hold for the whole run and stores the
 * designed positions, so it has to come before the first page header. For each page,
 * PageHeader_Format fills the texts and calls placeBox to put the box back, and
 * PageHeader_BeforePrint then shifts things by however much the patient block grew. Detail rows
 * work the same way: detailRules resets the side lines and Detail_BeforePrint stretches them.
 */
#include "results/zostrelarpatientresultsff.h"

#include "common/globals.h"
#include "common/patientreport.h"

namespace lab::results {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

namespace {

// The box settings' shape and line numbers as the layouts were drawn with
// them; a number the kit does not know draws a plain frame.
report::ShapeKind shapeOf(quint8 number)
{
    // The cast relies on the first three ShapeKind values being 0 to 2 in the settings' order. A
    // setting of 3 or more becomes a rectangle.
    return number <= 2 ? report::ShapeKind(number) : report::ShapeKind::Rectangle;
}

report::LineStyle lineStyleOf(quint8 number)
{
    // 4 and 5 share one style here; 1 and any number above 5 come out solid.
    switch (number) {
    case 0: return report::LineStyle::Transparent;
    case 2: return report::LineStyle::Dash;
    case 3: return report::LineStyle::Dot;
    case 4:
    case 5: return report::LineStyle::DashDot;
    default: return report::LineStyle::Solid;
    }
}

} // namespace

zostrelARPatientResultsFF::zostrelARPatientResultsFF()
    : PatientResultsLayout(QStringLiteral("zostrelARPatientResultsFF"))
{
    setCaption(QStringLiteral("Patient Results"));
    report::PageSettings &page = pageSettings();
    page.leftMargin = page.rightMargin = 450;
    page.topMargin = page.bottomMargin = 500;
    // Just wide enough for the box and the group lines, whose right edge is 270 + 10620 = 10890.
    setPrintWidth(10900);

    // The hidden fields are the page header's sources.
    ReportHeader->setHeight(1440);
    // Hidden controls may share a place, as txtReferedBy and lblAgeSex do at 9100, 0, since they
    // only hold text for other controls to read.
    ReportHeader->add({
        {L, "lblLabName", "", 270, 0, 10530, 450, 16, Bold, Maroon, "Comic Sans MS"},
        {L, "lblAdd1", "Address Lines", 270, 450, 8820, 270, 9, Plain, Navy, "Fixedsys"},
        {L, "lblAdd2", "Address Lines", 270, 720, 8820, 270, 9, Plain, Navy, "Fixedsys"},
        {L, "lblAdd3", "Address Lines", 270, 990, 8820, 270, 9, Plain, Navy, "Fixedsys"},
        {F, "txtReferedBy", "ReferedBy", 9100, 0, 1800, 270, 10, Hidden},
        {L, "lblAgeSex", "Age N/A", 9100, 0, 1800, 270, 10, Hidden},
        {F, "txtPatientName", "PatientName", 9100, 0, 1800, 270, 10, Hidden},
        {F, "txtPatientNo", "PatientNo", 9100, 270, 1800, 270, 10, Hidden},
        {F, "txtPhone", "Phone", 9100, 270, 1800, 270, 10, Hidden},
        {F, "txtReportDateTime", "ReportDateTime", 9100, 540, 1800, 270, 10, Hidden},
        {F, "txtLabRegisterNo", "LabRegisterNo", 9100, 540, 1800, 270, 10, Hidden},
        {F, "txtEntryDate", "EntryDate", 9100, 810, 1800, 270, 10, Hidden},
        {F, "txtFName", "FName", 9100, 810, 1800, 270, 10, Hidden},
        {F, "txtAge", "Age", 9100, 1080, 1800, 270, 10, Hidden},
        {F, "txtMale", "Male", 9100, 1080, 1800, 270, 10, Hidden},
    });

    // Ends exactly under the two column captions: 1815 + 300 = 2115. startRules relies on this
    // when it cuts them off.
    PageHeader->setHeight(2115);
    // txtPatientInfo is the control whose growth moves the rest: the referrer line and the print
    // time at 1050 stand below it, and the box ends at 120 + 1260 = 1380. Changing any of these
    // places changes the sums in placeBox and PageHeader_BeforePrint.
    PageHeader->add({
        {S, "ReportBoxHeader", "", 270, 120, 10620, 1260},
        {L, "lblLabNo", "Lab No:", 360, 180, 810, 270, 9, Bold},
        {F, "txtLabNoInfo", "", 1170, 180, 4680, 270, 10, Bold},
        {L, "lblName", "Name  :", 360, 480, 810, 270, 9, Bold},
        {F, "txtPatientInfo", "", 1170, 480, 4995, 555, 10, Bold},
        {L, "Label21", "Rec. Date & Time:", 6660, 480, 1710, 270, 8.25, Bold},
        {F, "txtOnlyEntDate", "", 8370, 480, 1290, 270, 9},
        {F, "txtOnlyEntTime", "", 9720, 480, 1110, 270, 9},
        {L, "lblRepDate", "Report Date & Time:", 6660, 765, 1710, 270, 8.25, Bold},
        {F, "txtOnlyRepDate", "", 8370, 765, 1290, 270, 9},
        {F, "txtOnlyRepTime", "", 9720, 765, 1110, 270, 9},
        {L, "lblRefredBy", "Refered By: ", 360, 1050, 8010, 270, 9, Bold | Italic},
        {L, "lblPrintTime", "", 8460, 1050, 2340, 300, 9, Bold},
        {L, "lblResult", "Result:", 4860, 1815, 1080, 300, 12, Bold},
        {L, "lblNormal", "Normal Values:", 8025, 1815, 2325, 300, 12, Bold | Italic},
    });

    report::Section *header = group(0).header;
    header->setHeight(675);
    header->add({
        {F, "txtCategoryName", "CategoryName", 300, 105, 6120, 360, 12, Bold | Underline},
        {Ln, "GLine1", "", 270, 660, 10890, 660},
    });
    // The footer is there to carry the closing line of the category, so it is only 30 high.
    group(0).footer->setHeight(30);
    group(0).footer->add({Ln, "GLine2", "", 270, 0, 10890, 0});

    Detail->setHeight(500);
    // FixSubReport has no height of its own and begins at 495, below the row's text, which ends at
    // 465 at the latest. The side lines are drawn to the same 495, and the Hidden fields keep a
    // row's values within reach of the rules without printing them.
    Detail->add({
        {F, "txtTestName", "TestName", 480, 60, 4410, 360, 10, Bold},
        {F, "txtResultWithValue", "ResultWithValue", 4950, 60, 2160, 360, 10, Bold},
        {F, "txtAbnormalResult", "AbnormalResult", 7215, 15, 810, 450, 8, Plain, Maroon},
        {F, "txtNormals", "Normals", 8025, 60, 2790, 360, 9},
        {Sub, "FixSubReport", "", 450, 495, 10380, 0},
        {F, "txtResult", "Result", 8250, 60, 630, 270, 10, Hidden},
        {F, "txtValue", "Value", 8910, 60, 540, 270, 10, Hidden},
        {F, "txtDetailSerial", "DetailSerial", 1545, 45, 1440, 270, 10, Hidden},
        {F, "txtFixFormatFrom", "FixFormatFrom", 2325, 60, 1440, 270, 10, Hidden},
        {F, "txtRemarks", "Remarks", 1410, 60, 1170, 270, 12, Bold | Hidden, Black, "Courier New"},
        {Ln, "RLine1", "", 270, 0, 270, 495},
        {Ln, "RLine2", "", 10875, 0, 10875, 495},
    });

    PageFooter->setHeight(300);
    PageFooter->add({
        {L, "LBLPage", "Page:", 8730, 0, 540, 270, 8.25, Bold | Italic | Hidden},
        {F, "txtPageFrom", "", 9270, 0, 540, 270, 8.25, Bold | Italic | Hidden},
        {L, "LBLPageOf", "Of", 9810, 0, 270, 270, 8.25, Bold | Italic | Hidden},
        {F, "txtPageTo", "", 10080, 0, 540, 270, 8.25, Bold | Italic | Hidden},
    });
    // The two placeholders go to separate fields because the "Of" label stands between them; all
    // four controls start Hidden.
    field(u"txtPageFrom")->setPageText(QStringLiteral("%1"));
    field(u"txtPageTo")->setPageText(QStringLiteral("%2"));

    ReportFooter->setHeight(1155);
    ReportFooter->add({
        {F, "txtDoctorRemarks", "DoctorRemarks", 1650, 0, 9060, 270, 12, Bold, Black, "Courier New"},
        {L, "lblRemarks", "Remarks:", 570, 0, 1080, 270, 11, Bold, Black, "Tahoma"},
        {L, "lblConsultName", "Consultant Pathologist", 1650, 285, 9060, 780, 10, Bold, Black, "Verdana"},
    });

    // Texts are set at the format step; the heights they grow to are read at the before-print
    // step, which is why the page header needs both hooks.
    PageHeader->onFormat([this] { PageHeader_Format(); });
    PageHeader->onBeforePrint([this] { PageHeader_BeforePrint(); });
    Detail->onBeforePrint([this] { Detail_BeforePrint(); });
    hookSharedRules();
}

void zostrelARPatientResultsFF::startRules()
{
    for (const char16_t *name : {u"GLine1", u"GLine2", u"RLine1", u"RLine2"})
        line(name)->setVisible(blnShowBoxLines);
    // Leaves 2115 - 300 = 1815, the top of the "Result:" and "Normal Values:" captions. This and
    // the margin below build on the value as it stands, so they count on startRules running once
    // for a layout object.
    if (blnHideResultLables)
        PageHeader->setHeight(PageHeader->height() - label(u"lblNormal")->height());
    // On letter-head paper this layout's own pages start lower.
    if (gPrintOnLetterPad)
        pageSettings().topMargin += gTopMargin;
    // Taken before any page has moved the box, so these are the designed places that placeBox
    // returns to.
    const report::Shape *box = shape(u"ReportBoxHeader");
    m_box = QRect(box->left(), box->top(), box->width(), box->height());
    m_referrerTop = label(u"lblRefredBy")->top();
    m_printTimeTop = label(u"lblPrintTime")->top();
}

void zostrelARPatientResultsFF::PageHeader_Format()
{
    quietly([this] { referrerLine(); });
    quietly([this] { sexTextRule(field(u"txtMale")); });
    // lblAgeSex is not printed; its caption is stored here for the patient block put together
    // further down.
    quietly([this] { label(u"lblAgeSex")->setCaption(ageSexLine()); });
    // txtOnlyEntDate has no data field behind it, so it must be filled before the lab number line
    // below reads its text.
    dateLines();
    const bool noReportTime = field(u"txtReportDateTime")->text().isEmpty();
    // Set both ways, so the label and its two fields come back after a page without a report time.
    for (const char16_t *name : {u"lblRepDate", u"txtOnlyRepDate", u"txtOnlyRepTime"})
        control(name)->setVisible(!noReportTime);
    quietly([this] {
        // Patient number 12 with register number 345 gives "12 - 345", followed by the entry date
        // between angle brackets; without a register number the dash is left out too.
        QString labNo = field(u"txtPatientNo")->text();
        const QString registerNo = field(u"txtLabRegisterNo")->text();
        if (!registerNo.isEmpty())
            labNo += QStringLiteral(" - ") + registerNo;
        field(u"txtLabNoInfo")->setText(labNo + QStringLiteral(" < ") + field(u"txtOnlyEntDate")->text() + QStringLiteral(" > "));
    });
    // The phone is read from its field on every page, so each page's block
    // carries it.
    quietly([this] {
        // The block has two lines, names and then age with sex, and a third only when there is a
        // phone, so its height can differ from page to page.
        QString block = field(u"txtPatientName")->text() + QLatin1Char(' ') + field(u"txtFName")->text()
            + QStringLiteral("\r\n") + label(u"lblAgeSex")->caption();
        const QString phone = field(u"txtPhone")->text();
        if (!phone.isEmpty())
            block += QStringLiteral("\r\nPhone:") + phone;
        field(u"txtPatientInfo")->setText(block);
    });
    quietly([this] { placeBox(); });
}

void zostrelARPatientResultsFF::placeBox()
{
    report::Shape *box = shape(u"ReportBoxHeader");
    // The page before may have pushed these two down in PageHeader_BeforePrint; without the reset
    // the shifts would add up.
    label(u"lblRefredBy")->setTop(m_referrerTop);
    label(u"lblPrintTime")->setTop(m_printTimeTop);
    box->setShape(shapeOf(gResultHeadBoxShape));
    box->setLineStyle(lineStyleOf(gResultHeadBoxLineStyle));
    // The setting chooses where the box begins: 1 gives 480 - 45 = 435, just above the patient
    // block; 2 gives 1050 - 45 = 1005, just above the referrer line; any other value keeps the
    // designed 120.
    int top = m_box.top();
    if (gResultHeadBoxHeight == 1)
        top = field(u"txtPatientInfo")->top() - 45;
    else if (gResultHeadBoxHeight == 2)
        top = m_referrerTop - 45;
    // The width is a percentage, with 0 standing for the full width: 50 gives 10620 * 50 / 100 =
    // 5310.
    const int width = gResultHeadBoxWidth == 0 ? m_box.width() : m_box.width() * gResultHeadBoxWidth / 100;
    // What the top moves down is taken off the height, so the foot stays at 1380: with a top of
    // 1005 the height is 1260 - 885 = 375.
    box->setGeometry(m_box.left(), top, width, m_box.height() - (top - m_box.top()));
}

// The patient block may have grown: what stands under it comes down as far,
// and the box's foot with it. A box that starts at the referrer line moves
// down with it and keeps its height, so its foot comes down once only.
void zostrelARPatientResultsFF::PageHeader_BeforePrint()
{
    // A block that grew to 830 gives 280. With nothing to shift, the places set by placeBox stand.
    const int grown = field(u"txtPatientInfo")->height() - 550;
    if (grown <= 0)
        return;
    report::Label *referrer = label(u"lblRefredBy");
    referrer->setTop(m_referrerTop + grown);
    label(u"lblPrintTime")->setTop(referrer->top());
    report::Shape *box = shape(u"ReportBoxHeader");
    // The new foot is worked out before the top moves. With grown at 280, a box at 1005 of height
    // 375 gets a foot of 1660; its top then goes to 1330 - 45 = 1285, which leaves 375 again. A
    // box that stays at 120 stretches from 1260 to 1540 instead.
    const int bottom = box->top() + box->height() + grown;
    if (referrer->top() - 45 != box->top() && gResultHeadBoxHeight == 2)
        box->setTop(referrer->top() - 45);
    box->setHeight(bottom - box->top());
}

void zostrelARPatientResultsFF::groupHeaderRules(bool enlarged)
{
    // An enlarged group drops the lines even where blnShowBoxLines had turned them on; otherwise
    // the choice made in startRules stands.
    if (enlarged)
        for (const char16_t *name : {u"GLine1", u"GLine2", u"RLine1", u"RLine2"})
            line(name)->setVisible(false);
}

// Each row starts with its side lines as designed, so a row that grew
// lends its height to none after it.
void zostrelARPatientResultsFF::detailRules()
{
    for (const char16_t *name : {u"RLine1", u"RLine2"}) {
        report::Line *side = line(name);
        // Only the y values are reset, to the designed 0 and 495; the x values are read back from
        // the line itself.
        side->setPoints(side->x1(), 0, side->x2(), 495);
    }
}

// The two side lines run the whole height of a row that has grown.
void zostrelARPatientResultsFF::Detail_BeforePrint()
{
    quietly([this] {
        for (const char16_t *name : {u"RLine1", u"RLine2"}) {
            report::Line *side = line(name);
            // Reads the section's height at the before-print step, after the row has grown: a row
            // 900 high gets lines from 0 to 900. y1 is the 0 that detailRules set.
            side->setPoints(side->x1(), side->y1(), side->x2(), Detail->height());
        }
    });
}

} // namespace lab::results
