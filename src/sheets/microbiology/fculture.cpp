#include "sheets/microbiology/fculture.h"

#include "sheets/microbiology/medicinepicker.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lab::microbiology {

namespace {

constexpr int TypeBox = 2;
constexpr int FirstSensitivity = 3;
constexpr int FirstResistance = 13;
constexpr int LastMedicine = 22;
constexpr int RemarksBox = 23;

SheetBox box(const QString &caption, const QString &initial = {})
{
    SheetBox b;
    b.caption = caption;
    b.fixedCaption = true;
    b.initialText = initial;
    return b;
}

SheetDescription culture()
{
    SheetDescription d;
    d.table = QStringLiteral("tblCulture");
    d.boxes << box(QStringLiteral("Sample:"), QStringLiteral("Enter Sample ..."))
            << box(QStringLiteral("Growth:"), QStringLiteral("No growth seen after 48 hours at 37'C."));
    SheetBox type = box(QStringLiteral("Type:"), QStringLiteral("1"));
    type.maxLength = 1;
    d.boxes << type;
    for (int list = 0; list < 2; ++list)
        for (int k = 1; k <= 10; ++k)
            d.boxes << box(QString::number(k) + QLatin1Char('.'));
    SheetBox remarks = box(QStringLiteral("Remarks:"));
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 4;
    remarks.fontPoints = 12;
    d.boxes << remarks;
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    return d;
}

bool isMedicineBox(int i)
{
    return i >= FirstSensitivity && i <= LastMedicine;
}

} // namespace

FCulture::FCulture(QWidget *parent)
    : ResultSheet(culture(), parent)
{
    arrange();
    setHint(QStringLiteral("Type Valid Values= 1  &  2.   [2=Other Details]"));
    m_medicines = MedicineList::read(QStringLiteral("tblCultureHelp"), QStringLiteral("MediCode"));
    grdMediCodes = new MedicinePicker(MedicinePicker::Mode::Numbered, Frame1);
    grdMediCodes->fill(m_medicines);
    connect(grdMediCodes, &MedicinePicker::closed, this, &FCulture::pickerClosed);
}

// Sample and growth at the top, the type beside the growth; below them the
// frame of everything type 2 adds, the two lists in two columns each.
void FCulture::arrange()
{
    auto *outer = static_cast<QVBoxLayout *>(layout());
    auto *top = static_cast<QGridLayout *>(outer->itemAt(0)->layout());
    for (int i = TypeBox; i < fieldCount(); ++i) {
        top->removeWidget(testField(i));
        top->removeWidget(fieldCaption(i));
    }
    top->addWidget(fieldCaption(TypeBox), 1, 2, Qt::AlignRight);
    top->addWidget(testField(TypeBox), 1, 3, Qt::AlignLeft);
    testField(TypeBox)->setFixedWidth(testField(TypeBox)->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 3);
    testField(1)->setMinimumWidth(testField(1)->fontMetrics().averageCharWidth() * 50);
    testField(0)->setMinimumWidth(testField(0)->fontMetrics().averageCharWidth() * 30);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(Frame1);
    int row = 0;
    const auto list = [&](const char *name, const QString &heading, int first) {
        auto *label = new QLabel(heading, Frame1);
        label->setObjectName(QString::fromLatin1(name));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        grid->addWidget(label, row++, 0, 1, 4);
        for (int k = 0; k < 5; ++k, ++row) {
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
    QFont remarksFont = testField(RemarksBox)->font();
    remarksFont.setBold(true);
    testField(RemarksBox)->setFont(remarksFont);
    outer->insertWidget(1, Frame1);
    // Moving the boxes into the frame took them out of the tab order: the save button, then every box by index.
    QWidget *previous = cmdSave;
    for (QWidget *box : std::as_const(txtTestFields)) {
        setTabOrder(previous, box);
        previous = box;
    }
}

void FCulture::boxChanged(int i)
{
    if (i == TypeBox)
        typeRule();
}

// 2 opens the frame and goes on into it; 1 closes it and goes to the save
// button; a blank type waits; anything else is refused and becomes 1.
void FCulture::typeRule()
{
    const QString typed = fieldText(TypeBox);
    if (typed.trimmed().isEmpty())
        return;
    const double type = text::val(typed);
    if (type == 2) {
        Frame1->show();
        testField(FirstSensitivity)->setFocus(Qt::OtherFocusReason);
    } else if (type == 1) {
        cmdSave->setFocus(Qt::OtherFocusReason);
        Frame1->hide();
    } else {
        ui::msgBox(QStringLiteral("Invalid Type Input"), ui::Style::OKOnly, QStringLiteral("Korvi Vemo"));
        setFieldText(TypeBox, QStringLiteral("1"));
    }
}

bool FCulture::takesFocus(int i) const
{
    // Nothing in the closed frame can take the focus.
    return i <= TypeBox || !Frame1->isHidden();
}

bool FCulture::movesOnWhenFull(int i) const
{
    // A blank type waits where it was typed.
    return i != TypeBox || !fieldText(TypeBox).trimmed().isEmpty();
}

bool FCulture::boxKey(int i, QKeyEvent *event)
{
    if (event->key() != Qt::Key_F1)
        return false;
    if (isMedicineBox(i))
        openPicker(i);
    return true;
}

void FCulture::openPicker(int i)
{
    grdMediCodes->setCaption(i < FirstResistance ? QStringLiteral("Sensitivity of the Medicine")
                                                 : QStringLiteral("Resistance to the Medicine"));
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
    const int base = from < FirstResistance ? FirstSensitivity - 1 : FirstResistance - 1;
    MedicinePicker &grid = *grdMediCodes;
    for (int k = 1; k <= 10; ++k) {
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (text::val(grid.cellText(r, MedicinePicker::SNo)) == k) {
                setFieldText(base + k, grid.cellText(r, MedicinePicker::Name));
                break;
            }
        }
    }
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (text::val(grid.cellText(r, MedicinePicker::SNo)) != 0) {
            grid.setCellText(r, MedicinePicker::SNo, QString());
            grid.setCellText(r, MedicinePicker::Select, QStringLiteral("0"));
        }
    }
    if (isMedicineBox(from))
        testField(from)->setFocus(Qt::OtherFocusReason);
}

void FCulture::boxLeft(int i)
{
    if (!isMedicineBox(i))
        return;
    if (const auto name = m_medicines.nameOf(fieldText(i)))
        setFieldText(i, *name);
}

} // namespace lab::microbiology
