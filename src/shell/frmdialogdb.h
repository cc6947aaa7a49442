#pragma once

#include <QDate>
#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lab::shell {

// Backup copies and compaction of the database file that the shared
// connection uses. The connection is closed while they run and opened again
// afterwards, so nothing may run beside them: other child windows must be
// closed first.
class frmDialogDB : public QDialog
{
    Q_OBJECT

public:
    // BackupOnly is what a forced backup offers a user who is not the manager.
    enum class Mode { Full, BackupOnly };

    // `caller` is the child window that opened this one and waits for it; it
    // does not count as another open window.
    explicit frmDialogDB(QWidget *parent, Mode mode = Mode::Full, QWidget *caller = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *txtDataBaseName = nullptr;
    QCheckBox *chkBackupDBFile = nullptr;
    QLineEdit *txtBackupFileName = nullptr;
    QLabel *lblBackupFolder = nullptr;
    QLabel *Image2 = nullptr;
    QCheckBox *chkCompactDB = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *cmdExit = nullptr;
    QLabel *lblMessage = nullptr;

    void OKButton_Click();
    // A click on the backup folder or its picture: another backup file.
    void chooseBackupLocation();
    // Checks the proposed name; shows what is wrong in lblMessage.
    bool txtBackupFileName_Validate();

    // Where the backup goes: the proposed name in the default folder, or the
    // file chosen in the dialog.
    QString backupFile() const;
    QString defaultBackupFolder() const;

    // Day, month and year with leading zeros, so no two days share a name.
    static QString proposedBackupName(QDate day);

    // The save dialog, replaced by tests. Returns the chosen file, or empty.
    using SaveFileChooser = std::function<QString(QWidget *parent, const QString &title,
                                                  const QString &proposed, const QString &filter)>;
    static SaveFileChooser setSaveFileChooser(SaveFileChooser chooser);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void loadLocation();
    void setLocation(const QString &caption);
    void UpdateOkButton();
    bool otherWindowsOpen() const;
    void runActions();
    bool confirmOverwrite(const QString &file);
    void setBusy(bool busy);

    Mode m_mode;
    QWidget *m_caller;
    QString m_databaseFolder;
    QString m_locationTag; // the location the window opened with
};

} // namespace lab::shell
