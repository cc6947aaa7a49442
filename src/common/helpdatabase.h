#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Help databases: files a laboratory receives with a new list of codes or
// standard texts, holding one table shaped like the laboratory's own. A file
// is either an SQLite file or an older desktop-database file; its kind is
// told by its first bytes, never by its name. Both are read without being
// changed and without touching the laboratory's connection.
namespace lab::helpdb {

// The rows of `table` in `file`, in the file's order, each holding the values
// of `columns` in that order. Table and column names match whatever their
// letter case in the file. A value is its text (a number as the file's
// library writes it); a missing value is Null. The older format gives a
// missing text as empty text.
//
// Raises lab::Error, naming the file and the cause, when the file cannot be
// read, is of neither kind, lacks the table or one of the columns, or holds a
// value too long to read whole: a help database is taken whole or not at all.
QList<QVariantList> readHelpTable(const QString &file, const QString &table, const QStringList &columns);

} // namespace lab::helpdb
