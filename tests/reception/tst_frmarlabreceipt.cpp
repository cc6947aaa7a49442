/*
 * Drives the receipt window as a user would, finding its boxes, buttons and list by object name,
 * and checks what it shows and which slip it previews. One database is filled in initTestCase and
 * shared by all tests, which only read it; the window is created anew for each test and must be
 * gone before the next. A BoxGuard has to exist before the click that may raise a message box,
 * since it supplies the answers and records the requests. Previews are separate windows, found
 * through the report name.
 */
#include "common/globals.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "reception/frmarlabreceipt.h"
#include "reception/register.h"
#include "slipfixture.h"
#include "testmain.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace lab::test;
using lab::reception::frmARLabReceipt;
using lab::ui::BoxGuard;
using lab::ui::Button;

namespace {

const QString Slip = QStringLiteral("ARLabReceipt0");

// The recordset the open slip preview reads, or null.
const lab::db::Recordset *previewRows()
{
    // The pointer is meant for comparing only. The same address after a second Run means that the
    // slip was shown from the rows already read.
    lab::report::PreviewWindow *preview = lab::report::findPreview(Slip);
    return preview ? preview->report()->dataControl().recordset().get() : nullptr;
}

} // namespace

class tst_frmARLabReceipt : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_db;
    int m_first = 0;  // A001 on 15/03/2024
    int m_second = 0; // A002 on 15/03/2024
    int m_other = 0;  // A001 again on 16/03/2024, no phone
    QList<int> m_long; // 40 visits on 20/03/2024, more than the list shows at once; the last Zainab Qureshi
    // The window deletes itself on close, so a guarded pointer is needed: it turns null at that
    // moment, and cleanup waits for it.
    QPointer<frmARLabReceipt> m_window;

    // Box 0 holds the entry serial, box 1 the date and box 2 the lab number.
    QLineEdit *box(int i) { return m_window->findChild<QLineEdit *>(QStringLiteral("txtCriteria_%1").arg(i)); }
    void click(const char *name) { m_window->findChild<QPushButton *>(QString::fromLatin1(name))->click(); }
    QString patient() { return m_window->findChild<QLabel *>(QStringLiteral("lblPatientName"))->text(); }
    QTableWidget *grid() { return m_window->findChild<QTableWidget *>(QStringLiteral("grdFoundRecords")); }
    // Finds a column by its heading, so the tests do not depend on the order of the columns. Gives
    // -1 when no heading matches.
    int column(const QString &name)
    {
        for (int c = 0; c < grid()->columnCount(); ++c)
            if (grid()->horizontalHeaderItem(c)->text() == name)
                return c;
        return -1;
    }
    QString cell(int row, const QString &name)
    {
        // A cell never filled, or a column of -1, has no item. The text returned then makes a
        // comparison fail with a readable message instead of a crash.
        const QTableWidgetItem *item = grid()->item(row, column(name));
        return item ? item->text() : QStringLiteral("(no item)");
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        m_db = std::make_unique<TempDatabase>();
        auto &c = m_db->connection();
        addSampleCatalogue(c);
        m_first = addThreeTestVisit(c);
        m_second = addThreeTestVisit(c);
        // The first two visits took A001 and A002. Setting the number back makes the next visit, a
        // day later, A001 again, which the search by lab number alone needs. The forty visits
        // after it run on from A002, so A001 still names just two.
        setStoredLabNo(c, QStringLiteral("A001"));
        auto context = sampleContext();
        context.workingDate = QDate(2024, 3, 16);
        auto fields = sampleFields();
        fields.patientName = QStringLiteral("Bilal Khan");
        fields.phone.clear();
        m_other = lab::reception::saveNewEntry(c, context, fields, {line(21, QStringLiteral("Urea"), "200")}).entrySerial;
        context.workingDate = QDate(2024, 3, 20);
        // The visits are one minute apart, from 8:01 to 8:40, so ordering by date keeps them in
        // the order saved and row n of the list is m_long[n]. Rows 0 to 38 are Visitor 01 to
        // Visitor 39; row 39 has a name starting with other letters, so typing can single it out.
        for (int i = 1; i <= 40; ++i) {
            fields.patientName = i < 40 ? QStringLiteral("Visitor %1").arg(i, 2, 10, QLatin1Char('0'))
                                        : QStringLiteral("Zainab Qureshi");
            m_long << lab::reception::saveNewEntry(c, context, fields, {line(21, QStringLiteral("Urea"), "200")},
                                                     QTime(8, 0).addSecs(60 * i))
                          .entrySerial;
        }
        // The window reads through the global connection, not through m_db's own, so both must
        // point at the same data source.
        lab::gCnn.open(m_db->dataSource());
        setSlipGlobals();
        // The date box is filled from this global when a window is created, so it has to be set
        // before init runs for the first time.
        lab::gEntryDate = QDate(2024, 3, 15);
    }

    // Closed here, while the temporary database still exists; m_db goes only with the test object.
    void cleanupTestCase() { lab::gCnn.close(); }

    void init()
    {
        m_window = new frmARLabReceipt;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->show();
    }

    void cleanup()
    {
        // A test may have closed the window itself, and then the pointer is already null.
        if (m_window)
            m_window->close();
        // Deletion on close is deferred to the event loop, so the check has to keep processing
        // events until it has happened.
        QTRY_VERIFY(m_window.isNull());
    }

    void opensOnTheWorkingDate()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral(" Report Band"));
        QCOMPARE(box(0)->text(), QStringLiteral("??"));
        QCOMPARE(box(1)->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(box(2)->text(), QString());
        QVERIFY(!grid()->isVisible());
        lab::reception::registerWindows();
        QVERIFY(lab::ui::WindowRegistry::instance().isRegistered(QStringLiteral("frmARLabReceipt")));
    }

    void enterMovesToTheNextBox()
    {
        // A widget has focus only while its window is active, so without this wait the last check
        // could fail although Enter had moved on.
        QApplication::setActiveWindow(m_window);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        box(1)->setFocus();
        QTest::keyClick(box(1), Qt::Key_Return);
        QVERIFY(box(2)->hasFocus());
    }

    void oneEntryFoundFillsTheSerial()
    {
        // Only one visit was saved on this day, so the search can fill the serial without asking
        // anything.
        box(1)->setText(QStringLiteral("16/03/2024"));
        BoxGuard boxes;
        click("cmdFind");
        QVERIFY(boxes.requests().isEmpty());
        QCOMPARE(box(0)->text(), QString::number(m_other));
        // The visit was saved with its phone cleared, so nothing follows the label's "Phone:".
        QCOMPARE(patient(), QStringLiteral("Bilal Khan. Phone:"));
    }

    void severalEntriesAreShownWhenAskedFor_data()
    {
        QTest::addColumn<bool>("display");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    // Lab numbers come round again: A001 alone finds it on both days.
    void severalEntriesAreShownWhenAskedFor()
    {
        QFETCH(bool, display);
        // The window opens with the working date filled in. Left there, it would narrow the search
        // to 15 March and find a single visit.
        box(1)->clear();
        box(2)->setText(QStringLiteral("A001"));
        BoxGuard boxes({display ? Button::Yes : Button::No});
        click("cmdFind");
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].text,
                 QStringLiteral("There are more than one record searched. Do you want to display them"));
        QCOMPARE(boxes.requests()[0].style, lab::ui::Style::YesNo + lab::ui::Style::Question);
        QCOMPARE(boxes.requests()[0].title, QStringLiteral("Korvi Vemo"));
        QCOMPARE(grid()->isVisible(), display);
        // After No the list stays hidden, so there are no rows to check.
        if (!display)
            return;
        QCOMPARE(grid()->rowCount(), 2);
        // The list opens at its own size; the window grows round it.
        QCoreApplication::sendPostedEvents();
        QVERIFY2(grid()->height() >= grid()->sizeHint().height() && grid()->width() >= grid()->sizeHint().width(),
                 qPrintable(QStringLiteral("%1x%2").arg(grid()->width()).arg(grid()->height())));
        // Rows are ordered by date, so row 1 is the visit of 16 March and row 0 that of 15 March.
        // Going to row 1 first makes the later step to row 0 a real change of the current cell.
        grid()->setCurrentCell(1, 0);
        QCOMPARE(box(0)->text(), QString::number(m_other));
        // A visit picked in the list shows the name alone, without the ". Phone:" that follows it
        // when a search finds a single visit.
        QCOMPARE(patient(), QStringLiteral("Bilal Khan"));
        grid()->setCurrentCell(0, 0);
        QCOMPARE(box(0)->text(), QString::number(m_first));
    }

    void aLongListShowsEveryRowItReaches_data()
    {
        // The first column picks the branch that brings the row into use, and the second says
        // which row must then hold its values.
        QTest::addColumn<QString>("reach");
        QTest::addColumn<int>("row");
        QTest::newRow("first rows drawn") << "draw" << 0;
        QTest::newRow("scrolled to the end and drawn") << "scroll" << 39;
        QTest::newRow("last row made current") << "current" << 39;
        QTest::newRow("name typed in the list") << "type" << 39;
        QTest::newRow("name column fitted to its texts") << "fit" << 39;
    }

    // Whichever way a row of a long list is reached, its cells hold the
    // entry's values.
    void aLongListShowsEveryRowItReaches()
    {
        QFETCH(QString, reach);
        QFETCH(int, row);
        box(1)->setText(QStringLiteral("20/03/2024"));
        BoxGuard boxes({Button::Yes});
        click("cmdFind");
        QCOMPARE(grid()->rowCount(), 40);
        QCoreApplication::sendPostedEvents();
        // Makes sure the case is a real one: if row 39 were already in view, drawing the window
        // could have filled it before the test reached it.
        QVERIFY(grid()->rowAt(grid()->viewport()->height() - 1) < 39); // the last row is out of sight
        const int name = column(QStringLiteral("PatientName"));
        if (reach == QLatin1String("draw")) {
            // grab() paints the list at once into an image, so the visible rows are drawn without
            // waiting for the screen.
            grid()->grab();
        } else if (reach == QLatin1String("scroll")) {
            grid()->scrollToBottom();
            grid()->grab();
        } else if (reach == QLatin1String("current")) {
            grid()->setCurrentCell(row, 0);
        } else if (reach == QLatin1String("type")) {
            // Typing in a table searches the current column, so the name column has to be current
            // before the letters are sent. No Visitor begins with "Zai", so the only match is row
            // 39.
            grid()->setCurrentCell(0, name);
            QTest::keyClicks(grid(), QStringLiteral("Zai"));
            QCOMPARE(grid()->currentRow(), row);
        } else {
            // The width is worked out from the cell texts, including those below the visible part.
            // If the last row were still empty then, the column could be too narrow for its name.
            grid()->resizeColumnToContents(name);
            const int widest = grid()->fontMetrics().horizontalAdvance(QStringLiteral("Zainab Qureshi"));
            QVERIFY(grid()->columnWidth(name) >= widest);
        }
        QCOMPARE(cell(row, QStringLiteral("EntrySerial")), QString::number(m_long[row]));
        QCOMPARE(cell(row, QStringLiteral("PatientName")),
                 row == 39 ? QStringLiteral("Zainab Qureshi") : QStringLiteral("Visitor 01"));
        // The first ten characters are the date; the time after it differs from row to row.
        QCOMPARE(cell(row, QStringLiteral("EntryDate")).left(10), QStringLiteral("20/03/2024"));
    }

    void searchMessages_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("labNo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        const QString korvi = QStringLiteral("Korvi Vemo");
        QTest::newRow("nothing typed") << "" << "" << "" << "No Value for Search" << 32 << korvi;
        // The serial is not a search criterion, so typing it alone counts as typing nothing.
        QTest::newRow("the serial alone") << "12" << "" << "" << "No Value for Search" << 32 << korvi;
        QTest::newRow("no such entry")
            << "??" << "15/03/2024" << "Z999"
            << "No Record Found for Patient/Lab No with Criteria ...\r"
               "DateValue(EntryDate)='15/03/2024'  And PatientNo='Z999'  Order By EntryDate"
            << 64 << korvi;
        QTest::newRow("no such lab number") << "??" << "" << "Z999"
                                            << "No Record Found for Patient/Lab No with Criteria ...\r"
                                               "PatientNo='Z999'  Order By EntryDate"
                                            << 64 << korvi;
        // The thirty-first of February cannot be read as a date, so the search stops with an error
        // box under its own title instead of reporting that nothing was found.
        QTest::newRow("no such date") << "??" << "31/02/2024" << ""
                                      << "Type mismatch\r\nError No:    13" << 16 << "Record Search Error";
    }

    void searchMessages()
    {
        QFETCH(QString, serial);
        QFETCH(QString, date);
        QFETCH(QString, labNo);
        QFETCH(QString, text);
        QFETCH(int, style);
        QFETCH(QString, title);
        box(0)->setText(serial);
        box(1)->setText(date);
        box(2)->setText(labNo);
        BoxGuard boxes;
        click("cmdFind");
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].text, text);
        QCOMPARE(boxes.requests()[0].style, style);
        QCOMPARE(boxes.requests()[0].title, title);
        // None of these searches may touch the serial box, and the label keeps the text it has
        // before any patient is found.
        QCOMPARE(box(0)->text(), serial);
        QCOMPARE(patient(), QStringLiteral("Patient Name..."));
    }

    // A second Run with the same criteria reads nothing again; a changed
    // box makes the next Run read the slip again.
    void runPreviewsTheSlip()
    {
        box(0)->setText(QString::number(m_first));
        click("cmdRunReport");
        lab::report::PreviewWindow *first = lab::report::findPreview(Slip);
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QStringLiteral("Lab Receipt Left/Right"));
        QCOMPARE(first->document().pages[0].findAll(QStringLiteral("txtTestName")).size(), 3);
        const lab::db::Recordset *rows = previewRows();

        // The second Run replaces the preview window, so the first one must go away while its
        // recordset lives on in the new one.
        QPointer<lab::report::PreviewWindow> old(first);
        click("cmdRunReport");
        QTRY_VERIFY(old.isNull());
        QCOMPARE(previewRows(), rows);

        // This visit has Urea as its only test, so the name printed on the slip shows whose rows
        // were read.
        box(0)->setText(QString::number(m_other));
        click("cmdRunReport");
        QVERIFY(previewRows() != rows);
        QCOMPARE(lab::report::findPreview(Slip)->document().pages[0].find(QStringLiteral("txtTestName"))->text,
                 QStringLiteral("Urea"));

        QPointer<lab::report::PreviewWindow> last(lab::report::findPreview(Slip));
        // The button also closes the preview still open, which is why the guarded pointer is taken
        // before the click.
        click("Command1");
        QTRY_VERIFY(last.isNull());
    }

    void anUnknownSerialShowsAnEmptySlip()
    {
        click("cmdRunReport"); // "??" reads as 0
        lab::report::PreviewWindow *preview = lab::report::findPreview(Slip);
        QVERIFY(preview);
        // No visit has serial 0, yet the slip still comes out as one page with its heading and no
        // test lines.
        QCOMPARE(preview->document().pages.size(), 1);
        QVERIFY(preview->document().pages[0].findAll(QStringLiteral("txtTestName")).isEmpty());
        QVERIFY(preview->document().pages[0].find(QStringLiteral("lblLabName")));
    }
};

LAB_TEST_MAIN(tst_frmARLabReceipt)
#include "tst_frmarlabreceipt.moc"
