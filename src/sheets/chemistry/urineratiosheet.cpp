#include "sheets/chemistry/urineratiosheet.h"

#include "common/resultsheetnumbers.h"
#include "platform/text/numbers.h"

namespace lab::chemistry {

namespace {

SheetBox input(const QString &unit)
{
    SheetBox box;
    box.keys = QString::fromLatin1(NumericKeys);
    box.initialText = QStringLiteral("0");
    box.unit = unit;
    box.onLeave = numberOnLeave();
    return box;
}

SheetDescription urineRatio(const QString &table, const QString &analyteUnit, const QString &creatinineUnit)
{
    SheetDescription d;
    d.table = table;
    // The computed ratio is never normalised on leaving: "Err?" stays what it says.
    SheetBox ratio;
    ratio.keys = QString::fromLatin1(NumericKeys);
    ratio.initialText = QStringLiteral("0");
    ratio.locked = true;
    SheetBox remarks;
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 4;
    remarks.fontPoints = 12;
    d.boxes = {input(analyteUnit), input(creatinineUnit), ratio, remarks};
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    return d;
}

} // namespace

UrineRatioSheet::UrineRatioSheet(const QString &table, const QString &analyteUnit, const QString &creatinineUnit,
                                 Ratio ratio, QWidget *parent)
    : ResultSheet(urineRatio(table, analyteUnit, creatinineUnit), parent)
    , m_ratio(ratio)
{
    QFont bold = testField(Remarks)->font();
    bold.setBold(true);
    testField(Remarks)->setFont(bold);
    // Wide enough for a ratio of fifteen digits.
    setMinimumWidth(520);
}

void UrineRatioSheet::boxLeft(int i)
{
    if (i != Analyte && i != Creatinine)
        return;
    // A zero creatinine, and numbers beyond the range, show "Err?": never the ratio of earlier values.
    showComputed(*this, RatioBox, [this] {
        // A stored value that is no number counts by its leading number.
        const double analyte = text::val(fieldText(Analyte));
        if (m_ratio == Ratio::OverFixedCreatinine) {
            const text::Currency creatinine = leadingFixed4(fieldText(Creatinine));
            return creatinine.isZero() ? QString::fromLatin1(ComputingError)
                                       : text::shortestText(analyte / creatinine.toDouble());
        }
        const double creatinine = text::val(fieldText(Creatinine));
        return creatinine == 0 ? QString::fromLatin1(ComputingError)
                               : text::Currency::fromDouble(analyte / creatinine).toString();
    });
}

} // namespace lab::chemistry
