#pragma once

#include "platform/db/recordset.h"

#include <QDialog>

#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace lab::shell {

class frmMainMDI;

// Who works at the workstation: the manager, by the password of the settings
// row, or an operator, an employee with a password. The window also changes
// either password, and asks for the manager's first password on a database
// that has none. After each OK it hands back to the main window's activation,
// which turns the login into rights.
class frmLogin : public QDialog
{
    Q_OBJECT

public:
    enum Tab { ManagerTab = 0, OperatorsTab = 1, PasswordTab = 2 };
    enum class PasswordTarget { None, Manager, Resource };

    explicit frmLogin(frmMainMDI *main);

    QTabBar *TabStripOptions = nullptr;
    QGroupBox *FrameLoginMngr = nullptr;
    QGroupBox *FrameLoginResc = nullptr;
    QGroupBox *FramePassword = nullptr;
    std::array<QLabel *, 7> lblLabels{};
    std::array<QLineEdit *, 2> txtUserName{};
    std::array<QLineEdit *, 2> txtPassword{};
    std::array<QLineEdit *, 2> txtNewPass{};
    QComboBox *cboEmployess = nullptr;
    QLabel *lblFirstRun = nullptr; // shown while the manager has no password
    QPushButton *cmdPassSet = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    PasswordTarget passwordTarget() const { return m_target; }

    // Applies the rules of the selected tab.
    void TabStripOptions_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdPassSet_Click();

protected:
    void reject() override;

private:
    struct Employee
    {
        QVariant id;
        QString name;
        QVariant shiftId;
        bool manager = false;
        QVariant password;
    };

    void buildControls();
    void buildManagerPage();
    void buildOperatorsPage();
    void buildPasswordPage();
    void loadRecords();
    std::optional<Employee> lookUpEmployee();
    QVariant storedManagerPassword() const;
    bool managerPasswordSet() const;
    bool checkManagerPassword(const QString &typed);
    bool checkEmployeePassword(const Employee &employee, const QString &typed);
    void storeManagerPassword(const QString &password);
    void storeFirstManagerPassword(const QString &password);
    void storeEmployeePassword(const QVariant &employeeId, const QString &password);
    void lockPasswordPage();
    void focusFirstBox();
    void openPasswordPage(PasswordTarget target, const QString &forName, const QVariant &employeeId = {});
    void managerOK();
    void operatorOK();
    void refuse(QLineEdit *passwordBox, int icon);
    void showOptionsAfterLogin(bool shiftDiffers);
    void txtUserName1_Change();
    void txtNewPass_Change(int index);
    void unload();

    frmMainMDI *m_main;
    QStackedWidget *m_pages = nullptr;
    db::Recordset m_sysValues;
    db::Recordset m_employees;
    PasswordTarget m_target = PasswordTarget::None;
    bool m_firstManagerPassword = false; // the manager page was opened because none was set
    QVariant m_targetEmployeeId;
};

} // namespace lab::shell
