/*
 * Holds what the two culture sheets share, steered by the box numbers in CultureRules. A change in
 * the type box opens or closes the frame and moves the focus; leaving a medicine box turns a code
 * into its name; F1 goes to the derived sheet's picker. The base constructor makes the frame and
 * reads the medicine list, after which the derived constructor lays out its boxes and only then
 * calls addPicker.
 */
#include "sheets/microbiology/culturesheet.h"

#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"

#include <QFrame>
#include <QKeyEvent>

namespace lab::microbiology {

SheetBox cultureBox(const QString &caption, const QString &initial)
{
    SheetBox b;
    b.caption = caption;
    b.fixedCaption = true;
    b.initialText = initial;
    return b;
}

SheetBox cultureNotes(const QString &caption, int lines)
{
    SheetBox b = cultureBox(caption);
    b.multiLine = true;
    b.maxLength = 786;
    b.lines = lines;
    b.fontPoints = 12;
    return b;
}

CultureSheet::CultureSheet(SheetDescription description, CultureRules rules, QWidget *parent)
    : ResultSheet(std::move(description), parent)
    , m_rules(std::move(rules))
{
    // The parameter has been moved from by now, so everything from here on reads m_rules.
    setHint(m_rules.status);
    for (int i = 0; i < fieldCount(); ++i) {
        if (!isMultiLine(i))
            continue;
        QFont bold = testField(i)->font();
        bold.setBold(true);
        testField(i)->setFont(bold);
    }
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    // Read once for each sheet; the look-up of typed codes and the rows of the picker both come
    // from this list.
    m_medicines = MedicineList::read(m_rules.medicineTable, m_rules.medicineOrder);
}

void CultureSheet::addPicker(QWidget *parent)
{
    grdMediCodes = new MedicinePicker(m_rules.pickerMode, parent);
    grdMediCodes->fill(m_medicines);
    connect(grdMediCodes, &MedicinePicker::closed, this, [this] { pickerClosed(); });
}

void CultureSheet::restoreTabOrder()
{
    // Each box is chained to the one before it, so the order follows the box numbers and not the
    // places in the layouts.
    QWidget *previous = cmdSave;
    for (QWidget *box : std::as_const(txtTestFields)) {
        setTabOrder(previous, box);
        previous = box;
    }
}

void CultureSheet::boxChanged(int i)
{
    if (i == m_rules.typeBox)
        typeRule();
}

// 2 opens the frame and goes on into it; 1 closes it and goes to the save
// button; a blank type waits; anything else is refused and becomes 1.
void CultureSheet::typeRule()
{
    const QString typed = fieldText(m_rules.typeBox);
    if (typed.trimmed().isEmpty())
        return;
    // Compared as a number, so the choice does not hang on the exact spelling of the text.
    const double type = text::val(typed);
    if (type == 2) {
        // Shown before the focus moves, because a box in a hidden frame cannot take it.
        Frame1->show();
        testField(m_rules.firstInFrame)->setFocus(Qt::OtherFocusReason);
    } else if (type == 1) {
        // The focus leaves before the frame is hidden; otherwise Qt would itself move it on from a
        // box inside the frame.
        cmdSave->setFocus(Qt::OtherFocusReason);
        Frame1->hide();
    } else {
        ui::msgBox(QStringLiteral("Invalid Type Input"), ui::Style::OKOnly, QStringLiteral("Korvi Vemo"));
        setFieldText(m_rules.typeBox, QStringLiteral("1"));
    }
}

bool CultureSheet::takesFocus(int i) const
{
    // Nothing in the closed frame can take the focus.
    return i < m_rules.firstInFrame || i > m_rules.lastInFrame || !Frame1->isHidden();
}

bool CultureSheet::movesOnWhenFull(int i) const
{
    // A blank type waits where it was typed.
    return i != m_rules.typeBox || !fieldText(m_rules.typeBox).trimmed().isEmpty();
}

bool CultureSheet::boxKey(int i, QKeyEvent *event)
{
    if (event->key() != Qt::Key_F1)
        return false;
    openPicker(i);
    return true;
}

void CultureSheet::boxLeft(int i)
{
    if (!isLookUpBox(i))
        return;
    // Text that matches no code stays as typed, so a name can also be written out by hand.
    if (const auto name = m_medicines.nameOf(fieldText(i)))
        setFieldText(i, *name);
}

} // namespace lab::microbiology
