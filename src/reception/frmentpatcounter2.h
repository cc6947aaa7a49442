#pragma once

#include "platform/db/recordset.h"
#include "reception/entrysave.h"
#include "reception/entrywindow.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace lab::ui {
class Keyboard;
}

namespace lab::widgets {
class EditGrid;
}

namespace lab::reception {

// Patient data modifications: a visit found by its serial, date or lab
// number has its particulars, customer, referrer and money corrected and
// tests added, and is saved with its audit copy; its slip follows. It never
// creates a visit. Box i of txtRsFields is column i of PatientEntry.
class frmEntPatCounter2 : public EntryWindow
{
    Q_OBJECT

public:
    // Idle shows the last visit locked; Searching waits for search values;
    // Editing edits a loaded visit. The buttons' captions follow.
    enum class Mode { Idle, Searching, Editing };

    // The name a line shows for a code the catalogue lacks or the visit has.
    static const QString UnknownTest;

    // The columns a search may be sorted by.
    static QStringList searchOrders();

    explicit frmEntPatCounter2(QWidget *parent = nullptr);
    ~frmEntPatCounter2() override;

    Mode mode() const { return m_mode; }
    // Whether the amount total was made from the lines since the grid was
    // last entered.
    bool totalCurrent() const { return m_totalCurrent; }

    void cmdAddNewPatient_Click();
    void cmdModifyEntry_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QGroupBox *buildFrame();
    void Form_Load();
    void OpenCounterRecordsets();
    void FillHelpLists();
    void LockEntryFields(bool unlock);
    void ToggleEditButtons();
    void setMode(Mode mode);
    void paintSearchBoxes(const QColor &colour);

    // Finding and loading.
    void PrepareSearch();
    void SearchPatientEntry();
    void PrepareEditEntry();
    void grdFoundRecords_KeyPress(QChar &key);
    void placeFoundList(bool wide);
    void makeRoomForTheList(bool room);
    void hideFoundList();

    // The booked tests.
    void SetupTestGrid();
    void loadLines(int entrySerial);
    void appendLine();
    void grdTestDetails_GotFocus();
    void grdTestDetails_LostFocus();
    void grdTestDetails_KeyPress(QChar &key);
    void commitCode(int row);
    void moveToNextLine();
    void TotalTestLines();
    QList<ModifiedLine> linesToSave() const;

    // The boxes.
    void txtRsFields_Change(int box) override;
    void txtRsFields_GotFocus(int box);
    void txtRsFields_LostFocus(int box);
    void showReferrer();
    void chkFixLengthTestCodes_Click();
    bool txtCodeWidth_Validate();

    // Saving and the slip.
    void saveAndSlip(bool print);
    bool SaveModification();
    void PrintPatientSlip(bool print);

public:
    // Controls, by the names the tests and the rest of the system use.
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame1 = nullptr;
    widgets::EditGrid *grdTestDetails = nullptr;
    QCheckBox *chkFixLengthTestCodes = nullptr;
    QLineEdit *txtCodeWidth = nullptr;
    widgets::EditGrid *grdFoundRecords = nullptr;
    QComboBox *cboOrder = nullptr;
    QPushButton *cmdAddNewPatient = nullptr;
    QPushButton *cmdModifyEntry = nullptr;
    QPushButton *cmdExit = nullptr;

private:
    ui::Keyboard *m_keys = nullptr;

    Mode m_mode = Mode::Idle;
    bool m_gridVisited = false;
    bool m_totalCurrent = false;
    int m_codeWidth = 4;
    int m_digits = 0; // digits typed into the current code cell
    int m_narrowWidth = 0; // the window's width before the found list widened it

    db::Recordset m_found;   // the visits the last search found
    EntrySnapshot m_loaded;  // the visit being edited, as read
    QList<CounterTest> m_tests;
    QList<BookedLine> m_stored; // the visit's lines as stored, first in the grid
};

} // namespace lab::reception
