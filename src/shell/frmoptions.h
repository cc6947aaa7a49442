#pragma once

#include <QColor>
#include <QDate>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace lab::shell {

// The laboratory's working date and active shift, and its printing options,
// as the settings row keeps them for every workstation. The date moves on one
// day at a time and never past the computer's date; a laboratory may require
// a backup before the date or shift changes.
class frmOptions : public QWidget
{
    Q_OBJECT

public:
    explicit frmOptions(QWidget *parent = nullptr);

    QTabBar *TabStrip1 = nullptr;
    QWidget *picOptions_0 = nullptr;
    QWidget *picOptions_1 = nullptr;
    QGroupBox *fraSample1 = nullptr;
    QGroupBox *fraSample2 = nullptr;
    QLineEdit *txtSysDate = nullptr;
    QComboBox *cboShifts = nullptr;
    QPushButton *cmdSetNextDate = nullptr;
    QPushButton *cmdNextShift = nullptr;
    QPushButton *cmdNextBoth = nullptr;
    QCheckBox *chkPrintOnPad = nullptr;
    QLineEdit *txtPrintTopMargin = nullptr;
    QLabel *lblInches = nullptr;
    QComboBox *cboPatSlipStyle = nullptr;
    QPushButton *cmdSetPrinting = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;

    // Yellow (65535) marks a value that is not what the workstation expects.
    static const QColor Yellow;
    static void setBackColor(QWidget *box, const QColor &colour);
    static QColor backColor(const QWidget *box);

    void txtSysDate_LostFocus();
    void cmdSetNextDate_Click();
    void cmdNextShift_Click();
    void cmdNextBoth_Click();
    void cmdOK_Click();
    void cmdSetPrinting_Click();
    void cmdApply_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildSystemPage();
    void buildPrintingPage();
    void loadValues();
    void selectTab(int index);
    void applyNextDate();
    void txtSysDate_Change();
    void txtPrintTopMargin_Change();
    std::optional<QDate> typedDate() const;
    qint32 selectedShiftId() const;
    QString changeMessage() const;
    bool forcedBackupTaken();
    void saveDateAndShift(QDate date, qint32 shiftId);

    QStackedWidget *m_pages = nullptr;
    QString m_openedDateText;
    qint16 m_openedShiftId = 0;
    QString m_openedShiftName;
};

} // namespace lab::shell
