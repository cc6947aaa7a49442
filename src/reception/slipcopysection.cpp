/*
 * Builds a slip section grouped by EntrySerial from the control lists a derived class passes in,
 * and fills its computed controls while the bands are formatted. The constructor sets the page,
 * the group and the band heights, then attaches the handlers. The header handler works out the
 * patient's particulars step by step, the detail handler numbers and completes each test, and the
 * footer handlers treat the amounts. Handlers find controls by name, so the lists passed in have
 * to use the names looked up here.
 */
#include "reception/slipcopysection.h"

#include "common/globals.h"
#include "reception/sliprules.h"

namespace lab::reception {

SlipCopySection::SlipCopySection(const QString &name, const QString &caption, int printWidth, Heights heights,
                                 std::initializer_list<report::ControlDef> header,
                                 std::initializer_list<report::ControlDef> detail,
                                 std::initializer_list<report::ControlDef> footer)
    : Report(name)
    , DataControl1(dataControl())
{
    setCaption(caption);
    setSlipPage(*this, printWidth);
    const auto group = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("EntrySerial"));
    GroupHeader1 = group.header;
    GroupFooter1 = group.footer;
    GroupHeader1->setHeight(heights.groupHeader);
    GroupHeader1->add(header);
    Detail->setHeight(heights.detail);
    Detail->add(detail);
    GroupFooter1->setHeight(heights.groupFooter);
    GroupFooter1->add(footer);

    // The handler is virtual and is called when the band is formatted, long after construction, so
    // a derived class's override is the one that runs.
    GroupHeader1->onFormat([this] { quietly([this] { GroupHeader1_Format(); }); });
    Detail->onFormat([this] { Detail_Format(); });
    GroupFooter1->onFormat([this] { GroupFooter1_Format(); });
    GroupFooter1->onBeforePrint([this] { GroupFooter1_BeforePrint(); });
}

// detailsStep reads the texts of txtMale1 and txtAge, so it follows sexStep and ageStep; run
// earlier, it would take texts those two rules had not yet treated.
void SlipCopySection::GroupHeader1_Format()
{
    sexStep();
    entryDateStep();
    ageStep();
    detailsStep();
    userStep();
    reportDateStep();
}

void SlipCopySection::sexStep()
{
    sexTextRule(field(u"txtMale1"));
}

void SlipCopySection::entryDateStep()
{
    splitDateTime(field(u"txtEntryDate")->value(), field(u"txtOnlyEntDate"), field(u"txtOnlyEntTime"));
}

// Both targets are emptied first, so no date or time of a former entry can remain, whatever
// splitDateTime writes.
void SlipCopySection::reportDateStep()
{
    field(u"txtOnlyRepDate")->setText(QString());
    field(u"txtOnlyRepTime")->setText(QString());
    splitDateTime(field(u"txtReportDateTime")->value(), field(u"txtOnlyRepDate"), field(u"txtOnlyRepTime"));
}

void SlipCopySection::userStep()
{
    label(u"lblUserName1")->setCaption(gUserName.toString());
}

void SlipCopySection::ageStep()
{
    emptyAgeRule(field(u"txtAge"));
}

void SlipCopySection::detailsStep()
{
    field(u"txtPateintDetails")
        ->setText(patientDetailsLine(field(u"txtPatientName")->text(), field(u"txtAge")->text(), field(u"txtMale1")->text()));
}

// A test "CBC" with the note "*" becomes "CBC *"; with the note "Fasting" the note goes on a
// second line. An empty note also takes the line break, as its length is not 1.
void SlipCopySection::Detail_Format()
{
    nextSerial(label(u"lblSrNo"));
    report::Field *name = field(u"txtTestName");
    const QString notes = field(u"txtTestNotes")->text();
    // A one-character note stands beside the name; others go under it.
    name->setText(name->text().trimmed() + (notes.size() == 1 ? QStringLiteral(" ") : QStringLiteral("\r\n")) + notes);
}

void SlipCopySection::GroupFooter1_Format()
{
    refundRule(field(u"txtDue"), {label(u"lblDue2")});
}

// When the other charges are 0 their visibility is left as it was. The total is not touched here,
// unlike in SlipTestList, which adds the charges in.
void SlipCopySection::GroupFooter1_BeforePrint()
{
    discountBlockRule(field(u"txtDiscAmount"), field(u"txtDiscountReason"), label(u"lblDiscount"), shape(u"Shape1"));
    if (numericValue(field(u"txtOtherCharges")->text()) != 0) {
        label(u"lblOtherCharges")->setVisible(true);
        field(u"txtOtherCharges")->setVisible(true);
    }
}

} // namespace lab::reception
