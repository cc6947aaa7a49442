/*
 * Reads the definitions of data sources from a list of INI files, and creates and protects the
 * data files they name. find() goes through the files in order and main() builds on it, turning to
 * an embedded SQLite file only when no definition file exists. Each file passes
 * checkDefinitionFile before QSettings reads it, so that an unreadable or meaningless file is
 * reported rather than passed over. The functions at the end set a data file's mode and group from
 * its DataSource.
 */
#include "platform/db/datasource.h"

#include "platform/text/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lab::db {

namespace {

// `why` finishes the sentence begun with the file's name and brings its own full stop, as in "is
// not UTF-8 text."
[[noreturn]] void unusable(const QString &file, const QString &why)
{
    throw lab::Error(ErrorCode::DataSource, QStringLiteral("The data-source file %1 %2").arg(file, why));
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isSectionLine(QStringView line)
{
    // Trimming also removes the carriage return of a Windows line end, as the caller splits at
    // newlines only. "[ lab ]" counts as a section, while "[]" and "[  ]" do not.
    line = line.trimmed();
    return line.size() > 2 && line.startsWith(u'[') && line.endsWith(u']') && !line.mid(1, line.size() - 2).trimmed().isEmpty();
}

// Whether `file` is there to be read. A file that is there (even a link to
// nowhere) but cannot be read, is not UTF-8 or defines nothing is an error.
bool checkDefinitionFile(const QString &file)
{
    struct stat entry;
    // lstat looks at the entry itself, not at what a link points to. A link to nowhere therefore
    // succeeds here and fails at open() below, instead of passing for a missing file.
    if (::lstat(QFile::encodeName(file).constData(), &entry) != 0) {
        // ENOTDIR means that a part of the path is not a folder, so the file cannot exist either.
        // Other errors, such as a folder that may not be searched, say nothing about its absence
        // and are raised.
        if (errno == ENOENT || errno == ENOTDIR)
            return false;
        unusable(file, QStringLiteral("cannot be read: %1.").arg(systemError(errno)));
    }
    if (QFileInfo(file).isDir())
        unusable(file, QStringLiteral("is a folder, not a file."));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        unusable(file, QStringLiteral("cannot be read: %1.").arg(f.errorString()));
    const QByteArray bytes = f.readAll();
    // readAll() returns whatever it got before a failure, so the error has to be asked for
    // separately.
    if (f.error() != QFileDevice::NoError)
        unusable(file, QStringLiteral("cannot be read: %1.").arg(f.errorString()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder does its work as the result becomes a QString, so hasError() tells something
    // only after this line.
    const QString text = utf8(bytes);
    if (utf8.hasError())
        unusable(file, QStringLiteral("is not UTF-8 text."));
    // An empty file splits into one empty line, which is no section, and so is refused below as
    // well.
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (std::none_of(lines.begin(), lines.end(), [](const QString &line) { return isSectionLine(line); }))
        unusable(file, QStringLiteral("defines no data source: each definition starts with its name in brackets, "
                                      "such as [%1].")
                           .arg(QLatin1String(MainDataSourceName)));
    return true;
}

// The maintenance database and the templates every new database is copied
// from. Names reach the server as they are written, case and all.
bool isServersOwnDatabase(const QString &database)
{
    return database == QLatin1String("postgres") || database == QLatin1String("template0")
           || database == QLatin1String("template1");
}

// The group named `name`; nullopt when the system has none of that name.
std::optional<gid_t> groupNamed(const QString &name)
{
    const QByteArray wanted = name.toLocal8Bit();
    struct group entry;
    struct group *found = nullptr;
    std::vector<char> buffer(16384);
    // A result of 0 with `found` still null means that there is no such group. The entry's strings
    // lie in `buffer`, so only the number may leave this function.
    if (::getgrnam_r(wanted.constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    return found->gr_gid;
}

[[noreturn]] void cannotProtect(const DataSource &source, const QString &file, const QString &why)
{
    throw lab::Error(ErrorCode::DataSource,
                     QStringLiteral("Cannot keep %1 of data source \"%2\" private%3: %4")
                         .arg(file, source.name,
                              source.group.isEmpty() ? QString() : QStringLiteral(" to the group \"%1\"").arg(source.group),
                              why));
}

// Mode 0600 for the owner alone, or 0660 when a group shares the file. Other users get no access
// in either case.
mode_t dataFileMode(const DataSource &source)
{
    return source.group.isEmpty() ? (S_IRUSR | S_IWUSR) : (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP);
}

// Gives the open file `fd` (or, when it is -1, the file of that name) the
// data source's protection.
void protect(const DataSource &source, const QString &file, int fd)
{
    const QByteArray path = QFile::encodeName(file);
    const mode_t mode = dataFileMode(source);
    // With a descriptor the change reaches the very file that was opened, whatever its name refers
    // to by now.
    if ((fd >= 0 ? ::fchmod(fd, mode) : ::chmod(path.constData(), mode)) != 0)
        cannotProtect(source, file, systemError(errno));
    if (source.group.isEmpty())
        return;
    const std::optional<gid_t> group = groupNamed(source.group);
    if (!group)
        cannotProtect(source, file, QStringLiteral("this computer has no such group"));
    // uid_t(-1) leaves the owner as it is. Without special rights, a user can give a file only to
    // a group he belongs to, so an existing group can still fail here.
    if ((fd >= 0 ? ::fchown(fd, uid_t(-1), *group) : ::chown(path.constData(), uid_t(-1), *group)) != 0)
        cannotProtect(source, file, systemError(errno));
}

} // namespace

// Tells where the data is and, for a server, the user's name, but leaves the password out.
QString DataSource::describe() const
{
    if (driver == Driver::Sqlite)
        return QStringLiteral("%1 (SQLite file %2)").arg(name, file);
    return QStringLiteral("%1 (PostgreSQL database %2 on %3:%4 as %5)")
        .arg(name, database, host)
        .arg(port)
        .arg(user);
}

QStringList DataSources::defaultFiles()
{
    const QString fileName = QStringLiteral("datasources.ini");
    // The order matters: find() lets later files win, so a user's own definition replaces the one
    // for the whole computer.
    QStringList files{QStringLiteral("/etc/korvilab/") + fileName};
    const QString userConfig = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!userConfig.isEmpty())
        files << QDir(userConfig).filePath(fileName);
    return files;
}

DataSources::DataSources(QStringList files)
    : m_files(std::move(files))
{
}

// Goes on after a match, so the last file that defines the name wins. Its definition counts whole
// and keys are not merged: if the first file gives a host and the second only a driver and a
// database, the host is "localhost" again. A faulty definition raises an error even where a later
// file would replace it.
std::optional<DataSource> DataSources::find(const QString &name) const
{
    std::optional<DataSource> found;
    for (const QString &file : m_files) {
        if (!checkDefinitionFile(file))
            continue;
        QSettings ini(file, QSettings::IniFormat);
        if (ini.status() != QSettings::NoError)
            unusable(file, QStringLiteral("cannot be read as a list of data sources."));
        if (!ini.childGroups().contains(name, Qt::CaseInsensitive))
            continue;
        // Group names keep the case they were written in.
        QString group = name;
        // Finds the section's own spelling for beginGroup(): asked for "lab" in a file with [Lab],
        // `group` becomes "Lab", while source.name stays "lab". This has to run before
        // beginGroup(), after which childGroups() would list the groups inside that section.
        for (const QString &g : ini.childGroups())
            if (g.compare(name, Qt::CaseInsensitive) == 0)
                group = g;
        ini.beginGroup(group);
        DataSource source;
        source.name = name;
        source.group = ini.value(QStringLiteral("group")).toString().trimmed();
        // Checked at lookup, so that a misspelt group is reported with the definition file that
        // names it, not later when a data file is to be protected.
        if (!source.group.isEmpty() && !groupNamed(source.group))
            unusable(file, QStringLiteral("names the group \"%1\" for data source \"%2\", which this computer does not know.")
                               .arg(source.group, name));
        // Only a missing key means SQLite. A "driver=" with nothing after it gives an empty text
        // and ends below as an unknown driver.
        const QString driver = ini.value(QStringLiteral("driver"), QStringLiteral("sqlite")).toString().trimmed().toLower();
        if (driver == QLatin1String("sqlite")) {
            source.driver = DataSource::Driver::Sqlite;
            const QString path = ini.value(QStringLiteral("file")).toString().trimmed();
            // A relative path counts from the definition file's folder, not the working directory:
            // "data/lab.sqlite" in /srv/lab/datasources.ini becomes /srv/lab/data/lab.sqlite. An
            // empty path is kept empty, as absoluteFilePath() would turn it into the folder
            // itself.
            source.file = path.isEmpty() ? QString() : QFileInfo(file).dir().absoluteFilePath(path);
        } else if (driver == QLatin1String("postgres") || driver == QLatin1String("postgresql")) {
            source.driver = DataSource::Driver::Postgres;
            source.host = ini.value(QStringLiteral("host"), QStringLiteral("localhost")).toString();
            source.port = ini.value(QStringLiteral("port"), 5432).toInt();
            source.database = ini.value(QStringLiteral("database")).toString();
            source.user = ini.value(QStringLiteral("user")).toString();
            source.password = ini.value(QStringLiteral("password")).toString();
            // The server would take the database named as the user, and its
            // own databases are no place for a laboratory's tables.
            if (source.database.isEmpty())
                unusable(file, QStringLiteral("names no database for data source \"%1\".").arg(name));
            if (isServersOwnDatabase(source.database))
                unusable(file, QStringLiteral("names the PostgreSQL server's own database \"%1\" for data source "
                                              "\"%2\": the laboratory needs a database of its own.")
                                   .arg(source.database, name));
        } else {
            throw lab::Error(ErrorCode::DataSource,
                             QStringLiteral("Data source \"%1\" in %2 names the unknown driver \"%3\".")
                                 .arg(name, file, driver));
        }
        found = source;
    }
    return found;
}

DataSource DataSources::main() const
{
    if (std::optional<DataSource> defined = find(QString::fromLatin1(MainDataSourceName))) {
        // find() does not set this flag, so a caller that looks up the main name through find()
        // gets the source without it.
        defined->laboratory = true;
        return *defined;
    }
    // A file that is there speaks for the laboratory: one that does not
    // define it (a misspelt name, say) must not open a new empty one.
    QStringList files, defined;
    // Reached only when no file defines the main source. This second pass gathers the files that
    // exist and the sections they hold, for the message below.
    for (const QString &file : m_files) {
        if (!checkDefinitionFile(file))
            continue;
        files << file;
        for (const QString &group : QSettings(file, QSettings::IniFormat).childGroups())
            defined << QStringLiteral("[%1]").arg(group);
    }
    if (files.isEmpty())
        return embeddedDefault();
    // A section that stands in both files is named once.
    defined.removeDuplicates();
    const bool one = files.size() == 1;
    QString text = QStringLiteral("The data-source %1 %2 %3 not define the main data source [%4]")
                       .arg(one ? QStringLiteral("file") : QStringLiteral("files"), files.join(QStringLiteral(" and ")),
                            one ? QStringLiteral("does") : QStringLiteral("do"), QLatin1String(MainDataSourceName));
    if (!defined.isEmpty())
        text += QStringLiteral("; %1 %2").arg(one ? QStringLiteral("it defines") : QStringLiteral("they define"),
                                              defined.join(QStringLiteral(", ")));
    throw lab::Error(ErrorCode::DataSource, text + QLatin1Char('.'));
}

QString DataSources::embeddedDefaultPath()
{
    // The platform's folder for the program's data is used when there is one, otherwise a hidden
    // folder in the user's home.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::home().filePath(QStringLiteral(".korvilab"));
    return QDir(folder).filePath(QStringLiteral("korvilab.sqlite"));
}

DataSource DataSources::embeddedDefault()
{
    DataSource source;
    source.name = QString::fromLatin1(MainDataSourceName);
    source.driver = DataSource::Driver::Sqlite;
    source.file = embeddedDefaultPath();
    // Set for this source only; find() leaves the flag as DataSource has it.
    source.createIfMissing = true;
    source.laboratory = true;
    return source;
}

void protectDataFile(const DataSource &source, const QString &file)
{
    protect(source, file, -1);
}

// O_EXCL lets exactly one caller make the file, readable and writable by its owner alone from the
// first moment. If the file is already there, it is left as it is, mode and group included. The
// folder must exist beforehand.
void createDataFile(const DataSource &source, const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST) // another copy of the program made it a moment ago
            return;
        cannotProtect(source, file, systemError(errno));
    }
    // A file that could not be protected is removed again. Left behind, it would make the next
    // call stop at EEXIST and take it for finished.
    try {
        protect(source, file, fd);
    } catch (...) {
        ::close(fd);
        ::unlink(QFile::encodeName(file).constData());
        throw;
    }
    ::close(fd);
}

// The mask holds for the whole process and only for files made after the call: a file asked for
// with 0666 gets 0600. It does not limit chmod or fchmod, so protect() can still open a data file
// to its group.
void keepNewFilesPrivate()
{
    ::umask(S_IRWXG | S_IRWXO);
}

} // namespace lab::db
