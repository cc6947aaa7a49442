#pragma once

#include "common/resultsheet.h"
#include "sheets/microbiology/medicinelist.h"
#include "sheets/microbiology/medicinepicker.h"

class QFrame;

namespace lab::microbiology {

// Where the two culture sheets differ in what they share: which box is the
// type, which boxes its frame holds, which boxes turn a medicine code into
// its name, and the medicine list they pick from.
struct CultureRules
{
    int typeBox;
    int firstInFrame; // type 2 opens the frame and goes on into this box
    int lastInFrame;
    int firstLookUp; // medicine boxes: a code of the list becomes its name when left
    int lastLookUp;
    QString medicineTable;
    QString medicineOrder;
    MedicinePicker::Mode pickerMode;
    QString status; // the status bar's one text
};

// A culture and sensitivity sheet: a type box whose "2" opens the frame of
// the organism's medicines and whose "1" closes it, medicine boxes that
// take a code of the laboratory's list, and a medicine picker opened with
// F1. A sheet lays its boxes into Frame1 and says how its picker opens and
// what the picks fill.
class CultureSheet : public ResultSheet
{
    Q_OBJECT

public:
    QFrame *Frame1 = nullptr;
    MedicinePicker *grdMediCodes = nullptr;

    const MedicineList &medicines() const { return m_medicines; }

protected:
    CultureSheet(SheetDescription description, CultureRules rules, QWidget *parent);

    // Builds the picker over `parent` from the medicine list, once the
    // sheet has laid out its boxes.
    void addPicker(QWidget *parent);
    // The save button, then every box by index (laying boxes into the
    // frame takes them out of the tab order).
    void restoreTabOrder();
    bool isLookUpBox(int i) const { return i >= m_rules.firstLookUp && i <= m_rules.lastLookUp; }

    // F1 in box i: the key is the sheet's in every box, whether or not it
    // opens the picker there.
    virtual void openPicker(int i) = 0;
    // The picker has closed: its picks go into the boxes.
    virtual void pickerClosed() = 0;

    void boxChanged(int i) override;
    bool boxKey(int i, QKeyEvent *event) override;
    void boxLeft(int i) override;
    bool takesFocus(int i) const override;
    bool movesOnWhenFull(int i) const override;

private:
    void typeRule();

    CultureRules m_rules;
    MedicineList m_medicines;
};

// A box of a culture sheet: its caption stays as designed.
SheetBox cultureBox(const QString &caption, const QString &initial = {});
// The remark (and smear) box: several lines of fixed-pitch type, in bold
// (the sheet makes every box of several lines bold).
SheetBox cultureNotes(const QString &caption, int lines);

} // namespace lab::microbiology
