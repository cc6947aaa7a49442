#pragma once

#include "platform/db/recordset.h"
#include "results/resultstore.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lab::ui {
class Keyboard;
class StatusPanels;
class TextBox;
} // namespace lab::ui

namespace lab::widgets {
class EditGrid;
class FieldEditor;
} // namespace lab::widgets

namespace lab::results {

// Fixed-format result entry: a visit found by its date and lab number (or
// serial, or register number) shows its booked tests; the technician walks
// their Action column with single keys (a result sheet, a due sample, a
// skip, a hot key) or types results, then saves them and prints or shows
// the visit's report. Box i of txtRsFields is column i of PatientEntry.
class frmEntResultsFixFormat : public QWidget
{
    Q_OBJECT

public:
    enum Box {
        BoxSerial = 0, BoxDate, BoxLabNo, BoxName, BoxFName, BoxAge, BoxMale, BoxPhone, BoxReportDate, BoxCustomer,
        BoxCount
    };
    // The test grid's columns.
    enum Column {
        ColEntrySerial = 0, ColDetailSerial, ColTestId, ColSampleDue, ColTestName, ColAction, ColResult, ColValue,
        ColAbnormal, ColDetailFileName, ColFixFormat, ColOlePrintHeight, ColRemarks, ColumnCount
    };

    explicit frmEntResultsFixFormat(QWidget *parent = nullptr);
    ~frmEntResultsFixFormat() override;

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void Form_Load();
    void setPanel(const QString &text);
    void SwitchCommandMode();
    void PrepareSearch();
    void SearchResultEntry();
    void PrepareResultEdit();
    bool SaveResults();
    void PrintResultReport(bool print);
    void ClearResultEntry();
    void EnableResultControls(bool enabled);
    void paintSearchBoxes(const QColor &colour);

    // The grids.
    void FormatGrids();
    void RefreshResultGrid();
    void RefreshFoundGrid();
    void showHotKeys(int row);
    void moveToAction(int row);
    void checkRange(int row);
    void checkTypedResult();
    void OpenFixFormatSheet(const QString &code);
    void grdTestResults_GotFocus();
    void grdTestResults_KeyPress(QChar &key);
    void grdTestResults_KeyDown(int &key, Qt::KeyboardModifiers shift);
    void grdTestResults_KeyUp(int key, Qt::KeyboardModifiers shift);
    void ScGrdRecFound_KeyPress(QChar &key);
    void txtRsFields_GotFocus(int box);
    void txtRsFields_LostFocus(int box);
    void txtDue_Change();
    void txtDue_Click();

public:
    // Controls, by the names the tests and the rest of the system use.
    QList<widgets::FieldEditor *> txtRsFields;
    QPushButton *cmdSearchEntry = nullptr;
    QPushButton *cmdAddResults = nullptr;
    QPushButton *cmdExit = nullptr;
    QGroupBox *FramePatient = nullptr;
    QCheckBox *chkMale = nullptr;
    QLineEdit *txtDue = nullptr;
    widgets::EditGrid *grdTestResults = nullptr;
    QGroupBox *FrameHotKeys = nullptr;
    QList<QLabel *> lblTestHotKeys;
    widgets::EditGrid *ScGrdRecFound = nullptr;
    QLabel *lblRemarks = nullptr;
    ui::TextBox *txtDoctorRemarks = nullptr;

private:
    ui::StatusPanels *m_panels = nullptr;
    ui::Keyboard *m_keys = nullptr;

    bool m_editing = false;
    bool m_placed = false;
    db::Recordset m_found;   // the visits the last search found
    db::Recordset m_results; // the prepared visit's booked tests
    ResultsSnapshot m_loaded; // what the save compares with
    QHash<int, NormalRange> m_ranges;
    QHash<int, QList<HotKey>> m_hotKeys;
    QString m_hotKeyList;     // the current test's keys, each followed by ";"
    int m_typedResultRow = -1; // a Result typed into and not yet checked
    int m_rememberedSerial = 0;
    QString m_rememberedLabNo;
    QString m_rememberedName;
};

} // namespace lab::results
