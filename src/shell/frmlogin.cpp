/*
 * Lets a manager or an operator log in, and lets either change a password, in a dialog with three
 * tabs over three stacked pages. The constructor builds the pages, loads settings and employees,
 * then selects a tab; each tab change runs TabStripOptions_Click, which turns the page and decides
 * whether OK works. The password page stays locked unless the current password was typed on one of
 * the other pages or no manager password exists yet. A successful login fills the global user
 * variables before the dialog closes, while cancelling closes the main window too.
 */
#include "shell/frmlogin.h"

#include "common/globals.h"
#include "common/passwords.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/placement.h"
#include "platform/ui/windowregistry.h"
#include "shell/frmabout.h"
#include "shell/frmmainmdi.h"
#include "shell/frmoptions.h"
#include "shell/shellstore.h"
#include "shell/windowconstants.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace lab::shell {

namespace {

const QString LoginTitle = QStringLiteral("Login");
// Ten characters hold 2147483647, the largest 32-bit signed number.
constexpr int EmployeeIdLength = 10;
const QString WrongPassword = QStringLiteral("Password is incorrect. Please Try again. Password is case sensitive.")
    + LineBreak + QStringLiteral("Make sure the Caps Lock is not accidently on/off.");

QLabel *label(int index, const char *caption, QWidget *parent)
{
    auto *l = new QLabel(QString::fromLatin1(caption), parent);
    l->setObjectName(QStringLiteral("lblLabels_%1").arg(index));
    return l;
}

// A maxLength of 0 means no limit of its own, so the box keeps Qt's default. The index goes into
// the object name: "txtPassword" with index 1 becomes "txtPassword_1".
QLineEdit *box(const char *name, int index, int maxLength, bool password, QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
    if (maxLength)
        b->setMaxLength(maxLength);
    if (password)
        b->setEchoMode(QLineEdit::Password);
    return b;
}

QGroupBox *frame(const char *name, QWidget *parent)
{
    auto *f = new QGroupBox(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFlat(true);
    return f;
}

} // namespace

// The controls must exist before the records are loaded, since loadRecords fills them, and the
// records must be open before a tab is selected, since the password page looks things up in them.
// A database error is shown but does not stop the window from opening.
frmLogin::frmLogin(frmMainMDI *main)
    : QDialog(main)
    , m_main(main)
{
    setObjectName(QStringLiteral("frmLogin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Korvi Vemo   Logins"));
    // Each typed character shows as "*".
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    buildControls();

    try {
        loadRecords();
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Login Error"));
    }
    // A database without a manager's password opens on the page that sets it.
    bool firstRun = false;
    // If the question can't be answered, firstRun stays false and the window opens on the
    // operators page.
    try {
        firstRun = !managerPasswordSet();
    } catch (const Error &) {
    }
    lblFirstRun->setVisible(firstRun);
    // The tab bar still stands on its first tab, so this is a real change and the signal runs
    // TabStripOptions_Click. On a first run that call also unlocks the password page.
    TabStripOptions->setCurrentIndex(firstRun ? PasswordTab : OperatorsTab);
    // The box to type in first: the operator's number, or the new password.
    focusFirstBox();
    // The first-run label is already shown or hidden here, so the size counts it, and the window
    // is centred with its final size.
    adjustSize();
    ui::CenterForm(this);
}

void frmLogin::buildControls()
{
    TabStripOptions = new QTabBar(this);
    TabStripOptions->setObjectName(QStringLiteral("TabStripOptions"));
    TabStripOptions->addTab(QStringLiteral("Manager"));
    TabStripOptions->addTab(QStringLiteral("Operators"));
    TabStripOptions->setTabToolTip(OperatorsTab, QStringLiteral("Give Your ID and Enter Password"));
    TabStripOptions->addTab(QStringLiteral("Change Password"));
    TabStripOptions->setTabToolTip(PasswordTab, QStringLiteral("Enter Your Current Password First ; Then Set New"));

    // The pages are added in the order of the tabs, because TabStripOptions_Click uses the tab
    // index as the page index.
    m_pages = new QStackedWidget(this);
    buildManagerPage();
    buildOperatorsPage();
    buildPasswordPage();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in a text box presses OK, as long as OK is enabled.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabStripOptions);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    // Connected after the tabs were added: adding the first tab already emits currentChanged, and
    // the slot needs m_pages and cmdOK to exist.
    connect(TabStripOptions, &QTabBar::currentChanged, this, &frmLogin::TabStripOptions_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
}

void frmLogin::buildManagerPage()
{
    FrameLoginMngr = frame("FrameLoginMngr", m_pages);
    lblLabels[0] = label(0, "Manager:", FrameLoginMngr);
    txtUserName[0] = box("txtUserName", 0, 0, false, FrameLoginMngr);
    // The manager's name is for display: loadRecords fills it from the settings, and it can't be
    // edited here.
    txtUserName[0]->setEnabled(false);
    lblLabels[1] = label(1, "Password:", FrameLoginMngr);
    txtPassword[0] = box("txtPassword", 0, 20, true, FrameLoginMngr);

    auto *grid = new QGridLayout(FrameLoginMngr);
    grid->addWidget(lblLabels[0], 0, 0);
    grid->addWidget(txtUserName[0], 0, 1);
    grid->addWidget(lblLabels[1], 1, 0);
    grid->addWidget(txtPassword[0], 1, 1);
    grid->setRowStretch(2, 1);
    m_pages->addWidget(FrameLoginMngr);
}

void frmLogin::buildOperatorsPage()
{
    FrameLoginResc = frame("FrameLoginResc", m_pages);
    cboEmployess = new QComboBox(FrameLoginResc);
    cboEmployess->setObjectName(QStringLiteral("cboEmployess"));
    cboEmployess->setEditable(true);
    cboEmployess->setInsertPolicy(QComboBox::NoInsert);
    lblLabels[2] = label(2, "Employee Id:", FrameLoginResc);
    // An employee number is a Long: the box takes all its digits and shows them.
    txtUserName[1] = box("txtUserName", 1, EmployeeIdLength, false, FrameLoginResc);
    // Twelve digits wide for a ten-digit limit; the minimum width covers the box's frame and
    // margins as well as its text.
    txtUserName[1]->setMinimumWidth(
        txtUserName[1]->fontMetrics().horizontalAdvance(QString(EmployeeIdLength + 2, QLatin1Char('0'))));
    lblLabels[6] = label(6, "", FrameLoginResc);
    // The name found takes the room left beside the box; a long one is cut
    // short there (the list above shows it whole) and never widens the window.
    lblLabels[6]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblLabels[3] = label(3, "Password:", FrameLoginResc);
    txtPassword[1] = box("txtPassword", 1, 20, true, FrameLoginResc);

    auto *grid = new QGridLayout(FrameLoginResc);
    grid->addWidget(cboEmployess, 0, 0, 1, 3);
    grid->addWidget(lblLabels[2], 1, 0);
    grid->addWidget(txtUserName[1], 1, 1);
    grid->addWidget(lblLabels[6], 1, 2);
    grid->addWidget(lblLabels[3], 2, 0);
    grid->addWidget(txtPassword[1], 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    m_pages->addWidget(FrameLoginResc);

    // The signal activated comes from a user's choice, not from code. Setting the number fires
    // textChanged, so txtUserName1_Change looks up the name and writes it back into the list's
    // edit field without starting this handler again.
    connect(cboEmployess, &QComboBox::activated, this, [this](int index) {
        txtUserName[1]->setText(cboEmployess->itemData(index).toString());
    });
    connect(txtUserName[1], &QLineEdit::textChanged, this, &frmLogin::txtUserName1_Change);
}

void frmLogin::buildPasswordPage()
{
    FramePassword = frame("FramePassword", m_pages);
    FramePassword->setTitle(QStringLiteral("Locked"));
    lblFirstRun = new QLabel(QStringLiteral("No manager password is set yet.\n"
                                            "Type a new password twice, then press Set."),
                             FramePassword);
    lblFirstRun->setObjectName(QStringLiteral("lblFirstRun"));
    lblLabels[5] = label(5, "New:", FramePassword);
    txtNewPass[0] = box("txtNewPass", 0, 20, true, FramePassword);
    lblLabels[4] = label(4, "Confirm:", FramePassword);
    txtNewPass[1] = box("txtNewPass", 1, 20, true, FramePassword);
    cmdPassSet = new QPushButton(QStringLiteral("Set "), FramePassword);
    cmdPassSet->setObjectName(QStringLiteral("cmdPassSet"));

    auto *grid = new QGridLayout(FramePassword);
    grid->addWidget(lblFirstRun, 0, 0, 1, 3);
    grid->addWidget(lblLabels[5], 1, 0);
    grid->addWidget(txtNewPass[0], 1, 1);
    grid->addWidget(lblLabels[4], 2, 0);
    grid->addWidget(txtNewPass[1], 2, 1);
    grid->addWidget(cmdPassSet, 2, 2);
    m_pages->addWidget(FramePassword);

    // The index is captured by value, so each box reports its own number after the loop has ended.
    for (int i = 0; i < 2; ++i)
        connect(txtNewPass[i], &QLineEdit::textChanged, this, [this, i] { txtNewPass_Change(i); });
    connect(cmdPassSet, &QPushButton::clicked, this, &frmLogin::cmdPassSet_Click);
}

// Clear passwords are hashed before the recordsets are opened, so that the rows read here already
// carry the hashes that verifyPassword is given. Each list entry keeps its EmployeeId as item
// data, which the list's handler copies into the number box.
void frmLogin::loadRecords()
{
    // The comparisons meet hashes only.
    shell::hashClearPasswords(gCnn);
    openSettings(m_sysValues, gCnn);
    openEmployeesByName(m_employees, gCnn);
    for (; !m_employees.eof(); m_employees.moveNext())
        cboEmployess->addItem(m_employees.text(u"Name"), m_employees.value(u"EmployeeId"));
    // Adding the first entry to an empty list selects it; -1 undoes that, so no employee is
    // preselected. It also clears the edit field, so the prompt has to be set afterwards.
    cboEmployess->setCurrentIndex(-1);
    cboEmployess->setEditText(QStringLiteral("Select User ..."));
    txtUserName[0]->setText(m_sysValues.text(u"RunManagerName"));
}

// Runs on each tab change, whether by the user or by code. OK is switched off first and the login
// pages switch it on again, so it stays off on the password page, where Set does the work.
void frmLogin::TabStripOptions_Click()
{
    cmdOK->setEnabled(false);
    const int tab = TabStripOptions->currentIndex();
    m_pages->setCurrentIndex(tab);
    switch (tab) {
    case ManagerTab:
        cmdOK->setEnabled(true);
        break;
    case OperatorsTab:
        // Operators can press OK only while the manager's password box is empty. Text left there
        // from the manager page keeps the button off.
        cmdOK->setEnabled(txtPassword[0]->text().isEmpty());
        break;
    case PasswordTab:
        // Locked before anything is checked, so a wrong password or a database error leaves the
        // page closed and no earlier target survives.
        lockPasswordPage();
        try {
            // Set after lockPasswordPage, which resets it. cmdPassSet_Click uses it to choose
            // between storing a first password and replacing one.
            m_firstManagerPassword = !managerPasswordSet();
            // The manager is tried first: with a correct manager password on the first page, the
            // page opens for the manager even if an employee's number and password are filled in
            // too.
            if (m_firstManagerPassword || checkManagerPassword(txtPassword[0]->text())) {
                openPasswordPage(PasswordTarget::Manager, txtUserName[0]->text());
                break;
            }
            // Otherwise the number and password typed on the operators page decide, and the new
            // password will go to that employee.
            const std::optional<Employee> employee = lookUpEmployee();
            if (employee && checkEmployeePassword(*employee, txtPassword[1]->text()))
                openPasswordPage(PasswordTarget::Resource, employee->name, employee->id);
        } catch (const Error &e) {
            ui::errorBox(e, QStringLiteral("Login Error"));
        }
        break;
    default:
        break;
    }
    focusFirstBox();
}

// Keys typed after a tab is chosen go to its page: left on a button, Enter
// would press it (Cancel ends the program).
void frmLogin::focusFirstBox()
{
    QWidget *first = nullptr;
    switch (TabStripOptions->currentIndex()) {
    case ManagerTab:
        first = txtPassword[0];
        break;
    case OperatorsTab:
        first = txtUserName[1];
        break;
    case PasswordTab:
        // A disabled box can't take the focus, so a locked page leaves it on the tab bar.
        first = FramePassword->isEnabled() ? txtNewPass[0] : nullptr;
        break;
    default:
        break;
    }
    (first ? first : static_cast<QWidget *>(TabStripOptions))->setFocus();
}

// Resets the page and its target together. With the target at None, cmdPassSet_Click returns
// without storing anything.
void frmLogin::lockPasswordPage()
{
    cmdPassSet->setEnabled(false);
    FramePassword->setEnabled(false);
    FramePassword->setTitle(QStringLiteral("Locked"));
    m_target = PasswordTarget::None;
    m_targetEmployeeId = QVariant();
    m_firstManagerPassword = false;
}

// Expects the page to have been locked just before. Set stays disabled here; txtNewPass_Change
// enables it once the two new passwords match.
void frmLogin::openPasswordPage(PasswordTarget target, const QString &forName, const QVariant &employeeId)
{
    FramePassword->setEnabled(true);
    FramePassword->setTitle(QStringLiteral("Open for ") + forName);
    m_target = target;
    m_targetEmployeeId = employeeId;
}

// Finds the employee whose number is in the operators page's box, or returns nothing if the table
// is empty or has no such number. The search moves the cursor of m_employees, so the values are
// copied into an Employee that callers can keep after the cursor moves or the records are read
// again.
std::optional<frmLogin::Employee> frmLogin::lookUpEmployee()
{
    // An empty recordset has no first row to move to.
    if (m_employees.recordCount() == 0)
        return std::nullopt;
    m_employees.moveFirst();
    if (!m_employees.find(db::Criteria::equals(QStringLiteral("EmployeeId"), text::val(txtUserName[1]->text()))))
        return std::nullopt;
    Employee e;
    e.id = m_employees.value(u"EmployeeId");
    e.name = m_employees.text(u"Name");
    e.shiftId = m_employees.value(u"ShiftId");
    e.manager = isTrue(m_employees.value(u"Manager"));
    e.password = m_employees.value(u"Password");
    return e;
}

// Read afresh every time: another workstation may have set it since the
// window opened.
QVariant frmLogin::storedManagerPassword() const
{
    return shell::storedManagerPassword(gCnn);
}

bool frmLogin::managerPasswordSet() const
{
    return passwordIsSet(storedManagerPassword());
}

// Besides comparing, this may write: the typed text is at hand only now, so a correct password is
// the chance to store it under a newer hash. A wrong one returns before that.
bool frmLogin::checkManagerPassword(const QString &typed)
{
    const QVariant stored = storedManagerPassword();
    if (!verifyPassword(typed, stored))
        return false;
    // A hash with an older count is made again on its first use.
    if (needsRehash(stored))
        storeManagerPassword(typed);
    return true;
}

// Works like checkManagerPassword, but against the hash copied by lookUpEmployee. Storing reads
// m_employees again, which does not disturb the copy passed in.
bool frmLogin::checkEmployeePassword(const Employee &employee, const QString &typed)
{
    if (!verifyPassword(typed, employee.password))
        return false;
    if (needsRehash(employee.password))
        storeEmployeePassword(employee.id, typed);
    return true;
}

void frmLogin::storeManagerPassword(const QString &password)
{
    shell::storeManagerPassword(gCnn, password);
    m_sysValues.requery();
}

// Stores a password only if there is still none, and throws if another workstation was quicker.
// The settings are read again before the throw, so they are fresh in both cases.
void frmLogin::storeFirstManagerPassword(const QString &password)
{
    const bool stored = shell::storeFirstManagerPassword(gCnn, password);
    m_sysValues.requery();
    if (!stored)
        throw Error(ErrorCode::RowChanged,
                    QStringLiteral("The manager password has been set meanwhile on another workstation. Log in with it."));
}

void frmLogin::storeEmployeePassword(const QVariant &employeeId, const QString &password)
{
    shell::storeEmployeePassword(gCnn, employeeId, password);
    // Without this, lookUpEmployee would go on returning the old hash, and a login with the new
    // password in the same window would fail.
    m_employees.requery();
}

void frmLogin::txtUserName1_Change()
{
    if (txtUserName[1]->text().isEmpty()) {
        lblLabels[6]->clear();
        return;
    }
    try {
        const std::optional<Employee> employee = lookUpEmployee();
        lblLabels[6]->setText(employee ? employee->name : QStringLiteral("???"));
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Login Error"));
        return;
    }
    cboEmployess->setEditText(lblLabels[6]->text());
}

void frmLogin::txtNewPass_Change(int index)
{
    // Checking the changed box for text is enough, as both must be equal: "ab" and "ab" enable
    // Set, while two empty boxes or "ab" and "a" do not.
    cmdPassSet->setEnabled(!txtNewPass[index]->text().isEmpty() && txtNewPass[0]->text() == txtNewPass[1]->text());
}

void frmLogin::cmdOK_Click()
{
    switch (TabStripOptions->currentIndex()) {
    case ManagerTab:
        managerOK();
        break;
    case OperatorsTab:
        operatorOK();
        break;
    default:
        m_main->MDIForm_Activate();
        break;
    }
}

// With no manager password stored, the user is sent to the password page, which then opens without
// asking for one. A correct password sets the globals and closes the dialog; a wrong one leaves it
// open for another try.
void frmLogin::managerOK()
{
    try {
        if (!managerPasswordSet()) {
            ui::msgBox(QStringLiteral("No Manager Password Is Set Yet.") + LineBreak
                           + QStringLiteral("Please Set The Manager's Password First."),
                       ui::Style::Information, LoginTitle);
            TabStripOptions->setCurrentIndex(PasswordTab);
        } else if (checkManagerPassword(txtPassword[0]->text())) {
            // The manager is no employee row: an operator logged in before
            // must not be named by the manager's entries and audit lines.
            gIsManager = true;
            gOperatorLoggedIn = 0;
            gEmployeeId = 0;
            gUserName = txtUserName[0]->text();
            m_main->setWindowTitle(m_main->windowTitle() + QStringLiteral(" (Run By Manager: ") + txtUserName[0]->text()
                                   + QLatin1Char(')'));
            // Closing deletes the dialog later, from the event loop, so m_main can still be used
            // below.
            unload();
        } else {
            refuse(txtPassword[0], ui::Style::Critical);
        }
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Login Error"));
    }
    m_main->MDIForm_Activate();
}

// An unknown number ends the attempt before the password is looked at. After a correct password
// the login stands even if shift or date differ; the user is warned and the options window is
// opened to correct them.
void frmLogin::operatorOK()
{
    try {
        const std::optional<Employee> employee = lookUpEmployee();
        if (!employee) {
            ui::msgBox(QStringLiteral("Invalid EmployeeId. Try again!"), ui::Style::Critical, LoginTitle);
            return;
        }
        if (checkEmployeePassword(*employee, txtPassword[1]->text())) {
            gOperatorLoggedIn = -1;
            gIsManager = employee->manager;
            // The label holds the name that txtUserName1_Change found for the number in the box.
            gUserName = lblLabels[6]->text().trimmed();
            gEmployeeId = employee->id;
            // An employee without a shift works in any shift.
            const bool shiftDiffers = !db::isNullValue(employee->shiftId)
                && employee->shiftId.toLongLong() != gActiveShiftId;
            const bool dateDiffers = QDate::currentDate() != gEntryDate;
            if (shiftDiffers || dateDiffers) {
                ui::msgBox(QStringLiteral("Dear ") + gUserName.toString() + QLatin1Char('!') + LineBreak
                               + QStringLiteral("Please Check Shift / Working Date"),
                           ui::Style::Critical, BoxTitle);
                showOptionsAfterLogin(shiftDiffers);
            }
            unload();
        } else {
            refuse(txtPassword[1], ui::Style::Information);
        }
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Login Error"));
    }
    m_main->MDIForm_Activate();
}

// Opens the options window and marks its shift list yellow if the shift is what differs. When only
// the date differs, the window opens without the mark.
void frmLogin::showOptionsAfterLogin(bool shiftDiffers)
{
    ui::WindowRegistry::instance().show(QStringLiteral("frmOptions"), [shiftDiffers](QWidget *window) {
        auto *options = qobject_cast<frmOptions *>(window);
        if (options && shiftDiffers)
            frmOptions::setBackColor(options->cboShifts, frmOptions::Yellow);
    });
}

void frmLogin::refuse(QLineEdit *passwordBox, int icon)
{
    ui::msgBox(WrongPassword, icon, LoginTitle);
    passwordBox->setFocus();
    // The wrong password is selected, so the next key typed replaces it.
    passwordBox->selectAll();
}

// Checks the target and both boxes again before storing, then picks the way to store: a first
// manager password, a replacement, or an employee's. If storing fails, the page stays open with
// the typed text so that the user can try again.
void frmLogin::cmdPassSet_Click()
{
    const QString password = txtNewPass[0]->text();
    if (m_target == PasswordTarget::None || password.isEmpty() || password != txtNewPass[1]->text())
        return;
    try {
        if (m_target == PasswordTarget::Manager && m_firstManagerPassword)
            storeFirstManagerPassword(password);
        else if (m_target == PasswordTarget::Manager)
            storeManagerPassword(password);
        else
            storeEmployeePassword(m_targetEmployeeId, password);
    } catch (const Error &e) {
        ui::errorBox(e, QStringLiteral("Password Change Error"));
        return;
    }
    ui::msgBox(QStringLiteral("Password Changed. Please Login Again With Your New Password."), ui::Style::Information,
               BoxTitle);
    lblFirstRun->hide();
    // The old passwords must go as well: left in their boxes, they would be tried when the
    // password tab is next chosen. An empty manager box also lets OK work again on the operators
    // page.
    txtPassword[0]->clear();
    txtPassword[1]->clear();
    txtNewPass[0]->clear();
    txtNewPass[1]->clear();
    // Another change asks for the current password again: the page is not
    // left open for whoever comes to the workstation next.
    lockPasswordPage();
    focusFirstBox();
}

void frmLogin::unload()
{
    QDialog::done(QDialog::Accepted);
}

// Escape arrives here, so leaving the dialog that way does the same as the Cancel button.
void frmLogin::reject()
{
    cmdCancel_Click();
}

void frmLogin::cmdCancel_Click()
{
    // Nobody works without a login: the about window is left as the last one.
    frmAbout::showAbout();
    // Calls the base class by name: the override above leads back to cmdCancel_Click and would
    // never end.
    QDialog::reject();
    m_main->close();
}

} // namespace lab::shell
