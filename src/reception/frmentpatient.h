#pragma once

#include "common/recordeditor.h"
#include "reception/receptionstore.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace lab::widgets {
class EditGrid;
}

namespace lab::reception {

// Browses the visits from a date asked when the window opens: years over
// visits in the tree, the chosen visit's particulars, amounts and booked
// tests beside it. It never writes; the R key or "&Refresh" brings in the
// visits saved since.
class frmEntPatient : public RecordEditor
{
    Q_OBJECT

public:
    explicit frmEntPatient(QWidget *parent = nullptr);
    ~frmEntPatient() override;

    enum Box { BoxSerial = 0, BoxDate = 1, BoxLabNo = 2, BoxMale = 6, BoxCustomer = 9, BoxDue = 15 };
    enum LineColumn { ColDetailSerial, ColEntrySerial, ColTestId, ColTestName, ColRate };

    QCheckBox *chkMale = nullptr;
    QComboBox *cboHelpCustomers = nullptr;
    widgets::EditGrid *grdTestDetails = nullptr;
    QPushButton *Command1 = nullptr;

    void RefreshPatientTree();

protected:
    void LoadTreeView() override;
    void ShowCurrentRecord() override;
    void nodeChosen(QTreeWidgetItem *node) override;
    void cmdSearch() override;
    ui::Keyboard::KeyAction keyPressed(QWidget *target, QKeyEvent *key) override;

private:
    void buildDetails();
    void setUpLinesGrid();
    void showLines(const QVariant &entrySerial);
    void lookUpCustomer();
    void showDueColour();
    QTreeWidgetItem *yearNode(int year);
    void addEntryNodes(); // for the rows from the current one on that have none

    QList<CounterCustomer> m_customers;
};

} // namespace lab::reception
