#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace lab::shell {

class frmMainMDI;

// A first, minimal login: the manager, or an operator by employee number.
// It sets the login state and hands back to the main window's activation.
class frmLogin : public QDialog
{
    Q_OBJECT

public:
    explicit frmLogin(frmMainMDI *main);

    QRadioButton *optManager = nullptr;
    QRadioButton *optOperator = nullptr;
    QLineEdit *txtEmployeeId = nullptr;
    QLineEdit *txtPassword = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    frmMainMDI *m_main;
};

} // namespace lab::shell
