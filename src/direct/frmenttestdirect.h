#pragma once

#include "common/recordeditor.h"
#include "direct/directstore.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QFrame;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace lab::widgets {
class EditGrid;
}

namespace lab::direct {

// The one window of a laboratory without a reception counter: the visits of
// the working year in a tree by month, the patient's particulars, the tests
// booked for the visit with their results, and the visit's result report.
// Box i of txtRsFields is column i of PatientEntry (0 to 11).
class frmEntTestDirect : public RecordEditor
{
    Q_OBJECT

public:
    enum Column { ColDetailSerial = 0, ColEntrySerial, ColTestId, ColTestName, ColResult, ColValue, ColRemarks,
                  ColFixFormat, ColDelete, ColumnCount };
    // A row's state, kept as the row's own value.
    enum RowState { Marked = 1, Invalid = 2, Valid = 4 };

    explicit frmEntTestDirect(QWidget *parent = nullptr);
    ~frmEntTestDirect() override;

    int gYear = 0;

    QTabBar *TabStripOptions = nullptr;
    QFrame *FramePatients = nullptr;
    QFrame *FrameTests = nullptr;
    QTreeWidget *TVTests = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QComboBox *cboHelpCustomers = nullptr;
    widgets::EditGrid *grdTestResults = nullptr;

    int rowState(int row) const;
    // Whether the window was opened in its restricted mode.
    bool restricted() const { return m_restricted; }

protected:
    void LoadTreeView() override;
    void ShowCurrentRecord() override;
    void RefreshOptions() override;
    void nodeChosen(QTreeWidgetItem *node) override;
    void cmdAdd() override;
    void cmdSaveNew() override;
    void cmdUndoAdd() override;
    void cmdEdit() override;
    void cmdSaveEdit() override;
    void cmdUndoEdit() override;
    void cmdDelete() override;
    bool deleteRecord() override;
    ui::Keyboard::KeyAction keyPressed(QWidget *target, QKeyEvent *key) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildDirectControls();
    void SetupTestsGrid();
    void LoadTestsTree();
    void LoadCustomersCombo();
    void selectCustomerOfBox(bool write);
    void customerPicked(int index);
    void setMale(bool male);
    void showTab(int index);
    void openForTyping(bool adding);
    void addAgain();
    void refreshMonthCounts();
    QString visitLabel(const QString &name, const QString &labNo, const QVariant &entryDate) const;
    void reopenOn(int entrySerial);
    void printCommand();
    void setCoolBarVisible(bool visible);

    // The grid.
    void RefreshTestsGrid();
    void fillFromCatalogue(int row);
    int CheckRowData(int row);
    void setRowState(int row, int state);
    void ToggleRowDeletion(int row);
    void addEmptyRow();
    void gridListRequested(int row, int column);
    void gridEdited(int row, int column);
    void gridKeyPress(QChar &key);
    void gridKeyDown(int &keyCode, Qt::KeyboardModifiers &shift);
    void gridKeyUp(int keyCode, Qt::KeyboardModifiers shift);
    void gridFocusGained();
    void enterInGrid();
    void openSheetOfRow(int row);
    void testChosen(QTreeWidgetItem *node);
    // The rows a save writes, and the stored bookings it deletes; false when
    // the user keeps the visit open instead.
    bool collectLines(QList<DirectLine> &lines, QList<QVariant> &removed);
    db::ColumnValues visitValues(bool adding) const;
    Referrer referrer() const;

    db::Recordset m_tests;    // CategoryId, TestId, TestName, Value, FixFormatFrom by TestName
    db::Recordset m_hotKeys;  // HotKeyId, TestId, HotKeyText
    bool m_testListLoaded = false;
    bool m_testNameTyped = false;
    bool m_restricted = false;
    bool m_addingAgain = false; // a refused save opens the add again with what was typed
    QDate m_shownDate;        // the shown visit's date when its edit began
    QList<QVariant> m_replaced; // stored bookings whose test was changed: deleted at the save
    QList<int> m_savedSerials;  // the bookings the last save wrote, in the grid's order
    QList<QVariantList> m_shownBookings; // the bookings the grid shows, as read
};

} // namespace lab::direct
