#pragma once

#include "results/visitresultswindow.h"

class QLabel;

namespace lab::ui {
class TextBox;
} // namespace lab::ui

namespace lab::results {

// Fixed-format result entry: a visit found by its date and lab number (or
// serial, or register number) shows its booked tests; the technician walks
// their Action column with single keys (a result sheet, a due sample, a
// skip, a hot key) or types results, then saves them and prints or shows
// the visit's report.
class frmEntResultsFixFormat : public VisitResultsWindow
{
    Q_OBJECT

public:
    // The test grid's columns.
    enum Column {
        ColEntrySerial = 0, ColDetailSerial, ColTestId, ColSampleDue, ColTestName, ColAction, ColResult, ColValue,
        ColAbnormal, ColDetailFileName, ColFixFormat, ColOlePrintHeight, ColRemarks, ColumnCount
    };

    explicit frmEntResultsFixFormat(QWidget *parent = nullptr);
    ~frmEntResultsFixFormat() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void EnableResultControls(bool enabled) override;
    void PrepareResultEdit() override;
    bool SaveResults() override;
    void ClearResultEntry() override;
    void printAfterSave(bool print) override { PrintResultReport(print); }
    void listFoundVisits() override;
    void resizeFoundList() override;
    bool searchesRegisterNumbers() const override { return true; }
    void beforeSearch() override;

private:
    void buildControls();
    void Form_Load();
    void PrintResultReport(bool print);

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
    void txtDue_Click();

public:
    // Controls, by the names the tests and the rest of the system use.
    QGroupBox *FramePatient = nullptr;
    QGroupBox *FrameHotKeys = nullptr;
    QList<QLabel *> lblTestHotKeys;
    widgets::EditGrid *ScGrdRecFound = nullptr;
    QLabel *lblRemarks = nullptr;
    ui::TextBox *txtDoctorRemarks = nullptr;

private:
    QHash<int, QList<HotKey>> m_hotKeys;
    QString m_hotKeyList; // the current test's keys, each followed by ";"
};

} // namespace lab::results
