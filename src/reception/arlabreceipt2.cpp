/*
 * Builds the half-page slip: a header with the particulars, then a detail band with a test
 * section, a message, a picture and a second section. It adds its own layout and header texts to
 * HalfPageSlip, which takes over the two nested sections. The header is handled in two stages,
 * with the shared rules applied at format time and the final texts joined just before printing.
 */
#include "reception/arlabreceipt2.h"

#include "common/globals.h"
#include "reception/arlabreceipt2bot.h"
#include "reception/arlabreceipt2top.h"
#include "reception/sliprules.h"

#include <QDir>
#include <QStandardPaths>

namespace lab::reception {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

// Names a file in the application's own data folder for the current user. It only builds the path
// and does not check that the file or folder exists.
QString slipPicturePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("SlipClip.Bmp"));
}

ARLabReceipt2::ARLabReceipt2()
    : HalfPageSlip(QStringLiteral("ARLabReceipt2"))
{
    ReportHeader->setHeight(4500);
    // The frame ends at 4500, the height of the band, and the customer line at 4275 lies inside
    // it. Its place is thus always reserved, and no room has to be made as in the other slips.
    ReportHeader->add({
        {L, "lblLabName", "", 2745, 360, 6165, 405, 14, Bold, Maroon, "Comic Sans MS"},
        {L, "lblAdd1", "", 2745, 855, 3015, 1080, 9, Bold, Blue, "Tahoma"},
        {L, "lblAdd2", "", 5895, 855, 3015, 1080, 9, Bold, Blue, "Tahoma"},
        {L, "lblAdd3", "", 2745, 1935, 6165, 360, 9, Bold, Blue, "Tahoma"},
        {S, "ShapeHeader", "", 2745, 2340, 6165, 2160},
        {L, "Label6", "Patient  Name:", 2790, 2970, 1350, 270, 9, Bold},
        {L, "lblAgeSex", "", 30, 345, 1230, 270, 8.25, Bold | Hidden, Red},
        {L, "Label8", "Dated:", 5700, 2385, 690, 270, 9, Bold},
        {L, "Label9", "Report Date & Time:", 2790, 3705, 1710, 270, 8.25, Bold},
        {F, "txtPatientName", "PatientName", 4230, 2970, 4590, 720, 11},
        {F, "txtFName", "FName", 180, 135, 1890, 180, 9, Hidden, Red},
        {F, "txtAge", "Age", 1440, 1260, 525, 270, 9, Hidden, LightOrange},
        {F, "txtMale1", "Male", 1530, 1980, 690, 270, 9, Hidden, LightOrange},
        {F, "txtEntryDate", "EntryDate", 6390, 2385, 2475, 270, 10},
        {F, "txtReportDateTime", "ReportDateTime", 4590, 3705, 2145, 270, 9},
        {F, "txtPatientNo", "PatientNo", 2790, 2385, 2880, 540, 14, Bold, Black, "Times New Roman"},
        {L, "lblPhone", "Phone:", 5670, 2685, 630, 270, 9, Bold},
        {F, "txtPhone", "Phone", 6390, 2670, 2475, 270, 10, Bold},
        {F, "txtTitle", "Title", 3735, 4275, 5130, 180, 9},
        {L, "lblCustomer", "Customer:", 2790, 4275, 990, 180, 8.25, Bold},
        {F, "txtLabRegisterNo", "LabRegisterNo", 4230, 2385, 990, 270, 10, Bold | Hidden, Red},
        {F, "txtReferedBy", "ReferedBy", 3975, 3990, 4860, 270, 9},
        {L, "lblReferedBy", "Refered By:", 2790, 3990, 1080, 270, 9, Bold},
    });

    Detail->setHeight(3840);
    // The picture ends at 3050 and the second section starts at 3420. The hidden page break at
    // 3150 lies between them, so showing it would move only that section to a new page.
    Detail->add({
        {Sub, "SubRptTop", "", 2835, 30, 5955, 690},
        {Sub, "SubRptBot", "", 2835, 3420, 5955, 270},
        {F, "txtSlipMessage", "", 2955, 1080, 5685, 555, 8, Bold, Black, "Courier New"},
        {Brk, "PageBreak1", "", 0, 3150, 0, 0, 0, Hidden},
        {Ln, "Line1", "", 2880, 1050, 8745, 1050, 0, Dashed},
        {L, "lblUserName", "", 2835, 735, 5955, 285, 8.25, Italic | Right},
        {Pic, "Image1", "", 2970, 1700, 5685, 1350},
    });

    ReportHeader->onFormat([this] { ReportHeader_Format(); });
    ReportHeader->onBeforePrint([this] { ReportHeader_BeforePrint(); });
    Detail->onFormat([this] { Detail_Format(); });
}

void ARLabReceipt2::ReportHeader_Format()
{
    quietly([this] {
        customerLineRule(field(u"txtTitle"), label(u"lblCustomer"));
        phoneLineRule(field(u"txtPhone"), label(u"lblPhone"));
        sexTextRule(field(u"txtMale1"));
        label(u"lblUserName")->setCaption(QStringLiteral("Receptionist: ") + gUserName.toString());
    });
}

void ARLabReceipt2::ReportHeader_BeforePrint()
{
    setHeaderCaptions(*this);
    emptyAgeRule(field(u"txtAge"));
    // A negative age, -1 included, leaves the line empty.
    label(u"lblAgeSex")->setCaption(ageSexLine(field(u"txtAge")->text(), field(u"txtMale1")->text()));
    customerLineRule(field(u"txtTitle"), label(u"lblCustomer"));
    // Called once the age and sex line has its caption and the customer line has been dealt with.
    nameBlock();
    report::Field *labNo = field(u"txtPatientNo");
    const QString registerNo = field(u"txtLabRegisterNo")->text();
    // The number is extended in place: 123 with register number 45 becomes "Lab# 123 / 45", and
    // without one "Lab# 123". The field must therefore hold the bare number when this handler
    // starts.
    if (!registerNo.isEmpty())
        labNo->setText(labNo->text() + QStringLiteral(" / ") + registerNo);
    labNo->setText(QStringLiteral("Lab# ") + labNo->text());
    // The caption is set in both cases, so a label emptied for one entry comes back for the next.
    label(u"lblReferedBy")->setCaption(field(u"txtReferedBy")->text().isEmpty() ? QString() : QStringLiteral("Refered By:"));
}

void ARLabReceipt2::Detail_Format()
{
    // Without the file the box stays empty and the slip still prints.
    picture(u"Image1")->loadPicture(slipPicturePath());
    // Both sections are created anew at each formatting, and their ownership passes to
    // fillSections.
    fillSections(std::make_unique<ARLabReceipt2Top>(), std::make_unique<ARLabReceipt2Bot>());
}

} // namespace lab::reception
