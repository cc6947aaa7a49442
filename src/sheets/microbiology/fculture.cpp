/*
 * Builds the first culture sheet on CultureSheet: it describes the boxes, moves them from the base
 * sheet's grid into the frame, and runs the numbered picker. Boxes are addressed by index
 * throughout, so the constants, the order in culture() and the layout must agree. F1 stores the
 * box number in the picker's tag, and when the picker closes that tag tells which list the picks
 * fill.
 */
#include "sheets/microbiology/fculture.h"

#include "platform/text/numbers.h"
#include "sheets/microbiology/medicinepicker.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lab::microbiology {

namespace {

// The indices follow the order in which culture() adds the boxes: 0 sample, 1 growth, 2 type, 3 to
// 12 sensitivity, 13 to 22 resistance, 23 remark. A box inserted there shifts all the constants
// after it.
constexpr int TypeBox = 2;
constexpr int FirstSensitivity = 3;
constexpr int FirstResistance = 13;
constexpr int LastMedicine = 22;
constexpr int RemarksBox = 23;

SheetDescription culture()
{
    SheetDescription d;
    d.table = QStringLiteral("tblCulture");
    SheetBox sample = cultureBox(QStringLiteral("Sample:"));
    sample.prompt = QStringLiteral("Enter Sample ...");
    d.boxes << sample
            << cultureBox(QStringLiteral("Growth:"), QStringLiteral("No growth seen after 48 hours at 37'C."));
    SheetBox type = cultureBox(QStringLiteral("Type:"), QStringLiteral("1"));
    type.maxLength = 1;
    d.boxes << type;
    // Two rounds of ten boxes, each numbered from "1." again; the first round is the sensitivity
    // list.
    for (int list = 0; list < 2; ++list)
        for (int k = 1; k <= 10; ++k)
            d.boxes << cultureBox(QString::number(k) + QLatin1Char('.'));
    d.boxes << cultureNotes(QStringLiteral("Remarks:"), 4);
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    return d;
}

CultureRules rules()
{
    // The values fill CultureRules by position. The frame spans boxes 3 to 23 with the remark,
    // whereas codes are looked up only in 3 to 22, so a remark is not taken for a code.
    return {TypeBox,
            FirstSensitivity,
            RemarksBox,
            FirstSensitivity,
            LastMedicine,
            QStringLiteral("tblCultureHelp"),
            QStringLiteral("MediCode"),
            MedicinePicker::Mode::Numbered,
            QStringLiteral("Type Valid Values= 1  &  2.   [2=Other Details]")};
}

} // namespace

FCulture::FCulture(QWidget *parent)
    : CultureSheet(culture(), rules(), parent)
{
    // The boxes move into the frame first; the picker, made after them as a child of the same
    // frame, then lies on top of them.
    arrange();
    addPicker(Frame1);
}

// Sample and growth at the top, the type beside the growth; below them the
// frame of everything type 2 adds, the two lists in two columns each.
void FCulture::arrange()
{
    // The casts are unchecked: they rely on the base sheet having a vertical layout whose first
    // item is the grid of boxes.
    auto *outer = static_cast<QVBoxLayout *>(layout());
    auto *top = static_cast<QGridLayout *>(outer->itemAt(0)->layout());
    // Everything from the type box on leaves the grid; the widgets live on and are placed again
    // below. Sample and growth keep their places.
    for (int i = TypeBox; i < fieldCount(); ++i) {
        top->removeWidget(testField(i));
        top->removeWidget(fieldCaption(i));
    }
    top->addWidget(fieldCaption(TypeBox), 1, 2, Qt::AlignRight);
    top->addWidget(testField(TypeBox), 1, 3, Qt::AlignLeft);
    testField(TypeBox)->setFixedWidth(testField(TypeBox)->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 3);
    testField(1)->setMinimumWidth(testField(1)->fontMetrics().averageCharWidth() * 50);
    testField(0)->setMinimumWidth(testField(0)->fontMetrics().averageCharWidth() * 30);

    auto *grid = new QGridLayout(Frame1);
    int row = 0;
    // Places one list under its heading and moves the shared row on by six: the sensitivity list
    // takes rows 0 to 5, the resistance list 6 to 11, and the remark lands on row 12.
    const auto list = [&](const char *name, const QString &heading, int first) {
        auto *label = new QLabel(heading, Frame1);
        label->setObjectName(QString::fromLatin1(name));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        grid->addWidget(label, row++, 0, 1, 4);
        for (int k = 0; k < 5; ++k, ++row) {
            // Entries 1 to 5 go left and 6 to 10 right: for the sensitivity list k = 0 puts box 3
            // beside box 8. Adding a widget to this grid also makes it a child of Frame1.
            grid->addWidget(fieldCaption(first + k), row, 0, Qt::AlignRight);
            grid->addWidget(testField(first + k), row, 1);
            grid->addWidget(fieldCaption(first + 5 + k), row, 2, Qt::AlignRight);
            grid->addWidget(testField(first + 5 + k), row, 3);
        }
    };
    list("lblSensitivity", QStringLiteral("Sensitivity According To Priority:"), FirstSensitivity);
    list("lblResistance", QStringLiteral("Resistance To:"), FirstResistance);
    grid->addWidget(fieldCaption(RemarksBox), row, 0, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(testField(RemarksBox), row, 1, 1, 3);
    outer->insertWidget(1, Frame1);
    // Last, since moving the boxes to another parent has disturbed the tab order.
    restoreTabOrder();
}

void FCulture::openPicker(int i)
{
    if (!isLookUpBox(i))
        return;
    grdMediCodes->setCaption(i < FirstResistance ? QStringLiteral("Sensitivity of the Medicine")
                                                 : QStringLiteral("Resistance to the Medicine"));
    // Kept for pickerClosed, which has no other way to know the box F1 was pressed in.
    grdMediCodes->setTag(QString::number(i));
    // Over the two lists, above the remark.
    grdMediCodes->setGeometry(0, 0, Frame1->width(), fieldCaption(RemarksBox)->geometry().top());
    grdMediCodes->open(false);
}

// The picks, in picking order, fill the list of the box F1 was pressed in;
// the numbers go, so the next opening starts afresh.
void FCulture::pickerClosed()
{
    const int from = grdMediCodes->tag().toInt();
    // One below the list's first box, as picks count from 1: F1 in box 15 gives base 12, so pick 1
    // goes to box 13. The list is filled from its start, not from the box F1 was pressed in.
    const int base = from < FirstResistance ? FirstSensitivity - 1 : FirstResistance - 1;
    MedicinePicker &grid = *grdMediCodes;
    for (int k = 1; k <= 10; ++k) {
        for (int r = 0; r < grid.rowCount(); ++r) {
            // The first row bearing number k wins. If no row bears it, the box keeps its text, so
            // fewer picks than before leave the later boxes as they were.
            if (text::val(grid.cellText(r, MedicinePicker::SNo)) == k) {
                setFieldText(base + k, grid.cellText(r, MedicinePicker::Name));
                break;
            }
        }
    }
    for (int r = 0; r < grid.rowCount(); ++r) {
        // An empty number reads as 0, so only picked rows are reset, number and selection mark
        // together.
        if (text::val(grid.cellText(r, MedicinePicker::SNo)) != 0) {
            grid.setCellText(r, MedicinePicker::SNo, QString());
            grid.setCellText(r, MedicinePicker::Select, QStringLiteral("0"));
        }
    }
    // Back to the box F1 was pressed in; a tag outside the medicine boxes leaves the focus alone.
    if (isLookUpBox(from))
        testField(from)->setFocus(Qt::OtherFocusReason);
}

} // namespace lab::microbiology
