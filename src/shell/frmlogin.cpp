#include "shell/frmlogin.h"

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "shell/frmabout.h"
#include "shell/frmmainmdi.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace lab::shell {

frmLogin::frmLogin(frmMainMDI *main)
    : QDialog(main)
    , m_main(main)
{
    setObjectName(QStringLiteral("frmLogin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Login"));
    optManager = new QRadioButton(QStringLiteral("Manager"), this);
    optManager->setObjectName(QStringLiteral("optManager"));
    optOperator = new QRadioButton(QStringLiteral("Operator"), this);
    optOperator->setObjectName(QStringLiteral("optOperator"));
    optManager->setChecked(true);
    txtEmployeeId = new QLineEdit(this);
    txtEmployeeId->setObjectName(QStringLiteral("txtEmployeeId"));
    txtEmployeeId->setMaxLength(3);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(20);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &frmLogin::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmLogin::cmdCancel_Click);

    auto *form = new QFormLayout(this);
    form->addRow(optManager, optOperator);
    form->addRow(QStringLiteral("Employee Id:"), txtEmployeeId);
    form->addRow(QStringLiteral("Password:"), txtPassword);
    form->addRow(buttons);
}

void frmLogin::cmdOK_Click()
{
    try {
        if (optManager->isChecked()) {
            db::Recordset rs;
            rs.open(gCnn, QStringLiteral("Select RunManagerName, ManagerPassword from SysValues"));
            // A manager password that was never set lets the manager in.
            if (!rs.isNull(1) && rs.text(1) != txtPassword->text()) {
                ui::msgBox(QStringLiteral("Invalid Password"), ui::Style::Critical, QStringLiteral("Korvi Vemo"));
                return;
            }
            gIsManager = true;
            gUserName = rs.text(0);
            m_main->setWindowTitle(m_main->Tag + QStringLiteral(" (Run By Manager: ") + rs.text(0) + QLatin1Char(')'));
        } else {
            db::Recordset rs;
            rs.open(gCnn, QStringLiteral("Select * from Employees Where EmployeeId = ?"),
                    {int(text::val(txtEmployeeId->text()))});
            if (rs.eof() || rs.isNull(rs.fieldIndex(u"Password")) || rs.text(u"Password") != txtPassword->text()) {
                ui::msgBox(QStringLiteral("Invalid EmployeeId"), ui::Style::Critical, QStringLiteral("Korvi Vemo"));
                return;
            }
            gEmployeeId = rs.value(u"EmployeeId");
            gUserName = rs.text(u"Name");
            gOperatorLoggedIn = -1;
            if (isTrue(rs.value(u"Manager")))
                gIsManager = true;
        }
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Login Error"));
        return;
    }
    close();
    m_main->MDIForm_Activate();
}

void frmLogin::cmdCancel_Click()
{
    // Nobody works without a login: the about window is left as the last one.
    frmAbout::showAbout();
    m_main->close();
}

} // namespace lab::shell
