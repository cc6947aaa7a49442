#include "platform/ui/filedialog.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPointer>

namespace lab::ui {

namespace {

// What a listing already knows of an entry (folder or file, from the stat
// it made) and its name; never its contents.
class NameOnlyIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        const QMimeType mime = typeByName(info);
        const QIcon themed = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
        return themed.isNull() ? icon(File) : themed;
    }

    QString type(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Drive");
        if (info.isDir())
            return QStringLiteral("Folder");
        if (info.isFile()) {
            const QMimeType mime = typeByName(info);
            return mime.comment().isEmpty() ? mime.name() : mime.comment();
        }
        return info.isSymLink() ? QStringLiteral("Shortcut") : QStringLiteral("Unknown");
    }

private:
    static QMimeType typeByName(const QFileInfo &info)
    {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

// A proposed file split as Qt's own dialogs split it: the folder to open in
// (empty: the one the last dialog showed) and the name to offer.
struct Start
{
    QString folder;
    QString name;
};

Start startAt(const QString &proposed)
{
    if (proposed.isEmpty())
        return {};
    const QFileInfo file(QDir::current(), proposed);
    if (file.isDir())
        return {QDir::cleanPath(file.absoluteFilePath()), {}};
    const QFileInfo folder(file.absolutePath());
    return {folder.isDir() ? folder.absoluteFilePath() : QString(), file.fileName()};
}

QString chooseFile(QWidget *parent, const QString &title, const QString &proposed, const QString &filter,
                   QFileDialog::AcceptMode mode, QFileDialog::Options options)
{
    const Start start = startAt(proposed);
    NameOnlyIconProvider icons;
    // Built on the folder alone: a file named at construction would be looked
    // up at once, before our icons are in place.
    QPointer<QFileDialog> dialog = new QFileDialog(parent, title, start.folder, filter);
    dialog->setOptions(options | QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(&icons);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->selectFile(start.name);
    dialog->setAcceptMode(mode);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog) // its parent went while it was open
        return {};
    const QString chosen = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog;
    return chosen;
}

} // namespace

QString openFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    return chooseFile(parent, title, folder, filter, QFileDialog::AcceptOpen, {});
}

QString saveFileName(QWidget *parent, const QString &title, const QString &proposed, const QString &filter,
                     QFileDialog::Options options)
{
    return chooseFile(parent, title, proposed, filter, QFileDialog::AcceptSave, options);
}

} // namespace lab::ui
