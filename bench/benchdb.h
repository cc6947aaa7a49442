#pragma once

// The database a benchmark works on: a copy of the file given, so the file
// is never changed, opened as a workstation opens it.

#include "common/globals.h"
#include "platform/db/datasource.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

namespace lab::bench {

// The copy's path in `dir`; empty, having said why, when it cannot be made.
inline QString copyDatabase(const QTemporaryDir &dir, const QString &from)
{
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
