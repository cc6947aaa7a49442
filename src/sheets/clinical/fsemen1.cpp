#include "sheets/clinical/fsemen1.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace lab::clinical {

namespace {

enum Box {
    Volume = 0,
    Reaction = 2,
    TotalCount = 3,
    Motility = 4,
    NonMotile = 8,
    Morphology = 9,
    Normal = 10,
    PusCells = 19,
    Remarks = 20
};

const QString Percent = QStringLiteral("%");
const QString Completion = QStringLiteral("B = To Calculate the Remaining %");

SheetBox box(const char *initial, const char *unit = "", const char *hint = "")
{
    SheetBox b;
    b.initialText = QString::fromLatin1(initial);
    b.unit = QString::fromLatin1(unit);
    b.hint = QString::fromLatin1(hint);
    b.keys = QString::fromLatin1(NumericKeys);
    return b;
}

SheetBox fixed(SheetBox b, const char *caption)
{
    b.caption = QString::fromLatin1(caption);
    b.fixedCaption = true;
    return b;
}

// A read-only box showing a group's status.
SheetBox status(const char *caption, const char *initial)
{
    SheetBox b = fixed(box(initial), caption);
    b.locked = true;
    b.tabStop = false;
    return b;
}

SheetBox percentage()
{
    SheetBox b = box("/", "%");
    b.hint = Completion;
    return b;
}

SheetDescription semen()
{
    SheetDescription d;
    d.table = QStringLiteral("tblSemen1");
    d.captionFill = QStringLiteral("-------------------:");
    d.hints = true;
    d.autoAdvance = AutoAdvance::NextBoxOrSave;

    SheetBox volume = box("0.0", "ml");
    volume.onLeave = numberWithPointOnLeave(QStringLiteral(".00"));
    SheetBox reaction = box("Alkaline", "", "0 = Acidic , 1 = Alkaline , 2 = Neutral");
    reaction.codes = {{QStringLiteral("0"), QStringLiteral("Acidic"), SheetFocus::NextBox},
                      {QStringLiteral("1"), QStringLiteral("Alkaline"), SheetFocus::NextBox},
                      {QStringLiteral("2"), QStringLiteral("Neutral"), SheetFocus::NextBox}};
    SheetBox count = fixed(box("0", "Million / ml", "0 = Zero"), "TOTOAL COUNT:");
    count.codes = {{QStringLiteral("0"), QStringLiteral("Zero"), 5}}; // past the motility status
    SheetBox pusCells = box("", "", "0 = NIL / HPF");
    pusCells.keys.clear();
    pusCells.codes = {{QStringLiteral("0"), QStringLiteral("NIL / HPF"), SheetFocus::NextBox}};
    SheetBox remarks = fixed(SheetBox(), "Remarks:");
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 5;
    remarks.fontPoints = 12;

    d.boxes = {
        volume,
        box("0", "minutes", "More Than option will apear when there is . sign on Right; e.g. 123. => More Than 123"),
        reaction, count, status("Motility:-", "No Motility")};
    for (int i = 5; i <= 8; ++i)
        d.boxes << percentage();
    d.boxes << status("Morphology:-", "No Morphology");
    for (int i = 10; i <= 18; ++i)
        d.boxes << percentage();
    d.boxes << pusCells << remarks;
    d.boxes[Morphology].newColumn = true;
    return d;
}

QList<int> range(int from, int to)
{
    QList<int> boxes;
    for (int i = from; i <= to; ++i)
        boxes << i;
    return boxes;
}

} // namespace

FSemen1::FSemen1(QWidget *parent)
    : ResultSheet(semen(), parent)
    , m_motility(range(5, 8), PercentGroup::Arithmetic::Fixed4)
    , m_morphology(range(10, 18), PercentGroup::Arithmetic::WholeNumbers)
{
    lblValue[NonMotile]->setObjectName(QStringLiteral("lblMotilitySum"));
    lblValue[18]->setObjectName(QStringLiteral("lblMorphologySum"));
    for (int i = 0; i < PusCells; ++i)
        static_cast<QLineEdit *>(testField(i))->setAlignment(Qt::AlignRight);
    for (int i : {int(Motility), int(Morphology)}) {
        auto *shown = static_cast<QLineEdit *>(testField(i));
        shown->setAlignment(Qt::AlignCenter);
        shown->setStyleSheet(QStringLiteral("color: darkred; background: palette(button);"));
    }
}

void FSemen1::CalcRemaining(int txtIndex)
{
    if (isMotility(txtIndex))
        m_motility.CalcRemaining(*this, txtIndex);
    else if (isMorphology(txtIndex))
        m_morphology.CalcRemaining(*this, txtIndex);
}

void FSemen1::loaded()
{
    if (gBlnMorphologyYesNo) {
        fieldCaption(Normal)->setText(QStringLiteral("AbNormal:"));
        fieldCaption(Normal)->setStyleSheet(QStringLiteral("color: #ff0000;"));
    }
}

bool FSemen1::boxKey(int i, QKeyEvent *event)
{
    const QString typed = event->text();
    if (gBlnMorphologyYesNo && isMorphology(i)) {
        // A mark of any key, which then moves on.
        if (typed.size() == 1 && typed[0].unicode() >= 32) {
            static_cast<QLineEdit *>(testField(i))->insert(typed);
            return true;
        }
        return false;
    }
    if ((isMotility(i) || isMorphology(i)) && (typed == u"B" || typed == u"b")) {
        CalcRemaining(i);
        return true;
    }
    return false;
}

void FSemen1::boxEntered(int i)
{
    if (i != NonMotile || !leadingFixed4(fieldText(i)).isZero())
        return;
    const text::Currency others =
        (leadingFixed4(fieldText(5)) + leadingFixed4(fieldText(6)) + leadingFixed4(fieldText(7))).roundTo(0);
    const text::Currency hundred = text::Currency::fromLong(100);
    if (others > text::Currency() && others < hundred)
        setFieldText(i, (hundred - others).toString());
}

void FSemen1::boxChanged(int i)
{
    const text::Currency hundred = text::Currency::fromLong(100);
    if (isMotility(i)) {
        const text::Currency total = m_motility.sum(*this);
        QLabel *sum = lblValue[NonMotile];
        sum->setText(total.toString() + Percent);
        if (total == hundred) {
            setFieldText(Motility, QString());
            sum->setText(Percent);
        } else {
            setFieldText(Motility,
                         total.isZero() ? QStringLiteral("No Motility") : QStringLiteral("Motility Count Error"));
        }
    } else if (isMorphology(i)) {
        if (gBlnMorphologyYesNo) {
            moveFocus(i, SheetFocus::NextBox);
            return;
        }
        const text::Currency total = m_morphology.sum(*this);
        QLabel *sum = lblValue[18];
        sum->setText(total.toString() + Percent);
        if (total == hundred) {
            setFieldText(Morphology, QString());
            sum->setText(Percent);
        } else {
            setFieldText(Morphology,
                         total.isZero() ? QStringLiteral("No Morphology") : QStringLiteral("Morphology Count Error"));
        }
    }
}

} // namespace lab::clinical
