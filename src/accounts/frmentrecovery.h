#pragma once

#include "accounts/recoverystore.h"
#include "common/recoveryhandover.h"
#include "platform/db/recordset.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QCheckBox;

namespace lab::ui {
class Keyboard;
class StatusPanels;
} // namespace lab::ui

namespace lab::widgets {
class EditGrid;
class FieldEditor;
} // namespace lab::widgets

namespace lab::accounts {

// The dues recovery window: a visit found by its serial, date and lab number
// shows its amounts and its later payments and discounts, where the operator
// records a new one. Saving writes them with the visit's new due and, when
// result entry sent the visit here, releases its result report. Box i of
// txtRsFields is column i of PatientEntry.
class frmEntRecovery : public QWidget, public RecoveryDesk
{
    Q_OBJECT

public:
    enum Box {
        BoxSerial = 0, BoxDate, BoxLabNo, BoxName, BoxFName, BoxAge, BoxMale, BoxPhone, BoxReportDate, BoxCustomer,
        BoxAmountTotal, BoxReferedBy, BoxPaid, BoxDiscAmount, BoxOtherCharges, BoxDue, BoxRegisterNo, BoxDiscountBy,
        BoxReason, BoxCount
    };
    // The recovery grid's columns; 0 to 7 are the Recovery table's.
    enum Column {
        ColSerial = 0, ColEntrySerial, ColPaymentDate, ColDiscAmount, ColGivenBy, ColReason, ColPaid, ColDue, ColDel,
        ColumnCount
    };

    explicit frmEntRecovery(QWidget *parent = nullptr);
    ~frmEntRecovery() override;

    // "&Add" was pressed: the buttons read the save captions.
    bool recoveryMode() const { return m_recoveryMode; }
    QString boxText(int box) const;
    void setBoxText(int box, const QString &text);
    QString statusText() const;
    int recoveryCaller() const { return intRecoveryCaller; }
    bool ownRow() const { return blnOwnRow; }
    int savedEntrySerial() const { return lngSavedEntrySerial; }

    void cmdSearchEntry_Click();
    void cmdAddRecovery_Click();
    void cmdExit_Click();

    QString recoveryBeingTyped() const override;
    void receiveVisit(qint32 entrySerial, const QString &labNo, bool repaint) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void Form_Load();
    void OpenRecoveryRecordsets();
    void setPanel(const QString &text);
    void ToggleRecoveryButtons();
    void PrepareRecoverySearch();
    void SearchPatientEntry();
    void FillFoundRecordsGrid();
    void PrepareRecoveryEdit();
    void ClearRecoveryForm();
    void SetRecoveryGridEnabled(bool enabled);
    void paintSearchBoxes(const QColor &colour);
    bool SaveRecovery();
    void ReleaseResultReport(bool print);
    void closeWindow();
    void txtRsFields_LostFocus(int box);
    void placeFoundGrid();

    // The grids.
    void SetupGrids();
    void SetupRecoveryGrid();
    void FillRecoveryGrid();
    QList<RecoveryRow> gridRows() const;
    // Why a discount or payment of the grid cannot be saved (not an amount,
    // or below zero), naming its cell; `row` and `column` then name it too.
    // Empty when every one can be.
    QString recoveryRefusal(int &row, int &column) const;
    void RecalculateDueBalance();
    int appendRow();
    void markRow(int row, const QString &state);
    void grdRecoveryDetails_GotFocus();
    void grdRecoveryDetails_LostFocus();
    void grdRecoveryDetails_BeforeEdit(int row, int column);
    void grdRecoveryDetails_CellChange(int row, int column);
    void grdRecoveryDetails_Click(int row, int column);
    void grdRecoveryDetails_KeyDown(int &key, Qt::KeyboardModifiers shift);
    void grdRecoveryDetails_KeyPress(QChar &key);
    void grdRecoveryDetails_EditorChange(int row, int column);
    void grdFoundRecords_KeyPress(QChar &key);

public:
    // Controls, by the names the tests and the rest of the system use.
    QList<widgets::FieldEditor *> txtRsFields;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QCheckBox *chkMale = nullptr;
    QComboBox *cboOrder = nullptr;
    widgets::EditGrid *grdFoundRecords = nullptr;
    widgets::EditGrid *grdRecoveryDetails = nullptr;
    QPushButton *cmdAddRecovery = nullptr;
    QPushButton *cmdSearchEntry = nullptr;
    QPushButton *cmdExit = nullptr;

private:
    ui::StatusPanels *m_panels = nullptr;
    ui::Keyboard *m_keys = nullptr;

    bool m_recoveryMode = false;
    bool m_placed = false;
    bool m_foundWide = false;
    bool m_searching = false;
    db::Recordset rsPatientEntry;   // the visits of the last search
    QStringList m_discountReasons;  // vDiscountsReasons, read at load
    bool m_reasonsListed = false;   // the grid's list holds them
    RecoverySnapshot m_loaded;      // the visit shown, as a save compares with
    int m_paidTypedRow = -1;        // a row whose payment the operator typed
    qint16 intRecoveryCaller = 0;
    bool blnOwnRow = false;
    int lngSavedEntrySerial = 0;
};

} // namespace lab::accounts
