#pragma once

// The database a benchmark works on: a copy of the file given, so the file
// is never changed, opened as a workstation opens it.

#include "common/globals.h"
#include "platform/db/datasource.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

namespace lab::bench {

// The path in `dir` of a copy of the database the command line names
// first; empty, having shown `usage` or said why, when there is none.
inline QString copyDatabase(const QTemporaryDir &dir, const QStringList &args, const char *usage)
{
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return {};
    }
    const QString &from = args[1];
    const QString file = dir.filePath(QStringLiteral("year.sqlite"));
    if (!QFile::copy(from, file)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(from));
        return {};
    }
    return file;
}

// The shared connection open on `file` with the settings row loaded.
inline db::DataSource openWorkstation(const QString &file)
{
    db::DataSource source;
    source.name = QStringLiteral("bench");
    source.file = file;
    gCnn.open(source);
    LoadSysValues();
    return source;
}

} // namespace lab::bench
