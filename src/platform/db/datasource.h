#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lab::db {

// A named definition of where a database lives. Workstations keep them in
// datasources.ini, system-wide (/etc/korvilab) and then per user (the
// user's config folder); a user's definition replaces a system-wide one of
// the same name. The password is never shown or logged: describe() leaves it
// out.
struct DataSource
{
    enum class Driver { Sqlite, Postgres };

    QString name;
    Driver driver = Driver::Sqlite;
    QString file;            // sqlite
    QString host;            // postgres
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString group;           // the laboratory's group, which shares its files
    bool createIfMissing = false; // only the embedded default may create its file
    // The laboratory's own database: open() takes only one the program made,
    // or an empty one it may make whole (see requireLaboratoryDatabase).
    bool laboratory = false;

    QString describe() const;
};

inline constexpr auto MainDataSourceName = "dbMicrosoft";

class DataSources
{
public:
    // The files read, in order; later files win.
    static QStringList defaultFiles();
    explicit DataSources(QStringList files = defaultFiles());

    // The definition of `name`, or nullopt when no file defines it. A file
    // that is there but cannot be read or holds no definitions, an unknown
    // driver and an unknown group raise lab::Error naming the file: taking
    // such a file for "nothing defined" would start a new empty laboratory.
    std::optional<DataSource> find(const QString &name) const;

    // The main data source: its definition, or the embedded default database
    // in the user's data folder when no data-source file is there. A file
    // that is there but does not define it raises lab::Error naming the file.
    DataSource main() const;

    static DataSource embeddedDefault();
    static QString embeddedDefaultPath();

private:
    QStringList m_files;
};

// The database file, its journals, copies and backups hold patients and
// password hashes: they are readable and writable by their owner only, or
// also by the data source's group (and then belong to that group).
void protectDataFile(const DataSource &source, const QString &file);
// Creates `file` empty with that protection; nothing happens when it exists.
void createDataFile(const DataSource &source, const QString &file);
// Whatever else the process creates is its owner's only, whatever umask the
// session gave it. Called once at program start.
void keepNewFilesPrivate();

} // namespace lab::db
