#pragma once

// Fixed-format tests of the chemistry sheets booked for a visit, their rows
// saved and read back by the result table's columns, and a sheet opened for
// a booked test as result entry or direct entry opens it.

#include "common/fixformats.h"
#include "common/resultsheet.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "chemistrykit.h"
#include "patientresultsfixture.h"
#include "sheetkit.h"

#include <QScopeGuard>
#include <QTimer>

#include <functional>

namespace lab::test {

// A fixed-format test of the catalogue.
struct FixedTest
{
    int testId;
    const char *name;
    const char *code;
};

// The stone analysis' result table.
inline const QString StoneTable = QStringLiteral("tblStone");

// A row of `table` for the booked test: its values in column order, the
// columns not given left Null.
inline void saveResultRow(lab::db::Connection &c, const QString &table, int detailSerial, const QStringList &values)
{
    QStringList quoted{lab::db::quoteIdentifier(QStringLiteral("DetailSerial"))};
    QStringList marks{QStringLiteral("?")};
    QVariantList bound{detailSerial};
    const QStringList columns = resultColumns(table);
    for (qsizetype i = 0; i < values.size(); ++i) {
        quoted << lab::db::quoteIdentifier(columns[i]);
        marks << QStringLiteral("?");
        bound << values[i];
    }
    c.execute(QStringLiteral("INSERT INTO ") + lab::db::quoteIdentifier(table) + QStringLiteral(" (")
                  + quoted.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", "))
                  + QStringLiteral(")"),
              bound);
}

// The sample catalogue with these tests in Biochemistry.
inline void addFixedTests(lab::db::Connection &c, const QList<FixedTest> &tests)
{
    addSampleCatalogue(c);
    for (const FixedTest &t : tests)
        c.execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") VALUES (?, ?, ?, ?, ?))"),
                  {t.testId, QString::fromLatin1(t.name), QStringLiteral("500"), QStringLiteral("BIO"),
                   QString::fromLatin1(t.code)});
}

// A visit booking Blood Sugar (its result "96") and then each test; the
// booked tests' DetailSerials in that order, Blood Sugar's first.
inline QList<int> bookVisit(lab::db::Connection &c, const QList<FixedTest> &tests, int *visit = nullptr)
{
    QList<lab::reception::EntryLine> lines{line(20, QStringLiteral("Blood Sugar"), "120.5")};
    for (const FixedTest &t : tests)
        lines << line(t.testId, QString::fromLatin1(t.name), "500");
    const auto saved = lab::reception::saveNewEntry(c, sampleContext(), sampleFields(), lines, QTime(9, 30));
    c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ? WHERE "DetailSerial" = ?)"),
              {QStringLiteral("96"), saved.detailSerials[0]});
    if (visit)
        *visit = saved.entrySerial;
    return saved.detailSerials;
}

// Opens the booked test's sheet as `caller` opens it (test name and code as
// the catalogue holds them) and runs `drive` while the sheet is shown; the
// sheet is closed if `drive` leaves it open. False when no sheet opened.
inline bool openBooked(lab::SheetCaller caller, const FixedTest &test, int detailSerial,
                       const std::function<void(lab::ResultSheet &)> &drive)
{
    lab::SheetRequest request;
    request.code = QString::fromLatin1(test.code);
    request.detailSerial = QString::number(detailSerial);
    request.testName = QString::fromLatin1(test.name);
    request.labNo = QStringLiteral("A001");
    request.patientName = QStringLiteral("Amina Bibi");
    QWidget owner;
    owner.show();
    QTimer::singleShot(0, [&] {
        auto *sheet = qobject_cast<lab::ResultSheet *>(QApplication::activeModalWidget());
        QVERIFY(sheet);
        const auto closing = qScopeGuard([sheet] {
            if (sheet->isVisible())
                sheet->reject();
        });
        // Shown and active: the focus is on the save button, or on box 0 after the Right arrow.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == sheet);
        drive(*sheet);
    });
    return lab::openFixFormatSheet(caller, request, &owner);
}

} // namespace lab::test
