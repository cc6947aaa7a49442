/*
 * Prints a narrow slip list of collections, grouped by shift and then by date, and reports what
 * was taken in after other charges. The constructor binds the columns and sums, and registers
 * three callbacks. One dresses each row according to hidden fields, while the others derive net
 * amounts from sums in their own footers. Expenses come from a public member, which the caller has
 * to set before the report footer is formatted.
 */
#include "reports/ardailycashcollection.h"

#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;
using text::Currency;

ARDailyCashCollection::ARDailyCashCollection()
    : Report(QStringLiteral("ARDailyCashCollection"))
{
    setCaption(QStringLiteral("Daily Cash Collection"));
    // The columns end at 5460, just inside this width, so a wider column has to take its space
    // from another.
    setPrintWidth(5580);
    const auto shift = addShiftReportFrame(*this, "Daily Cash Collections Shift Wise", 1845, 5400);
    // Dates are grouped inside the shift, so a date found in two shifts gets a heading in each.
    const auto day = addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("RepDate"));
    constexpr unsigned B = Bold;
    day.header->setHeight(690);
    day.header->add({
        {L, "Label9", "Dated:", 135, 45, 630, 255, 8, B},
        {F, "Field13", "RepDate", 765, 45, 1440, 255, 8, B, report::Colours::Black, "Arial", "dd/mm/yyyy"},
        {L, "Label1", "LAB#", 135, 390, 810, 255, 7, B},
        {L, "Label2", "Type:", 945, 390, 525, 255, 7, B},
        {L, "Label3", "Total:", 1470, 390, 495, 255, 7, B | Right},
        {L, "Label4", "Other", 1965, 390, 555, 255, 7, B | Right},
        {L, "Label5", "Disc & Reason:", 2580, 390, 1710, 255, 7, B},
        {L, "Label6", "Paid:", 4350, 390, 555, 255, 7, B | Right},
        {L, "Label7", "Bal:", 4950, 390, 495, 255, 7, B | Right},
    });
    Detail->setHeight(360);
    const QRgb ink = report::Colours::Black;
    // The last three fields are hidden and share one position. They only carry the customer, edit
    // and register values of the row to Detail_Format.
    Detail->add({
        {S, "Shape1", "", 90, 0, 5400, 360, 0, FollowsBand},
        {F, "txtPatientNo", "PatientNo", 135, 45, 900, 270, 7},
        {F, "txtType", "Type", 1035, 45, 435, 270, 7},
        {F, "Field6", "AmountTotal", 1470, 45, 495, 270, 7, Right, ink, "Arial", "#,##0"},
        {F, "Field7", "OtherCharges", 1965, 45, 465, 270, 7, Right, ink, "Arial", "#,##0"},
        {F, "Field8", "DiscAmount", 2430, 45, 525, 270, 7, Right, ink, "Arial", "#,##0"},
        {F, "txtDiscountGivenBy", "DiscountReason", 3000, 45, 1350, 270, 7},
        {F, "Field2", "Paid", 4350, 45, 555, 270, 7, Right, ink, "Arial", "#,##0"},
        {F, "txtDueBalance", "DueBalance", 4905, 45, 555, 270, 7, Right, ink, "Arial", "#,##0"},
        {F, "txtCustomerID", "CustomerId", 135, 45, 300, 270, 7, Hidden},
        {F, "txtEditedBy", "Edits", 135, 45, 300, 270, 7, Hidden},
        {F, "txtLabRegisterNo", "LabRegisterNo", 135, 45, 300, 270, 7, Hidden},
    });
    shape(u"Shape1")->setBackColor(report::Colours::Peach);
    // The day has a heading but no totals; sums appear at the end of the shift and of the report.
    day.footer->setHeight(0);

    shift.footer->setHeight(990);
    // txtSubPaid has neither a column nor a summary, since it is the difference of two sums and is
    // set in GroupFooter1_Format.
    shift.footer->add({
        {L, "Label15", "Totals Under Shift Rs.", 135, 45, 1065, 510, 8, B},
        {F, "txtAmountTotal", "AmountTotal", 1200, 45, 765, 270, 8, B | Right, ink, "Arial", "#,##0"},
        {F, "Field10", "DiscAmount", 2250, 45, 705, 270, 8, B | Right, ink, "Arial", "#,##0"},
        {F, "txtSubSumPaid", "Paid", 3900, 45, 855, 270, 8, B | Right, ink, "Arial", "#,##0"},
        {F, "txtSubSumOthers", "OtherCharges", 3900, 345, 855, 270, 8, B | Right, ink, "Arial", "#,##0"},
        {F, "txtDue", "DueBalance", 4815, 45, 645, 270, 8, B | Right, ink, "Arial", "#,##0"},
        {S, "Shape4", "", 3510, 615, 1290, 330},
        {F, "txtSubPaid", "", 3555, 645, 1200, 270, 8, B | Right, ink, "Arial", "#,##0"},
    });
    // These restart with each shift. The two paid and other charges sums are also the input of the
    // net amount below them.
    for (const char16_t *name : {u"txtAmountTotal", u"Field10", u"txtSubSumPaid", u"txtSubSumOthers", u"txtDue"})
        field(name)->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader1"));

    ReportFooter->setHeight(1350);
    // lblNetPaid stays hidden unless expenses were given. Its fixed-width font and height of 900
    // suit the three lines written into it.
    ReportFooter->add({
        {L, "Label23", "Grand Totals:", 135, 45, 1065, 270, 8, B},
        {F, "Field3", "AmountTotal", 1200, 45, 1035, 270, 8, B | Right, ink, "Arial", "#,##0.00"},
        {F, "Field12", "DiscAmount", 2250, 45, 1035, 270, 8, B | Right, ink, "Arial", "#,##0.00"},
        {F, "Field5", "DueBalance", 4290, 45, 1170, 270, 8, B | Right, ink, "Arial", "#,##0.00"},
        {F, "txtSumPaid", "Paid", 3555, 345, 1200, 270, 8, B | Right, ink, "Arial", "#,##0.00"},
        {F, "txtSumOthers", "OtherCharges", 3555, 645, 1200, 270, 8, B | Right, ink, "Arial", "#,##0.00"},
        {S, "Shape3", "", 3240, 915, 1560, 330},
        {F, "txtNetPaid", "", 3285, 945, 1470, 270, 8, B | Right, ink, "Arial", "#,##0.00"},
        {L, "lblNetPaid", "", 90, 345, 2970, 900, 8, B | Hidden, ink, "Courier New"},
    });
    // No group scope, so these add up all shifts.
    for (const char16_t *name : {u"Field3", u"Field12", u"Field5", u"txtSumPaid", u"txtSumOthers"})
        field(name)->setSummary(SummaryFunc::Sum);

    // The callbacks look controls up by name each time they run, so renaming a field means
    // changing them as well.
    Detail->onFormat([this] { Detail_Format(); });
    shift.footer->onFormat([this] { GroupFooter1_Format(); });
    ReportFooter->onFormat([this] { ReportFooter_Format(); });
}

void ARDailyCashCollection::Detail_Format()
{
    // A customer's slip shows its customer after its type, on a filled row.
    report::Field *type = field(u"txtType");
    report::Shape *box = shape(u"Shape1");
    // A missing customer converts to 0 and is treated as none.
    const qlonglong customer = field(u"txtCustomerID")->value().toLongLong();
    if (customer != 0) {
        // A type of C with customer 1250 becomes C=1,250.
        type->setText(type->text() + QLatin1Char('=') + report::Field::formatValue(customer, QStringLiteral("#,##0")));
        box->setBackColor(report::Colours::Peach);
    } else {
        // The same shape serves row after row, so the colour has to be set in both branches;
        // otherwise a customer's fill could carry over to the next row.
        box->setBackColor(QColor());
    }
    const QString registerNo = field(u"txtLabRegisterNo")->text();
    // Lab number 57 with register number 12 prints as 57 / 12; without a register number the lab
    // number stands alone.
    if (!registerNo.isEmpty()) {
        report::Field *labNo = field(u"txtPatientNo");
        labNo->setText(labNo->text() + QStringLiteral(" / ") + registerNo);
    }
    // An edited entry's row has curved corners.
    box->setShape(field(u"txtEditedBy")->text().isEmpty() ? report::ShapeKind::Rectangle
                                                           : report::ShapeKind::RoundRect);
}

void ARDailyCashCollection::GroupFooter1_Format()
{
    // Net for the shift: 5,000 paid with 300 of other charges gives 4,700.
    field(u"txtSubPaid")->setValue(QVariant::fromValue(amountOf(field(u"txtSubSumPaid")->value())
                                                       - amountOf(field(u"txtSubSumOthers")->value())));
}

void ARDailyCashCollection::ReportFooter_Format()
{
    // Kept in a variable because both the net amount and the comparison with expenses start from
    // it.
    const Currency paid = amountOf(field(u"txtSumPaid")->value());
    field(u"txtNetPaid")->setValue(QVariant::fromValue(paid - amountOf(field(u"txtSumOthers")->value())));
    // The collection against the expenses: both before other charges.
    if (!pCurNetExpenses.isZero()) {
        report::Label *lines = label(u"lblNetPaid");
        lines->setVisible(true);
        // One call fills all three places, so the inserted texts are not searched for further
        // markers.
        lines->setCaption(QStringLiteral("Collection: %1 \nExpense: %2 \nBalance:%3 ")
                              .arg(paid.toString(), pCurNetExpenses.toString(), (paid - pCurNetExpenses).toString()));
    }
}

} // namespace lab::reports
