#pragma once

// What a resultsaver process tells of each of its saves, one line each, and
// how the test reads those lines back.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace lab::test {

// The name a result-saving workstation gives itself in its audit lines.
inline QString resultSaverName(int workstation)
{
    return QStringLiteral("Workstation %1").arg(workstation);
}

struct ResultSaveReport
{
    int detailSerial = 0;
    bool stored = false; // false: refused, the result was changed at another workstation
    QString read;        // the result as the workstation found it
    QString wrote;       // the result it saved

    // "<detail> stored|refused <wrote> <read>": the results hold no tab.
    QByteArray line() const
    {
        return QByteArray::number(detailSerial) + '\t' + (stored ? "stored" : "refused") + '\t' + wrote.toUtf8() + '\t'
               + read.toUtf8() + '\n';
    }

    static std::optional<ResultSaveReport> fromLine(const QByteArray &line)
    {
        const QList<QByteArray> parts = (line.endsWith('\n') ? line.chopped(1) : line).split('\t');
        if (parts.size() != 4 || (parts[1] != "stored" && parts[1] != "refused"))
            return std::nullopt;
        bool ok = false;
        const int detail = parts[0].toInt(&ok);
        if (!ok)
            return std::nullopt;
        return ResultSaveReport{detail, parts[1] == "stored", QString::fromUtf8(parts[3]), QString::fromUtf8(parts[2])};
    }
};

} // namespace lab::test
