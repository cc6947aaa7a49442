#pragma once

// Blood counts saved for booked tests, and a visit that holds them, for
// the sheets' and the printed layouts' tests.

#include "patientresultsfixture.h"

#include <QHash>

namespace lab::test {

// Stored columns by name; those not named stay Null.
using StoredRow = QHash<QString, QString>;

inline void saveRow(lab::db::Connection &c, const QString &table, int detailSerial, const StoredRow &values)
{
    QStringList columns{QStringLiteral("\"DetailSerial\"")};
    QStringList marks{QStringLiteral("?")};
    QVariantList bound{detailSerial};
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << lab::db::quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        bound << it.value();
    }
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(lab::db::quoteIdentifier(table), columns.join(u", "), marks.join(u", ")),
              bound);
}

// `row` with `column` set to `value`.
inline StoredRow with(StoredRow row, const QString &column, const QString &value)
{
    row.insert(column, value);
    return row;
}

// The haematology tests of the sample catalogue below, by id.
inline QString bloodTestName(int testId)
{
    switch (testId) {
    case 11: return QStringLiteral("Complete Blood Count");
    case 51: return QStringLiteral("DLC");
    case 52: return QStringLiteral("CBC With Indices");
    case 53: return QStringLiteral("Cross Match");
    default: return QStringLiteral("Cross Match Without Screening");
    }
}

// The sample catalogue (test 11 "Complete Blood Count" is "tblCbc") with
// 51 "DLC" ("tblCbcDLC"), 52 "CBC With Indices" ("tblCbc2"), 53 "Cross
// Match" ("tblBlood") and 54 "Cross Match Without Screening" ("vtblBlood")
// in Haematology.
inline void addBloodCountCatalogue(lab::db::Connection &c)
{
    addSampleCatalogue(c);
    const auto test = [&c](int id, const char *name, const char *code) {
        c.execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") VALUES (?, ?, ?, ?, ?))"),
                  {id, QString::fromLatin1(name), QStringLiteral("400"), QStringLiteral("HAE"), QString::fromLatin1(code)});
    };
    test(51, "DLC", "tblCbcDLC");
    test(52, "CBC With Indices", "tblCbc2");
    test(53, "Cross Match", "tblBlood");
    test(54, "Cross Match Without Screening", "vtblBlood");
}

// A booked test of the catalogue above with its stored row.
struct BookedCount
{
    int testId;
    QString table;
    StoredRow row;
};

// Blood Sugar (its result "96"), then each count booked and its row saved;
// returns the visit's serial.
inline int bloodCountVisit(lab::db::Connection &c, const QList<BookedCount> &counts)
{
    QList<lab::reception::EntryLine> lines{line(20, QStringLiteral("Blood Sugar"), "120.5")};
    for (const BookedCount &count : counts) {
        lines << line(count.testId, bloodTestName(count.testId), "400");
    }
    const auto saved = lab::reception::saveNewEntry(c, sampleContext(), sampleFields(), lines, QTime(9, 30));
    c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ? WHERE "DetailSerial" = ?)"),
              {QStringLiteral("96"), saved.detailSerials[0]});
    for (int i = 0; i < counts.size(); ++i)
        saveRow(c, counts[i].table, saved.detailSerials[i + 1], counts[i].row);
    return saved.entrySerial;
}

} // namespace lab::test
