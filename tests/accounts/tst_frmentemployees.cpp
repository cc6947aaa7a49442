/*
 * Works the employees window through adding, editing, undoing, deleting and searching, and checks
 * its tree and boxes against the Employees table. Each test starts on a new Workstation that
 * already has the shifts Morning, Evening and Night, so only employees need to be stored. Rows are
 * either inserted directly before the window is built or typed into it, and the typed ones show
 * how passwords are hashed and blanks treated. One pair of toolbar buttons does the work: AddUndo
 * starts an add or abandons what is open, EditSave starts an edit or saves it.
 */
#include "accounts/frmentemployees.h"
#include "common/globals.h"
#include "common/passwords.h"
#include "platform/text/dates.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "recordeditorkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace lab;
using lab::accounts::frmEntEmployees;
using namespace lab::test;

class tst_FrmEntEmployees : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    db::Connection &cnn() { return gCnn; }

    // Stores an employee directly, without a password, and returns the number given. The shift is
    // a QVariant so that a null can be passed for someone tied to no shift; by default the leaving
    // date is null too.
    int addEmployee(const QString &name, const QVariant &shiftId, const QVariant &left = {})
    {
        return cnn()
            .insert(QStringLiteral(R"(INSERT INTO "Employees" ("Name", "ShiftId", "DateLeft") VALUES (?, ?, ?))"),
                    {name, shiftId, left}, QStringLiteral("EmployeeId"))
            .toInt();
    }

    // A column name cannot be bound as a parameter, so it is put into the text and must be a plain
    // literal from the test. The id is bound.
    QVariant stored(int id, const char *column)
    {
        return cnn().scalar(QStringLiteral(R"(SELECT "%1" FROM "Employees" WHERE "EmployeeId" = ?)")
                                .arg(QLatin1String(column)),
                            {id});
    }

    // The highest number is taken as the employee just added; on an empty table this gives 0.
    int lastId() { return cnn().scalar(QStringLiteral(R"(SELECT MAX("EmployeeId") FROM "Employees")")).toInt(); }

    // Adds an employee as a user does, under the shift clicked.
    int addTyped(frmEntEmployees &w, int shift, const QString &name, const QString &password)
    {
        // The shift has to be clicked before Add, because Add carries over the shift then shown in
        // its box.
        clickNode(w, QStringLiteral("KeyShift%1").arg(shift));
        press(w, AddUndo);
        type(w, 1, name);
        type(w, 4, password);
        press(w, EditSave);
        return lastId();
    }

private Q_SLOTS:
    void init() { m_station = std::make_unique<Workstation>(); }
    // Takes the station down before the next init builds another, so two never exist together.
    void cleanup() { m_station.reset(); }

    void employeesStandUnderTheirShifts_data() { addDialectRows(); }
    // Bina is stored first and so has the lowest number, yet stands below Asad and Chand in the
    // tree. This separates the order of records from the order of nodes.
    void employeesStandUnderTheirShifts()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addEmployee(QStringLiteral("Bina"), 2);
        const int first = addEmployee(QStringLiteral("Asad"), 1);
        addEmployee(QStringLiteral("Chand"), 1);
        addEmployee(QStringLiteral("Dawood"), QVariant()); // works in any shift
        frmEntEmployees w;
        // Shifts without employees are listed too, and an employee without a shift stands at the
        // top level after them.
        QCOMPARE(treeTexts(w.tree), (QStringList{"1:Morning", "  Asad", "  Chand", "2:Evening", "  Bina", "3:Night",
                                                 "Dawood"}));
        QCOMPARE(w.boxText(1), QStringLiteral("Bina")); // the first by number
        // Bina was inserted just before Asad, so her number is one less than his.
        QCOMPARE(w.panelText(), QStringLiteral("Showing Record For EmployeeID: %1").arg(first - 1));
        // The password is no field to search on: a match would show it.
        QCOMPARE(w.CboFieldsOfSearch->findText(QStringLiteral("Password")), -1);
        QVERIFY(w.CboFieldsOfSearch->findText(QStringLiteral("Manager")) >= 0);
        QVERIFY(!w.txtRsFields[0]->isEnabled());
    }

    void anEmployeeAddedUnderAShiftLogsInWithTheHashOfThePassword_data() { addDialectRows(); }
    // Follows one employee from an empty table to the stored row and back to the screen, then adds
    // two more in the same window.
    void anEmployeeAddedUnderAShiftLogsInWithTheHashOfThePassword()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        frmEntEmployees w;
        w.show();
        QCOMPARE(w.panelText(), QStringLiteral("No Record to Display"));
        // A shift with no employees can still be clicked, and its number goes into the shift box
        // for the add to keep.
        clickNode(w, QStringLiteral("KeyShift2"));
        QCOMPARE(w.boxText(3), QStringLiteral("2"));
        press(w, AddUndo);
        QCOMPARE(w.panelText(), QStringLiteral("Add Mode ON"));
        // Stands in the number box until the save, when the real number replaces it.
        QCOMPARE(w.boxText(0), QStringLiteral("Auto:"));
        QVERIFY(!w.txtRsFields[0]->isEnabled());
        QCOMPARE(w.boxText(3), QStringLiteral("2"));
        type(w, 1, QStringLiteral("Asad"));
        // Typed in the form formatDate gives, so the test does not depend on a date layout written
        // out here.
        type(w, 2, text::formatDate(QDate(2024, 3, 15)));
        type(w, 4, QStringLiteral("Secret1"));
        QCOMPARE(qobject_cast<QLineEdit *>(w.txtRsFields[4])->echoMode(), QLineEdit::Password);
        press(w, EditSave);

        const int id = lastId();
        // The column holds a tagged hash and not the password itself. Checking against secret1 as
        // well shows that case counts.
        const QVariant hash = stored(id, "Password");
        QVERIFY(hash.toString().startsWith(QLatin1String("pbkdf2-sha256$")));
        QVERIFY(!hash.toString().contains(QLatin1String("Secret1")));
        QVERIFY(verifyPassword(QStringLiteral("Secret1"), hash));
        QVERIFY(!verifyPassword(QStringLiteral("secret1"), hash));
        QCOMPARE(stored(id, "ShiftId").toInt(), 2);
        QCOMPARE(stored(id, "Manager").toBool(), false);
        // Boxes nobody filled in are stored as null, not as an empty date.
        QVERIFY(db::isNullValue(stored(id, "DateLeft")));

        // Shown again, locked, with the number given, its node selected under the shift.
        QCOMPARE(w.boxText(0), QString::number(id));
        QCOMPARE(w.panelText(), QStringLiteral("Showing Record For EmployeeID: %1").arg(id));
        QVERIFY(w.isBoxLocked(1));
        QCOMPARE(w.boxText(4), QString()); // never shown back
        QCOMPARE(currentNodeKey(w), QStringLiteral("KeyEmployee%1").arg(id));
        QCOMPARE(nodeOf(w.tree, currentNodeKey(w))->parent(), nodeOf(w.tree, QStringLiteral("KeyShift2")));

        // More employees while the window stays open, each its own node and record.
        const int second = addTyped(w, 1, QStringLiteral("Bina"), QStringLiteral("pw2"));
        const int third = addTyped(w, 1, QStringLiteral("Chand"), QStringLiteral("pw3"));
        QCOMPARE(treeTexts(w.tree), (QStringList{"1:Morning", "  Bina", "  Chand", "2:Evening", "  Asad", "3:Night"}));
        clickNode(w, QStringLiteral("KeyEmployee%1").arg(second));
        QCOMPARE(w.boxText(1), QStringLiteral("Bina"));
        QVERIFY(verifyPassword(QStringLiteral("pw3"), stored(third, "Password")));
        QVERIFY(!verifyPassword(QStringLiteral("pw2"), stored(third, "Password")));
    }

    // Add empties the name but keeps the shift and the leaving date of the record shown, so Bina
    // is stored with 31 December 2023 as well unless the user clears it.
    void addKeepsTheShiftAndTheLeavingDate()
    {
        const QDate left(2023, 12, 31);
        addEmployee(QStringLiteral("Asad"), 2, text::wallClock(left));
        frmEntEmployees w;
        w.show();
        press(w, AddUndo);
        QCOMPARE(w.boxText(1), QString());
        QCOMPARE(w.boxText(3), QStringLiteral("2"));
        QCOMPARE(w.boxText(5), text::formatDate(left));
        type(w, 1, QStringLiteral("Bina"));
        press(w, EditSave);
        QCOMPARE(w.boxText(1), QStringLiteral("Bina")); // shown again as stored
        QCOMPARE(w.boxText(5), text::formatDate(left));
    }

    // Each row gives what is typed into the password box during the edit and the password that
    // must work afterwards.
    void anEditKeepsABlankPasswordAndEmptiesOtherBlanks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("loggingIn");
        QTest::newRow("left blank") << QString() << "Old1";
        QTest::newRow("a new one") << "New2" << "New2";
    }
    // The password box is never filled from the record, so a blank there cannot mean "remove it"
    // and the old hash stays. A blank date does empty its column.
    void anEditKeepsABlankPasswordAndEmptiesOtherBlanks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, loggingIn);
        frmEntEmployees w;
        w.show();
        clickNode(w, QStringLiteral("KeyShift1"));
        press(w, AddUndo);
        type(w, 1, QStringLiteral("Asad"));
        type(w, 2, text::formatDate(QDate(2024, 1, 2)));
        type(w, 4, QStringLiteral("Old1"));
        press(w, EditSave);
        const int id = lastId();
        // Makes sure there was a date to lose; otherwise the null found after the edit would prove
        // nothing.
        QVERIFY(!db::isNullValue(stored(id, "DateHired")));
        press(w, EditSave); // browse after the add: Edit
        QCOMPARE(w.panelText(), QStringLiteral("Edit Mode ON For EmployeeID:%1").arg(id));
        QVERIFY(!w.txtRsFields[0]->isEnabled());
        type(w, 1, QStringLiteral("Asad Khan"));
        type(w, 2, QString());
        type(w, 4, typed);
        press(w, EditSave);
        QCOMPARE(stored(id, "Name").toString(), QStringLiteral("Asad Khan"));
        QVERIFY(db::isNullValue(stored(id, "DateHired")));
        QVERIFY(verifyPassword(loggingIn, stored(id, "Password")));
        // The node is renamed in place under the same key, as that key is made from the number and
        // not the name.
        QCOMPARE(nodeOf(w.tree, QStringLiteral("KeyEmployee%1").arg(id))->text(0), QStringLiteral("Asad Khan"));
        QCOMPARE(w.boxText(4), QString());
    }

    // Undoes first an add and then an edit. Both times the boxes return to Asad, and the count of
    // 1 shows that the abandoned add left no row.
    void undoPutsTheRecordBack()
    {
        addEmployee(QStringLiteral("Asad"), 1);
        frmEntEmployees w;
        w.show();
        press(w, AddUndo);
        type(w, 1, QStringLiteral("Bina"));
        press(w, AddUndo);
        QCOMPARE(w.boxText(1), QStringLiteral("Asad"));
        press(w, EditSave);
        type(w, 1, QStringLiteral("Chand"));
        press(w, AddUndo);
        QCOMPARE(w.boxText(1), QStringLiteral("Asad"));
        QCOMPARE(cnn().scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "Employees")")).toInt(), 1);
    }

    // Refused before anything is stored, the employee stays as typed.
    void anUnknownShiftOrABadDateIsRefusedBeforeAnythingIsStored_data()
    {
        // The columns are the box to fill, the text for it, and a piece the message must contain
        // so that the user can tell which entry was wrong.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown shift") << 3 << "9"
                                       << "Shift 9";
        QTest::newRow("no such day") << 2 << "32/01/2024"
                                     << "Date Hired";
    }
    void anUnknownShiftOrABadDateIsRefusedBeforeAnythingIsStored()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, named);
        frmEntEmployees w;
        w.show();
        press(w, AddUndo);
        type(w, 1, QStringLiteral("Asad"));
        type(w, box, typed);
        // No shift was clicked and the table is empty, so the name and the one bad box are all the
        // test has typed.
        const auto boxes = pressAnswering(w, EditSave);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].text.contains(named), qPrintable(boxes[0].text));
        QCOMPARE(cnn().scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "Employees")")).toInt(), 0);
        QVERIFY(w.TevCoolBar1->AddMode());
        QCOMPARE(w.boxText(1), QStringLiteral("Asad"));
        // The rejected text stays in its box to be corrected.
        QCOMPARE(w.boxText(box), typed);
    }

    void deleteAsksAndKeepsWhoEnteredSomething_data()
    {
        QTest::addColumn<bool>("entered");
        QTest::newRow("nothing entered") << false;
        QTest::newRow("a voucher entered") << true;
    }
    // An employee whose number stands on a voucher must not be deleted. The question still comes
    // first, and after Yes a second box appears while the row and its node stay.
    void deleteAsksAndKeepsWhoEnteredSomething()
    {
        QFETCH(bool, entered);
        const int id = addEmployee(QStringLiteral("Asad"), 1);
        // Any voucher with this employee's number will do, so only the date, account and employee
        // are given.
        if (entered)
            cnn().execute(QStringLiteral(R"(INSERT INTO "DailyExpenses" ("Date", "AccountId", "EmployeeId") VALUES (?, 1, ?))"),
                          {text::wallClock(gEntryDate), id});
        frmEntEmployees w;
        w.show();
        const auto boxes = pressAnswering(w, Delete, {ui::Button::Yes});
        QCOMPARE(boxes.first().text, QStringLiteral("Do you want to Delete Current Record"));
        QCOMPARE(boxes.size(), entered ? 2 : 1);
        QCOMPARE(cnn().scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "Employees")")).toInt(), entered ? 1 : 0);
        // The tree has to agree with the table: the node is gone only if the row is.
        QCOMPARE(nodeOf(w.tree, QStringLiteral("KeyEmployee%1").arg(id)) != nullptr, entered);
        if (!entered)
            QCOMPARE(w.panelText(), QStringLiteral("No Record to Display"));
    }

    // The window opens on Asad, so ending on Bina shows that the search moved it. Searching for
    // bin finds Bina, so part of the name is enough and case does not count.
    void searchFindsAnEmployeeAndSelectsItsNode()
    {
        addEmployee(QStringLiteral("Asad"), 1);
        const int bina = addEmployee(QStringLiteral("Bina"), 2);
        frmEntEmployees w;
        w.show();
        w.CboFieldsOfSearch->setCurrentIndex(w.CboFieldsOfSearch->findText(QStringLiteral("Name")));
        // The first answer is the text to look for; the No goes to the question asked after the
        // match, which ends the search there.
        const auto boxes = pressAnswering(w, Find, {QStringLiteral("bin"), ui::Button::No});
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(w.boxText(1), QStringLiteral("Bina"));
        QCOMPARE(currentNodeKey(w), QStringLiteral("KeyEmployee%1").arg(bina));
    }
};

LAB_TEST_MAIN(tst_FrmEntEmployees)
#include "tst_frmentemployees.moc"
