#include "reception/halfpageslip.h"

#include "common/globals.h"
#include "reception/slipcopysection.h"
#include "reception/sliprules.h"
#include "reception/sliptestlist.h"

#include <QDir>
#include <QStandardPaths>

namespace lab::reception {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

namespace {

const char *const SlipNotice = "1. Please bring this origional receipt to collect report;\r\n"
                               "2. Lab will not be responsible for report, not collected\r\n"
                               "   wihtin 15 days;\r\n"
                               "3. Delay in reporting is possible due to inevitable\r\n"
                               "   reasons.";

} // namespace

QString slipPicturePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("SlipClip.Bmp"));
}

HalfPageSlip::HalfPageSlip(const QString &name)
    : Report(name)
    , DataControl1(dataControl())
{
    setCaption(QStringLiteral("Lab Receipt Two Half Page"));
    setSlipPage(*this, 11490);
    ReportFooter->setHeight(270);
}

void HalfPageSlip::ActiveReport_ReportStart()
{
    field(u"txtSlipMessage")->setText(QString::fromLatin1(SlipNotice));
}

void HalfPageSlip::nameBlock()
{
    report::Field *name = field(u"txtPatientName");
    name->setText(name->text() + QLatin1Char(' ') + field(u"txtFName")->text() + QStringLiteral("\r\n")
                  + label(u"lblAgeSex")->caption());
}

void HalfPageSlip::fillSections(std::unique_ptr<report::Report> top, std::unique_ptr<report::Report> bottom)
{
    top->dataControl().setRecordset(DataControl1.recordset());
    bottom->dataControl().setRecordset(DataControl1.recordset());
    subReport(u"SubRptTop")->setReport(std::move(top));
    subReport(u"SubRptBot")->setReport(std::move(bottom));
}

ARLabReceipt3::ARLabReceipt3()
    : HalfPageSlip(QStringLiteral("ARLabReceipt3"))
{
    ReportHeader->setHeight(3615);
    ReportHeader->add({
        {S, "ShapeHeader", "", 3060, 2085, 5430, 1350},
        {L, "lblAgeSex", "", 30, 360, 1230, 270, 8.25, Bold | Hidden, Red},
        {F, "txtFName", "FName", 180, 150, 1890, 180, 9, Hidden, Red},
        {F, "txtAge", "Age", 1440, 1275, 525, 270, 9, Hidden, LightOrange},
        {F, "txtMale1", "Male", 1530, 1995, 690, 270, 9, Hidden, LightOrange},
        {L, "lblLabName", "", 3060, 105, 5430, 630, 13, Plain, Maroon, "Comic Sans MS"},
        {L, "lblAdd1", "", 3060, 735, 5430, 450, 9, Bold, Blue, "Tahoma"},
        {L, "lblAdd2", "", 3060, 1185, 5430, 450, 9, Bold, Blue, "Tahoma"},
        {L, "lblAdd3", "", 3060, 1635, 5430, 450, 9, Bold, Blue, "Tahoma"},
        {L, "Label6", "Name:", 3105, 2130, 540, 270, 8.25, Bold},
        {L, "Label9", "Report Date-Time:", 3105, 3135, 1620, 270, 8.25, Bold},
        {F, "txtPatientName", "PatientName", 3660, 2130, 3360, 720, 11},
        {F, "txtEntryDate", "EntryDate", 4710, 2850, 2145, 270, 9},
        {F, "txtReportDateTime", "ReportDateTime", 4710, 3135, 2145, 270, 9},
        {F, "txtPatientNo", "PatientNo", 7050, 2130, 1380, 270, 12, Bold | Right, Black, "Times New Roman"},
        {F, "txtPhone", "Phone", 7050, 2565, 1350, 270, 9},
        {L, "Label19", "", 6930, 3030, 1530, 375, 8.25, Italic},
        {F, "txtTitle", "Title", 4230, 3435, 4230, 180, 9},
        {L, "lblCustomer", "Customer:", 3060, 3435, 990, 180, 8.25, Bold},
        {L, "Label8", "Entry Date-Time:", 3105, 2850, 1620, 270, 8.25, Bold},
        {L, "lblPhone", "Phone:", 7050, 2415, 630, 180, 8.25, Bold},
        {L, "Label18", "TECHNICIAN:", 6930, 2850, 1080, 180, 8.25, Bold},
    });

    Detail->setHeight(2475);
    Detail->add({
        {Sub, "SubRptTop", "", 3015, 30, 5500, 690},
        {Sub, "SubRptBot", "", 3015, 2070, 5505, 270},
        {F, "txtSlipMessage", "", 3015, 1260, 5505, 540, 8, Bold, Black, "Courier New"},
        {Brk, "PageBreak1", "", 0, 1890, 0, 0, 0, Hidden},
        {Ln, "Line1", "", 2925, 1170, 8610, 1170, 0, Dashed},
        {L, "lblUserName", "", 3015, 765, 5505, 285, 8.25, Italic | Right},
    });

    ReportHeader->onFormat([this] { ReportHeader_Format(); });
    ReportHeader->onBeforePrint([this] { ReportHeader_BeforePrint(); });
    Detail->onFormat([this] { Detail_Format(); });
}

void ARLabReceipt3::ReportHeader_Format()
{
    quietly([this] {
        report::Field *txtTitle = field(u"txtTitle");
        if (customerLineRule(txtTitle, label(u"lblCustomer")))
            ReportHeader->makeRoomForLine(label(u"lblCustomer"), txtTitle, shape(u"ShapeHeader"), 100);
        phoneLineRule(field(u"txtPhone"), label(u"lblPhone"));
        sexTextRule(field(u"txtMale1"));
        label(u"lblUserName")->setCaption(QStringLiteral("Receptionist: ") + gUserName.toString());
        label(u"Label19")->setCaption(gUserName.toString());
    });
}

void ARLabReceipt3::ReportHeader_BeforePrint()
{
    setHeaderCaptions(*this);
    emptyAgeRule(field(u"txtAge"));
    label(u"lblAgeSex")->setCaption(ageSexLine(field(u"txtAge")->text(), field(u"txtMale1")->text()));
    customerLineRule(field(u"txtTitle"), label(u"lblCustomer"));
    nameBlock();
    field(u"txtPatientNo")->setText(QStringLiteral("Lab# ") + field(u"txtPatientNo")->text());
}

void ARLabReceipt3::Detail_Format()
{
    fillSections(std::make_unique<ARLabReceipt2Top>(), std::make_unique<ARLabReceipt3Bot>());
}

ARLabReceipt2::ARLabReceipt2()
    : HalfPageSlip(QStringLiteral("ARLabReceipt2"))
{
    ReportHeader->setHeight(4500);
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
    nameBlock();
    report::Field *labNo = field(u"txtPatientNo");
    const QString registerNo = field(u"txtLabRegisterNo")->text();
    if (!registerNo.isEmpty())
        labNo->setText(labNo->text() + QStringLiteral(" / ") + registerNo);
    labNo->setText(QStringLiteral("Lab# ") + labNo->text());
    label(u"lblReferedBy")->setCaption(field(u"txtReferedBy")->text().isEmpty() ? QString() : QStringLiteral("Refered By:"));
}

void ARLabReceipt2::Detail_Format()
{
    // Without the file the box stays empty and the slip still prints.
    picture(u"Image1")->loadPicture(slipPicturePath());
    fillSections(std::make_unique<ARLabReceipt2Top>(), std::make_unique<ARLabReceipt2Bot>());
}

} // namespace lab::reception
