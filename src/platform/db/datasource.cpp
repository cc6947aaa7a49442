#include "platform/db/datasource.h"

#include "platform/text/error.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace lab::db {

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

std::optional<DataSource> DataSources::find(const QString &name) const
{
    std::optional<DataSource> found;
    for (const QString &file : m_files) {
        if (!QFileInfo::exists(file))
            continue;
        QSettings ini(file, QSettings::IniFormat);
        if (!ini.childGroups().contains(name, Qt::CaseInsensitive))
            continue;
        // Group names keep the case they were written in.
        QString group = name;
        for (const QString &g : ini.childGroups())
            if (g.compare(name, Qt::CaseInsensitive) == 0)
                group = g;
        ini.beginGroup(group);
        DataSource source;
        source.name = name;
        const QString driver = ini.value(QStringLiteral("driver"), QStringLiteral("sqlite")).toString().trimmed().toLower();
        if (driver == QLatin1String("sqlite")) {
            source.driver = DataSource::Driver::Sqlite;
            const QString path = ini.value(QStringLiteral("file")).toString().trimmed();
            source.file = path.isEmpty() ? QString() : QFileInfo(file).dir().absoluteFilePath(path);
        } else if (driver == QLatin1String("postgres") || driver == QLatin1String("postgresql")) {
            source.driver = DataSource::Driver::Postgres;
            source.host = ini.value(QStringLiteral("host"), QStringLiteral("localhost")).toString();
            source.port = ini.value(QStringLiteral("port"), 5432).toInt();
            source.database = ini.value(QStringLiteral("database")).toString();
            source.user = ini.value(QStringLiteral("user")).toString();
            source.password = ini.value(QStringLiteral("password")).toString();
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
    if (auto defined = find(QString::fromLatin1(MainDataSourceName)))
        return *defined;
    return embeddedDefault();
}

QString DataSources::embeddedDefaultPath()
{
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
    source.createIfMissing = true;
    return source;
}

} // namespace lab::db
