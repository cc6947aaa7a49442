#pragma once

#include "platform/db/recordset.h"

#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lab::reception {

class FoundRecordsGrid;

// The slip reprint window: finds an entry by its date, its lab number or
// both (or takes its serial as typed) and previews its left/right slip.
class frmARLabReceipt : public QWidget
{
    Q_OBJECT

public:
    explicit frmARLabReceipt(QWidget *parent = nullptr);
    ~frmARLabReceipt() override;

    void cmdFind_Click();
    void cmdRunReport_Click();
    void cmdStopReport_Click();
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void SearchSlipEntry();
    void OpenSlipData();
    void criteriaChanged();
    void foundRowChanged(int row);

    QLineEdit *txtCriteria[3] = {};
    QPushButton *cmdFind = nullptr;
    QLabel *lblPatientName = nullptr;
    QGroupBox *fraFoundRecords = nullptr;
    FoundRecordsGrid *grdFoundRecords = nullptr;
    QPushButton *cmdRunReport = nullptr;
    QPushButton *cmdStopReport = nullptr;
    QPushButton *Command1 = nullptr;
    QGroupBox *FrameCriteria = nullptr;

    db::Recordset m_found;                  // the entries found
    std::shared_ptr<db::Recordset> m_slip;  // the rows of the slip to print
    bool m_stale = true;                    // the criteria changed since the slip rows were read
    bool m_ready = false;                   // slip rows were read for the criteria as they stand
};

} // namespace lab::reception
