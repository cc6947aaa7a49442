/*
 * Runs the entry-saving functions against real databases and reads the tables back with plain SQL,
 * so the checks do not depend on the code under test. Most tests take a row from addDialectRows,
 * open that row's database with LAB_DATABASE_FOR_ROW and start from the stored lab number A001.
 * They cover what a save writes, how an edit treats recoveries, and what happens when two sessions
 * meet or a save fails. Sessions that compete are separate connections to one database, and the
 * order in which their transactions open and end is what those tests depend on.
 */
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"
#include "receptionfixture.h"
#include "reception/entrysave.h"
#include "testmain.h"

#include <QTest>

using namespace lab::reception;
using namespace lab::test;
using lab::db::Recordset;

class tst_EntrySave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
    }

    void aSaveMeetingAHeldLockFailsAfterTheBound_data()
    {
        addDialectRows();
    }

    // A workstation that stops in the middle of a save holds the settings
    // row: another one waits for it only for the session's bound, then says
    // so; the stopped one's transaction is ended by the server in time.
    void aSaveMeetingAHeldLockFailsAfterTheBound()
    {
        // The macro declares db for the dialect in the current row, so a test using it needs a
        // matching _data function that adds the dialect column.
        LAB_DATABASE_FOR_ROW(db);
        auto other = db.openAnother();
        if (other->dialect() == lab::db::Dialect::Postgres) {
            QCOMPARE(other->scalar(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("15s"));
            QCOMPARE(other->scalar(QStringLiteral("SHOW idle_in_transaction_session_timeout")).toString(),
                     QStringLiteral("30s"));
        } else {
            QCOMPARE(other->scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 15000);
        }

        auto &stopped = db.connection();
        // This transaction has to stay open across the save below. The row lock taken by
        // queryForUpdate lasts only as long as the transaction does.
        lab::db::Transaction held(stopped);
        stopped.queryForUpdate(QStringLiteral(R"(SELECT "PatientNo" FROM "SysValues")"));

        // The session's own bound of 15 seconds was checked above; shortening it to 200 ms keeps
        // the test quick while still going through the real wait. It must come after those checks,
        // or they would read the shortened value.
        other->setLockWait(std::chrono::milliseconds(200));
        // Stays empty if the save throws nothing, so the startsWith check further down also fails
        // when the save wrongly succeeds.
        QString message;
        try {
            saveNewEntry(*other, sampleContext(), sampleFields(), {line(10, QStringLiteral("Haemoglobin"), "150")});
        } catch (const lab::Error &e) {
            QCOMPARE(e.number(), lab::db::DatabaseBusy);
            message = e.description();
        }
        QVERIFY2(message.startsWith(QLatin1String("The database is busy")), qPrintable(message));
        // The refused save must close what it opened on its own connection; a depth above 0 would
        // make the retry below part of a dead transaction.
        QCOMPARE(other->transactionDepth(), 0);
        // Releasing the lock lets the same call go through on the same connection. It gets A001,
        // which shows that the refused attempt used up no number.
        held.rollback();
        QCOMPARE(saveNewEntry(*other, sampleContext(), sampleFields(), {line(10, QStringLiteral("Haemoglobin"), "150")})
                     .labNo,
                 QStringLiteral("A001"));
    }

    void saveWritesTheEntryAndItsLines_data()
    {
        addDialectRows();
    }

    void saveWritesTheEntryAndItsLines()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        EntryFields fields = sampleFields();
        fields.phone.clear(); // an empty box is stored as Null
        // The three lines differ in their remarks on purpose: one is given an empty string, one
        // leaves the argument out and one has text.
        const QList<EntryLine> lines = {line(10, QStringLiteral("Haemoglobin"), "150", QStringLiteral("")),
                                        line(20, QStringLiteral("Blood Sugar"), "120.5"),
                                        line(21, QStringLiteral("Urea"), "400.25", QStringLiteral("Repeat"))};

        const SavedEntry saved = saveNewEntry(c, sampleContext(), fields, lines, QTime(9, 15));
        QCOMPARE(saved.labNo, QStringLiteral("A001"));
        // The serials come back in the order of the lines passed in. The loop below relies on that
        // when it pairs detailSerials[i] with lines[i].
        QCOMPARE(saved.detailSerials.size(), 3);

        Recordset entry;
        entry.open(c, QStringLiteral(R"(SELECT * FROM "PatientEntry")"));
        QCOMPARE(entry.recordCount(), 1);
        QCOMPARE(entry.value(u"EntrySerial").toInt(), saved.entrySerial);
        // The stored moment joins the working date of the context with the time passed as the last
        // argument: 15 March 2024 and 9:15.
        QCOMPARE(entry.value(u"EntryDate").toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(9, 15)));
        QCOMPARE(entry.text(u"PatientName"), fields.patientName);
        QCOMPARE(entry.text(u"FName"), fields.fName);
        QCOMPARE(entry.text(u"Age"), fields.age);
        QCOMPARE(entry.value(u"Male").toBool(), false);
        QVERIFY(entry.isNull(entry.fieldIndex(u"Phone")));
        QCOMPARE(entry.value(u"ReportDateTime").toDateTime(), fields.reportDateTime);
        QCOMPARE(entry.value(u"CustomerId").toInt(), 0);
        QCOMPARE(entry.value(u"AmountTotal").value<Currency>(), fields.amountTotal);
        QCOMPARE(entry.text(u"ReferedBy"), fields.referedBy);
        QCOMPARE(entry.value(u"Paid").value<Currency>(), fields.paid);
        QCOMPARE(entry.value(u"DiscAmount").value<Currency>(), fields.discAmount);
        QCOMPARE(entry.value(u"OtherCharges").value<Currency>(), fields.otherCharges);
        QCOMPARE(entry.value(u"DueBalance").value<Currency>(), fields.dueBalance);
        QCOMPARE(entry.text(u"LabRegisterNo"), fields.labRegisterNo);
        QCOMPARE(entry.text(u"DiscountGivenBy"), fields.discountGivenBy);
        QCOMPARE(entry.text(u"DiscountReason"), fields.discountReason);
        QCOMPARE(entry.value(u"ShiftId").toInt(), 2);
        QCOMPARE(entry.value(u"EmployeeId").toInt(), 7);

        Recordset booked;
        booked.open(c, QStringLiteral(R"(SELECT * FROM "PatEntDetail" ORDER BY "DetailSerial")"));
        QCOMPARE(booked.recordCount(), 3);
        // The recordset and the index advance together, and ORDER BY "DetailSerial" makes the
        // stored order follow the order of booking. Without it the rows could come back in another
        // order and the pairs would not match.
        for (int i = 0; i < 3; ++i, booked.moveNext()) {
            QCOMPARE(booked.value(u"DetailSerial").toInt(), saved.detailSerials[i]);
            QCOMPARE(booked.value(u"EntrySerial").toInt(), saved.entrySerial);
            QCOMPARE(booked.value(u"TestId").toInt(), lines[i].testId);
            QCOMPARE(booked.text(u"TestName"), lines[i].testName);
            QCOMPARE(booked.value(u"Rate").value<Currency>(), lines[i].rate);
            // QString treats a null and an empty string as equal, so the text comparison on the
            // next line cannot tell them apart. This check does: the column is Null exactly when
            // the line's remark is null.
            QCOMPARE(booked.isNull(booked.fieldIndex(u"Remarks")), lines[i].remarks.isNull());
            QCOMPARE(booked.text(u"Remarks"), lines[i].remarks);
            QCOMPARE(booked.text(u"Result"), QStringLiteral("...")); // no result yet
        }
    }

    void anEditKeepsWhatWasRecoveredSince_data()
    {
        addDialectRows();
    }

    // The form's due is the visit's own; an edit after recoveries leaves
    // them counted, in the visit's due and in each recovery's.
    void anEditKeepsWhatWasRecoveredSince()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        const SavedEntry saved = saveNewEntry(c, sampleContext(), sampleFields(),
                                              {line(10, QStringLiteral("Haemoglobin"), "670.5")});
        // Both recoveries start with a due of 0, a value that none of the later checks expect, so
        // the dues found afterwards must have been written by the edit.
        for (const char *paid : {"40.1", "0.2"})
            lab::db::insertRow(c, u"Recovery",
                               {{QStringLiteral("EntrySerial"), saved.entrySerial},
                                {QStringLiteral("DiscAmount"), QVariant::fromValue(money("0"))},
                                {QStringLiteral("Paid"), QVariant::fromValue(money(paid))},
                                {QStringLiteral("DueBalance"), QVariant::fromValue(money("0"))}});
        // Stored as the recovery window leaves it: 140.25 - 40.1 - 0.2.
        c.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "DueBalance" = ? WHERE "EntrySerial" = ?)"),
                  {QVariant::fromValue(money("99.95")), saved.entrySerial});

        // The rate rises by 100.1; the form shows the visit's own due.
        EntryFields fields = sampleFields();
        // The amount goes from 670.5 to 770.6, a rise of 100.1, and the visit's own due rises with
        // it from 140.25 to 240.35. The recoveries are left out of this figure, as they are on the
        // form.
        fields.amountTotal = money("770.6");
        fields.dueBalance = money("240.35");
        ModifiedLine booked;
        // The cast assigns only the EntryLine part of the ModifiedLine. The detail serial is set
        // next and ties the line to the one already stored.
        static_cast<EntryLine &>(booked) = line(10, QStringLiteral("Haemoglobin"), "770.6");
        booked.detailSerial = saved.detailSerials.first();
        // The snapshot is read here, after the recoveries and the changed due are in place, so the
        // edit starts from the row as it now stands and is not taken for one made from an old
        // reading.
        saveModifiedEntry(c, readEntry(c, saved.entrySerial), fields, {booked}, {}, QStringLiteral("edit;\r\n"));

        // Reads one due of the saved visit; the SQL must have a single placeholder, which takes
        // the entry serial. The conversion to Currency gives an exact value on either engine.
        const auto due = [&](const QString &sql) {
            return lab::db::fromDatabase(c.scalar(sql, {saved.entrySerial}), lab::db::ColumnType::Currency)
                .value<Currency>();
        };
        // 240.35 less both recoveries, 40.1 and 0.2, is 200.05.
        QCOMPARE(due(QStringLiteral(R"(SELECT "DueBalance" FROM "PatientEntry" WHERE "EntrySerial" = ?)")),
                 money("200.05"));
        // Each recovery carries the due left after it. The later one has the smaller value, 240.35
        // - 40.1 - 0.2 = 200.05, and the earlier one the larger, 240.35 - 40.1 = 200.25.
        QCOMPARE(due(QStringLiteral(R"(SELECT MIN("DueBalance") FROM "Recovery" WHERE "EntrySerial" = ?)")),
                 money("200.05"));
        QCOMPARE(due(QStringLiteral(R"(SELECT MAX("DueBalance") FROM "Recovery" WHERE "EntrySerial" = ?)")),
                 money("200.25"));
    }

    void twoEditsFromOneReadingStoreOne_data()
    {
        addDialectRows();
    }

    // Two workstations edit a visit they found at the same time: while the
    // first one's save is open the second waits, then meets the first one's
    // change and is refused; the first one's values and audit line stay.
    void twoEditsFromOneReadingStoreOne()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        const SavedEntry saved = saveNewEntry(c, sampleContext(), sampleFields(),
                                              {line(10, QStringLiteral("Haemoglobin"), "140.25")});
        // Read once and captured by the lambda, so both edits claim to start from the same state
        // of the visit. A fresh reading for the second edit would hide the conflict.
        const EntrySnapshot seen = readEntry(c, saved.entrySerial);
        const auto edit = [&](lab::db::Connection &on, const QString &phone, const QString &audit) {
            EntryFields fields = sampleFields();
            fields.phone = phone;
            ModifiedLine booked;
            static_cast<EntryLine &>(booked) = line(10, QStringLiteral("Haemoglobin"), "140.25");
            booked.detailSerial = saved.detailSerials.first();
            saveModifiedEntry(on, seen, fields, {booked}, {}, audit);
        };
        // Opened before the edit so that the first save joins it and stays uncommitted when the
        // second begins. It is handed to errorOfSaveBehind together with the second save.
        lab::db::Transaction first(c);
        edit(c, QStringLiteral("0300 1111111"), QStringLiteral("first;\r\n"));
        // RowChanged rather than DatabaseBusy is expected: the second save outlasts the wait and
        // is refused only when it compares the row with its snapshot.
        QCOMPARE(errorOfSaveBehind(db, first,
                                   [&](lab::db::Connection &other) {
                                       edit(other, QStringLiteral("0300 2222222"), QStringLiteral("second;\r\n"));
                                   }),
                 lab::ErrorCode::RowChanged);
        const auto stored = c.query(QStringLiteral(R"(SELECT "Phone" FROM "PatientEntry" WHERE "EntrySerial" = ?)"),
                                    {saved.entrySerial});
        QCOMPARE(stored.rows.first().first().toString(), QStringLiteral("0300 1111111"));
        // One audit row in all: the refused edit left none, and neither did the first saving of
        // the visit.
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "AuditPatientEntry" WHERE "EntrySerial" = ?)"),
                          {saved.entrySerial})
                     .toInt(),
                 1);
    }

    // A save that fails part way leaves nothing, and saving the visit again
    // takes the number the failed save would have had.
    void failedSaveLeavesNothing_data()
    {
        // Each engine gets three rows. Two fail at the third line, when earlier lines may already
        // be written, and one fails on the entry itself.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("failure");
        for (const Engine &e : engines()) {
            QTest::addRow("%s: the database refuses the third line", e.tag) << e.dialect << "refused";
            QTest::addRow("%s: the third line's name is too long", e.tag) << e.dialect << "too long";
            QTest::addRow("%s: the entry's fields are refused", e.tag) << e.dialect << "fields";
        }
    }

    void failedSaveLeavesNothing()
    {
        QFETCH(QString, failure);
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        // Starting from C050 rather than the initial A001 shows that the number is kept as it was,
        // not reset.
        setStoredLabNo(c, QStringLiteral("C050"));
        QList<EntryLine> lines = {line(10, QStringLiteral("Haemoglobin"), "150"),
                                  line(20, QStringLiteral("Blood Sugar"), "120"),
                                  line(21, QStringLiteral("Urea"), "200")};
        EntryFields fields = sampleFields();
        if (failure == QLatin1String("refused"))
            refuseInserts(c, QStringLiteral("PatEntDetail"), QStringLiteral(R"(NEW."TestId" = 21)"));
        else if (failure == QLatin1String("too long"))
            lines[2].testName = QString(61, QLatin1Char('U'));
        else
            fields.age = QStringLiteral("1234567"); // the age column holds 6

        // The three causes need not give the same error number, so the test asks only that there
        // is one.
        QVERIFY(errorOf([&] { saveNewEntry(c, sampleContext(), fields, lines); }) != 0);
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(countOf(c, QStringLiteral("PatientEntry")), 0);
        QCOMPARE(countOf(c, QStringLiteral("PatEntDetail")), 0);
        QCOMPARE(storedLabNo(c), QStringLiteral("C050"));
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT "FieldLocked" FROM "SysValues")")).toInt(), 0);

        // The rule that refuses test 21 is still in force in the refused row, so the retry books
        // test 11 instead. The new line also replaces the overlong name, and a fresh
        // sampleFields() replaces the overlong age.
        lines[2] = line(11, QStringLiteral("Complete Blood Count"), "400");
        const SavedEntry saved = saveNewEntry(c, sampleContext(), sampleFields(), lines);
        // The retry takes C050 and moves the stored number on to C051, so the failure leaves no
        // gap in the numbering.
        QCOMPARE(saved.labNo, QStringLiteral("C050"));
        QCOMPARE(storedLabNo(c), QStringLiteral("C051"));
        QCOMPARE(countOf(c, QStringLiteral("PatEntDetail")), 3);
    }

    void entryWithoutTestsIsRefused()
    {
        // Needs no dialect rows: the call is refused for its arguments, and the stored number
        // shows that none was taken.
        TempDatabase db;
        QCOMPARE(errorOf([&] { saveNewEntry(db.connection(), sampleContext(), sampleFields(), {}); }),
                 lab::ErrorCode::BadArguments);
        QCOMPARE(storedLabNo(db.connection()), QStringLiteral("A001"));
    }

    // Inside a caller's transaction the save is part of the caller's work:
    // undoing the caller's work undoes the save and its number.
    void saveJoinsTheCallersTransaction_data()
    {
        addDialectRows();
    }

    void saveJoinsTheCallersTransaction()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        {
            // The block ends without a commit, so the destructor undoes the transaction. The save
            // inside must not commit by itself, or the visit would outlive it.
            lab::db::Transaction outer(c);
            c.execute(QStringLiteral(R"(INSERT INTO "Consultant" ("ConsultantId", "Name") VALUES (1, 'Dr. Rashid'))"));
            saveNewEntry(c, sampleContext(), sampleFields(), {line(10, QStringLiteral("Haemoglobin"), "150")});
        }
        // The consultant is the caller's own work. Its absence shows that the outer transaction
        // really was undone, which gives the two checks after it their meaning.
        QCOMPARE(countOf(c, QStringLiteral("Consultant")), 0);
        QCOMPARE(countOf(c, QStringLiteral("PatientEntry")), 0);
        QCOMPARE(storedLabNo(c), QStringLiteral("A001"));
    }
};

LAB_TEST_GUILESS_MAIN(tst_EntrySave)
#include "tst_entrysave.moc"
