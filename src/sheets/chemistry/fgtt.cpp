#include "sheets/chemistry/fgtt.h"

#include <QFontMetrics>

namespace lab::chemistry {

namespace {

constexpr int Samples = 5;
constexpr int PerSample = 3; // time, blood sugar, urine sugar

bool isTimeBox(int i)
{
    return i < Samples * PerSample && i % PerSample == 0;
}

SheetDescription glucoseTolerance()
{
    SheetDescription d;
    d.table = QStringLiteral("tblGTT");
    for (int i = 0; i < Samples * PerSample; ++i) {
        SheetBox box;
        if (isTimeBox(i)) {
            box.initialText = FGTT::schedule(0).at(i / PerSample);
            box.hint = QStringLiteral("0 = Fasting : 0 minutes ... ; 1 = 30 minutes...");
            // Reached by the arrows, the mouse and the first focus; Enter and Tab pass by.
            box.tabStop = false;
        }
        box.width = isTimeBox(i) ? 20 : 8; // the times are the longer texts
        d.boxes << box;
    }
    SheetBox remarks;
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 4;
    d.boxes << remarks;
    d.boxesPerRow = PerSample;   // a sample to a row
    d.captionSuffix = QString(); // the bare column names
    d.enterInMultiLine = false;
    d.hints = true;
    d.sizeTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    d.displayTitle = d.sizeTitle;
    return d;
}

} // namespace

const QStringList &FGTT::schedule(int which)
{
    static const QStringList schedules[] = {
        {"Fasting : 0", "Thirty : 30", "1 hour : 60", "1.5  hours : 90", "2 hours : 120"},
        {"30 minutes", "1 hour", "1 hour 30 minutes", "2 hours", "2 hours 30 minutes"},
    };
    return schedules[which];
}

FGTT::FGTT(QWidget *parent)
    : ResultSheet(glucoseTolerance(), parent)
{
}

void FGTT::boxChanged(int i)
{
    // A stored row is shown as it was saved: a lone "0" or "1" read back
    // must not rewrite the times read before or after it.
    if (!isTimeBox(i) || firstFocusPending())
        return;
    const QString typed = fieldText(i);
    if (typed.size() != 1 || typed.trimmed().isEmpty())
        return;
    const int which = typed == u"0" ? 0 : typed == u"1" ? 1 : -1;
    if (which < 0)
        return;
    // Each text set changes a box again; being longer than one character, it ends there.
    for (int sample = 0; sample < Samples; ++sample)
        setFieldText(sample * PerSample, schedule(which).at(sample));
}

} // namespace lab::chemistry
