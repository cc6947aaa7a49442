/*
 * Builds the blood count sheet that has five red-cell values beside the counts. The box list and a
 * plan with a single percentage group go to BloodCountSheet, and the constructor then only
 * arranges the boxes and sets the tab order. Box numbers come from the order of the list, so the
 * list, the constants and the placing loops have to change together.
 */
#include "sheets/haematology/fcbc2.h"

#include <QGridLayout>
#include <QLabel>

namespace lab::haematology {

namespace {

// Box numbers.
constexpr int FirstRedCell = 15;
constexpr int LastRedCell = 19;
constexpr int Cbc2Remarks = 20;
constexpr int Cbc2Layout = 21;

// With boxes 0 to 14 coming from countsAndDifferential(), the red-cell values take 15 to 19, the
// remarks 20 and the layout number 21.
SheetDescription countWithIndices()
{
    using S = BloodCountSheet;
    SheetDescription d;
    d.table = QStringLiteral("tblCbc2");
    d.boxes = S::countsAndDifferential();
    for (int i = FirstRedCell; i <= LastRedCell; ++i)
        d.boxes << S::plainNumberBox();
    SheetBox layout = S::layoutNumberBox();
    // The number prints nothing here, so it takes what any numeric box takes.
    layout.keys = QString::fromLatin1(NumericKeys);
    d.boxes << S::remarksBox() << layout;
    d.enterInMultiLine = false;
    d.hints = true;
    return d;
}

BloodCountSheet::Plan countWithIndicesPlan()
{
    QList<int> standard;
    for (int i = 4; i <= 12; ++i)
        standard << i;
    // The one group, boxes 4 to 12, has no layout number of its own, as no other differential
    // competes with it.
    return {
        {{PercentGroup(standard, PercentGroup::Arithmetic::WholeNumbers), {}}},
        Normoblast,
        CountErr,
        Cbc2Remarks,
        Cbc2Layout,
        true,
    };
}

} // namespace

FCbc2::FCbc2(QWidget *parent)
    : BloodCountSheet(countWithIndices(), countWithIndicesPlan(), parent)
{
    setObjectName(QStringLiteral("FCbc2"));
    testField(CountErr)->setStyleSheet(QStringLiteral("QLineEdit { color: #800000; background: palette(button); }"));

    // The counts over the red-cell values on the left, the differential in
    // the middle, the layout number on the right, the remarks across.
    QGridLayout *grid = takeRows();
    for (int i = 0; i < 4; ++i)
        placeBox(grid, i, i + 1, 0);
    // Box 15 goes to row 6 and box 19 to row 10, which leaves row 5 free under the four counts.
    for (int i = FirstRedCell; i <= LastRedCell; ++i)
        placeBox(grid, i, i - FirstRedCell + 6, 0);
    grid->addWidget(lblDLC, 0, 3);
    for (int i = 4; i <= Normoblast; ++i)
        placeBox(grid, i, i - 3, 3);
    grid->addWidget(lblWBC, Normoblast - 3, 5);
    grid->addWidget(testField(CountErr), Normoblast - 3, 6);
    placeBox(grid, Cbc2Layout, 1, 7);
    placeBox(grid, Cbc2Remarks, 12, 0);
    grid->setColumnStretch(9, 1);

    QList<int> chain;
    for (int i = 0; i <= Normoblast; ++i)
        chain << i;
    chain << Cbc2Remarks << Cbc2Layout;
    // The red-cell values come last in the tab order, although their numbers are lower than those
    // of the remarks and the layout number.
    for (int i = FirstRedCell; i <= LastRedCell; ++i)
        chain << i;
    setTabChain(chain);
}

} // namespace lab::haematology
