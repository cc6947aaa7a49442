/*
 * Describes the semen analysis sheet as a list of boxes and helps its two percentage groups, boxes
 * 5 to 8 and 10 to 18, add up to 100. A change in a group reaches boxChanged, which writes the
 * running sum beside the group's last box and a status into the locked box before the group;
 * boxKey and boxEntered fill in what is missing. With gBlnMorphologyYesNo set, the second group
 * takes marks and is not added up. Boxes are addressed by position, so the order of the list is
 * binding.
 */
#include "sheets/clinical/fsemen1.h"

#include "sheets/clinical/semenboxes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace lab::clinical {

namespace {

// Positions in the list that semenAnalysis builds; a box added or moved there needs these and the
// group bounds changed with it.
enum Box { Motility = 4, NonMotile = 8, Morphology = 9, Normal = 10, PusCells = 19 };

const QString Percent = QStringLiteral("%");
const QString Completion = QStringLiteral("B = To Calculate the Remaining %");

// A read-only box showing a group's status.
SheetBox status(const char *caption, const char *initial)
{
    SheetBox b = semen::captioned(semen::number(initial), caption);
    b.locked = true;
    b.tabStop = false;
    return b;
}

SheetBox percentage()
{
    SheetBox b = semen::number("/", "%");
    b.hint = Completion;
    return b;
}

SheetDescription semenAnalysis()
{
    SheetDescription d;
    d.table = QStringLiteral("tblSemen1");
    d.captionWidth = 19; // "Volume-------------:"
    d.captionFill = QLatin1Char('-');
    d.hints = true;
    d.autoAdvance = AutoAdvance::NextBoxOrSave;

    SheetBox pusCells = semen::number("", "", "0 = NIL / HPF");
    // The number box's key list is dropped, so that this box is not held to the numeric keys.
    pusCells.keys.clear();
    pusCells.codes = {{QStringLiteral("0"), QStringLiteral("NIL / HPF"), SheetFocus::NextBox}};

    d.boxes = {semen::volume(),
               semen::number("0", "minutes",
                             "More Than option will apear when there is . sign on Right; e.g. 123. => More Than 123"),
               semen::reaction(),
               // "0" passes the motility status.
               semen::captioned(semen::count("Million / ml", "0 = Zero", 5), "TOTOAL COUNT:"),
               status("Motility:-", "No Motility")};
    for (int i = 5; i <= 8; ++i)
        d.boxes << percentage();
    d.boxes << status("Morphology:-", "No Morphology");
    for (int i = 10; i <= 18; ++i)
        d.boxes << percentage();
    // Boxes 0 to 18, both statuses included, which are centred again below; this has to come first
    // or it would undo the centring.
    for (int i = 0; i < PusCells; ++i)
        d.boxes[i].alignment = Qt::AlignRight;
    d.boxes[Motility].alignment = d.boxes[Morphology].alignment = Qt::AlignCenter;
    d.boxes << pusCells << semen::remarks(5);
    d.boxes[Morphology].newColumn = true;
    return d;
}

// Both ends count: range(5, 8) gives 5, 6, 7 and 8.
QList<int> range(int from, int to)
{
    QList<int> boxes;
    for (int i = from; i <= to; ++i)
        boxes << i;
    return boxes;
}

} // namespace

FSemen1::FSemen1(QWidget *parent)
    : ResultSheet(semenAnalysis(), parent)
    , m_motility(range(5, 8), PercentGroup::Arithmetic::Fixed4)
    , m_morphology(range(10, 18), PercentGroup::Arithmetic::WholeNumbers)
{
    lblValue[NonMotile]->setObjectName(QStringLiteral("lblMotilitySum"));
    lblValue[18]->setObjectName(QStringLiteral("lblMorphologySum"));
    // Both statuses get room for the longest message and 16 pixels more. The cast is unchecked and
    // relies on these being single-line boxes.
    for (int i : {int(Motility), int(Morphology)}) {
        auto *shown = static_cast<QLineEdit *>(testField(i));
        shown->setMinimumWidth(shown->fontMetrics().horizontalAdvance(QStringLiteral("Morphology Count Error")) + 16);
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
    // The flag has to be set before the sheet loads, since the caption changes only here.
    if (gBlnMorphologyYesNo) {
        fieldCaption(Normal)->setText(QStringLiteral("AbNormal:"));
        fieldCaption(Normal)->setStyleSheet(QStringLiteral("color: #ff0000;"));
    }
}

bool FSemen1::boxKey(int i, QKeyEvent *event)
{
    const QString typed = event->text();
    // Tested before the completion key, so that B in a morphology box is a mark, while in a
    // motility box it still completes. Control characters such as Tab (9) lie below 32 and are
    // returned as not handled.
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

// Entering the last motility box while it is zero fills in the rest: 40, 20 and 10 before it give
// 100 - 70 = 30. Other sums of 0, or of 100 and more, fill nothing, and a number beyond the range
// counts as not zero, so the typed text stays.
void FSemen1::boxEntered(int i)
{
    if (i != NonMotile || !withinRange([&] { return leadingFixed4(fieldText(i)).isZero(); }).value_or(false))
        return;
    // A motility beyond the number range: nothing to fill.
    const auto others = withinRange([this] {
        return (leadingFixed4(fieldText(5)) + leadingFixed4(fieldText(6)) + leadingFixed4(fieldText(7))).roundTo(0);
    });
    const text::Currency hundred = text::Currency::fromLong(100);
    if (others && *others > text::Currency() && *others < hundred)
        setFieldText(i, (hundred - *others).toString());
}

void FSemen1::boxChanged(int i)
{
    const text::Currency hundred = text::Currency::fromLong(100);
    if (isMotility(i)) {
        const auto total = m_motility.sum(*this);
        QLabel *sum = lblValue[NonMotile];
        sum->setText(m_motility.sumText(*this) + Percent);
        // A total that could not be formed equals neither 100 nor zero and so ends in the error
        // message.
        if (total == hundred) {
            // The status boxes belong to neither group, so writing to them cannot start this
            // calculation again.
            setFieldText(Motility, QString());
            sum->setText(Percent);
        } else {
            setFieldText(Motility, total && total->isZero() ? QStringLiteral("No Motility")
                                                            : QStringLiteral("Motility Count Error"));
        }
    } else if (isMorphology(i)) {
        if (gBlnMorphologyYesNo) {
            moveFocus(i, SheetFocus::NextBox);
            return;
        }
        const auto total = m_morphology.sum(*this);
        QLabel *sum = lblValue[18];
        sum->setText(m_morphology.sumText(*this) + Percent);
        if (total == hundred) {
            setFieldText(Morphology, QString());
            sum->setText(Percent);
        } else {
            setFieldText(Morphology, total && total->isZero() ? QStringLiteral("No Morphology")
                                                              : QStringLiteral("Morphology Count Error"));
        }
    }
}

} // namespace lab::clinical
