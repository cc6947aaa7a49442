/*
 * Runs a backup, an in-place compaction or both on the database behind gCnn, from one dialog. The
 * constructor derives the default folder from the data source and loads the user's remembered
 * location. OKButton_Click() checks the name and the other windows, marks the dialog busy and
 * calls runActions(), which closes the shared connection, does the work and reopens it. The
 * caption of lblBackupFolder is also the state: it holds either the default form or the full name
 * of a chosen file, and backupFile() reads the destination from it.
 */
#include "shell/frmdialogdb.h"

#include "common/globals.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/settings.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowregistry.h"
#include "shell/compactlabdatabase.h"
#include "shell/windowconstants.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>

namespace lab::shell {

namespace {

const QString LocationApp = QStringLiteral("KorviQentos");
const QString LocationKey = QStringLiteral("Location");
const QString DefaultFormStart = QStringLiteral("Backup");

QString locationSection()
{
    // Each user name has its own remembered location: user lab1 reads and writes the section
    // BackupPathlab1.
    return QStringLiteral("BackupPath") + gUserName.toString();
}

bool isDefaultForm(const QString &caption)
{
    // Tells the two meanings of the caption apart: "Backup Folder: ..." stands for the default
    // folder, anything else for a chosen file. Rewording the label's start would break this test
    // and the locations already saved.
    return caption.left(6) == DefaultFormStart;
}

QString realSaveDialog(QWidget *parent, const QString &title, const QString &proposed, const QString &filter)
{
    // The dialog does not ask about overwriting because confirmOverwrite() does so when the backup
    // runs; otherwise the user would be asked twice.
    return ui::saveFileName(parent, title, proposed, filter, QFileDialog::DontConfirmOverwrite);
}

frmDialogDB::SaveFileChooser &saveFileChooser()
{
    static frmDialogDB::SaveFileChooser chooser = realSaveDialog;
    return chooser;
}

// Leaving a box by the keyboard or the mouse, not by another window coming up.
bool leftByUser(const QEvent *event)
{
    // The cast is valid only for focus events, so callers must test the event type first.
    const auto reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

frmDialogDB::frmDialogDB(QWidget *parent, Mode mode, QWidget *caller)
    : QDialog(parent)
    , m_mode(mode)
    , m_caller(caller)
{
    setObjectName(QStringLiteral("frmDialogDB"));
    setWindowTitle(QStringLiteral("Data Base Utilities"));
    buildControls();

    const db::DataSource &source = gCnn.dataSource();
    if (source.driver == db::DataSource::Driver::Sqlite) {
        const QFileInfo file(source.file);
        m_databaseFolder = file.absolutePath();
        txtDataBaseName->setText(file.fileName());
    } else {
        // A server's backups go to the user's own data folder by default.
        m_databaseFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        txtDataBaseName->setText(source.database);
    }
    Label1->setText(Label1->text() + QDir::toNativeSeparators(m_databaseFolder));
    // Needs m_databaseFolder, which the default location is built from.
    loadLocation();
    txtBackupFileName->setText(proposedBackupName(QDate::currentDate()));
    lblMessage->clear();

    UpdateOkButton();

    adjustSize();
    // Allows 105 twips for each character of the caption: 40 characters make 4200 twips, or 280
    // pixels at 15 twips to the pixel. The dialog is only widened, never narrowed.
    const double needed = 105.0 * lblBackupFolder->text().size() / ui::twipsPerPixelX(ui::screenOf(this));
    if (width() < needed)
        resize(int(needed), height());
}

void frmDialogDB::buildControls()
{
    Label1 = new QLabel(QStringLiteral("Working Folder: "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtDataBaseName = new QLineEdit(QStringLiteral("Ulma_Rin.mdb"), this);
    txtDataBaseName->setObjectName(QStringLiteral("txtDataBaseName"));
    txtDataBaseName->setEnabled(false);
    chkBackupDBFile = new QCheckBox(QStringLiteral("&Backup Data Base:"), this);
    chkBackupDBFile->setObjectName(QStringLiteral("chkBackupDBFile"));
    chkBackupDBFile->setChecked(true);
    txtBackupFileName = new QLineEdit(this);
    txtBackupFileName->setObjectName(QStringLiteral("txtBackupFileName"));
    // The name box is watched for loss of focus; the folder label and the image below are watched
    // for clicks, which QLabel does not signal.
    txtBackupFileName->installEventFilter(this);
    lblBackupFolder = new QLabel(QStringLiteral("Backup Folder: "), this);
    lblBackupFolder->setObjectName(QStringLiteral("lblBackupFolder"));
    lblBackupFolder->setCursor(Qt::PointingHandCursor);
    lblBackupFolder->installEventFilter(this);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setToolTip(QStringLiteral("Select Other Location"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(24, 24));
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->installEventFilter(this);
    chkCompactDB = new QCheckBox(QStringLiteral("Re&index Data Base:"), this);
    chkCompactDB->setObjectName(QStringLiteral("chkCompactDB"));
    chkCompactDB->setVisible(m_mode == Mode::Full);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Push buttons in a QDialog are auto-default, so without this Enter in the name box could
    // start the backup.
    OKButton->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
    lblMessage = new QLabel(QStringLiteral("Error Messages"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setStyleSheet(QStringLiteral("color: #c00000"));
    lblMessage->setWordWrap(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(txtDataBaseName, 1, 0, 1, 3);
    grid->addWidget(chkBackupDBFile, 2, 0);
    grid->addWidget(txtBackupFileName, 2, 1, 1, 2);
    grid->addWidget(lblBackupFolder, 3, 0, 1, 2);
    grid->addWidget(Image2, 3, 2, Qt::AlignRight);
    grid->addWidget(chkCompactDB, 4, 0, 1, 3);
    grid->addWidget(lblMessage, 5, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(cmdExit);
    grid->addLayout(buttons, 6, 0, 1, 3);

    connect(chkBackupDBFile, &QCheckBox::toggled, this, &frmDialogDB::UpdateOkButton);
    connect(chkCompactDB, &QCheckBox::toggled, this, &frmDialogDB::UpdateOkButton);
    connect(OKButton, &QPushButton::clicked, this, &frmDialogDB::OKButton_Click);
    // Calls the base version directly, past the busy test in reject(); the button is itself
    // disabled while work runs.
    connect(cmdExit, &QPushButton::clicked, this, [this] { QDialog::reject(); });
}

QString frmDialogDB::proposedBackupName(QDate day)
{
    // The 5th of March 2031 gives 05032031.BCK, which also passes txtBackupFileName_Validate().
    return day.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".BCK");
}

frmDialogDB::SaveFileChooser frmDialogDB::setSaveFileChooser(SaveFileChooser chooser)
{
    SaveFileChooser previous = saveFileChooser();
    // An empty chooser puts the real dialog back. The previous one is returned so that the caller
    // can restore it.
    saveFileChooser() = chooser ? std::move(chooser) : SaveFileChooser(realSaveDialog);
    return previous;
}

QString frmDialogDB::defaultBackupFolder() const
{
    return QDir(m_databaseFolder).filePath(QStringLiteral("Backup"));
}

void frmDialogDB::loadLocation()
{
    const QString defaultForm = QStringLiteral("Backup Folder: ") + QDir::toNativeSeparators(defaultBackupFolder());
    QString location = defaultForm;
    try {
        location = ui::getSetting(LocationApp, locationSection(), LocationKey, defaultForm);
    } catch (const Error &) {
        // An unreadable store leaves the default location.
    }
    // The default folder follows the database, wherever it was remembered.
    if (isDefaultForm(location))
        location = defaultForm;
    setLocation(location);
    // Kept as the location to return to when the file dialog is cancelled.
    m_locationTag = location;
}

void frmDialogDB::setLocation(const QString &caption)
{
    lblBackupFolder->setText(caption);
    lblBackupFolder->setToolTip(caption);
}

QString frmDialogDB::backupFile() const
{
    const QString caption = lblBackupFolder->text();
    if (isDefaultForm(caption))
        return QDir(defaultBackupFolder()).filePath(txtBackupFileName->text());
    // A chosen location already includes the file name, so the name box plays no part.
    return caption;
}

void frmDialogDB::UpdateOkButton()
{
    OKButton->setEnabled(chkBackupDBFile->isChecked() || chkCompactDB->isChecked());
}

void frmDialogDB::chooseBackupLocation()
{
    if (!lblBackupFolder->isEnabled())
        return;
    // Once a file is chosen its name comes from the caption, so the name box stays disabled and
    // both validation paths skip it. Cancelling enables it again below.
    txtBackupFileName->setEnabled(false);
    Image2->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The dialog opens where the current location points: for /data/old.bck that is /data.
    const QString folder = isDefaultForm(lblBackupFolder->text()) ? defaultBackupFolder()
                                                                  : QFileInfo(lblBackupFolder->text()).absolutePath();
    const QString chosen = saveFileChooser()(
        this, QStringLiteral("Save Data Backup   [Press <ESC> to Set Default Backup Path]"),
        QDir(folder).filePath(txtBackupFileName->text()),
        QStringLiteral("Backup Files (*.bck *.BCK);;All Files (*)"));
    if (!chosen.isEmpty() && chosen != txtBackupFileName->text()) {
        setLocation(chosen);
        return;
    }
    // This is the location loaded when the dialog was built, even if another file was picked in
    // between.
    setLocation(m_locationTag);
    txtBackupFileName->setEnabled(true);
    Image2->setFrameStyle(QFrame::NoFrame);
}

bool frmDialogDB::txtBackupFileName_Validate()
{
    const QString name = txtBackupFileName->text();
    // Five characters are the least that hold a name, a dot and a three-character extension, as in
    // a.bck. The test also keeps the index below from going negative.
    if (name.size() < 5) {
        lblMessage->setText(QStringLiteral("Give Some File Name For Backup"));
        return false;
    }
    // The dot must be fourth from the end: backup.bck passes, backup.db does not.
    if (name.at(name.size() - 4) != QLatin1Char('.')) {
        lblMessage->setText(QStringLiteral("Give Valid File Extension like  .Bak  .Tmp  .Bck"));
        return false;
    }
    lblMessage->clear();
    return true;
}

bool frmDialogDB::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == lblBackupFolder || watched == Image2) && event->type() == QEvent::MouseButtonRelease) {
        chooseBackupLocation();
        return true;
    }
    // The event type is tested before leftByUser() casts the event. The focus is set back through
    // a zero timer, after the current focus change has finished, and the timer is dropped if the
    // box is destroyed first.
    if (watched == txtBackupFileName && event->type() == QEvent::FocusOut && leftByUser(event)
        && txtBackupFileName->isEnabled() && !txtBackupFileName_Validate()) {
        // The focus stays until the name is right.
        QTimer::singleShot(0, txtBackupFileName, [box = txtBackupFileName] { box->setFocus(); });
    }
    return QDialog::eventFilter(watched, event);
}

bool frmDialogDB::otherWindowsOpen() const
{
    QMdiArea *area = ui::WindowRegistry::instance().mdiArea();
    if (!area)
        return false;
    const QList<QMdiSubWindow *> subs = area->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        QWidget *window = sub->widget();
        // A window on its way out has given up its delete-on-close.
        if (!window || !window->testAttribute(Qt::WA_DeleteOnClose))
            continue;
        // The window that opened this dialog may stay open, whether it is the subwindow's content
        // itself or a widget inside it.
        if (m_caller && (window == m_caller || window->isAncestorOf(m_caller)))
            continue;
        return true;
    }
    return false;
}

void frmDialogDB::OKButton_Click()
{
    // The name box is checked before anything runs, as leaving it would.
    if (chkBackupDBFile->isChecked() && txtBackupFileName->isEnabled() && !txtBackupFileName_Validate()) {
        txtBackupFileName->setFocus();
        return;
    }
    if (otherWindowsOpen()) {
        ui::msgBox(QStringLiteral("Please Close All Other Forms First\r\nBefore Running Database Utilities"),
                   ui::Style::Critical, BoxTitle);
        return;
    }
    // From here until setBusy(false) the dialog cannot be closed, as the shared connection is down
    // for part of that time.
    setBusy(true);
    try {
        runActions();
    } catch (const Error &e) {
        // runActions() closes the connection before its first risky step, so a failure usually
        // arrives here with it closed. It is reopened before the message is shown, so the program
        // has its database again if that succeeds.
        if (!gCnn.isOpen()) {
            try {
                gCnn.reopen();
            } catch (const Error &) {
                // The first failure is the one to report.
            }
        }
        setBusy(false);
        ui::errorBox(e, QStringLiteral("Database Options Error"), ui::Style::Information);
        return;
    }
    setBusy(false);
}

void frmDialogDB::runActions()
{
    // Taken as a copy before closing, because both the backup and the compaction need it
    // afterwards. CompactLabDatabase() expects the caller's own connection to be closed.
    const db::DataSource source = gCnn.dataSource();
    gCnn.close();
    if (chkBackupDBFile->isChecked()) {
        const QString file = backupFile();
        // Refused before anyone is asked to overwrite the database's own file.
        RefuseLiveDatabaseFile(source, file);
        // Answering No skips only the backup; a requested reindex still runs and the location is
        // still saved.
        if (!QFileInfo::exists(file) || confirmOverwrite(file)) {
            if (isDefaultForm(lblBackupFolder->text()))
                QDir().mkpath(defaultBackupFolder());
            CompactLabDatabase(source, file);
            // Reached only when the copy succeeded, since a failure throws past it.
            gForceBackupOnShiftChange = false;
        }
    }
    // Comes after the backup, so a failed backup stops the run before the database file is
    // rewritten.
    if (chkCompactDB->isChecked() && m_mode == Mode::Full)
        CompactLabDatabase(source, QString());
    gCnn.reopen();
    // The whole caption is stored, and only after everything succeeded; loadLocation() recognises
    // the default form by its first word.
    ui::saveSetting(LocationApp, locationSection(), LocationKey, lblBackupFolder->text());
}

bool frmDialogDB::confirmOverwrite(const QString &file)
{
    const QString saved = text::formatDateTime(QFileInfo(file).lastModified());
    const QString question = QStringLiteral("File already there with Name:\r\n  ") + file
        + QStringLiteral("\r\nLastly Saved At:\r\n  ") + saved
        + QStringLiteral("\r\n\r\nOverwrite the Existing Backup File?");
    return ui::msgBox(question, ui::Style::YesNo + ui::Style::Critical, BoxTitle) == ui::Button::Yes;
}

void frmDialogDB::setBusy(bool busy)
{
    // The Exit button's enabled state is the busy flag that closeEvent() and reject() read, so
    // nothing else should disable it.
    cmdExit->setEnabled(!busy);
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void frmDialogDB::closeEvent(QCloseEvent *event)
{
    // Covers closing through the window frame while work runs.
    if (!cmdExit->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmDialogDB::reject()
{
    // Escape arrives here instead of through the Exit button, so the busy test is needed here too.
    if (cmdExit->isEnabled())
        QDialog::reject();
}

} // namespace lab::shell
