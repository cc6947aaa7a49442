/*
 * Spreads a period's discounts over its tests and reports what each test brought in after its
 * share. openRows reads the grouped bookings from reportQuery, sums the discounts, and works out
 * one ratio from the totals. A second pass applies that ratio to the rows wanted and puts them in
 * a recordset held in memory, which the report prints. The category therefore filters the second
 * pass and not the SQL.
 */
#include "reports/frmartestrateratio.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/report/controls.h"
#include "platform/text/dates.h"
#include "reports/artestrateratio.h"
#include "reports/shiftreports.h"

#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace lab::reports {

using db::ColumnType;
using text::Currency;

namespace {

// The period's entries by their date, first day to the end of the last.
QVariantList periodOf(const ReportCriteria &criteria)
{
    // The end is the day after the last one and is compared with <, so for 1 to 31 March an entry
    // late on the 31st counts and one on 1 April does not. Statements using this pair need their
    // two question marks in the same order.
    return {text::wallClock(criteria.from), text::wallClock(criteria.to.addDays(1))};
}

Currency sumOf(const QString &sql, const ReportCriteria &criteria)
{
    // SUM over no rows is null in SQL, so amountOf receives a null for a period without such
    // entries.
    return amountOf(gCnn.scalar(sql, periodOf(criteria)));
}

} // namespace

frmARTestRateRatio::frmARTestRateRatio(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    // The pickers choose the period; their boxes only keep it as text.
    txtCriteria[1]->hide();
    txtCriteria[2]->hide();
    if (auto *from = findChild<QLabel *>(QStringLiteral("lblLabels_1")))
        from->setText(QStringLiteral("From Date:"));
    // The key box is cleared after this call, so that nothing the call puts there stays as a
    // chosen category.
    Form_Load();
    // No category is chosen on open: every category.
    txtCriteria[0]->clear();
}

ReportCriteriaDef frmARTestRateRatio::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARTestRateRatio");
    def.title = QStringLiteral("Test Rate Ratio");
    def.lookup = CriteriaLookup{QStringLiteral(R"(SELECT * FROM "TestCategory" ORDER BY "CategoryId")"),
                                QStringLiteral("CategoryName"),
                                QStringLiteral("CategoryId"),
                                QStringLiteral("Tests Under Category:"),
                                true,
                                QStringLiteral("All Categories")};
    def.period = PeriodMode::Pickers;
    return def;
}

Currency frmARTestRateRatio::discountRatio(Currency discounts, Currency amount)
{
    // A period without bookings has a zero amount, and the check avoids dividing by it. Discounts
    // of 100 over 3000 give 0.0333, so the shares taken from the ratio may not add up to exactly
    // 100.
    return amount.isZero() ? Currency() : discounts / amount;
}

// Every test booked on an entry of the period, by category and test.
ReportQuery frmARTestRateRatio::reportQuery(const ReportCriteria &criteria) const
{
    // Amount adds up the rates stored with the bookings, while Rate is the catalogue's, so Amount
    // need not equal Rate times NoOfTest. openRows copies these seven columns by position: keep
    // their order in step with the fields it appends.
    return {QStringLiteral(R"(SELECT d."TestId", t."TestName", t."Rate", c."CategoryId", c."CategoryName", )"
                           R"(SUM(d."Rate") AS "Amount", COUNT(d."TestId") AS "NoOfTest" )"
                           R"(FROM "PatEntDetail" d JOIN "PatientEntry" e ON e."EntrySerial" = d."EntrySerial" )"
                           R"(JOIN "Tests" t ON t."TestId" = d."TestId" )"
                           R"(JOIN "TestCategory" c ON c."CategoryId" = t."CategoryId" )"
                           R"(WHERE e."EntryDate" >= ? AND e."EntryDate" < ? )"
                           R"(GROUP BY d."TestId", t."TestName", t."Rate", c."CategoryId", c."CategoryName" )"
                           R"(ORDER BY c."CategoryId", d."TestId")"),
            periodOf(criteria)};
}

// The ratio is the whole period's over every category: one category's
// tests carry the discounts they carry in the full report. The discounts
// are those of the period's entries, on the visit and on any recovery of
// them since.
std::shared_ptr<db::Recordset> frmARTestRateRatio::openRows(const ReportCriteria &criteria)
{
    db::Recordset booked;
    const ReportQuery q = reportQuery(criteria);
    booked.open(gCnn, q.sql, q.params);

    // The two sums stay separate because a single join would repeat a visit's own discount for
    // each of its recoveries. A recovery made in April on a March entry counts in March, since the
    // entry's date decides.
    const Currency discounts =
        sumOf(QStringLiteral(
                  R"(SELECT SUM("DiscAmount") FROM "PatientEntry" WHERE "EntryDate" >= ? AND "EntryDate" < ?)"),
              criteria)
        + sumOf(QStringLiteral(R"(SELECT SUM(r."DiscAmount") FROM "Recovery" r )"
                               R"(JOIN "PatientEntry" e ON e."EntrySerial" = r."EntrySerial" )"
                               R"(WHERE e."EntryDate" >= ? AND e."EntryDate" < ?)"),
                criteria);

    auto rows = std::make_shared<db::Recordset>();
    const auto &catalogue = db::Catalogue::instance();
    // Takes the text widths from the schema catalogue, so the fields here follow the tables. The
    // result is used directly, so the table and column must be in the catalogue.
    const auto sizeOf = [&](const char16_t *table, const char16_t *column) {
        return catalogue.column(table, column)->definedSize();
    };
    // The first seven fields mirror the SELECT list, and the two worked-out ones must come after
    // them.
    rows->appendField(QStringLiteral("TestId"), ColumnType::Long);
    rows->appendField(QStringLiteral("TestName"), ColumnType::Text, sizeOf(u"Tests", u"TestName"));
    rows->appendField(QStringLiteral("Rate"), ColumnType::Currency);
    rows->appendField(QStringLiteral("CategoryId"), ColumnType::Text, sizeOf(u"TestCategory", u"CategoryId"));
    rows->appendField(QStringLiteral("CategoryName"), ColumnType::Text, sizeOf(u"TestCategory", u"CategoryName"));
    rows->appendField(QStringLiteral("Amount"), ColumnType::Currency);
    rows->appendField(QStringLiteral("NoOfTest"), ColumnType::Long);
    rows->appendField(QStringLiteral("TestDiscount"), ColumnType::Currency);
    rows->appendField(QStringLiteral("TestNetAmount"), ColumnType::Currency);
    rows->openDisconnected();

    struct Booked
    {
        QVariantList values;
        Currency amount;
    };
    // The rows are kept because no discount can be worked out until the total of all of them is
    // known.
    QList<Booked> all;
    Currency total;
    const int amountAt = booked.fieldIndex(u"Amount");
    for (; !booked.eof(); booked.moveNext()) {
        Booked b;
        for (int i = 0; i < booked.fieldCount(); ++i)
            b.values << booked.value(i);
        b.amount = amountOf(booked.value(amountAt));
        total += b.amount;
        all << b;
    }

    // With discounts of 150 and a total of 2000 the ratio is 0.075. A test that earned 450 then
    // bears 33.75, rounded to 34, and nets 416.
    const Currency ratio = discountRatio(discounts, total);
    const QString category = criteria.keyText.trimmed();
    const int categoryAt = booked.fieldIndex(u"CategoryId");
    for (const Booked &b : std::as_const(all)) {
        // Rows are skipped only now, after their amounts went into the total. Case is ignored, so
        // "a1" finds "A1".
        if (!category.isEmpty() && b.values[categoryAt].toString().compare(category, Qt::CaseInsensitive) != 0)
            continue;
        rows->addNew();
        // Amount is stored as the Currency value that the total and the discount use, not as the
        // raw value from the database.
        for (int i = 0; i < b.values.size(); ++i)
            rows->setValue(i, i == amountAt ? QVariant::fromValue(b.amount) : b.values[i]);
        // Rounding each row to whole units means the discounts printed may differ slightly in sum
        // from the discounts read.
        const Currency discount = (b.amount * ratio).roundTo(0);
        rows->setValue(u"TestDiscount", QVariant::fromValue(discount));
        rows->setValue(u"TestNetAmount", QVariant::fromValue((b.amount - discount).roundTo(0)));
        rows->update();
    }
    // Puts the set back on its first row for the report to read from the start; an empty set has
    // no row to move to.
    if (rows->recordCount() > 0)
        rows->moveFirst();
    return rows;
}

std::unique_ptr<report::Report> frmARTestRateRatio::newLayout() const
{
    return std::make_unique<ARTestRateRatio>();
}

void frmARTestRateRatio::fillLayout(report::Report &layout, const ReportCriteria &criteria)
{
    const QString title = lblTitle->text();
    layout.setCaption(title);
    // The boxes hidden in the constructor still hold the period as text and are read here for the
    // header.
    const QString from = txtCriteria[1]->text();
    const QString to = txtCriteria[2]->text();
    layout.label(u"lblReportHeader")
        ->setCaption(from == to ? QString(title + QStringLiteral(" Dated ") + from)
                                : QString(title + QLatin1Char(' ') + from + QStringLiteral(" : ") + to));
    // One category's part of the period has no totals of the whole.
    layout.ReportFooter->setVisible(criteria.keyText.trimmed().isEmpty());
}

} // namespace lab::reports
