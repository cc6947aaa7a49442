/*
 * Reads a visit's booked tests for result entry and saves the typed results without overwriting
 * what another workstation saved meanwhile. readResults takes a snapshot when the visit is opened,
 * and the caller hands it back to saveResults with the edits. The save reads the same columns
 * again under lock and compares three values for each: the one first read, the one stored now and
 * the one typed. Only real differences are written, and a conflict throws before the commit is
 * reached.
 */
#include "results/resultstore.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"
#include "platform/db/values.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "results/resultsshared.h"

#include <QStringList>

namespace lab::results {

namespace {

// The values are positions in a stored line and, up to TestName, in StoredColumns too, so the
// enum, the array and the SELECT in storedLines must keep the same order. EditedBy stays last: it
// has no entry in the array and is present only in lines read for a save.
enum Stored { SampleDue, Result, AbnormalResult, OLEPrintHeight, Remarks, TestName, EditedBy };
const char *const StoredColumns[] = {"SampleDue", "Result", "AbnormalResult", "OLEPrintHeight", "Remarks", "TestName"};

// "?, ?, ?" for a list of values bound one by one.
QString placeholders(qsizetype count)
{
    // A count of 0 gives an empty text, which would make an invalid IN list; the callers return
    // early for an empty list.
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

// Binds the ids in list order, one for each mark from placeholders.
QVariantList idParams(const QList<int> &ids)
{
    QVariantList params;
    for (int id : ids)
        params << id;
    return params;
}

// Read for a save (withEditedBy), the rows stay locked until it ends.
QHash<int, QVariantList> storedLines(db::Connection &connection, int entrySerial, bool withEditedBy)
{
    const QString sql = QStringLiteral(
        R"(SELECT "DetailSerial", "SampleDue", "Result", "AbnormalResult", "OLEPrintHeight", "Remarks", )"
        R"("TestName", "EditedBy" FROM "PatEntDetail" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")");
    const auto rows =
        withEditedBy ? connection.queryForUpdate(sql, {entrySerial}) : connection.query(sql, {entrySerial});
    // DetailSerial becomes the key and is dropped from the values, so SampleDue lands at position
    // 0. The shorter cut of six values leaves out EditedBy.
    QHash<int, QVariantList> lines;
    for (const QVariantList &row : rows.rows)
        lines.insert(row[0].toInt(), withEditedBy ? row.mid(1) : row.mid(1, 6));
    return lines;
}

QVariant storedRemarks(db::Connection &connection, int entrySerial, bool lock = false)
{
    const QString sql = QStringLiteral(R"(SELECT "DoctorRemarks" FROM "PatientEntry" WHERE "EntrySerial" = ?)");
    return lock ? connection.scalarForUpdate(sql, {entrySerial}) : connection.scalar(sql, {entrySerial});
}

// The value a column takes from the grid when it counts as changed; null
// when it is unchanged.
QVariant changedValue(int column, const ResultEdit &e, const QVariant &stored)
{
    // An invalid QVariant means unchanged, while an empty text or false is a valid value. Clearing
    // a result of "5.2" therefore counts as a change to the empty text, but an empty cell over a
    // stored Null does not. The result is compared exactly as typed; the other texts lose their
    // outer blanks before they are compared and written.
    switch (column) {
    case SampleDue:
        if (e.sampleDue == (isTrue(stored) ? QStringLiteral("True") : QStringLiteral("False")))
            return {};
        return e.sampleDue == QLatin1String("True");
    case Result:
        return e.result == textOf(stored) ? QVariant() : QVariant(e.result);
    case AbnormalResult:
        return e.abnormalResult.trimmed() == textOf(stored).trimmed() ? QVariant() : QVariant(e.abnormalResult.trimmed());
    case OLEPrintHeight: {
        // Compared as numbers, so writing the same height in another way is not a change.
        const double typed = text::val(e.olePrintHeight);
        return typed == text::val(textOf(stored)) ? QVariant() : QVariant(typed);
    }
    case Remarks:
        return e.remarks.trimmed() == textOf(stored) ? QVariant() : QVariant(e.remarks.trimmed());
    case TestName:
        return e.testName.trimmed() == textOf(stored) ? QVariant() : QVariant(e.testName.trimmed());
    default:
        return {};
    }
}

[[noreturn]] void changedElsewhere(const QString &what)
{
    throw Error(ErrorCode::RowChanged,
                what + QStringLiteral(" was changed at another workstation since the visit was opened here. "
                                      "Nothing was saved: find the visit again to see the change."));
}

} // namespace

void openResults(db::Connection &connection, int entrySerial, db::Recordset &into)
{
    into.open(connection,
              QStringLiteral(R"(SELECT "EntrySerial", "DetailSerial", "TestId", "SampleDue", "TestName", "Result", "Value", )"
                             R"("AbnormalResult", "TestDetailFileName", "FixFormatFrom", "OLEPrintHeight", "Remarks" )"
                             R"(FROM "vTestResults" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"),
              {entrySerial});
}

QHash<int, NormalRange> normalRanges(db::Connection &connection, const QList<int> &testIds)
{
    QHash<int, NormalRange> ranges;
    if (testIds.isEmpty())
        return ranges;
    const auto rows = connection.query(QStringLiteral(R"(SELECT "TestId", "ResultMin", "ResultMax" FROM "Tests" WHERE "TestId" IN ()")
                                           + placeholders(testIds.size()) + QStringLiteral(")"),
                                       idParams(testIds));
    // A test id without a row in Tests has no entry in the result.
    for (const QVariantList &row : rows.rows)
        ranges.insert(row[0].toInt(), NormalRange(row[1], row[2]));
    return ranges;
}

QHash<int, QList<HotKey>> hotKeys(db::Connection &connection, const QList<int> &testIds)
{
    QHash<int, QList<HotKey>> keys;
    if (testIds.isEmpty())
        return keys;
    const auto rows = connection.query(
        QStringLiteral(R"(SELECT "TestId", "HotKey", "HotKeyText" FROM "TestsHotKeys" WHERE "TestId" IN ()")
            + placeholders(testIds.size()) + QStringLiteral(R"() ORDER BY "TestId", "HotKey")"),
        idParams(testIds));
    // The first key of a test creates its list, and the query's order carries over into it. Tests
    // without hot keys are absent.
    for (const QVariantList &row : rows.rows)
        keys[row[0].toInt()].append({textOf(row[1]), textOf(row[2])});
    return keys;
}

ResultsSnapshot readResults(db::Connection &connection, int entrySerial)
{
    ResultsSnapshot snapshot;
    snapshot.entrySerial = entrySerial;
    // Read without locks, so the snapshot does not hold up other workstations while results are
    // typed.
    snapshot.lines = storedLines(connection, entrySerial, false);
    snapshot.doctorRemarks = storedRemarks(connection, entrySerial);
    return snapshot;
}

int saveResults(db::Connection &connection, const ResultsSnapshot &loaded, const QList<ResultEdit> &edits,
                const QString &doctorRemarks, const QString &auditLine)
{
    db::Transaction transaction(connection, db::Transaction::Kind::Joined);
    // Read again under the write lock: a value another workstation saved
    // since the visit was opened is never written over. The rows are locked
    // in the order every save of a visit takes them (the visit's row, then
    // its booked tests by DetailSerial), so two saves never deadlock.
    const QVariant remarksNow = storedRemarks(connection, loaded.entrySerial, true);
    const QHash<int, QVariantList> now = storedLines(connection, loaded.entrySerial, true);
    int changedTests = 0;
    for (const ResultEdit &e : edits) {
        // A test must be in both readings: missing from the first it has nothing to compare with,
        // and missing from the second it was removed after the visit was opened.
        const auto was = loaded.lines.constFind(e.detailSerial);
        const auto is = now.constFind(e.detailSerial);
        if (was == loaded.lines.constEnd() || is == now.constEnd())
            throw Error(ErrorCode::NoCurrentRecord,
                        QStringLiteral("The test ") + e.testName.trimmed()
                            + QStringLiteral(" is no longer booked for this visit. Nothing was saved."));
        db::ColumnValues set;
        // Suppose "5.0" was read. Typing "5.5" is written if "5.0" is still stored, skipped if
        // "5.5" is already there, and refused if "5.8" is. If the cell was left at "5.0" the
        // column is skipped at the first test, so another workstation's "5.8" stays. Two users can
        // thus change different columns of one test without a conflict.
        for (int column = SampleDue; column <= TestName; ++column) {
            // Unchanged here, or stored so already: nothing to write.
            if (!changedValue(column, e, was->at(column)).isValid())
                continue;
            const QVariant value = changedValue(column, e, is->at(column));
            if (!value.isValid())
                continue;
            // Reached only when there is something to write, so changes made elsewhere to columns
            // untouched here do not stop the save.
            if (is->at(column) != was->at(column))
                changedElsewhere(QStringLiteral("The result of ") + textOf(was->at(TestName)).trimmed());
            set.append({QString::fromLatin1(StoredColumns[column]), value});
        }
        // Comes before the audit line is added, so a test with no column to write gets neither an
        // update nor an audit entry.
        if (set.isEmpty())
            continue;
        ++changedTests;
        // The line is added to the text read under lock, so audit lines saved by others since the
        // visit was opened are kept.
        set.append({QStringLiteral("EditedBy"), QVariant(textOf(is->at(EditedBy)) + auditLine)});
        db::updateRows(connection, u"PatEntDetail", set, {{QStringLiteral("DetailSerial"), e.detailSerial}});
    }
    // Remarks are compared without trimming, and a stored Null equals an empty text. Once they
    // were edited here, any different stored value refuses the save, even one that matches the new
    // text. Cleared remarks are stored as Null.
    if (doctorRemarks != textOf(loaded.doctorRemarks)) {
        if (remarksNow != loaded.doctorRemarks)
            changedElsewhere(QStringLiteral("The visit's remarks"));
        db::updateRows(connection, u"PatientEntry",
                       {{QStringLiteral("DoctorRemarks"), doctorRemarks.isEmpty() ? QVariant() : QVariant(doctorRemarks)}},
                       {{QStringLiteral("EntrySerial"), loaded.entrySerial}});
    }
    transaction.commit();
    // Counts tests, not columns, so a save that changes only the remarks returns 0.
    return changedTests;
}

} // namespace lab::results
