/*
 * Gives slips of two half pages their common set-up and helpers. The constructor sets caption,
 * page and footer, and the notice is filled in when the report starts. Derived slips call
 * nameBlock() to join the name lines and fillSections() to put in the two sub-reports, which read
 * the same recordset as this layout.
 */
#include "reception/halfpageslip.h"

#include "reception/sliprules.h"

namespace lab::reception {

namespace {

const char *const SlipNotice = "1. Please bring this origional receipt to collect report;\r\n"
                               "2. Lab will not be responsible for report, not collected\r\n"
                               "   wihtin 15 days;\r\n"
                               "3. Delay in reporting is possible due to inevitable\r\n"
                               "   reasons.";

} // namespace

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
    // Appends to the text already in the field, so it must run once for each fresh name; a second
    // call would repeat the added lines.
    report::Field *name = field(u"txtPatientName");
    name->setText(name->text() + QLatin1Char(' ') + field(u"txtFName")->text() + QStringLiteral("\r\n")
                  + label(u"lblAgeSex")->caption());
}

void HalfPageSlip::fillSections(std::unique_ptr<report::Report> top, std::unique_ptr<report::Report> bottom)
{
    // Both recordsets are set before the moves, which leave top and bottom empty. Neither pointer
    // may be null.
    top->dataControl().setRecordset(DataControl1.recordset());
    bottom->dataControl().setRecordset(DataControl1.recordset());
    subReport(u"SubRptTop")->setReport(std::move(top));
    subReport(u"SubRptBot")->setReport(std::move(bottom));
}

} // namespace lab::reception
