#pragma once

#include <QFrame>

class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace lab::microbiology {

class MedicineList;

// The medicine picker a culture sheet opens over its medicine boxes with F1:
// a grid of the medicine list ("SNo", "Code", "Medicine Name", "Select")
// under a caption bar. Numbered: ticking "Select" numbers the row in picking
// order. Reactions: "Select" takes a reaction letter, typed as I, R or S in
// either case. The picker closes whenever the focus leaves it (Tab, a click
// elsewhere) and then says so; there is no cancel.
class MedicinePicker : public QFrame
{
    Q_OBJECT

public:
    enum class Mode { Numbered, Reactions };
    enum Column { SNo = 0, Code = 1, Name = 2, Select = 3 };

    MedicinePicker(Mode mode, QWidget *parent);

    void fill(const MedicineList &list);

    int rowCount() const;
    // A cell as text; "Select" of a numbered picker is "1" ticked, "0" not.
    QString cellText(int row, int column) const;
    // Written by the sheet: no numbering follows.
    void setCellText(int row, int column, const QString &text);

    QString caption() const;
    void setCaption(const QString &caption);
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    QTableWidget *grid() const { return m_grid; }

    // Shows the picker with the keyboard in its grid, in "Select" when `toSelect`.
    void open(bool toSelect);

signals:
    // The focus left the picker, which is hidden now.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cellChanged(QTableWidgetItem *item);
    void focusChanged(QWidget *old, QWidget *now);
    QTableWidgetItem *cell(int row, int column) const;

    Mode m_mode;
    QLabel *m_caption = nullptr;
    QTableWidget *m_grid = nullptr;
    QString m_tag;
    bool m_writing = false; // the picker or the sheet is writing a cell
};

} // namespace lab::microbiology
