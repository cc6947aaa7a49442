/*
 * Builds the form the blood count sheets share from a description and a plan of box numbers. The
 * static makers supply box descriptions, the base turns them into widgets, and the constructor
 * sets their widths and colours. From then on boxKey acts on the special keys, while boxChanged
 * answers a new text with the sum check, the layout number and the move to the next box. The
 * plan's numbers index the description's boxes, so the two must change together. For the columns,
 * takeRows comes first and its grid goes to placeBox.
 */
#include "sheets/haematology/bloodcountsheet.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace lab::haematology {

namespace {

const QString markerHint = QStringLiteral("0 = Hide in Report, Minus (-) = -786 for blank spaces in result printings");
constexpr int Counts = 4; // haemoglobin, TLC, ESR and platelets: boxes 0 to 3

// The values the printed layouts keep blank.
bool isBlankMarker(const QString &text)
{
    return text == u"<H>" || text == u"-786";
}

} // namespace

BloodCountSheet::BloodCountSheet(SheetDescription description, Plan plan, QWidget *parent)
    : ResultSheet(std::move(description), parent)
    , m_plan(std::move(plan))
{
    lblWBC = new QLabel(QStringLiteral("/iSum WBC"), this);
    lblWBC->setObjectName(QStringLiteral("lblWBC"));
    lblDLC = new QLabel(QStringLiteral("DLC :-"), this);
    lblDLC->setObjectName(QStringLiteral("lblDLC"));
    for (int i = 0; i < fieldCount(); ++i) {
        // The multi-line remarks are no QLineEdit, so the cast skips them and they keep their
        // width.
        auto *line = qobject_cast<QLineEdit *>(testField(i));
        if (!line)
            continue;
        line->setMaximumWidth(110);
        line->setMinimumWidth(qMax(line->minimumWidth(), 70)); // a platelet count shows whole
    }
    // Must be a single-line box, as its line edit is used directly. The loop has raised its
    // minimum to 70, which would stay above the maximum of 40 if it were not lowered as well.
    auto *layoutBox = qobject_cast<QLineEdit *>(testField(m_plan.layoutBox));
    layoutBox->setMinimumWidth(30);
    layoutBox->setMaximumWidth(40);
    layoutBox->setStyleSheet(QStringLiteral("QLineEdit { color: #000040; background: #ffff80; }"));
    testField(m_plan.countError)->setStyleSheet(QStringLiteral("QLineEdit { color: #800000; }"));
    testField(m_plan.countError)->setMaximumWidth(130);
    fieldCaption(m_plan.countError)->hide();
}

QList<SheetBox> BloodCountSheet::countsAndDifferential()
{
    // The order fixes the box numbers: four counts are 0 to 3, nine percentages 4 to 12, then 13
    // and 14, which Normoblast and CountErr name.
    QList<SheetBox> boxes{haemoglobinBox(), countBox("/cmm"), countBox("mm/hour"), countBox("/cmm")};
    for (int i = 4; i <= 12; ++i)
        boxes << percentBox("B = To Calculate the Remaining %");
    boxes << plainNumberBox() << countErrorBox();
    return boxes;
}

SheetBox BloodCountSheet::haemoglobinBox()
{
    SheetBox box = countBox("G/dl");
    box.hint = QStringLiteral("0 = Hide Line in Report, Minus (-) = <H> for blank spaces in result printings.");
    box.initialText = QStringLiteral("0.0");
    // A marker is kept as it stands when the box is left; any other text goes through the number
    // formatting.
    box.onLeave = [](const QString &text, int maxLength) {
        return isBlankMarker(text) ? text : numberWithPointOnLeave()(text, maxLength);
    };
    return box;
}

SheetBox BloodCountSheet::countBox(const char *unit)
{
    SheetBox box = plainNumberBox();
    box.unit = QString::fromUtf8(unit);
    box.hint = markerHint;
    box.initialText = QStringLiteral("0");
    return box;
}

SheetBox BloodCountSheet::percentBox(const char *hint)
{
    SheetBox box = plainNumberBox();
    box.unit = QStringLiteral("%");
    box.hint = QString::fromLatin1(hint);
    return box;
}

SheetBox BloodCountSheet::plainNumberBox()
{
    SheetBox box;
    box.keys = QString::fromLatin1(NumericKeys);
    box.alignment = Qt::AlignRight;
    return box;
}

SheetBox BloodCountSheet::countErrorBox()
{
    // Locked and outside the Tab order because showSum writes it. It starts as CountingError until
    // a differential changes.
    SheetBox box;
    box.initialText = QString::fromLatin1(CountingError);
    box.locked = true;
    box.tabStop = false;
    return box;
}

SheetBox BloodCountSheet::remarksBox()
{
    SheetBox box;
    box.multiLine = true;
    box.maxLength = 786;
    box.lines = 3;
    // The 1 is acted on in boxChanged, which puts bloodFilmTemplate in its place.
    box.hint = QStringLiteral("1 = R.B.C. Morphology ...");
    return box;
}

SheetBox BloodCountSheet::layoutNumberBox()
{
    SheetBox box;
    // One digit fills the box, so boxChanged can move on at once when the plan has
    // advanceFromLayoutBox set.
    box.maxLength = 1;
    box.alignment = Qt::AlignCenter;
    box.initialText = QStringLiteral("1");
    // Only the numbers of the printed layouts: another one would leave the
    // blood count out of the patient's report.
    box.keys = QStringLiteral("012345");
    return box;
}

QString BloodCountSheet::bloodFilmTemplate()
{
    return QStringLiteral(
        "<H>R.B.C. MORPHOLOGY:-\r\n\r\nLEUKOCYTES:-\r\n\r\nGRANULOCYTES:-\r\n\r\nLYMPHOCYTES:-\r\n\r\n"
        "MONOCYTES:-\r\n\r\nPLATELETS:-\r\n\r\nRETICULOCYTES:-\r\n\r\nABNORMAL CELLS:-");
}

void BloodCountSheet::CalcRemaining(int txtIndex)
{
    // The plan needs at least one differential, since first() may not be called on an empty list.
    m_plan.differentials.first().group.CalcRemaining(*this, txtIndex);
}

bool BloodCountSheet::boxKey(int i, QKeyEvent *event)
{
    // True means the key was dealt with here. A minus replaces the whole text, so 12 followed by -
    // becomes <H>, and B works in the first differential only.
    const QString typed = event->text();
    if (i < Counts && typed == u"-") {
        setFieldText(i, QStringLiteral("<H>")); // a locked count too
        return true;
    }
    if ((typed == u"B" || typed == u"b") && m_plan.differentials.first().group.contains(i)) {
        CalcRemaining(i);
        return true;
    }
    return false;
}

void BloodCountSheet::boxChanged(int i)
{
    // Otherwise filling in a stored row could write a differential's layout number over the stored
    // one.
    if (firstFocusPending())
        return;
    if (i != m_plan.layoutBox) {
        // A box may belong to several groups. They run in plan order, so the last match decides
        // the sum, the check and the layout number that remain.
        for (const Differential &d : std::as_const(m_plan.differentials)) {
            if (!d.group.contains(i))
                continue;
            showSum(d);
            if (!d.layoutNumber.isEmpty())
                setFieldText(m_plan.layoutBox, d.layoutNumber);
        }
        if (i == m_plan.remarks && fieldText(i).trimmed() == u"1") {
            // 3000 twips. The sheet grows by as much, or the rows under the
            // remarks would be pressed into them.
            const int grown = qMax(0, 200 - testField(i)->height());
            // At 15 twips a pixel, 3000 twips are 200. The growth is worked out before the height
            // is fixed: a box 60 high adds 140 to the sheet, one already at 200 adds nothing, so a
            // second 1 leaves the sheet's size alone.
            testField(i)->setFixedHeight(200);
            setMinimumHeight(minimumHeight() + grown);
            resize(width(), height() + grown);
            setFieldText(i, bloodFilmTemplate());
        }
    } else if (!m_plan.advanceFromLayoutBox) {
        return;
    }
    const int limit = maxLength(i);
    // The text is read again, as the template may have replaced it. A box without a limit does not
    // move on, nor does a change made while a button has the focus.
    QWidget *active = focusWidget();
    if (limit > 0 && fieldText(i).size() == limit && active && !qobject_cast<QAbstractButton *>(active))
        moveFocus(i, SheetFocus::NextBox);
}

void BloodCountSheet::showSum(const Differential &differential)
{
    // One label serves all differentials and shows the one summed last; a sum text of 100 reads
    // "/100 WBC".
    lblWBC->setText(u'/' + differential.group.sumText(*this) + QStringLiteral(" WBC"));
    setFieldText(m_plan.countError, differential.group.countingError(*this));
}

bool BloodCountSheet::takesFocus(int i) const
{
    // In Qt a child of a hidden window is not visible either, so no box takes the focus before the
    // sheet is shown.
    return testField(i)->isVisible() && testField(i)->isEnabled();
}

QGridLayout *BloodCountSheet::takeRows()
{
    // Relies on the base having a box layout with the grid of rows as its first item.
    auto *outer = qobject_cast<QBoxLayout *>(layout());
    auto *old = qobject_cast<QGridLayout *>(outer->itemAt(0)->layout());
    for (int i = 0; i < fieldCount(); ++i) {
        for (QWidget *w : {static_cast<QWidget *>(fieldCaption(i)), testField(i),
                           static_cast<QWidget *>(lblValue[i]), static_cast<QWidget *>(lblNormal[i])})
            if (w)
                old->removeWidget(w);
    }
    // removeItem hands the old grid back without freeing it, hence the delete. The widgets belong
    // to the sheet, not to the layout, and live on.
    outer->removeItem(old);
    delete old;
    auto *grid = new QGridLayout;
    outer->insertLayout(0, grid);
    outer->insertStretch(1); // room the sheet has beyond its rows goes under them, not between them
    return grid;
}

void BloodCountSheet::placeBox(QGridLayout *grid, int i, int row, int column)
{
    // A multi-line box spans from its column to the grid's right edge and gets no unit. Other
    // boxes use up to three columns, so one placed at column 3 takes 3, 4 and 5.
    if (isMultiLine(i)) {
        grid->addWidget(fieldCaption(i), row, column, Qt::AlignTop);
        grid->addWidget(testField(i), row, column + 1, 1, -1);
        return;
    }
    grid->addWidget(fieldCaption(i), row, column);
    grid->addWidget(testField(i), row, column + 1);
    if (lblValue[i])
        grid->addWidget(lblValue[i], row, column + 2);
}

void BloodCountSheet::setTabChain(const QList<int> &boxes)
{
    // Each call puts one box behind the previous one, so the pairs must be linked in list order:
    // {0, 4} gives save button, 0, 4.
    QWidget *previous = cmdSave;
    for (int i : boxes) {
        setTabOrder(previous, testField(i));
        previous = testField(i);
    }
}

} // namespace lab::haematology
