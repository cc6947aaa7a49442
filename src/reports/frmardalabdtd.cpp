#include "reports/frmardalabdtd.h"

#include "reports/ardalabdtd.h"
#include "reports/shiftreports.h"

namespace lab::reports {

namespace {
// A LIKE pattern that finds `text` anywhere: its wildcards and the escape
// character stand for themselves.
QString containsPattern(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped.toLower() + QLatin1Char('%');
}
} // namespace

frmARDALabDTD::frmARDALabDTD(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARDALabDTD::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARDALabDTD");
    def.title = QStringLiteral("Lab Activity Search On Tag");
    def.freeText = CriteriaText{QStringLiteral("User F. Tag:"), QStringLiteral("TAG..."),
                                QStringLiteral("Any partial value under patient name on the slip entry form.")};
    def.period = PeriodMode::Stored;
    return def;
}

ReportQuery frmARDALabDTD::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vDailyPatientsJoined" WHERE )"), {}};
    // The tag is searched as typed but for blanks around it, in any case.
    const QString tag = criteria.keyText.trimmed();
    if (!tag.isEmpty()) {
        q.sql += QStringLiteral(R"(LOWER("FName") LIKE ? ESCAPE '\' AND )");
        q.params << containsPattern(tag);
    }
    addPeriod(q, QStringLiteral("EntryDate"), criteria);
    // Shift by shift, counter patients first, then each entry's tests in
    // booking order.
    q.sql += QStringLiteral(R"( ORDER BY "ShiftId", "CustomerId", "EntryDate", "EntrySerial", "DetailSerial")");
    return q;
}

std::unique_ptr<report::Report> frmARDALabDTD::newLayout() const
{
    return std::make_unique<ARDALabDTD>();
}

void frmARDALabDTD::fillLayout(report::Report &layout, const ReportCriteria &criteria)
{
    // The heading shows the text as typed, blanks and all.
    report::Label *heading = layout.label(u"lblReportHeading");
    heading->setCaption(heading->caption() + QLatin1Char('\n') + criteria.keyText);
}

} // namespace lab::reports
