/*
 * Supplies what reports over one shift or all of them have in common, from the criteria window's
 * definition to the statement's conditions and the bands of the layout. The criteria a user picks
 * flow through addShiftAndPeriod, which appends SQL text and bound values together, so
 * placeholders and params have to stay in step. addShiftReportFrame builds the outer bands and
 * hands back the shift group for a report to extend. suppressRepeatsBySerial comes after the
 * detail fields are in place, because it looks them up at once and keeps them for its Format
 * handler.
 */
#include "reports/shiftreports.h"

#include "platform/db/dialect.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;

CriteriaLookup shiftLookup(const QString &caption)
{
    return CriteriaLookup{QStringLiteral(R"(SELECT * FROM "Shifts" ORDER BY "ShiftId")"), QStringLiteral("ShiftName"),
                          QStringLiteral("ShiftId"), caption};
}

ReportCriteriaDef shiftReportDefinition(const QString &windowName, const QString &title, const QString &caption)
{
    ReportCriteriaDef def;
    def.windowName = windowName;
    def.title = title;
    def.lookup = shiftLookup(caption);
    def.showAllCaption = QStringLiteral("Show All Shifts");
    def.showAllTicked = true;
    def.period = PeriodMode::Stored;
    return def;
}

void addShift(ReportQuery &query, const ReportCriteria &criteria)
{
    if (criteria.showAll)
        return;
    // The condition ends in AND, so another one has to follow; addShiftAndPeriod supplies it with
    // the period.
    query.sql += QStringLiteral(R"("ShiftId" = ? AND )");
    query.params << criteria.key;
}

void addPeriod(ReportQuery &query, const QString &column, const ReportCriteria &criteria)
{
    // A column name cannot be bound as a value, so it is quoted into the text; arg puts it in both
    // places marked %1.
    query.sql += QStringLiteral("%1 >= ? AND %1 < ?").arg(db::quoteIdentifier(column));
    // The second bound is the day after the last and is itself excluded: a period of 1 to 3 March
    // binds 1 March and 4 March, which keeps a row timed late on the 3rd.
    query.params << text::wallClock(criteria.from) << text::wallClock(criteria.to.addDays(1));
}

void addShiftAndPeriod(ReportQuery &query, const ReportCriteria &criteria, const QString &dayColumn)
{
    addShift(query, criteria);
    addPeriod(query, dayColumn, criteria);
}

report::Report::Group addShiftReportFrame(report::Report &layout, const char *title, int headerHeight, int lineWidth)
{
    // The space above the title is left for the laboratory's letter head.
    layout.ReportHeader->setHeight(std::max(headerHeight, 2115));
    // The lowest labels end at 1845 + 225 = 2070 twips, inside the 2115 the header has at the
    // least.
    layout.ReportHeader->add({
        {L, "Label26", title, 90, 1260, 5310, 330, 12, Bold | Italic, report::Colours::Black, "Comic Sans MS"},
        {L, "Label24", "Date From:", 3150, 1620, 990, 225, 8, Bold},
        {L, "Label25", "To", 4140, 1620, 990, 225, 8, Bold},
        {L, "lblDateFrom", "//", 3150, 1845, 990, 225, 8},
        {L, "lblDateTo", "//", 4140, 1845, 990, 225, 8},
    });
    layout.PageHeader->setHeight(0);
    const auto shift = layout.addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("ShiftId"));
    // A line takes its two end points where the other controls take left, top, width and height,
    // hence 90 + lineWidth for a rule lineWidth long.
    shift.header->add({
        {Ln, "Line4", "", 90, 30, 90 + lineWidth, 30},
        {F, "txtShiftName", "ShiftName", 90, 75, 3000, 270, 10, Bold},
        {Ln, "Line3", "", 90, 375, 90 + lineWidth, 375},
    });
    shift.header->setHeight(405);
    addPageFooter(layout);
    return shift;
}

text::Currency amountOf(const QVariant &value)
{
    // Money comes back as it is, without a detour through text.
    if (value.metaType() == QMetaType::fromType<text::Currency>())
        return value.value<text::Currency>();
    if (db::isNullValue(value))
        return {};
    // Text that does not parse gives zero, so a caller can add the result up without checking it.
    return text::Currency::parse(value.toString()).value_or(text::Currency());
}

void addPageFooter(report::Report &layout)
{
    layout.PageFooter->setHeight(270);
    layout.PageFooter->add({
        {L, "LBLPage", "Page:", 90, 0, 540, 255, 8, Bold | Italic},
        {F, "txtPageFrom", "", 630, 0, 450, 255, 8, Bold | Italic},
        {L, "LBLPageOf", "Of", 1080, 0, 270, 255, 8, Bold | Italic},
        {F, "txtPageTo", "", 1350, 0, 450, 255, 8, Bold | Italic},
    });
    layout.field(u"txtPageFrom")->setPageText(QStringLiteral("%1"));
    layout.field(u"txtPageTo")->setPageText(QStringLiteral("%2"));
}

void suppressRepeatsBySerial(report::Report &layout, const QStringList &fields, std::function<void()> then)
{
    report::Field *serial =
        layout.Detail->addField(QStringLiteral("txtEntrySerialKey"), QStringLiteral("EntrySerial"), 0, 0, 0, 0);
    serial->setVisible(false);
    QList<report::Field *> shown;
    for (const QString &name : fields)
        shown << layout.field(name);
    // The serial of the row before; none before the first row.
    auto last = std::make_shared<QVariant>();
    // The handler outlives this call, so it captures by value; the shared QVariant is what carries
    // the serial from one row to the next, as a lambda that is not mutable cannot change its own
    // copies.
    layout.Detail->onFormat([serial, shown, last, then = std::move(then)] {
        const QVariant current = serial->value();
        // A Null serial on either side counts as a different visit. Serials 7, 7, 8 print the
        // fields, blank them, then print them again.
        if (!db::isNullValue(current) && !db::isNullValue(*last) && current.toLongLong() == last->toLongLong())
            for (report::Field *f : shown)
                f->setText(QString());
        *last = current;
        if (then)
            then();
    });
}

} // namespace lab::reports
