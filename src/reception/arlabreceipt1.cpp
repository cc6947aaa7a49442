/*
 * Builds the full-page slip from a page header with the patient's particulars and one detail band
 * that hosts two nested reports. The header handlers apply the shared slip rules and compose the
 * age and sex line. The detail handler creates the two nested reports and gives both the recordset
 * of this report, so one set of records feeds the test list and the copy.
 */
#include "reception/arlabreceipt1.h"

#include "common/globals.h"
#include "reception/arlabreceipt1bot.h"
#include "reception/arlabreceipt1top.h"
#include "reception/sliprules.h"

namespace lab::reception {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

ARLabReceipt1::ARLabReceipt1()
    : Report(QStringLiteral("ARLabReceipt1"))
    , DataControl1(dataControl())
{
    setCaption(QStringLiteral("Lab Receipt Top/Down"));
    setSlipPage(*this, 11111);

    PageHeader->setHeight(3660);
    // The frame runs from 1980 to 3420, and the customer line starts right there, ending at 3600
    // within the band's 3660. The fields txtAge and txtMale1 are hidden because they only supply
    // the text for lblAgeSex.
    PageHeader->add({
        {L, "lblLabName", "", 0, 720, 7740, 405, 14, Bold, Black, "Comic Sans MS"},
        {L, "lblAdd1", "", 0, 1125, 7740, 270, 9, Bold, Black, "Tahoma"},
        {L, "lblAdd2", "", 0, 1395, 7740, 270, 9, Bold, Black, "Tahoma"},
        {L, "lblAdd3", "", 0, 1665, 7740, 270, 9, Bold, Black, "Tahoma"},
        {S, "ShapeHeader", "", 0, 1980, 7740, 1440},
        {L, "Label6", "Name:", 75, 2025, 540, 270, 8.25, Bold},
        {F, "txtPatientName", "PatientName", 600, 2025, 5340, 270, 11, Bold},
        {F, "txtFName", "FName", 660, 2310, 5280, 180, 9, Bold},
        {L, "lblAgeSex", "", 75, 2505, 3795, 270, 8.25, Bold},
        {F, "txtAge", "Age", 1350, 2505, 525, 270, 9, Hidden},
        {F, "txtMale1", "Male", 1890, 2505, 690, 270, 9, Hidden},
        {L, "lblPhone", "Phone:", 3870, 2505, 630, 270, 8.25, Bold},
        {F, "txtPhone", "Phone", 4515, 2505, 1440, 270, 9},
        {L, "Label8", "Entry Date-Time:", 75, 2835, 1620, 270, 8.25, Bold},
        {F, "txtEntryDate", "EntryDate", 1740, 2835, 2145, 270, 9},
        {L, "Label9", "Report Date-Time:", 75, 3120, 1620, 270, 8.25, Bold},
        {F, "txtReportDateTime", "ReportDateTime", 1740, 3120, 2145, 270, 9},
        {L, "Label13", "LAB NO:", 6120, 2025, 720, 270, 8.25, Bold},
        {F, "txtPatientNo", "PatientNo", 6870, 2025, 840, 270, 14, Bold, Black, "Times New Roman"},
        {F, "txtLabRegisterNo", "LabRegisterNo", 6120, 2310, 1590, 270, 10, Bold},
        {L, "Label18", "TECHNICIAN:", 6120, 2835, 1080, 180, 8.25, Bold},
        {L, "lblUserName", "", 6120, 3015, 1440, 375, 8.25},
        {L, "lblCustomer", "Customer:", 90, 3420, 990, 180, 8.25, Bold},
        {F, "txtTitle", "Title", 1080, 3420, 4770, 180, 9},
    });

    Detail->setHeight(1890);
    // SubRptTop ends at 5140, just short of the referrer and notices at 5160. SubRptBot starts
    // below the dashed line and ends at 1890, the height of the band.
    Detail->add({
        {Sub, "SubRptTop", "", 90, 30, 5050, 960},
        {L, "lblReferedBy", "Refered By:", 5160, 15, 1080, 270, 9, Bold},
        {F, "txtReferedBy", "ReferedBy", 5160, 285, 5580, 270, 9},
        {L, "Label19", "This is a Computer Generated Slip and doesn't need any Signature or Stamp", 5160, 645, 5040, 450, 8.25},
        {L, "Label26", "This Report cannot be used for Legal Purposes", 5160, 1095, 5040, 270, 8.25},
        {Ln, "Line1", "", 240, 1395, 10860, 1395, 0, Dashed},
        {Sub, "SubRptBot", "", 90, 1620, 10935, 270},
    });

    ReportFooter->setHeight(270);

    PageHeader->onFormat([this] { PageHeader_Format(); });
    PageHeader->onBeforePrint([this] { PageHeader_BeforePrint(); });
    Detail->onFormat([this] { Detail_Format(); });
}

void ARLabReceipt1::PageHeader_Format()
{
    quietly([this] {
        report::Field *txtTitle = field(u"txtTitle");
        // The line already fits the band, but the frame stops above it; the extra room is asked
        // for only when there is a customer to print.
        if (customerLineRule(txtTitle, label(u"lblCustomer"))) {
            const int more = PageHeader->makeRoomForLine(label(u"lblCustomer"), txtTitle, shape(u"ShapeHeader"), 100);
            ReportHeader->setHeight(ReportHeader->height() + more);
        }
        phoneLineRule(field(u"txtPhone"), label(u"lblPhone"));
        sexTextRule(field(u"txtMale1"));
        label(u"lblUserName")->setCaption(gUserName.toString());
    });
}

void ARLabReceipt1::PageHeader_BeforePrint()
{
    setHeaderCaptions(*this);
    // The age rule must come before the next line, which reads the age text. The sex text it joins
    // to it was prepared in PageHeader_Format.
    emptyAgeRule(field(u"txtAge"));
    label(u"lblAgeSex")->setCaption(ageSexLine(field(u"txtAge")->text(), field(u"txtMale1")->text(), QStringLiteral("  Sex: ")));
    customerLineRule(field(u"txtTitle"), label(u"lblCustomer"));
}

void ARLabReceipt1::Detail_Format()
{
    // With no referrer the label is emptied too, so that it does not stand alone.
    if (field(u"txtReferedBy")->text().isEmpty())
        label(u"lblReferedBy")->setCaption(QString());
    // Both sections are made anew each time the band is formatted. They need their recordset
    // before they are handed over, because std::move leaves these local pointers empty.
    auto top = std::make_unique<ARLabReceipt1Top>();
    auto bottom = std::make_unique<ARLabReceipt1Bot>();
    top->dataControl().setRecordset(DataControl1.recordset());
    bottom->dataControl().setRecordset(DataControl1.recordset());
    subReport(u"SubRptTop")->setReport(std::move(top));
    subReport(u"SubRptBot")->setReport(std::move(bottom));
}

} // namespace lab::reception
