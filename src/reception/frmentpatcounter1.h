#pragma once

#include "platform/db/recordset.h"
#include "reception/entrysave.h"
#include "reception/entrywindow.h"

#include <QList>
#include <optional>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;

namespace lab::ui {
class Keyboard;
class StatusPanels;
} // namespace lab::ui

namespace lab::widgets {
class EditGrid;
class FieldEditor;
} // namespace lab::widgets

namespace lab::reception {

class BookedTests;

// The reception counter ("Booking Slips"): a patient visit is typed with its
// booked tests, amounts and discount, saved with its lab number in one go,
// and its slip printed or previewed. Box i of txtRsFields is column i of
// PatientEntry.
class frmEntPatCounter1 : public EntryWindow
{
    Q_OBJECT

public:
    // Browse shows a visit; Adding a new one; Finding waits for search
    // values; Modifying edits a found visit. The buttons' captions follow.
    enum class Mode { Browse, Adding, Finding, Modifying };

    explicit frmEntPatCounter1(QWidget *parent = nullptr);
    ~frmEntPatCounter1() override;

    Mode mode() const { return m_mode; }
    bool addFlag() const { return m_add; }

    void cmdAddNewPatient_Click();
    void cmdModifyEntry_Click();
    void RestoreCodeSettings();
    // A click on a field's caption; the referrer's exchanges the referrers
    // with a help file (the manager only).
    void Labels_Click(int index);
    void ExchangeConsultantCodes(const QString &file);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildFrameMain();
    bool focusNext(QWidget *from, int step);
    void Form_Load();
    void Form_Unload();
    void setMode(Mode mode);
    void SetEntryControls(bool editable);
    void ShowDiscountControls();
    void OpenCounterRecordsets();
    void FillHelpLists();
    void CalcEntryAmounts();
    void PrepareAddEntry();
    void PrepareFindEntry();
    void SearchPatientEntry();
    void PrepareEditEntry(const db::Recordset &entry);
    bool SavePatientEntry();
    bool SaveModification();
    // The checks both saves make first, in their order; false when one
    // refused (it has said why). `reportDate` gets the promised time.
    bool entryIsComplete(std::optional<QDateTime> &reportDate);
    // The particulars and amounts of the boxes, typed; raises lab::Error
    // for a value the column cannot take.
    EntryFields entryFields(const std::optional<QDateTime> &reportDate) const;
    void setSearchBoxes(bool searching);
    void FillFoundRecordsGrid();
    void grdFoundRecords_KeyPress(QChar &key);
    void showLoadedLines();
    std::optional<CounterConsultant> addTypedReferrer(EntryFields &f);
    void referrerSaved(const std::optional<CounterConsultant> &added, const EntryFields &f);
    void saveAndSlip(bool print);
    void PrintPatientSlip(bool print);

    // The boxes' handlers.
    void txtRsFields_Change(int box) override;
    void txtRsFields_GotFocus(int box);
    void txtRsFields_LostFocus(int box);
    void txtRsFields_KeyUp(int box, int key, Qt::KeyboardModifiers modifiers);
    void recalculateDue();
    void lookUpReferrer();

    // The code options.
    void chkFixLengthTestCodes_Click();
    bool txtCodeWidth_Validate();
    void txtCodeWidth_LostFocus();
    void saveCodeSettings();


public:
    // Controls, by the names the tests and the rest of the system use.
    QPushButton *cmdAddNewPatient = nullptr;
    QPushButton *cmdModifyEntry = nullptr;
    QPushButton *cmdExit = nullptr;
    QGroupBox *Frame1 = nullptr;
    QCheckBox *chkPrintLetter = nullptr;
    QCheckBox *chkChangeRate = nullptr;
    QCheckBox *chkTestDuplicate = nullptr;
    QCheckBox *chkFixLengthTestCodes = nullptr;
    QLineEdit *txtCodeWidth = nullptr;
    QComboBox *cboOrder = nullptr;
    QGroupBox *FrameMain = nullptr;
    QTabBar *TabStripOptions = nullptr;
    QStackedWidget *tabPages = nullptr;
    QWidget *FramePatients = nullptr;
    QWidget *FrameTests = nullptr;
    widgets::EditGrid *grdFoundRecords = nullptr;
    widgets::EditGrid *grdTestDetails = nullptr;
    QTreeWidget *TVTests = nullptr;

private:
    ui::Keyboard *m_keys = nullptr;
    BookedTests *m_tests = nullptr;

    Mode m_mode = Mode::Browse;
    bool m_add = false;           // a new visit is being added
    int m_codeWidth = 4;          // the accepted width of test codes
    bool m_placed = false;

    QList<QWidget *> m_order; // the keyboard's way through the window
    db::Recordset m_found;    // the entries a search found
    db::Recordset m_entries;  // the entry chosen from the list
    EntrySnapshot m_loaded;   // the visit being modified, as read
    bool m_wideList = false;  // the found list covers the visit's frame
    QList<CounterConsultant> m_consultants;
};

} // namespace lab::reception
