/*
 * Runs the entrysaver program as separate processes against one database and then inspects what
 * they left behind. One test lets many savers finish side by side, and the other kills them one
 * after another in the middle of their work. Both hand the database to checkSavedEntries, which
 * works out the expected lab numbers and line counts itself and returns the first problem it finds
 * as text.
 */
#include "platform/db/connection.h"
#include "receptionfixture.h"
#include "reception/labnumbers.h"
#include "saverplan.h"
#include "testmain.h"

#include <QProcess>
#include <QSet>
#include <QRandomGenerator>
#include <QTest>

#include <memory>
#include <vector>

using namespace lab::test;
using lab::db::Connection;

namespace {

constexpr int Workstations = 32;
constexpr int VisitsEach = 100;
constexpr int Kills = 20;
// The limit applies to each single wait, not to the whole test.
constexpr int SaverTimeoutMs = 240000;

// Returns without waiting for the process to start, and the caller owns it. Error output goes to
// the test's own, while standard output stays readable for waitForReadyRead.
std::unique_ptr<QProcess> startSaver(const QString &database, int workstation, int visits)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(lab::test::program(QStringLiteral("entrysaver")),
                   {database, QString::number(workstation), QString::number(visits), QStringLiteral("0")});
    return process;
}

// What the savers left: every entry whole (its lines as planned, its total
// their sum), no line without its entry, the lab numbers issued in the
// scheme's sequence without a gap or a repeat, the lock flag down and an
// SQLite file sound. Returns the problems found, and the number of entries.
QString checkSavedEntries(Connection &c, int &entries)
{
    const auto numbers = c.query(QStringLiteral(R"(SELECT "PatientNo" FROM "PatientEntry" ORDER BY "EntrySerial")"));
    // The check replays the sequence from its start, so it holds only for a database whose first
    // entry was numbered A001.
    QString expected = QStringLiteral("A001");
    for (const auto &row : numbers.rows) {
        if (row[0].toString() != expected)
            return QStringLiteral("lab number %1 where %2 was due").arg(row[0].toString(), expected);
        expected = lab::reception::NextLabNoLettered(expected);
    }
    // After the loop, expected is the number due next, or still A001 when nothing was saved. A
    // number used up without an entry would show here as a stored value that is ahead.
    if (storedLabNo(c) != expected)
        return QStringLiteral("the next lab number is %1, not %2").arg(storedLabNo(c), expected);
    entries = numbers.rows.size();

    // The left join keeps an entry that has no lines, and counting DetailSerial gives 0 for it
    // where COUNT(*) would give 1.
    const auto visits = c.query(QStringLiteral(
        R"(SELECT e."LabRegisterNo", e."AmountTotal", COUNT(d."DetailSerial"), SUM(d."Rate") FROM "PatientEntry" e )"
        R"(LEFT JOIN "PatEntDetail" d ON d."EntrySerial" = e."EntrySerial" GROUP BY e."EntrySerial", e."LabRegisterNo", e."AmountTotal")"));
    QSet<QString> seen;
    for (const auto &row : visits.rows) {
        const QString registerNo = row[0].toString();
        // A register number such as 3-17 yields the arguments 3 and 17 for linesFor, which tells
        // how many lines that visit must have.
        const QStringList parts = registerNo.split(QLatin1Char('-'));
        if (parts.size() != 2 || seen.contains(registerNo))
            return QStringLiteral("visit %1 is unknown or saved twice").arg(registerNo);
        seen << registerNo;
        if (row[2].toInt() != linesFor(parts[0].toInt(), parts[1].toInt()))
            return QStringLiteral("visit %1 has %2 lines").arg(registerNo).arg(row[2].toInt());
        if (row[1].toDouble() != row[3].toDouble())
            return QStringLiteral("visit %1 totals %2, its lines %3").arg(registerNo, row[1].toString(), row[3].toString());
    }
    // The query above starts from the entries and cannot see stray lines. Here the join drops
    // them: with 10 lines, one of them stray, the counts are 10 and 9.
    if (countOf(c, QStringLiteral("PatEntDetail"))
        != c.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "PatEntDetail" d JOIN "PatientEntry" e ON e."EntrySerial" = d."EntrySerial")"))
               .toInt())
        return QStringLiteral("lines without their entry");
    if (c.scalar(QStringLiteral(R"(SELECT "FieldLocked" FROM "SysValues")")).toInt() != 0)
        return QStringLiteral("the lock flag stayed up");
    if (c.dialect() == lab::db::Dialect::Sqlite) {
        // SQLite answers with the single row "ok" when the file is sound, otherwise with
        // descriptions of the damage, of which the first is reported.
        const QString integrity = c.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok"))
            return QStringLiteral("integrity check: ") + integrity;
    }
    return {};
}

} // namespace

class tst_EntryConcurrency : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
    }

    void workstationsSavingAtOnceNeverShareANumber_data()
    {
        addDialectRows();
    }

    void workstationsSavingAtOnceNeverShareANumber()
    {
        LAB_DATABASE_FOR_ROW(db);
        // Destroying a QProcess kills it if it still runs, so a failed check below leaves no
        // savers behind.
        std::vector<std::unique_ptr<QProcess>> savers;
        for (int w = 1; w <= Workstations; ++w)
            savers.push_back(startSaver(db.address(), w, VisitsEach));
        // Waiting begins only after all savers are started; a wait in the loop above would run
        // them one by one and remove the contention.
        for (auto &saver : savers) {
            QVERIFY(saver->waitForFinished(SaverTimeoutMs));
            QCOMPARE(saver->exitStatus(), QProcess::NormalExit);
            QCOMPARE(saver->exitCode(), 0);
        }

        int entries = 0;
        const QString problem = checkSavedEntries(db.connection(), entries);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // checkSavedEntries also accepts a consistent database with too few entries, so the total
        // of 32 * 100 = 3200 is compared separately.
        QCOMPARE(entries, Workstations * VisitsEach); // none lost
    }

    void killedSaverLeavesNoHalfSavedEntry_data()
    {
        addDialectRows();
    }

    void killedSaverLeavesNoHalfSavedEntry()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto *random = QRandomGenerator::global();
        int entries = 0;
        for (int kill = 1; kill <= Kills; ++kill) {
            // The visit count is far more than a saver can finish before the kill. The kill number
            // serves as workstation number, and the database is kept between rounds, so each check
            // covers the earlier rounds too.
            auto saver = startSaver(db.address(), kill, 1000000);
            QVERIFY(saver->waitForReadyRead(SaverTimeoutMs)); // "ready": the database is open
            // Waits 5 to 119 ms, as the upper bound is exclusive, so that the kills fall at
            // different points of a save.
            QTest::qSleep(random->bounded(5, 120));
            saver->kill();
            // The process must be gone before the check, or it could still be writing while the
            // tables are read.
            QVERIFY(saver->waitForFinished(SaverTimeoutMs));

            const QString problem = checkSavedEntries(db.connection(), entries);
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("after kill %1: %2").arg(kill).arg(problem)));
        }
        QVERIFY(entries > 0); // the savers did save between the kills
    }
};

LAB_TEST_GUILESS_MAIN(tst_EntryConcurrency)
#include "tst_entryconcurrency.moc"
