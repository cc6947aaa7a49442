#pragma once

#include "common/resultsheet.h"
#include "common/resultsheetnumbers.h"

class QGridLayout;
class QLabel;

namespace lab::haematology {

// The box numbers the two blood count sheets share.
inline constexpr int Normoblast = 13;
inline constexpr int CountErr = 14;

// What the two blood count sheets share: haemoglobin, TLC, ESR and
// platelets with their blank-space marker, the standard differential with
// its remainder key and counting check, further differentials that each
// set the layout number, the blood film template of the remarks and moving
// on from a full box. All of it stays quiet while the stored row is shown.
class BloodCountSheet : public ResultSheet
{
    Q_OBJECT

public:
    // A differential whose sum is checked; `layoutNumber` is written into the
    // layout box on each of its changes (empty: the box keeps its value).
    struct Differential
    {
        PercentGroup group;
        QString layoutNumber;
    };

    struct Plan
    {
        QList<Differential> differentials; // the first is the standard one, with the remainder key
        int normoblast;
        int countError;
        int remarks;
        int layoutBox;
        bool advanceFromLayoutBox; // typing the layout number moves on to the save button
    };

    BloodCountSheet(SheetDescription description, Plan plan, QWidget *parent);

    QLabel *lblWBC = nullptr;
    QLabel *lblDLC = nullptr;

    // Fills box `txtIndex` of the standard differential with what it lacks to 100.
    void CalcRemaining(int txtIndex);

    // Boxes 0 to 14 of both sheets: the four counts, the standard
    // differential, the normoblasts and the counting check.
    static QList<SheetBox> countsAndDifferential();
    // The texts the family's boxes share.
    static SheetBox haemoglobinBox();
    static SheetBox countBox(const char *unit);
    static SheetBox percentBox(const char *hint = "");
    static SheetBox plainNumberBox();
    static SheetBox countErrorBox();
    static SheetBox remarksBox();
    static SheetBox layoutNumberBox();
    static QString bloodFilmTemplate();

protected:
    bool boxKey(int i, QKeyEvent *event) override;
    void boxChanged(int i) override;
    bool takesFocus(int i) const override;

    // The base lays the boxes in one column; the blood counts stand in
    // columns. Takes every box's row out of it and gives an empty grid in
    // its place, and puts a box's caption, box and unit at a grid row from
    // a grid column on.
    QGridLayout *takeRows();
    void placeBox(QGridLayout *grid, int i, int row, int column);
    // The Tab (and Enter) order: the save button, then these boxes.
    void setTabChain(const QList<int> &boxes);

    const Plan &plan() const { return m_plan; }

private:
    void showSum(const Differential &differential);

    Plan m_plan;
};

} // namespace lab::haematology
