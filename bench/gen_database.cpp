// Generates a realistic laboratory database for benchmarks and trials:
//   lab_gendb <days> <file>
// A catalogue of 300 tests in 15 categories, 200 consultants, 50 customers,
// and 150 visits a day for <days> days from 1 January 2024, saved through
// the reception's own entry save; the results of every day but the last are
// entered, and one visit in fifty is modified (with its audit copy).

#include "labdata.h"

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/schema.h"
#include "platform/text/error.h"
#include "reception/entryaudit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

using namespace lab;

namespace {

constexpr int VisitsPerDay = 150;
const QDate FirstDay(2024, 1, 1);

void enterResults(db::Connection &c, bench::VisitMaker &maker, const reception::SavedEntry &saved,
                  const QList<reception::EntryLine> &lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString result = maker.resultFor(lines[i].testId);
        if (result != QLatin1String("..."))
            c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ? WHERE "DetailSerial" = ?)"),
                      {result, saved.detailSerials[i]});
    }
}

// A later correction at the counter: the audit copy first, then the change
// and its audit line.
void modify(db::Connection &c, const reception::SavedEntry &saved, const bench::Visit &visit)
{
    // Corrected the same working day, so the audit report finds it there.
    reception::SaveEntryAudit(c, saved.entrySerial, QDateTime(visit.context.workingDate, QTime(18, 0)));
    c.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "Paid" = "Paid" + "DueBalance", "DueBalance" = 0, "EditedBy" = ? )"
                             R"(WHERE "EntrySerial" = ?)"),
              {QStringLiteral("ShiftId=%1,EmployeeId=%2,EmployeeName=Operator,EditsDateTime=%3;\r\n")
                   .arg(visit.context.shiftId)
                   .arg(visit.context.employeeId)
                   .arg(visit.context.workingDate.toString(QStringLiteral("dd/MM/yyyy"))),
               saved.entrySerial});
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int days = args.size() == 3 ? args[1].toInt(&ok) : 0;
    if (!ok || days < 1) {
        std::fprintf(stderr, "usage: lab_gendb <days> <file>\n");
        return 1;
    }
    const QString file = args[2];
    if (QFileInfo::exists(file)) {
        std::fprintf(stderr, "%s exists; give a new file.\n", qPrintable(file));
        return 1;
    }
    text::registerTextTypes();

    try {
        QElapsedTimer timer;
        timer.start();
        db::DataSource source;
        source.name = QStringLiteral("generated");
        source.file = file;
        source.createIfMissing = true;
        db::Connection c;
        c.open(source);
        db::createOrUpgrade(c);
        QRandomGenerator random(20240101);
        bench::addReferenceData(c, random);

        bench::VisitMaker maker(c, 786);
        qint64 visits = 0;
        for (int d = 0; d < days; ++d) {
            const QDate day = FirstDay.addDays(d);
            db::Transaction transaction(c); // one commit a day; each save is a savepoint in it
            for (const bench::Visit &visit : maker.day(day, VisitsPerDay)) {
                const auto saved = reception::saveNewEntry(c, visit.context, visit.fields, visit.lines, visit.time);
                if (d < days - 1)
                    enterResults(c, maker, saved, visit.lines);
                if (++visits % 50 == 0)
                    modify(c, saved, visit);
            }
            transaction.commit();
            if ((d + 1) % 30 == 0)
                std::fprintf(stderr, "%d days\n", d + 1);
        }
        c.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const qint64 lines = c.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "PatEntDetail")")).toLongLong();
        c.close();
        const double seconds = timer.nsecsElapsed() / 1e9;
        std::printf("%d days, %lld visits, %lld booked tests: %.1f MB in %.1f s\n", days,
                    static_cast<long long>(visits), static_cast<long long>(lines),
                    QFileInfo(file).size() / (1024.0 * 1024.0), seconds);
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
