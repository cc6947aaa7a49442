/*
 * Works the window that searches for a visit and runs its fixed-format result report, by typing
 * into its boxes, clicking its buttons and reading back what a user would see: message boxes,
 * focus, captions and the open preview. A test first gets its workstation, then calls prepare()
 * for the catalogue, the customer and the log-in, and opens the window after that, since the
 * window looks at the settings as it opens. savedVisit() books visits straight into the database
 * and hands back their serials, which the tests then look for in the serial box and in the
 * preview's rows.
 */
#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/dates.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/editgrid.h"
#include "receptionfixture.h"
#include "results/frmarpatientresultsff.h"
#include "results/patientresults.h"
#include "results/register.h"
#include "testmain.h"
#include "typing.h"
#include "workstation.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace lab::test;
using lab::results::frmARPatientResultsFF;
using lab::ui::BoxGuard;
using lab::ui::Button;

namespace {

// prepare() makes this the working date. The search rows and the expected date box spell it out as
// 15/03/2024, so a change here has to be carried into those texts.
const QDate Day(2024, 3, 15);
// The title expected on the window's boxes, except for the error box of a search, which has a
// title of its own.
const QString Korvi = QStringLiteral("Korvi Vemo");
const QString FixFormatReport = QStringLiteral("ARPatientResultsFF");
// Compared whole with the box's text, so spelling and line breaks have to match the window's to
// the letter.
const QString Outstanding = QStringLiteral("Dear Manager!\r\nDues Are Still OutSatnding...\r\nFirst Clear All Dues.\r\n"
                                           "Otherwise you Cannot Produce Result Report");

// A visit of three tests on Day; a customer's when customerId is not 0.
int savedVisit(int customerId = 0, const QString &name = QStringLiteral("Amina Bibi"))
{
    // The tests pass customer 5, the one prepare() adds to Customers; 0 makes a walk-in, who has
    // to clear the dues before the report runs.
    auto fields = sampleFields();
    fields.customerId = customerId;
    fields.patientName = name;
    // Three lines give three report rows, which is why the tests expect a visit's serial three
    // times in serialsShown().
    return lab::reception::saveNewEntry(lab::gCnn, sampleContext(), fields,
                                        {line(10, QStringLiteral("Haemoglobin"), "150"),
                                         line(11, QStringLiteral("Complete Blood Count"), "400"),
                                         line(21, QStringLiteral("Urea"), "200")},
                                        QTime(9, 30))
        .entrySerial;
}

void retype(QLineEdit *box, const QString &text)
{
    // Emptied first, so that a text the window put there itself, such as the date in box 1, does
    // not stay beside the new one.
    box->clear();
    typeInto(box, text);
}

// The serials of the rows the open preview's layout was given.
QList<int> serialsShown()
{
    // Without an open preview the answer is {-1}, which no expected list holds, so a run that
    // showed nothing cannot pass for a report without rows.
    lab::report::PreviewWindow *preview = lab::report::findPreview(FixFormatReport);
    if (!preview)
        return {-1};
    const auto &rows = preview->report()->dataControl().recordset();
    QList<int> serials;
    // Positions count from 1, so recordCount() itself is the last one.
    for (int pos = 1; pos <= rows->recordCount(); ++pos)
        serials << rows->valueAt(pos, rows->fieldIndex(u"EntrySerial")).toInt();
    return serials;
}

QStringList textsOf(const BoxGuard &boxes)
{
    // Kept in the order the boxes came up, so comparing the list checks their number and order as
    // well as their wording; an empty list means that no box was shown.
    QStringList texts;
    for (const auto &box : boxes.requests())
        texts << box.text;
    return texts;
}

} // namespace

// There is no init() here: each test makes its own workstation, through the row macro where it
// runs on several database engines and directly where it does not. cleanup() then clears both
// members for the next test.
class tst_frmARPatientResultsFF : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Stays empty in the test that opens the window through the registry.
    std::unique_ptr<frmARPatientResultsFF> m_window;

    // Needs m_station in place, because it logs in through it and writes to its database.
    void prepare()
    {
        addSampleCatalogue(lab::gCnn);
        lab::db::insertRow(lab::gCnn, u"Customers",
                           {{QStringLiteral("CustomerId"), 5}, {QStringLiteral("Title"), QStringLiteral("City Panel")}});
        m_station->logInAsManager();
        lab::gEntryDate = Day;
        // Lets the window print. A test that wants printing refused has to change this after
        // prepare() and before the window opens.
        lab::gFixFormatAllowed = -1;
    }

    void open()
    {
        m_window = std::make_unique<frmARPatientResultsFF>();
        m_window->show();
        // Qt reports a focus widget only for the active window, and the tests both compare the
        // focus and send keys to it.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Box 0 takes the visit's serial, box 1 the entry date and box 2 the lab number.
    QLineEdit *box(int i) { return m_window->txtCriteria[i]; }

    void run()
    {
        m_window->cmdRunReport->click();
        // Work that the click left in the event queue is done before the caller looks at the
        // result.
        QApplication::processEvents();
    }

private Q_SLOTS:
    void cleanup()
    {
        // The window goes first, while the database and the log-in it was opened with are still
        // there.
        m_window.reset();
        m_station.reset();
    }

    void findTellsWhatItFound_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("labNo");
        QTest::addColumn<int>("answer"); // to the question whether to list several
        QTest::addColumn<QStringList>("told");
        // Checked on each box that came up, so the 0 in rows without a box is never compared.
        QTest::addColumn<int>("boxStyle");
        QTest::addColumn<bool>("serialFound"); // box 0 holds the first visit's serial
        // The object name of the widget that should have the focus; left empty, the check is
        // skipped.
        QTest::addColumn<QString>("focus");
        const QString several = QStringLiteral("There are more than one record searched. Do you want to display them");
        for (const Engine &e : engines()) {
            QTest::addRow("%s: nothing typed", e.tag) << e.dialect << "" << "" << "" << 0
                                                      << QStringList{"No Value for Search"} << 32 << false
                                                      << "txtCriteria_1";
            // Blanks count as nothing typed, but they are left in place: the serial box still has
            // to hold its one blank afterwards.
            QTest::addRow("%s: blanks only", e.tag) << e.dialect << " " << "  " << " " << 0
                                                    << QStringList{"No Value for Search"} << 32 << false
                                                    << "txtCriteria_1";
            // The serial is run as it stands; a search needs a date or a lab number.
            QTest::addRow("%s: the serial alone", e.tag) << e.dialect << "1" << "" << "" << 0
                                                         << QStringList{"No Value for Search"} << 32 << false
                                                         << "txtCriteria_1";
            // The message quotes the criteria with the date as it was typed, so the whole sentence
            // is compared, the sort order included.
            QTest::addRow("%s: none", e.tag)
                << e.dialect << "" << "15/03/2024" << "Z999" << 0
                << QStringList{"No Record Found for Patient/Lab No with Criteria ...\r"
                               "DateValue(EntryDate)='15/03/2024' And PatientNo='Z999' Order By EntryDate"}
                << 64 << false << "txtCriteria_1";
            QTest::addRow("%s: one, by its lab number alone", e.tag) << e.dialect << "" << "" << "A001" << 0
                                                                     << QStringList{} << 0 << true << "cmdRunReport";
            // Both visits fall on this date; it is the lab number that narrows the search to the
            // first.
            QTest::addRow("%s: one, by date and lab number", e.tag) << e.dialect << "" << "15/03/2024" << "A001" << 0
                                                                    << QStringList{} << 0 << true << "cmdRunReport";
            // The date alone matches both visits. Answering No leaves the serial box and the name
            // caption as they were.
            QTest::addRow("%s: several, not listed", e.tag) << e.dialect << "" << "15/03/2024" << "" << int(Button::No)
                                                            << QStringList{several} << 36 << false << "txtCriteria_1";
            // The date has the right form but February has no 31st day, so the conversion fails
            // and the search ends in its error box.
            QTest::addRow("%s: a date that is no date", e.tag) << e.dialect << "" << "31/02/2024" << "" << 0
                                                               << QStringList{"Type mismatch\r\nError No:    13"} << 16
                                                               << false << "";
        }
    }

    void findTellsWhatItFound()
    {
        QFETCH(QString, serial);
        QFETCH(QString, date);
        QFETCH(QString, labNo);
        QFETCH(int, answer);
        QFETCH(QStringList, told);
        QFETCH(int, boxStyle);
        QFETCH(bool, serialFound);
        QFETCH(QString, focus);
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        // Saved first because the rows that search for A001 expect this visit.
        const int first = savedVisit();
        // A second visit on the same day is what makes the date alone ambiguous.
        savedVisit(0, QStringLiteral("Bushra Khan"));
        open();
        QCOMPARE(box(1)->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(box(2)->text(), QString());
        retype(box(0), serial);
        retype(box(1), date);
        retype(box(2), labNo);

        // An answer is queued only for the row in which a question is expected.
        BoxGuard boxes(answer ? QList<lab::ui::BoxAnswer>{Button(answer)} : QList<lab::ui::BoxAnswer>{});
        m_window->cmdFind->click();
        QApplication::processEvents();
        QCOMPARE(textsOf(boxes), told);
        for (const auto &b : boxes.requests()) {
            QCOMPARE(b.title, b.style == 16 ? QStringLiteral("Record Search Error") : Korvi);
            QCOMPARE(b.style, boxStyle);
        }
        QCOMPARE(box(0)->text(), serialFound ? QString::number(first) : serial);
        // Only a single match changes the caption. A serial that was merely typed leaves the
        // design text standing.
        QCOMPARE(m_window->lblPatientName->text(),
                 serialFound ? QStringLiteral("Amina Bibi. Phone:0300-1234567") : QStringLiteral("Patient Name..."));
        // No row gets as far as the list, since the one that finds several visits is answered with
        // No.
        QVERIFY(!m_window->grdFoundRecords->isVisible());
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    void severalVisitsAreChosenFromTheList_data() { addDialectRows(); }

    // Answering Yes fills the list and moves the focus into it; going to a row there is enough to
    // choose the visit, with no further click.
    void severalVisitsAreChosenFromTheList()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        savedVisit();
        // Booked to the customer so that the run at the end is not refused for dues, which this
        // test does not clear.
        const int second = savedVisit(5, QStringLiteral("Bushra Khan"));
        open();
        QVERIFY(!m_window->grdFoundRecords->isVisible());
        {
            // The guard ends with this block, so the later one holds only the boxes of the run.
            BoxGuard boxes({Button::Yes});
            m_window->cmdFind->click();
            QApplication::processEvents();
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests().first().style, 36);
        }
        lab::widgets::EditGrid *grid = m_window->grdFoundRecords;
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->rows(), 2);
        QCOMPARE(grid->caption(), QStringLiteral("(2) Record(s) Found"));
        QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));

        // Down to the second visit: it is the one to run.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QApplication::processEvents();
        QCOMPARE(box(0)->text(), QString::number(second));
        QCOMPARE(m_window->lblPatientName->text(), QStringLiteral("Bushra Khan"));
        BoxGuard none;
        run();
        QCOMPARE(textsOf(none), QStringList{});
        QCOMPARE(serialsShown(), QList<int>(3, second));
    }

    void runReportsTheVisitOnceItsDuesAreCleared_data() { addDialectRows(); }

    void runReportsTheVisitOnceItsDuesAreCleared()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        const int walkIn = savedVisit();
        const int customers = savedVisit(5, QStringLiteral("Bushra Khan"));
        open();

        // A serial no visit has, twice: each Run reads again.
        retype(box(0), QStringLiteral("9999"));
        for (int i = 0; i < 2; ++i) {
            BoxGuard boxes;
            run();
            QCOMPARE(textsOf(boxes), QStringList{"Not a Valid Patient Id"});
            QCOMPARE(boxes.requests().first().style, 48);
            QCOMPARE(boxes.requests().first().title, Korvi);
            QVERIFY(!lab::report::findPreview(FixFormatReport));
            // A run that finds no visit leaves the criteria marked as changed; one that shows its
            // report clears the mark, as the end of this test checks.
            QVERIFY(m_window->criteriaChanged());
        }

        // The walk-in still owes: refused until the dues are paid.
        retype(box(0), QString::number(walkIn));
        {
            BoxGuard boxes;
            run();
            QCOMPARE(textsOf(boxes), QStringList{Outstanding});
            QCOMPARE(boxes.requests().first().style, 16);
            QCOMPARE(boxes.requests().first().title, Korvi);
            QVERIFY(!lab::report::findPreview(FixFormatReport));
        }
        // Only the table changes and the serial box is left alone, so the next run passes only if
        // it reads the balance again.
        lab::db::updateRows(lab::gCnn, u"PatientEntry", {{QStringLiteral("DueBalance"), 0}},
                            {{QStringLiteral("EntrySerial"), walkIn}});
        {
            BoxGuard boxes;
            run();
            QCOMPARE(textsOf(boxes), QStringList{});
            QCOMPARE(serialsShown(), QList<int>(3, walkIn));
        }

        // A customer's visit runs with its dues; the headings follow its rows.
        lab::db::updateRows(lab::gCnn, u"Tests", {{QStringLiteral("HideHeadingResult"), true}}, {});
        retype(box(0), QString::number(customers));
        BoxGuard boxes;
        run();
        QCOMPARE(textsOf(boxes), QStringList{});
        // The test has not closed the walk-in's preview, so these serials also show that none of
        // its rows are left.
        QCOMPARE(serialsShown(), QList<int>(3, customers));
        auto *layout =
            static_cast<lab::results::PatientResultsLayout *>(lab::report::findPreview(FixFormatReport)->report());
        QVERIFY(layout->blnHideResultLables);
        QVERIFY(!m_window->criteriaChanged());
    }

    void printingNotAllowedStillOpens()
    {
        m_station = std::make_unique<Workstation>();
        prepare();
        // Set after prepare(), which allows printing, and before open(), because the refusal comes
        // up while the window opens. The guard has to be there by then too.
        lab::gFixFormatAllowed = 0;
        BoxGuard boxes;
        open();
        QCOMPARE(textsOf(boxes), QStringList{"Result Report Printing is Not Allowed on this Machine"});
        QCOMPARE(boxes.requests().first().style, 16);
        QCOMPARE(boxes.requests().first().title, Korvi);
        // Only the run is shut off; a visit can still be searched for.
        QVERIFY(!m_window->cmdRunReport->isEnabled());
        QVERIFY(m_window->cmdFind->isEnabled());
    }

    void openedFromTheMenuAtTheTopLeft_data() { addDialectRows(); }

    void openedFromTheMenuAtTheTopLeft()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        QMdiArea area;
        area.resize(1000, 800);
        area.show();
        lab::ui::WindowRegistry &registry = lab::ui::WindowRegistry::instance();
        registry.setMdiArea(&area);
        lab::results::registerWindows();
        QVERIFY(registry.show(QStringLiteral("frmARPatientResultsFF")));
        QApplication::processEvents();
        QWidget *window = registry.find(QStringLiteral("frmARPatientResultsFF"));
        QVERIFY(window);
        auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        QVERIFY(sub);
        // The designed size is in twips and depends on the screen: at 15 twips a pixel, 5970 x
        // 3690 comes to 398 x 246 pixels.
        const QScreen *screen = lab::ui::screenOf(window);
        QCOMPARE(sub->geometry(), QRect(0, 0, qRound(5970 / lab::ui::twipsPerPixelX(screen)),
                                        qRound(3690 / lab::ui::twipsPerPixelY(screen))));

        // Too small for a list of the visits found, it grows to show the list whole.
        savedVisit();
        savedVisit();
        auto *criteria = static_cast<frmARPatientResultsFF *>(window);
        {
            BoxGuard boxes({Button::Yes});
            criteria->cmdFind->click();
            QApplication::processEvents();
        }
        lab::widgets::EditGrid *grid = criteria->grdFoundRecords;
        QVERIFY(grid->isVisible());
        QCOMPARE(sub->pos(), QPoint(0, 0));
        // The list's lower right corner, in the window's own coordinates, has to lie inside the
        // window, or the list would be cut off.
        QVERIFY(window->rect().contains(grid->mapTo(window, grid->rect().bottomRight())));
        QVERIFY(grid->height() >= grid->minimumHeight());
        // The registry outlives this test and the area does not, so the window is unloaded and the
        // area taken back before the local is destroyed.
        registry.unload(QStringLiteral("frmARPatientResultsFF"));
        registry.setMdiArea(nullptr);
    }

    void enterMovesOn()
    {
        m_station = std::make_unique<Workstation>();
        prepare();
        open();
        box(1)->setFocus();
        QTest::keyClick(box(1), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), box(2));
    }
};

LAB_TEST_MAIN(tst_frmARPatientResultsFF)
#include "tst_frmarpatientresultsff.moc"
