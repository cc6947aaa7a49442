/*
 * Carries the rules common to the layouts of the patient result report, and the steps that fetch a
 * visit's rows and send them to print or preview. Rows sorted by category go in through
 * sendPatientResults, which sets the heading switch before the report runs. The section hooks then
 * fire as the bands are formatted, each reading the current row from hidden or bound fields and
 * adjusting captions, sizes and visibility. A layout's virtual rules run inside these hooks, at a
 * fixed place before or after the shared steps.
 */
#include "results/patientresults.h"

#include "common/formatagetext.h"
#include "common/globals.h"
#include "common/patientreport.h"
#include "common/printedsections.h"
#include "platform/db/recordset.h"
#include "platform/db/values.h"
#include "platform/report/preview.h"
#include "platform/text/dates.h"

#include <QDateTime>

namespace lab::results {

using lab::text::Currency;

PatientResultsLayout::PatientResultsLayout(const QString &name)
    : Report(name)
{
    // This must stay the first group added, because the heading hooks and the spacing rules reach
    // it as group(0).
    addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("CategoryId"));
    // A category's heading goes where its first test goes.
    group(0).header->setKeepsWithFirstDetail(true);
    // A test's printed section starts a new page rather than being cut in
    // two, unless it is taller than a page.
    Detail->setKeepTogether(true);
}

void PatientResultsLayout::hookSharedRules()
{
    // The section pointers are followed at once, so the bands have to exist by now. The lambdas
    // keep a bare pointer to the layout and must not be called after it is gone.
    ReportHeader->onFormat([this] { setHeaderCaptions(*this); });
    group(0).header->onFormat([this] { GroupHeader1_Format(); });
    Detail->onFormat([this] { Detail_Format(); });
    Detail->onAfterPrint([this] { Detail_AfterPrint(); });
    PageFooter->onFormat([this] { PageFooter_Format(); });
    ReportFooter->onFormat([this] { ReportFooter_Format(); });
}

void PatientResultsLayout::ActiveReport_ReportStart()
{
    // Counted anew for each run, so that the first page footer of a repeated run keeps its height.
    m_pageFooters = 0;
    label(u"lblResult")->setVisible(!blnHideResultLables);
    label(u"lblNormal")->setVisible(!blnHideResultLables);
    // Pre-printed paper already carries the laboratory's name and address, so these labels are
    // hidden and the header band gives up its space.
    if (gPrintOnLetterPad) {
        for (const char16_t *name : {u"lblLabName", u"lblAdd1", u"lblAdd2", u"lblAdd3"})
            label(name)->setVisible(false);
        ReportHeader->setHeight(0);
    }
    // Comes last, so a layout can override what the shared rules have just set.
    startRules();
}

bool PatientResultsLayout::enlarges(const QString &fixFormatCode) const
{
    // Whether the report has exactly one row.
    const auto &rows = dataControl().recordset();
    // A code of blanks alone counts as no code here. Without a recordset the answer is false.
    return rows && rows->recordCount() == 1 && fixFormatCode.trimmed().isEmpty();
}

bool PatientResultsLayout::hasMarker(QStringView marker) const
{
    return field(u"txtFName")->text().contains(marker, Qt::CaseInsensitive);
}

QString PatientResultsLayout::ageSexLine() const
{
    const QString age = field(u"txtAge")->text();
    // A negative age leaves out the whole line, the sex included, and never reaches FormatAgeText.
    if (numericValue(age) < 0)
        return QString();
    return QStringLiteral("Age: ") + FormatAgeText(age) + QStringLiteral("  Sex: ") + field(u"txtMale")->text();
}

void PatientResultsLayout::dateLines()
{
    quietly([this] { splitDateTime(field(u"txtEntryDate")->value(), field(u"txtOnlyEntDate"), field(u"txtOnlyEntTime")); });
    quietly([this] {
        splitDateTime(field(u"txtReportDateTime")->value(), field(u"txtOnlyRepDate"), field(u"txtOnlyRepTime"));
    });
    quietly([this] { label(u"lblPrintTime")->setCaption(text::formatDateTime(text::wallClock(QDateTime::currentDateTime()))); });
}

void PatientResultsLayout::referrerLine()
{
    const QString referrer = field(u"txtReferedBy")->text();
    label(u"lblRefredBy")->setCaption(referrer.isEmpty() ? QString() : QStringLiteral("Refered By: ") + referrer);
}

void PatientResultsLayout::GroupHeader1_Format()
{
    report::Section *header = group(0).header;
    const bool enlarged = enlarges(field(u"txtFixFormatFrom")->text());
    if (enlarged) {
        // The category name is moved down to the bottom edge, next to the test, so the added space
        // lies above it. A header of 300 grows to 600, and a name 200 high then starts at 400. The
        // top is worked out from the new height, so the height must be set first.
        header->setHeight(header->height() * 2);
        report::Field *category = field(u"txtCategoryName");
        category->setTop(header->height() - category->height());
    }
    groupHeaderRules(enlarged);
}

void PatientResultsLayout::Detail_Format()
{
    // Runs before the fields are read, so what a layout changes in them here is what the steps
    // below see.
    detailRules();
    report::Field *shown = field(u"txtResultWithValue");
    const QString result = field(u"txtResult")->text().trimmed();
    const QString unit = field(u"txtValue")->text().trimmed();
    // Upper case is used only for comparing; the printed result keeps the case it was typed in.
    // The three steps below build on each other: a negative word prints without its unit, an
    // otherwise empty text becomes result and unit joined ("12" and "mg" give "12mg"), and the two
    // special markers replace whatever was set before with eight spaces and the unit.
    const QString r = result.toUpper();
    if (r == u"NIL" || r == u"NEG" || r == u"NEGATIVE" || r == u"-VE")
        shown->setText(result);
    if (shown->text().isEmpty())
        shown->setText(result + unit);
    if (r == u"-786" || r == u"<H>")
        shown->setText(QString(8, QLatin1Char(' ')) + unit);

    // The remarks print under the test's name, across the result column too.
    report::Field *remarks = field(u"txtRemarks");
    const report::Field *name = field(u"txtTestName");
    // Set for each row in both directions, since the same control serves the next test and would
    // otherwise keep this one's state.
    remarks->setVisible(!remarks->text().isEmpty());
    if (remarks->isVisible()) {
        remarks->setText(QStringLiteral("Remarks:-\r\n") + remarks->text() + QStringLiteral("\r\n\r\n"));
        remarks->setGeometry(name->left(), name->top() + name->height(), name->width() * 2, remarks->height());
    }

    const QString code = field(u"txtFixFormatFrom")->text();
    if (!code.isEmpty()) {
        // The serial tells the printed section which booked test it belongs to, as one visit can
        // hold several tests.
        lngDetailSerial = qint32(numericValue(field(u"txtDetailSerial")->text()));
        SetFixFormatSubReport(subReport(u"FixSubReport"), code, lngDetailSerial);
    }
}

void PatientResultsLayout::Detail_AfterPrint()
{
    // Detail_Format sets a section only for rows with a format code. Emptying the control after
    // each row keeps a test without a code from printing the section of the test before it.
    subReport(u"FixSubReport")->setReport(nullptr);
}

void PatientResultsLayout::PageFooter_Format()
{
    // The first page footer keeps its height; from the second on the band takes no space.
    if (++m_pageFooters >= 2)
        PageFooter->setHeight(0);
}

void PatientResultsLayout::ReportFooter_Format()
{
    reportFooterRules();
    report::Field *remarks = field(u"txtDoctorRemarks");
    report::Label *heading = label(u"lblRemarks");
    if (remarks->text().isEmpty())
        heading->setVisible(false);
    // The marker is matched in either case and cut from the text: "<h>Repeat in a week" prints as
    // "Repeat in a week" without the heading.
    if (remarks->text().left(3).toUpper() == u"<H>") {
        remarks->setText(remarks->text().mid(3));
        heading->setVisible(false);
    }
    if (enlarges(field(u"txtFixFormatFrom")->text())) {
        ReportFooter->setHeight(ReportFooter->height() * 3);
        report::Label *consultant = label(u"lblConsultName");
        // Keeps the consultant's name at the bottom edge of the enlarged footer, so it uses the
        // height just set.
        consultant->setTop(ReportFooter->height() - consultant->height());
    }
    label(u"lblConsultName")->setCaption(gConsultantName);
}

QString discountStatusText(const Currency &total, const Currency &discount)
{
    // Tested before the comparison with the total, so a free visit (total 0, discount 0) gets no
    // text instead of "Complimentary". With a total of 500, a discount of 500 is complimentary,
    // 200 is discounted and 600 is refundable.
    if (discount.isZero())
        return QString();
    if (discount == total)
        return QStringLiteral("  Complimentary");
    return discount < total ? QStringLiteral("  Discounted") : QStringLiteral("  Refundable...");
}

Currency recoveryDiscounts(qint32 entrySerial)
{
    Currency sum;
    db::Recordset rows;
    rows.open(gCnn, QStringLiteral(R"(SELECT "DiscAmount" FROM "vDailyRecoveries" WHERE "EntrySerial" = ?)"), {entrySerial});
    // Row positions count from 1 but columns from 0. Null amounts are skipped, and a visit without
    // recoveries returns the sum as it started.
    for (int pos = 1; pos <= rows.recordCount(); ++pos) {
        const QVariant v = rows.valueAt(pos, 0);
        if (!db::isNullValue(v))
            sum += v.value<Currency>();
    }
    return sum;
}

QString patientResultRowsSql()
{
    // A view's own order does not bind a query over it: the groups need
    // each category's rows together.
    return QStringLiteral(
        R"(SELECT * FROM "vFixFormatTestResult" WHERE "EntrySerial" = ? ORDER BY "CategoryId", "DetailSerial")");
}

std::shared_ptr<db::Recordset> openPatientResultRows(qint32 entrySerial)
{
    auto rows = std::make_shared<db::Recordset>();
    rows->open(gCnn, patientResultRowsSql(), {entrySerial});
    return rows;
}

bool hidesResultHeadings(db::Recordset &rows)
{
    if (rows.recordCount() == 0)
        return false;
    // The recordset is left on its first row.
    rows.moveFirst();
    return isTrue(rows.value(u"HideHeadingResult"));
}

void sendPatientResults(std::unique_ptr<PatientResultsLayout> layout, std::shared_ptr<db::Recordset> rows, bool print)
{
    // The rows must be read before they are moved away on the next line, and the switch must be
    // set before the run starts, because ActiveReport_ReportStart reads it.
    layout->blnHideResultLables = hidesResultHeadings(*rows);
    report::sendReport(std::move(layout), std::move(rows), print);
}

} // namespace lab::results
