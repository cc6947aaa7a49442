#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace lab::db {
class Connection;
}

// The referrers' list exchanged between laboratories through a help file: a
// file holding a table Consultant (ConsultantId, Name, Notes) like the
// laboratory's own. The program writes it as an SQLite file; it also reads
// the older desktop-database help files, which it cannot write.
namespace lab::reception {

// The name help files go by: the file dialog offers only files of this name.
inline const QString ConsultantHelpFileName = QStringLiteral("COnsultantData.mdb");

// One row of a help file. A missing name or note is empty text; a missing id
// stays Null.
struct HelpConsultant
{
    QVariant consultantId;
    QString name;
    QString notes;
};

// The help file's referrers, in the file's order. Its kind is told by its
// first bytes: an SQLite file, or else the older format, read without being
// changed. Raises lab::Error when the file cannot be read or holds no table
// Consultant with those columns.
QList<HelpConsultant> readHelpFile(const QString &file);

// How many referrers the laboratory holds.
int laboratoryConsultantCount(db::Connection &connection);

// Replaces `file` by a help file holding every referrer of the laboratory
// and returns how many. The new file is written beside the old one in one
// transaction and takes its place only when whole: a failure (raised as
// lab::Error) leaves the old file as it was.
int exportConsultants(db::Connection &connection, const QString &file);

// Brings a help file's referrers into the laboratory's list, in one
// transaction: a referrer of the same ConsultantId takes the row's name and
// notes, any other is added with its id; the laboratory's other referrers
// stay. New referrers are then numbered past the ids brought in. Returns how
// many rows were brought in; raises lab::Error, having changed nothing.
int importConsultants(db::Connection &connection, const QList<HelpConsultant> &rows);

// The reception counter's dialog choosing a help file, replaced by tests.
// Returns the chosen file, or empty when cancelled. An empty chooser puts the
// real dialog back; the previous chooser is returned.
using HelpFileChooser = std::function<QString(QWidget *parent, const QString &title, const QString &filter)>;
HelpFileChooser setHelpFileChooser(HelpFileChooser chooser);

} // namespace lab::reception
