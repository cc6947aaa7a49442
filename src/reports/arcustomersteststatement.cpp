/*
 * Builds a statement per customer in which the customer group does the work of a whole document:
 * its header carries the title, dates and laboratory heading, and its footer the total and notes.
 * The report and page headers are therefore empty. The heading labels start hidden; their captions
 * are filled when the report starts, and a separate call makes them visible. The notes reach the
 * footer through a named report parameter.
 */
#include "reports/arcustomersteststatement.h"

#include "common/globals.h"
#include "reports/customertests.h"
#include "reports/reportframe.h"
#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;

namespace {
// Used both to bind the footer field and to set the value, so the two cannot drift apart.
const QString Notes = QStringLiteral("Notes");
}

ARCustomersTestsStatement::ARCustomersTestsStatement()
    : Report(QStringLiteral("ARCustomersTestsStatement"))
{
    setCaption(QStringLiteral("Tests Statement"));
    setManagementPage(*this);
    const QRgb ink = report::Colours::Black;
    // With no height here, nothing is printed above the first customer's header that the later
    // customers would lack.
    ReportHeader->setHeight(0);
    PageHeader->setHeight(0);
    const auto customer =
        addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("CustomerId"));
    customer.header->setHeight(2340);
    // The four hidden labels fill the top 1080 units, and the title starts at 1140, so showing
    // them moves nothing else.
    customer.header->add({
        {L, "lblLabName", "", 0, 0, 10440, 360, 14, Bold | Center | Hidden},
        {L, "lblAdd1", "", 0, 360, 10440, 240, 9, Center | Hidden},
        {L, "lblAdd2", "", 0, 600, 10440, 240, 9, Center | Hidden},
        {L, "lblAdd3", "", 0, 840, 10440, 240, 9, Center | Hidden},
        {L, "Label26", "Tests Statement", 90, 1140, 4000, 330, 12, Bold | Italic, ink, "Comic Sans MS"},
        {L, "Label24", "Date From:", 6300, 1140, 1300, 225, 8, Bold},
        {L, "Label25", "To:", 7650, 1140, 1300, 225, 8, Bold},
        {L, "lblDateFrom", "//", 6300, 1365, 1300, 225, 8},
        {L, "lblDateTo", "//", 7650, 1365, 1300, 225, 8},
    });
    addCustomerParticulars(*this, QStringLiteral("GroupHeader2"), 1620);
    addCustomerTestColumns(*this, QStringLiteral("GroupHeader2"), 2070);
    suppressRepeatsBySerial(
        *this, {QStringLiteral("txtPatientNo"), QStringLiteral("txtRepDate"), QStringLiteral("txtPatientName")});
    field(u"txtRate")->setOutputFormat(QStringLiteral("#,##0.00"));
    customer.footer->setHeight(720);
    // The break follows the total and notes, so the next customer's header starts on a new page.
    customer.footer->setNewPage(report::NewPage::After);
    customer.footer->add({
        {L, "Label11", "Grand Total:", 7200, 60, 1500, 270, 9, Bold | Right},
        {F, "txtCustomerTotal", "Rate", 8775, 60, 1575, 270, 9, Bold | Right, ink, "Arial", "#,##0.00"},
        {F, "txtNotes", "", 90, 420, 10260, 270, 9},
    });
    field(u"txtCustomerTotal")
        ->setSummary(report::SummaryFunc::Sum, report::SummaryScope::Group, QStringLiteral("GroupHeader2"));
    field(u"txtNotes")->bindParameter(Notes);
    // Notes longer than one line extend the field beyond its 270 units.
    field(u"txtNotes")->setCanGrow(true);
    addPageFooter(*this);
    ReportFooter->setHeight(0);
}

void ARCustomersTestsStatement::setNotes(const QString &notes)
{
    setParameter(Notes, notes);
}

void ARCustomersTestsStatement::showLabHeading()
{
    // This changes visibility only; the captions are set in ActiveReport_ReportStart whether or
    // not the labels are shown.
    for (const char *name : {"lblLabName", "lblAdd1", "lblAdd2", "lblAdd3"})
        label(QString::fromLatin1(name))->setVisible(true);
}

void ARCustomersTestsStatement::ActiveReport_ReportStart()
{
    // The heading stands in each customer's header, so every statement has it.
    label(u"lblLabName")->setCaption(gLabName.toString());
    label(u"lblAdd1")->setCaption(gAddressLine1.toString());
    label(u"lblAdd2")->setCaption(gAddressLine2.toString());
    label(u"lblAdd3")->setCaption(gAddressLine3);
}

} // namespace lab::reports
