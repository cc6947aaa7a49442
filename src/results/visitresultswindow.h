#pragma once

#include "common/recoveryhandover.h"
#include "platform/db/recordset.h"
#include "results/resultstore.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace lab::ui {
class Keyboard;
class StatusPanels;
} // namespace lab::ui

namespace lab::widgets {
class EditGrid;
class FieldEditor;
} // namespace lab::widgets

namespace lab::results {

// What the two result entry windows share: a visit found by its date and
// lab number (or serial) in the patient's boxes, the Search/Add buttons
// that turn into the save buttons while results are typed, the save's
// aftermath and the dues check before its report. Box i of txtRsFields is
// column i of PatientEntry. A window builds its own layout around the
// pieces and says how its found list, its result controls and its report
// behave.
class VisitResultsWindow : public QWidget
{
    Q_OBJECT

public:
    enum Box {
        BoxSerial = 0, BoxDate, BoxLabNo, BoxName, BoxFName, BoxAge, BoxMale, BoxPhone, BoxReportDate, BoxCustomer,
        BoxCount
    };

    // Results are being typed (the buttons read the save captions).
    bool editing() const { return m_editing; }
    QString boxText(int box) const;
    void setBoxText(int box, const QString &text);
    QString statusText() const;
    // The visit whose report the last save released.
    int rememberedSerial() const { return m_rememberedSerial; }

    void cmdSearchEntry_Click();
    void cmdAddResults_Click();
    void cmdExit_Click();

    // Controls, by the names the tests and the rest of the system use.
    QList<widgets::FieldEditor *> txtRsFields;
    QCheckBox *chkMale = nullptr;
    QLineEdit *txtDue = nullptr;
    widgets::EditGrid *grdTestResults = nullptr;
    QPushButton *cmdSearchEntry = nullptr;
    QPushButton *cmdAddResults = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    VisitResultsWindow(RecoveryCaller caller, QWidget *parent);

    // The patient's boxes, the Male tick, the due box (row 6) and the
    // result grid (row 7, stretching) in `frame`'s grid, which is returned.
    QGridLayout *buildVisitFrame(QGroupBox *frame);
    // The three buttons, connected; the window lays them out.
    void buildCommands();
    QStatusBar *buildStatusBar();
    // Takes Alt+W before the main menu; the window sets its preview.
    ui::Keyboard *keyboard();

    void setPanel(const QString &text);
    void SwitchCommandMode();
    void paintSearchBoxes(const QColor &colour);
    void PrepareSearch();
    void SearchResultEntry();
    // The found visit chosen in `found` (the only one when it holds no
    // choice) shown in the boxes, locked against a new search.
    void showChosenVisit(const widgets::EditGrid *found);
    // After a save went through: remembers the visit for its report and
    // clears the window.
    void savedVisit();
    // Empties the boxes and forgets the prepared visit.
    void clearVisit();
    // True when the remembered visit's dues are cleared; else offers the
    // recovery window for them.
    bool duesCleared();
    // The keys of a found list: Esc searches again, Enter shows the visit.
    void foundListKeyPress(QChar &key, const widgets::EditGrid *found);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // What each window does its own way.
    virtual void EnableResultControls(bool enabled) = 0;
    virtual void PrepareResultEdit() = 0;
    virtual bool SaveResults() = 0;
    virtual void ClearResultEntry() = 0;
    virtual void printAfterSave(bool print) = 0;
    virtual void listFoundVisits() = 0;
    virtual void resizeFoundList() = 0;
    // A lab number box of "<number>" searches the register number.
    virtual bool searchesRegisterNumbers() const { return false; }
    virtual void beforeSearch() {}

    bool m_editing = false;
    db::Recordset m_found;     // the visits the last search found
    db::Recordset m_results;   // the prepared visit's booked tests
    ResultsSnapshot m_loaded;  // what the save compares with
    QHash<int, NormalRange> m_ranges;
    int m_typedResultRow = -1; // a Result typed into and not yet checked
    int m_rememberedSerial = 0;
    QString m_rememberedLabNo;
    QString m_rememberedName;

private:
    void txtRsFields_LostFocus(int box);
    void txtDue_Change();

    RecoveryCaller m_caller;
    ui::StatusPanels *m_panels = nullptr;
    ui::Keyboard *m_keys = nullptr;
    bool m_placed = false;
};

} // namespace lab::results
