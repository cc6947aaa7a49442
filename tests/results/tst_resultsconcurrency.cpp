#include "platform/db/connection.h"
#include "receptionfixture.h"
#include "resultsavereport.h"
#include "testmain.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <vector>

using namespace lab::test;
using lab::db::Connection;

namespace {

constexpr int ResultWorkstations = 4;
constexpr int ResultVisits = 200;
constexpr int SlotMs = 4;
constexpr int ResultSaverTimeoutMs = 240000;
const QString UnsetResult = QStringLiteral("..."); // the column's default

// One save as a workstation told it, and whose it was.
struct ToldSave
{
    int workstation = 0;
    ResultSaveReport report;
};

// A row's audit lines, by the workstation each names, oldest first; empty
// with `problem` set when a line is not one AuditLine writes.
QList<int> auditedWorkstations(const QString &editedBy, QString &problem)
{
    static const QRegularExpression format(
        QStringLiteral(R"(^ShiftId=1,EmployeeId=(\d+),EmployeeName=([^,;]+),EditsDateTime=[^,;]+;$)"));
    QList<int> workstations;
    const QStringList lines = editedBy.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty() && i == lines.size() - 1)
            break;
        const auto match = format.match(lines[i]);
        if (!match.hasMatch() || match.captured(2) != resultSaverName(match.captured(1).toInt())) {
            problem = QStringLiteral("audit line '%1'").arg(lines[i]);
            return {};
        }
        workstations << match.captured(1).toInt();
    }
    return workstations;
}

struct Outcome
{
    int stored = 0;
    int refused = 0;
    int lost = 0; // told "saved", yet its audit line is gone or its result was written over unseen
    QString problem;
};

// Checks the results and audit lines against what the workstations were
// told. A stored save is kept when its audit line is in its row's history
// and the save after it there read its result (the last one: the row holds
// its result). Every audit line must be a stored save's, and a row without
// any keeps the unset result.
Outcome checkStoredResults(Connection &c, const QList<ToldSave> &told)
{
    Outcome outcome;
    QHash<int, QHash<int, ResultSaveReport>> storedByRow; // by DetailSerial, then workstation
    for (const ToldSave &save : told) {
        if (!save.report.stored) {
            ++outcome.refused;
            continue;
        }
        ++outcome.stored;
        storedByRow[save.report.detailSerial].insert(save.workstation, save.report);
    }

    const auto rows = c.query(QStringLiteral(R"(SELECT "DetailSerial", "Result", "EditedBy" FROM "PatEntDetail")"));
    for (const QVariantList &row : rows.rows) {
        const int detail = row[0].toInt();
        const QString result = row[1].toString();
        const QList<int> history = auditedWorkstations(row[2].toString(), outcome.problem);
        if (!outcome.problem.isEmpty())
            return outcome;
        const QHash<int, ResultSaveReport> stored = storedByRow.value(detail);
        if (history.isEmpty() && result != UnsetResult) {
            outcome.problem = QStringLiteral("test %1 holds %2 and no audit line").arg(detail).arg(result);
            return outcome;
        }
        for (qsizetype k = 0; k < history.size(); ++k) {
            if (!stored.contains(history[k]) || history.indexOf(history[k]) != k) {
                outcome.problem =
                    QStringLiteral("test %1 has an audit line of workstation %2, which saved it no result there")
                        .arg(detail)
                        .arg(history[k]);
                return outcome;
            }
        }
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            const qsizetype k = history.indexOf(it.key());
            const bool kept =
                k >= 0 && (k == history.size() - 1 ? result == it->wrote : stored[history[k + 1]].read == it->wrote);
            if (!kept)
                ++outcome.lost;
        }
    }
    return outcome;
}

} // namespace

class tst_ResultsConcurrency : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
    }

    void workstationsSavingOneVisitLoseNoResult_data() { addDialectRows(); }

    // Workstations save a result of the same visit at about the same time,
    // visit after visit: a save may be refused, but none told "saved" is
    // written over by one that never saw it.
    void workstationsSavingOneVisitLoseNoResult()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        for (int v = 0; v < ResultVisits; ++v)
            lab::reception::saveNewEntry(c, sampleContext(), sampleFields(),
                                         {line(10, QStringLiteral("Haemoglobin"), "150"),
                                          line(20, QStringLiteral("Blood Sugar"), "120.5"),
                                          line(21, QStringLiteral("Urea"), "200")});

        std::vector<std::unique_ptr<QProcess>> savers;
        for (int w = 1; w <= ResultWorkstations; ++w) {
            auto saver = std::make_unique<QProcess>();
            saver->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            saver->start(program(QStringLiteral("resultsaver")),
                         {db.address(), QString::number(w), QString::number(SlotMs)});
            savers.push_back(std::move(saver));
        }
        for (auto &saver : savers) {
            while (!saver->canReadLine())
                QVERIFY(saver->waitForReadyRead(ResultSaverTimeoutMs));
            QCOMPARE(saver->readLine(), QByteArray("ready\n"));
        }
        for (auto &saver : savers) {
            saver->write("go\n");
            QVERIFY(saver->waitForBytesWritten(ResultSaverTimeoutMs)); // now, not while the one before is awaited
        }

        QList<ToldSave> told;
        for (int w = 1; w <= ResultWorkstations; ++w) {
            QProcess &saver = *savers[w - 1];
            QVERIFY(saver.waitForFinished(ResultSaverTimeoutMs));
            QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
            QCOMPARE(saver.exitCode(), 0);
            const QList<QByteArray> reports = saver.readAllStandardOutput().split('\n');
            for (const QByteArray &text : reports) {
                if (text.isEmpty())
                    continue;
                const auto report = ResultSaveReport::fromLine(text);
                QVERIFY2(report, text.constData());
                told << ToldSave{w, *report};
            }
        }
        QCOMPARE(told.size(), ResultWorkstations * ResultVisits); // one save of each visit each

        const Outcome outcome = checkStoredResults(c, told);
        qInfo("%d visits, %d workstations: %d saves stored, %d refused, %d lost", ResultVisits, ResultWorkstations,
              outcome.stored, outcome.refused, outcome.lost);
        QVERIFY2(outcome.problem.isEmpty(), qPrintable(outcome.problem));
        QCOMPARE(outcome.lost, 0);
        QVERIFY(outcome.refused > 0); // the workstations did meet at a visit
    }
};

LAB_TEST_GUILESS_MAIN(tst_ResultsConcurrency)
#include "tst_resultsconcurrency.moc"
