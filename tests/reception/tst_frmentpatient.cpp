/*
 * Exercises the patient entry window, a read-only view of stored visits: a tree of years and
 * visits beside boxes, a customer list and a grid of tests. Tests that need visits create a
 * workstation, set gEntryDate, save the visits and only then open the window, because it asks for
 * a starting date and loads its tree while opening. Visits are named by their position in
 * m_serials, which also gives the tree keys and the expected lab numbers. Later changes are made
 * straight in the database, as another workstation would make them, and reach the window through a
 * refresh.
 */
#include "common/globals.h"
#include "platform/db/dialect.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/editgrid.h"
#include "reception/entrysave.h"
#include "reception/frmentpatient.h"
#include "reception/register.h"
#include "receptionfixture.h"
#include "recordeditorkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace lab;
using namespace lab::test;
using lab::reception::frmEntPatient;
using lab::ui::BoxAnswer;
using lab::ui::BoxGuard;
using lab::ui::BoxRequest;
using lab::ui::Button;

namespace {

// The day the program is taken to be working on. Two of the sample visits fall on it and the
// others before it.
const QDate WorkingDate(2024, 3, 15);

// Positions in txtRsFields of the boxes the tests refer to by name; the numbers have to follow the
// window's own order.
enum Box { Serial = 0, Date = 1, LabNo = 2, Name = 3, Customer = 9, Due = 15 };

QStringList titles(const QList<BoxRequest> &boxes)
{
    QStringList shown;
    for (const BoxRequest &b : boxes)
        shown << b.title;
    return shown;
}

// Joins test id, name and rate with blanks, so a row reads "10 Haemoglobin 150" and a whole grid
// can be compared in one step.
QStringList gridRows(const widgets::EditGrid *grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rows(); ++r)
        rows << grid->text(r, frmEntPatient::ColTestId) + QLatin1Char(' ') + grid->text(r, frmEntPatient::ColTestName)
                    + QLatin1Char(' ') + grid->text(r, frmEntPatient::ColRate);
    return rows;
}

// The background of the due box tells the state: yellow for a due other than zero, negative ones
// included, and white for zero or no visit.
QColor dueColour(const frmEntPatient &w)
{
    return w.txtRsFields[Due]->palette().color(QPalette::Base);
}

} // namespace

class tst_FrmEntPatient : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Positions count from 0 and lab numbers from 1, so position 3 is the visit numbered A004.
    QList<int> m_serials; // of the visits saved, in order

    db::Connection &cnn() { return m_station->database().connection(); }

    // Saves through the same function as the program does and appends the serial, so the order of
    // calls fixes the positions used in the tests. Customer 0 stands for a visit without a
    // customer.
    int saveVisit(QDate day, QTime at, const char *name, int customer, const char *due, bool male,
                  const QList<reception::EntryLine> &lines)
    {
        reception::EntryFields f = sampleFields();
        f.patientName = QString::fromLatin1(name);
        f.customerId = customer;
        f.dueBalance = money(due);
        f.male = male;
        const int serial = reception::saveNewEntry(cnn(), {day, 2, 7, 0}, f, lines, at).entrySerial;
        m_serials << serial;
        return serial;
    }

    // Visits over three years; two on the working date. Customer 13 has
    // neither title nor doctor.
    void addVisits()
    {
        addSampleCatalogue(cnn());
        const QString customer =
            QStringLiteral(R"(INSERT INTO "Customers" ("CustomerId", "Title", "Doctor") VALUES (?, ?, ?))");
        // The three customers cover a title with a doctor, neither of the two, and a title alone.
        cnn().execute(customer, {12, QStringLiteral("City Hospital"), QStringLiteral("Dr Khan")});
        cnn().execute(customer, {13, QVariant(), QVariant()});
        cnn().execute(customer, {14, QStringLiteral("Zeta Clinic"), QVariant()});
        // A negative due on the oldest visit checks that the colour depends on the due being other
        // than zero, not on its being positive.
        saveVisit(QDate(2022, 12, 30), QTime(16, 0), "Omar Farooq", 0, "-25", true, {line(21, "Urea", "200")});
        saveVisit(QDate(2023, 6, 1), QTime(9, 0), "Sana Iqbal", 14, "0", false, {line(10, "Haemoglobin", "150")});
        saveVisit(WorkingDate.addDays(-1), QTime(10, 15), "Bashir Ahmad", 0, "0", true,
                  {line(11, "Complete Blood Count", "400")});
        saveVisit(WorkingDate, QTime(9, 30), "Amina Bibi", 12, "140.25", false,
                  {line(10, "Haemoglobin", "150"), line(20, "Blood Sugar", "120.5")});
        saveVisit(WorkingDate, QTime(11, 0), "Karim Bux", 0, "0", true, {line(21, "Urea", "200")});
    }

    // Opens the window answering the onward-date box with `date` (empty:
    // the default it offers); returns every box shown while it opened.
    std::unique_ptr<frmEntPatient> open(const QString &date = {}, QList<BoxRequest> *shown = nullptr)
    {
        // Without a scripted answer the date box returns the default it offers. The guard lives
        // only until this function returns, so a test expecting boxes later needs one of its own.
        BoxGuard boxes(date.isEmpty() ? QList<BoxAnswer>{} : QList<BoxAnswer>{date});
        auto w = std::make_unique<frmEntPatient>();
        w->show();
        // Copied while the guard still exists, since the requests belong to it.
        if (shown)
            *shown = boxes.requests();
        return w;
    }

    // Takes a position in m_serials, not a serial, and builds the key under which the tree holds
    // that visit.
    QString entryKey(int visit) const { return QStringLiteral("KeyTests") + QString::number(m_serials[visit]); }

    // Turns the whole table into text, one string to a visit, so that a change in any column shows
    // when two readings are compared.
    QStringList storedVisits()
    {
        QStringList rows;
        for (const QVariantList &row :
             cnn().query(QStringLiteral(R"(SELECT * FROM "PatientEntry" ORDER BY "EntrySerial")")).rows) {
            QStringList values;
            for (const QVariant &v : row)
                values << db::valueText(v);
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

private Q_SLOTS:
    void init() { m_serials.clear(); }

    // Runs after a failed test as well, so the next one never meets an old workstation. The
    // windows are locals of the tests and are already gone by then.
    void cleanup() { m_station.reset(); }

    void opensByTheNameTheMainWindowUses()
    {
        m_station = std::make_unique<Workstation>();
        reception::registerWindows();
        ui::WindowRegistry &registry = ui::WindowRegistry::instance();
        QMdiArea area;
        registry.setMdiArea(&area);
        BoxGuard boxes;
        QVERIFY(registry.show(QStringLiteral("frmEntPatient")));
        auto *w = qobject_cast<frmEntPatient *>(registry.find(QStringLiteral("frmEntPatient")));
        // Taken before unload, after which the window must not be used.
        const QString title = w ? w->windowTitle() : QString();
        registry.unload(QStringLiteral("frmEntPatient"));
        // The registry is put back before the comparisons. A failing QCOMPARE leaves the function
        // at once, and the registry would otherwise keep the address of a local area.
        registry.setMdiArea(nullptr);
        QCOMPARE(title, QStringLiteral("Patient Entry"));
        QCOMPARE(boxes.requests().size(), 1); // the onward date
    }

    void treeListsTheYearsAndTheVisitsFromTheDateAsked_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<int>("shown"); // the visit shown first; -1 none
        QTest::addColumn<QString>("error");
        const QString y22 = QStringLiteral("Test File Year:2022");
        const QString y23 = QStringLiteral("Test File Year:2023");
        const QString y24 = QStringLiteral("Test File Year:2024");
        const QString a3 = QStringLiteral("  A003: {14/03/2024 10:15:00 AM}");
        const QString a4 = QStringLiteral("  A004: {15/03/2024 9:30:00 AM}");
        const QString a5 = QStringLiteral("  A005: {15/03/2024 11:00:00 AM}");
        for (const Engine &e : engines()) {
            // Returns the address of the new row because addRow gives a reference to an object
            // that cannot be copied; the star at each use lets the values follow with <<.
            const auto row = [&](const char *name) { return &QTest::addRow("%s: %s", e.tag, name); };
            *row("the working date offered")
                << e.dialect << QString() << QStringList{y22, y23, y24, a4, a5} << 3 << QString();
            *row("an earlier date") << e.dialect << QStringLiteral("1/6/2023")
                                    << QStringList{y22, y23, QStringLiteral("  A002: {01/06/2023 9:00:00 AM}"), y24, a3,
                                                   a4,  a5}
                                    << 1 << QString();
            *row("after the last visit") << e.dialect << QStringLiteral("16/03/2024") << QStringList{y22, y23, y24}
                                         << -1 << QString();
            *row("not a date") << e.dialect << QStringLiteral("31/02/2024") << QStringList{y22, y23, y24} << -1
                               << QStringLiteral("Tree View Load Error");
        }
    }

    void treeListsTheYearsAndTheVisitsFromTheDateAsked()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, answer);
        QFETCH(QStringList, tree);
        QFETCH(int, shown);
        QFETCH(QString, error);
        // Set before the window opens, since the default in the date box comes from it.
        gEntryDate = WorkingDate;
        addVisits();

        QList<BoxRequest> boxes;
        const auto w = open(answer, &boxes);
        // value(0) gives an empty request when no box was shown, so the comparison fails cleanly
        // where an index would go out of range.
        QCOMPARE(boxes.value(0).text, QStringLiteral("Please Enter Onward Date For Tests"));
        QCOMPARE(boxes.value(0).title, QStringLiteral("Date Range"));
        QCOMPARE(boxes.value(0).defaultText, QStringLiteral("15/03/2024"));
        QCOMPARE(titles(boxes.mid(1)), error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(treeTexts(w->tree), tree);

        // Without a visit the window has to look empty rather than half filled: blank locked
        // boxes, no tests and the entry for no customer.
        if (shown < 0) {
            QCOMPARE(w->panelText(), QStringLiteral("No Record to Display"));
            for (int i = 0; i < w->txtRsFields.size(); ++i) {
                QVERIFY2(w->boxText(i).isEmpty(), qPrintable(QString::number(i)));
                QVERIFY(w->isBoxLocked(i));
            }
            QCOMPARE(w->grdTestDetails->rows(), 0);
            QCOMPARE(w->cboHelpCustomers->currentText(), QStringLiteral("No Customer (Counter)"));
            return;
        }
        QCOMPARE(w->boxText(Serial), QString::number(m_serials[shown]));
        QCOMPARE(w->panelText(), QStringLiteral("Showing Record For Test: ") + QString::number(m_serials[shown]));
    }

    void aVisitChosenShowsItsBoxesAndTests_data() { addDialectRows(); }

    void aVisitChosenShowsItsBoxesAndTests()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        gEntryDate = WorkingDate;
        addVisits();
        // A date before the oldest visit puts all five in the tree, so the cases below can click
        // on any of them.
        const auto w = open(QStringLiteral("1/1/2020"));
        // Every customer is listed, those without a title or doctor too.
        QCOMPARE(w->cboHelpCustomers->count(), 3);
        // An item is the title, a colon, a blank and the doctor, and a missing part stays empty.
        // Customer 13, who has neither, is therefore listed as ": ".
        for (const char *item : {": ", "City Hospital: Dr Khan", "Zeta Clinic: "})
            QVERIFY2(w->cboHelpCustomers->findText(QString::fromLatin1(item)) >= 0, item);

        struct Case
        {
            int visit;
            const char *name;
            const char *customer;
            bool male;
            QColor due;
            QStringList lines;
        };
        const QColor yellow(255, 255, 0), white(255, 255, 255);
        // The order goes from a visit with a customer to two without and back to one with, so a
        // customer, colour or grid row left over from the visit before would be noticed.
        const Case cases[] = {
            {3,
             "Amina Bibi",
             "City Hospital",
             false,
             yellow,
             {QStringLiteral("10 Haemoglobin 150"), QStringLiteral("20 Blood Sugar 120.5")}},
            {4, "Karim Bux", "No Customer (Counter)", true, white, {QStringLiteral("21 Urea 200")}},
            {0, "Omar Farooq", "No Customer (Counter)", true, yellow, {QStringLiteral("21 Urea 200")}},
            {1, "Sana Iqbal", "Zeta Clinic", false, white, {QStringLiteral("10 Haemoglobin 150")}},
        };
        for (const Case &c : cases) {
            BoxGuard none;
            clickNode(*w, entryKey(c.visit));
            QVERIFY(none.requests().isEmpty());
            QCOMPARE(w->boxText(Name), QString::fromLatin1(c.name));
            QCOMPARE(w->cboHelpCustomers->currentText(), QString::fromLatin1(c.customer));
            QCOMPARE(w->chkMale->isChecked(), c.male);
            QCOMPARE(w->chkMale->text(), QString::fromLatin1(c.male ? "Male" : "Female"));
            QCOMPARE(dueColour(*w), c.due);
            QCOMPARE(gridRows(w->grdTestDetails), c.lines);
            // Showing a visit must not open the boxes for typing.
            for (int i = 0; i < w->txtRsFields.size(); ++i)
                QVERIFY(w->isBoxLocked(i));
        }

        // A year shows no visit.
        choose(*w, QStringLiteral("KeyYears2024"));
        for (int i = 0; i < w->txtRsFields.size(); ++i)
            QVERIFY(w->boxText(i).isEmpty());
        QCOMPARE(w->panelText(), QString());
        QCOMPARE(w->grdTestDetails->rows(), 0);
        QCOMPARE(w->cboHelpCustomers->currentText(), QStringLiteral("No Customer (Counter)"));
        QCOMPARE(dueColour(*w), white);
        // The moves walk the tree, visits and years alike.
        press(*w, Next);
        QCOMPARE(w->boxText(Name), QStringLiteral("Bashir Ahmad"));
        press(*w, Last);
        QCOMPARE(w->boxText(Name), QStringLiteral("Karim Bux"));
    }

    void aRefreshAddsTheVisitsSavedSinceAndTheirNewYear_data() { addDialectRows(); }

    void aRefreshAddsTheVisitsSavedSinceAndTheirNewYear()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        gEntryDate = WorkingDate;
        addVisits();
        // Opened with the default date, so the tree has three years and the two visits of 15
        // March, five nodes in all.
        const auto w = open();
        clickNode(*w, entryKey(3));

        // Another workstation saves two visits: R, typed anywhere, brings them in.
        saveVisit(WorkingDate, QTime(12, 0), "Nadia Parveen", 0, "0", false, {line(20, "Blood Sugar", "120.5")});
        saveVisit(WorkingDate, QTime(12, 5), "Rashid Ali", 12, "50", true, {line(10, "Haemoglobin", "150")});
        {
            BoxGuard none;
            // A year's new visits reach the tree together: a year of visits
            // taken one at a time keeps the window from opening for seconds.
            QSignalSpy inserted(w->tree->model(), &QAbstractItemModel::rowsInserted);
            // The boxes are locked, so the letter is not typed into the name but taken as the
            // command to refresh.
            QTest::keyClick(w->txtRsFields[Name], Qt::Key_R);
            QVERIFY(none.requests().isEmpty());
            QCOMPARE(inserted.size(), 1);
            QCOMPARE(inserted[0][2].toInt() - inserted[0][1].toInt() + 1, 2);
        }
        // The first two nodes are the years 2022 and 2023, which have no visits from the date
        // asked; skipping them leaves 2024 and its four.
        QCOMPARE(treeTexts(w->tree).mid(2),
                 (QStringList{QStringLiteral("Test File Year:2024"), QStringLiteral("  A004: {15/03/2024 9:30:00 AM}"),
                              QStringLiteral("  A005: {15/03/2024 11:00:00 AM}"),
                              QStringLiteral("  A006: {15/03/2024 12:00:00 PM}"),
                              QStringLiteral("  A007: {15/03/2024 12:05:00 PM}")}));
        // The refresh moves on to the latest visit, although the user was on A004, and its boxes,
        // tests and tree node all follow.
        QCOMPARE(w->boxText(Name), QStringLiteral("Rashid Ali"));
        QCOMPARE(gridRows(w->grdTestDetails), QStringList{QStringLiteral("10 Haemoglobin 150")});
        QCOMPARE(currentNodeKey(*w), entryKey(6));

        // A visit of a year that began after the window opened gets its year.
        saveVisit(QDate(2025, 1, 2), QTime(8, 0), "Hina Shah", 0, "0", false, {line(21, "Urea", "200")});
        {
            BoxGuard none;
            // The button does the same as the key. The tree held seven nodes before it, so the new
            // year and its visit are what follows from position 7.
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            QVERIFY(none.requests().isEmpty());
        }
        QCOMPARE(treeTexts(w->tree).mid(7), (QStringList{QStringLiteral("Test File Year:2025"),
                                                         QStringLiteral("  A008: {02/01/2025 8:00:00 AM}")}));
        QCOMPARE(w->boxText(Name), QStringLiteral("Hina Shah"));

        // A database that fails the refresh says so under the load's title.
        cnn().execute(QStringLiteral(R"(ALTER TABLE "PatientEntry" RENAME TO "Elsewhere")"));
        {
            BoxGuard boxes;
            // A capital R sent to the tree works like the small one sent to a box.
            QTest::keyClick(w->tree, Qt::Key_R, Qt::ShiftModifier);
            QCOMPARE(titles(boxes.requests()), QStringList{QStringLiteral("Tree View Load Error")});
        }
    }

    void nothingCanWrite_data() { addDialectRows(); }

    void nothingCanWrite()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        gEntryDate = WorkingDate;
        addVisits();
        const auto w = open();
        clickNode(*w, entryKey(3));
        // Taken before anything is pressed; the comparisons at the end need the state from before
        // all the attempts.
        const QStringList before = storedVisits();
        const int lines = countOf(cnn(), QStringLiteral("PatEntDetail"));
        // The main window's Ctrl+D (which opens this very window) stays its own.
        auto *dataView = new QAction(w.get());
        dataView->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        w->addAction(dataView);
        int opened = 0;
        connect(dataView, &QAction::triggered, [&] { ++opened; });
        w->activateWindow();
        // Shortcuts work only in the active window, so without this wait the count could stay at
        // 0.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));

        for (int button : {AddUndo, EditSave, Delete}) {
            QVERIFY(!w->TevCoolBar1->isButtonEnabled(button));
            auto *b = w->TevCoolBar1->findChild<QToolButton *>(QStringLiteral("cmdButton_%1").arg(button));
            QVERIFY(b && !b->isEnabled());
        }
        QVERIFY(w->TevCoolBar1->isButtonEnabled(Find));

        BoxGuard boxes;
        // The disabled buttons are pressed all the same: whatever the attempt does, the editor
        // must stay in browse mode with its boxes locked.
        for (int button : {AddUndo, EditSave, Delete}) {
            press(*w, button);
            QCOMPARE(w->TevCoolBar1->mode(), widgets::EditorMode::Browse);
            for (int i = 0; i < w->txtRsFields.size(); ++i)
                QVERIFY(w->isBoxLocked(i));
        }
        // The keys are tried from a box and from the tree, because the widget with focus sees them
        // first.
        for (QWidget *target : {static_cast<QWidget *>(w->txtRsFields[Name]), static_cast<QWidget *>(w->tree)}) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_F9);
            QTest::keyClick(target, Qt::Key_D, Qt::ControlModifier);
        }
        QTest::mouseClick(w->Frame2, Qt::RightButton, {}, QPoint(2, 2));
        QTest::mouseClick(w->tree->viewport(), Qt::RightButton, {}, QPoint(2, w->tree->viewport()->height() - 2));
        // Lets a menu that was only queued by the right clicks appear before the test looks for
        // one.
        QApplication::processEvents();
        QVERIFY(!QApplication::activePopupWidget());
        // Ctrl+D was sent twice, once from the box and once from the tree, and reached the action
        // both times.
        QCOMPARE(opened, 2);
        QVERIFY(boxes.requests().isEmpty());
        QCOMPARE(w->boxText(Name), QStringLiteral("Amina Bibi"));
        QCOMPARE(storedVisits(), before);
        QCOMPARE(countOf(cnn(), QStringLiteral("PatEntDetail")), lines);
    }

    void searchFindsByAColumn_data() { addDialectRows(); }

    void searchFindsByAColumn()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        gEntryDate = WorkingDate;
        addVisits();
        const auto w = open(QStringLiteral("1/1/2020"));
        // The column has to be chosen before the search, which looks for the text in that column
        // alone.
        w->CboFieldsOfSearch->setCurrentText(QStringLiteral("PatientName"));

        // The first match of two, kept.
        auto boxes = pressAnswering(*w, Find, {QStringLiteral("ar"), Button::No});
        QCOMPARE(titles(boxes), (QStringList{QStringLiteral("Korvi Vemo"), QStringLiteral("Korvi Vemo")}));
        QCOMPARE(w->boxText(Name), QStringLiteral("Omar Farooq"));
        QCOMPARE(currentNodeKey(*w), entryKey(0));
        QCOMPARE(gridRows(w->grdTestDetails), QStringList{QStringLiteral("21 Urea 200")});

        // On to the last match and past it.
        boxes = pressAnswering(*w, Find, {QStringLiteral("ar"), Button::Yes, Button::Yes});
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes[3].text, QStringLiteral("It is the Last Record in the Search"));
        QCOMPARE(boxes[3].title, QStringLiteral("Korvi Vemo"));
        QCOMPARE(w->boxText(Name), QStringLiteral("Karim Bux"));
        QCOMPARE(w->panelText(), QStringLiteral("Showing Record For Test: ") + QString::number(m_serials[4]));
        QCOMPARE(currentNodeKey(*w), entryKey(4));
    }
};

LAB_TEST_MAIN(tst_FrmEntPatient)
#include "tst_frmentpatient.moc"
