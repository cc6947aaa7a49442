/*
 * Lays out a patient's results for print and adjusts them to the paper and the visit while
 * printing. The constructor places the controls and hooks the handlers; many fields are hidden and
 * serve to bring a column's value to the rules, which find controls by name, so a renamed control
 * has to be renamed there too. startRules moves the page header down for letter-head paper,
 * PageHeader_Format fills in and hides the patient's block, and reportFooterRules settles the
 * referrer line. The rules not defined here come from PatientResultsLayout and the common helpers,
 * and sendFixFormatResults builds a fresh layout for each call.
 */
#include "results/arpatientresultsff.h"

#include "common/globals.h"
#include "common/patientreport.h"

namespace lab::results {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

ARPatientResultsFF::ARPatientResultsFF()
    : PatientResultsLayout(QStringLiteral("ARPatientResultsFF"))
{
    setCaption(QStringLiteral("Patient Results"));
    report::PageSettings &page = pageSettings();
    // Both side margins and the print width come to 515 + 515 + 10875 = 11905 twips, which just
    // fits the width of A4.
    page.leftMargin = page.rightMargin = 515;
    page.topMargin = page.bottomMargin = 500;
    setPrintWidth(10875);

    ReportHeader->setHeight(1440);
    // The hidden fields at the right feed the rules: discountStatus reads txtEntrySerial,
    // txtAmount and txtDiscAmount from here.
    ReportHeader->add({
        {L, "lblLabName", "", 90, 0, 8820, 450, 16, Bold, Maroon, "Comic Sans MS"},
        {L, "lblAdd1", "Address Lines", 90, 450, 8820, 270, 9, Plain, Navy, "Fixedsys"},
        {L, "lblAdd2", "Address Lines", 90, 720, 8820, 270, 9, Plain, Navy, "Fixedsys"},
        {L, "lblAdd3", "Address Lines", 90, 990, 8820, 270, 9, Plain, Navy, "Fixedsys"},
        {F, "txtReferedBy", "ReferedBy", 9000, 270, 1800, 270, 10, Hidden},
        {F, "txtEntrySerial", "EntrySerial", 9000, 540, 1800, 270, 10, Hidden},
        {F, "txtAmount", "AmountTotal", 9000, 810, 1800, 270, 10, Hidden},
        {F, "txtDiscAmount", "DiscAmount", 9000, 1080, 1800, 270, 10, Hidden},
    });

    PageHeader->setHeight(1935);
    // txtPatientName ends at 75 + 450 = 525, just above the row at 540, which leaves room for the
    // second line added at Format. lblAge covers the line where txtAge, txtMale and lblYrsSex lie
    // hidden, since ageSexLine puts age and sex into its one caption. Fields with an empty column
    // name are bound to no column.
    PageHeader->add({
        {S, "BoxHeader", "", 90, 15, 5940, 1440},
        {S, "BoxHeader2", "", 6120, 15, 4590, 1440},
        {L, "lblName", "Name:", 180, 75, 630, 270, 9, Bold},
        {F, "txtPatientName", "PatientName", 810, 75, 5160, 450, 11, Bold},
        {F, "txtFName", "FName", 6390, 75, 2250, 270, 10, Hidden},
        {L, "lblLabNo", "LAB NO:", 180, 540, 810, 270, 9, Bold},
        {F, "txtPatientNo", "PatientNo", 1110, 540, 900, 270, 9, Bold | Underline},
        {F, "txtLabRegisterNo", "LabRegisterNo", 2220, 540, 2340, 270, 10, Bold},
        {L, "lblPhone", "Phone:", 4560, 540, 720, 270, 9, Bold},
        {F, "txtPhone", "Phone", 4560, 810, 1440, 270, 9},
        {L, "lblEntDate", "Entry Date & Time:", 180, 840, 1710, 270, 9, Bold},
        {F, "txtOnlyEntDate", "", 1950, 840, 1290, 270, 9},
        {F, "txtOnlyEntTime", "", 3300, 840, 1200, 270, 9},
        {L, "lblAge", "Age...", 180, 1140, 4140, 270, 9, Bold},
        {F, "txtAge", "Age", 810, 1140, 525, 270, 9, Hidden},
        {F, "txtMale", "Male", 1440, 1140, 780, 270, 9, Hidden},
        {L, "lblYrsSex", "Years       Sex:", 2160, 1140, 1260, 270, 9, Hidden},
        {L, "lblRepDate", "Report Date & Time:", 4320, 1125, 1710, 270, 9, Hidden},
        {F, "txtOnlyRepDate", "", 6000, 1035, 1290, 270, 9, Hidden},
        {F, "txtOnlyRepTime", "", 6900, 1035, 1110, 270, 9, Hidden},
        {F, "txtEntryDate", "EntryDate", 5850, 375, 990, 270, 9, Hidden},
        {F, "txtReportDateTime", "ReportDateTime", 6930, 375, 1260, 270, 9, Hidden},
        {L, "lblDiscReason", "", 8280, 420, 2340, 660, 12, Bold | Italic, Black, "Tahoma"},
        {L, "lblPrintTime", "", 8280, 1095, 2340, 300, 9, Bold},
        {L, "LBLPage", "Page:", 8730, 90, 540, 270, 8.25, Bold | Italic},
        {F, "txtPageFrom", "", 9270, 90, 540, 270, 8.25, Bold | Italic},
        {L, "LBLPageOf", "Of", 9810, 90, 270, 270, 8.25, Bold | Italic},
        {F, "txtPageTo", "", 10080, 90, 540, 270, 8.25, Bold | Italic},
        {L, "lblResult", "Result:", 4860, 1635, 1080, 300, 12, Bold, Brown},
        {L, "lblNormal", "Normal Values:", 7845, 1635, 2325, 300, 12, Bold | Italic, Brown},
    });
    label(u"lblDiscReason")->setBackColor(QColor::fromRgb(Peach));
    field(u"txtPageFrom")->setPageText(QStringLiteral("%1"));
    field(u"txtPageTo")->setPageText(QStringLiteral("%2"));

    // No group is added in this constructor, so group(0) must already exist from the base class.
    report::Section *header = group(0).header;
    header->setHeight(675);
    header->add({F, "txtCategoryName", "CategoryName", 120, 105, 6120, 360, 12, Bold | Underline, Navy});
    group(0).footer->setHeight(0);

    Detail->setHeight(500);
    // The hidden fields may overlap the printed ones because they take no part in the picture.
    // FixSubReport starts at 495 with no height, near the lower edge of the 500 band, so it adds
    // nothing to a plain row.
    Detail->add({
        {F, "txtTestName", "TestName", 300, 60, 4410, 360, 10, Bold},
        {F, "txtResultWithValue", "ResultWithValue", 4860, 60, 2160, 360, 10, Bold},
        {F, "txtAbnormalResult", "AbnormalResult", 7035, 15, 810, 450, 8, Plain, Maroon},
        {F, "txtNormals", "Normals", 7845, 60, 2790, 360, 9},
        {F, "txtResult", "Result", 8250, 60, 630, 270, 10, Hidden},
        {F, "txtValue", "Value", 8910, 60, 540, 270, 10, Hidden},
        {Sub, "FixSubReport", "", 270, 495, 10380, 0},
        {F, "txtDetailSerial", "DetailSerial", 1545, 45, 1440, 270, 10, Hidden},
        {F, "txtFixFormatFrom", "FixFormatFrom", 2325, 60, 1440, 270, 10, Hidden},
        {F, "txtRemarks", "Remarks", 1410, 60, 1170, 270, 12, Bold | Hidden, Black, "Courier New"},
    });

    PageFooter->setHeight(75);

    ReportFooter->setHeight(1275);
    ReportFooter->add({
        {L, "lblRemarks", "Remarks:", 390, 30, 1080, 270, 11, Bold, Black, "Tahoma"},
        {F, "txtDoctorRemarks", "DoctorRemarks", 1470, 30, 9060, 270, 12, Bold, Black, "Courier New"},
        {L, "lblRefredBy", "Refered By: ", 0, 315, 10530, 270, 9, Bold | Italic, Navy},
        {L, "lblConsultName", "Consultant Pathologist", 4410, 585, 6120, 600, 9, Bold},
    });

    // The handlers look controls up by name, so they are hooked once the bands are filled.
    PageHeader->onFormat([this] { PageHeader_Format(); });
    hookSharedRules();
}

void ARPatientResultsFF::startRules()
{
    // Set before the early return, so it follows gDirectLab on plain paper as well.
    blnShowBoxLines = gDirectLab;
    if (!gPrintOnLetterPad)
        return;
    // On letter-head paper the patient block comes down below the printed head.
    PageHeader->setHeight(PageHeader->height() + gTopMargin);
    // Band and controls move by the same amount: with gTopMargin at 1000 the header grows from
    // 1935 to 2935 and lblName goes from 75 to 1075. A visible control added to the page header
    // has to be listed here too, or it stays up in the printed head. The shift is added to the
    // present position, so a second run on the same layout would move everything again.
    for (const char16_t *name :
         {u"BoxHeader", u"BoxHeader2", u"lblName", u"txtPatientName", u"txtFName", u"lblAge", u"lblYrsSex", u"txtAge",
          u"txtMale", u"lblPhone", u"txtPhone", u"lblEntDate", u"txtOnlyEntDate", u"txtOnlyEntTime", u"lblRepDate",
          u"txtOnlyRepDate", u"txtOnlyRepTime", u"LBLPage", u"lblNormal", u"lblResult", u"lblLabNo", u"txtPatientNo",
          u"txtLabRegisterNo", u"lblPrintTime", u"lblDiscReason"}) {
        report::Control *c = control(name);
        c->setTop(c->top() + gTopMargin);
    }
    // These take the top of LBLPage after it has moved, so this loop must follow the one above;
    // adding the margin to them as well would count it twice.
    for (const char16_t *name : {u"txtPageFrom", u"LBLPageOf", u"txtPageTo"})
        control(name)->setTop(control(u"LBLPage")->top());
}

// Each step on its own: one that fails leaves what it was to change as it
// was, and the page header still prints.
void ARPatientResultsFF::PageHeader_Format()
{
    quietly([this] { phoneLineRule(field(u"txtPhone"), label(u"lblPhone")); });
    quietly([this] { sexTextRule(field(u"txtMale")); });
    // Without the marker the field gets a second line: A with B in txtFName becomes A, a line
    // break, then B.
    quietly([this] {
        if (!hasMarker(u"<H>P"))
            field(u"txtPatientName")->setText(field(u"txtPatientName")->text() + QStringLiteral(" \r\n")
                                              + field(u"txtFName")->text() + QLatin1Char(' '));
    });
    quietly([this] { label(u"lblAge")->setCaption(ageSexLine()); });
    dateLines();
    // Done after dateLines, so the report date stays off the page whatever that step does with
    // these controls.
    for (const char16_t *name : {u"txtOnlyRepDate", u"txtOnlyRepTime", u"lblRepDate"})
        control(name)->setVisible(false);
    quietly([this] { discountStatus(); });
    // This comes last because discountStatus may have just made lblDiscReason visible; run
    // earlier, the hiding would be undone. The name, with its label and box, is not in the list
    // and still prints.
    if (hasMarker(u"<H>P")) {
        for (const char16_t *name : {u"lblLabNo", u"txtPatientNo", u"txtLabRegisterNo", u"lblPhone", u"txtPhone",
                                     u"lblEntDate", u"txtOnlyEntDate", u"txtOnlyEntTime", u"BoxHeader2",
                                     u"lblDiscReason", u"lblPrintTime", u"lblAge"})
            control(name)->setVisible(false);
    }
}

void ARPatientResultsFF::discountStatus()
{
    const text::Currency total = moneyOf(field(u"txtAmount"));
    // The visit's own discount is the starting point and later recoveries are added to it: 50 with
    // recoveries of 20 gives 70 to compare with the total.
    text::Currency discount = moneyOf(field(u"txtDiscAmount"));
    // Recoveries that cannot be read leave the visit's own discount to tell.
    quietly([&] { discount += recoveryDiscounts(qint32(numericValue(field(u"txtEntrySerial")->text()))); });
    report::Label *status = label(u"lblDiscReason");
    status->setCaption(discountStatusText(total, discount));
    // The label has a coloured back, so an empty one is hidden to keep a blank patch off the page.
    status->setVisible(!status->caption().isEmpty());
}

void ARPatientResultsFF::reportFooterRules()
{
    // The line is made first and hidden afterwards, so the marker has the last word.
    referrerLine();
    if (hasMarker(u"<H>R"))
        label(u"lblRefredBy")->setVisible(false);
}

void sendFixFormatResults(qint32 entrySerial, bool print)
{
    // The layout is handed over by unique_ptr, so this function keeps no hold on it after the
    // call. C++ does not fix which argument is made first, so the layout's constructor must not
    // depend on the rows being open.
    sendPatientResults(std::make_unique<ARPatientResultsFF>(), openPatientResultRows(entrySerial), print);
}

} // namespace lab::results
