/*
 * Works out the conclusion of an ELISA reading while the operator types. A change in a box reaches
 * boxChanged, which asks conclusion(), which in turn compares the two numbers from reading(), and
 * the answer is written to the conclusion box. FHBsAg1 builds on the same sheet with a preset
 * cut-off, its own conclusion() and a blank marker that can stand in place of a value.
 */
#include "sheets/serology/fhbsag.h"

#include "common/resultsheetnumbers.h"
#include "platform/text/currency.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

namespace lab::serology {

namespace {

const QString reactive = QStringLiteral("Reactive");
const QString nonReactive = QStringLiteral("Non Reactive");

SheetBox value()
{
    SheetBox box;
    box.initialText = QStringLiteral("0.0");
    box.keys = QString::fromLatin1(NumericKeys);
    box.onLeave = numberWithPointOnLeave(QStringLiteral(".000"));
    box.alignment = Qt::AlignRight;
    return box;
}

// The base description, which fixedCutoff() copies and changes; an edit here therefore reaches
// both sheets.
SheetDescription marker()
{
    SheetDescription d;
    d.table = QStringLiteral("tblHBsAg");
    d.hints = true;
    d.enterInMultiLine = false;
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    SheetBox conclusion;
    conclusion.locked = true;
    conclusion.keys = QString::fromLatin1(NumericKeys);
    SheetBox remarks;
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 3;
    remarks.fontPoints = 12;
    remarks.hint = QStringLiteral("1. Grey Zone Remarks ...");
    // The order must match the indices Cutoff, Patient, Conclusion and Remarks, by which the rest
    // of the code reaches the boxes.
    d.boxes = {value(), value(), conclusion, remarks};
    return d;
}

SheetDescription fixedCutoff()
{
    SheetDescription d = marker();
    d.table = QStringLiteral("vtblHBsAg");
    for (int i : {FHBsAg::Cutoff, FHBsAg::Patient}) {
        d.boxes[i].hint = QStringLiteral("Minus (-) = <H> for blank spaces in result printings.");
        // A blank marker stays as it is; a value is completed as on the marker sheet.
        d.boxes[i].onLeave = [complete = d.boxes[i].onLeave](const QString &text, int limit) {
            // The earlier handler was copied into the lambda before being replaced, so this call
            // does not come back here.
            return FHBsAg1::isMarker(text) ? text : complete(text, limit);
        };
    }
    d.boxes[FHBsAg::Cutoff].initialText = QString::number(FHBsAg1::FixedCutoff) + QStringLiteral(".000");
    // The operator may have to write the conclusion in words, so the box is unlocked and the
    // numeric key list dropped.
    d.boxes[FHBsAg::Conclusion].locked = false;
    d.boxes[FHBsAg::Conclusion].keys.clear();
    return d;
}

void styleBoxes(ResultSheet &sheet)
{
    QFont large = sheet.testField(FHBsAg::Conclusion)->font();
    large.setBold(true);
    // Scales whatever size the sheet gave the box: 10 points become 15.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    sheet.testField(FHBsAg::Conclusion)->setFont(large);
    QFont bold = sheet.testField(FHBsAg::Remarks)->font();
    bold.setBold(true);
    sheet.testField(FHBsAg::Remarks)->setFont(bold);
}

} // namespace

const QString &FHBsAg::greyZoneRemark()
{
    static const QString text = QStringLiteral("There exists grey zone in which patient value is very\r\n"
                                               "close to cut off value. In such cases the result may\r\n"
                                               "not be confirmatory and test should be repeated after one month.");
    return text;
}

FHBsAg::FHBsAg(QWidget *parent)
    : FHBsAg(marker(), parent)
{
}

// Both sheets are built through this constructor. The boxes exist once ResultSheet is done, so
// they can be styled only in the body.
FHBsAg::FHBsAg(SheetDescription description, QWidget *parent)
    : ResultSheet(std::move(description), parent)
{
    styleBoxes(*this);
    resize(792, 400);
}

std::optional<FHBsAg::Reading> FHBsAg::reading() const
{
    // Both conversions run inside withinRange, so one number out of range leaves no reading at
    // all, and conclusion() then shows the computing error.
    return withinRange([this] { return Reading{leadingFixed4(fieldText(Cutoff)), leadingFixed4(fieldText(Patient))}; });
}

// An empty string clears the conclusion box, while no value at all leaves it alone; this version
// always gives a text. With a cut-off of 1.000, a patient value of 1.200 is Reactive, 0.800 is Non
// Reactive and exactly 1.000 asks for a repeat.
std::optional<QString> FHBsAg::conclusion() const
{
    const auto r = reading();
    if (!r)
        return QString::fromLatin1(ComputingError);
    // No cut-off typed yet: every patient value would read as reactive.
    if (r->cutoff.isZero())
        return QString();
    if (r->cutoff < r->patient)
        return reactive;
    if (r->patient < r->cutoff)
        return nonReactive;
    return QStringLiteral("Repeat After One Month");
}

void FHBsAg::boxChanged(int i)
{
    // A stored row is shown as it was saved: its conclusion is not worked out again.
    if (firstFocusPending())
        return;
    // Writes only a text that differs, so an unchanged conclusion does not set the box again.
    if (const auto text = conclusion(); text && *text != fieldText(Conclusion))
        setFieldText(Conclusion, *text);
    const QWidget *active = focusWidget();
    // A lone "1" in the remarks, spaces ignored, is shorthand for the grey zone text. It is
    // expanded only while the focus is on a widget other than a button.
    if (i == Remarks && active && !qobject_cast<const QAbstractButton *>(active)
        && fieldText(Remarks).trimmed() == u"1")
        setFieldText(Remarks, greyZoneRemark());
}

FHBsAg1::FHBsAg1(QWidget *parent)
    : FHBsAg(fixedCutoff(), parent)
{
    const QColor darkBlue(0, 0, 192);
    for (int i : {Patient, Conclusion}) {
        QPalette palette = testField(i)->palette();
        palette.setColor(QPalette::Text, darkBlue);
        testField(i)->setPalette(palette);
    }
}

std::optional<QString> FHBsAg1::conclusion() const
{
    // A blank marker is no value to conclude from: the operator writes the conclusion.
    if (isMarker(fieldText(Patient)))
        return std::nullopt;
    const auto r = reading();
    if (!r)
        return QString::fromLatin1(ComputingError);
    if (r->cutoff.isZero())
        return QString();
    // Equal values count as Reactive here, unlike on the base sheet: 1.000 against 1.000 gives no
    // request to repeat.
    return r->patient < r->cutoff ? nonReactive : reactive;
}

void FHBsAg1::boxChanged(int i)
{
    // A conclusion typed by hand must not be overwritten by a computed one, and a blank cut-off
    // gives nothing to compare with.
    if (i == Conclusion || isMarker(fieldText(Cutoff)))
        return;
    // The value just blanked out: the conclusion drawn from it goes with it.
    if (i == Patient && isMarker(fieldText(Patient)) && !firstFocusPending())
        setFieldText(Conclusion, QString());
    // Still called for a blank patient value: conclusion() then returns nothing, so the box is
    // left alone, but the remarks shorthand keeps working.
    FHBsAg::boxChanged(i);
}

bool FHBsAg1::boxKey(int i, QKeyEvent *event)
{
    if ((i == Cutoff || i == Patient) && event->text() == u"-") {
        // The minus replaces the whole content of the box, not just the character at the cursor,
        // and returning true reports the key as dealt with.
        setFieldText(i, QStringLiteral("<H>"));
        return true;
    }
    return false;
}

} // namespace lab::serology
