/*
 * Drives the frmEntPatCounter2 window with clicks and key presses and checks what it shows, what
 * it asks and what it leaves in the database. A test stores its visits directly through
 * savedVisit() or saveNewEntry(), opens the window only then, brings a visit up with find(),
 * changes something and saves. Results are read from the boxes, from the message boxes recorded by
 * a BoxGuard, and from the tables by SQL. The tests share the station, the window and the globals
 * gCnn, gEntryDate and gActiveShiftId, which init() sets up afresh and cleanup() takes down around
 * each data row.
 */
#include "common/globals.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/frmentpatcounter2.h"
#include "receptionfixture.h"
#include "testmain.h"
#include "typing.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lab::test;
using lab::reception::frmEntPatCounter2;
using lab::ui::BoxGuard;
using lab::ui::Button;
using Counter2Box = frmEntPatCounter2;
using Mode = frmEntPatCounter2::Mode;

namespace {

// Brings an amount read from the database to the text form Currency gives it, so that it can be
// compared with a literal such as "470.5". The parse result is dereferenced unchecked, so pass
// only columns that hold a readable amount, not a NULL or free text.
QString moneyText(const QVariant &v)
{
    return Currency::parse(v.toString())->toString();
}

// The row of the visit, as stored.
QVariantList storedEntry(int serial)
{
    // SELECT * keeps the columns in table order, and the tests index the row with the window's Box
    // constants, such as e[Counter2Box::BoxDue]. A changed column order in "PatientEntry"
    // therefore breaks those lookups. An unknown serial gives an empty list, which must not be
    // indexed.
    return lab::gCnn.query(QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE "EntrySerial" = ?)"), {serial}).rows.value(0);
}

} // namespace

// Qt Test runs init(), the test and cleanup() for each data row, so no visit carries over from one
// row to the next. Helpers stand above the private slots because Qt Test would run a private slot
// as a test of its own.
class tst_Counter2 : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Empty until open() is called; box(), text() and grid() dereference it, so they may be used
    // only after that. Being declared after m_station, it is also destroyed before it, the same
    // order that cleanup() uses.
    std::unique_ptr<frmEntPatCounter2> m_window;

    // The editor comes back as a plain QWidget. Tests that clear it or ask whether it is read-only
    // cast it to QLineEdit with static_cast, which checks nothing, so the cast is right only for
    // boxes whose editor is a line edit.
    QWidget *box(int i) { return m_window->txtRsFields[i]->editor(); }
    QString text(int i) { return m_window->boxText(i); }
    lab::widgets::EditGrid *grid() { return m_window->grdTestDetails; }

    // Needs m_station to exist, since it logs in through it and writes through gCnn. Tests that
    // take an engine per row call it again after LAB_WORKSTATION_FOR_ROW, because that macro is
    // handed m_station and the row's station needs the same starting data.
    void prepare()
    {
        addSampleCatalogue(lab::gCnn);
        // Customer 5 and consultant 12 are what opensIdleWithOnlyModify() expects in the help
        // lists, as "City Clinic: Dr. Rana" and "12: Dr. Saleem".
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "Customers" ("CustomerId", "Title", "Doctor") VALUES (5, 'City Clinic', 'Dr. Rana'))"));
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "Consultant" ("ConsultantId", "Name") VALUES (12, 'Dr. Saleem'))"));
        m_station->logInAsManager();
        // The window offers this date as its search date, so find() without anyDate reaches only
        // visits saved on 15 March 2024. The shift number set next turns up as "ShiftId=2" in the
        // audit line of a saved change.
        lab::gEntryDate = QDate(2024, 3, 15);
        lab::gActiveShiftId = 2;
    }

    // A visit saved on `day` with Haemoglobin 150 and Blood Sugar 120.5; its
    // stored total (670.5) is more than its lines.
    int savedVisit(QDate day, const QString &name = QStringLiteral("Amina Bibi"))
    {
        auto context = sampleContext();
        // The working date decides on which day the visit is found later. The 400 between the
        // stored total of 670.5 and the lines' 150 + 120.5 = 270.5 lets a test tell a total that
        // was loaded from one that was added up anew.
        context.workingDate = day;
        auto fields = sampleFields();
        fields.patientName = name;
        return lab::reception::saveNewEntry(lab::gCnn, context, fields,
                                            {line(10, QStringLiteral("Haemoglobin"), "150"),
                                             line(20, QStringLiteral("Blood Sugar"), "120.5")},
                                            QTime(10, 15))
            .entrySerial;
    }

    void open()
    {
        // The window is built here and not in init(), so that a test can first store the visits,
        // customers and referrers it should find. QVERIFY returns from the function when it fails,
        // which is why this helper returns void.
        m_window = std::make_unique<frmEntPatCounter2>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // "&Modify", then the lab number typed and left: the search runs.
    void find(const QString &labNo, bool anyDate = false)
    {
        // Works only from Mode::Idle: while a visit is being edited the same button reads "&Save
        // And Show" and saves.
        m_window->cmdModifyEntry->click();
        if (anyDate)
            static_cast<QLineEdit *>(box(Counter2Box::BoxDate))->clear();
        // The date box already holds the working date, so a search by lab number is narrowed to
        // that day unless the date is cleared first.
        typeInto(box(Counter2Box::BoxLabNo), labNo);
        leave(box(Counter2Box::BoxLabNo));
        QApplication::processEvents();
    }

    // Codes typed into the test grid, reached with F4, each ended by Enter.
    void book(const QStringList &codes)
    {
        // The keys go to whichever widget has the focus at that moment, looked up again for each
        // one, because F4 and Return move the focus or the cell. Events are processed in between
        // so that the move is done before the next key. A visit must be loaded beforehand.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QApplication::processEvents();
        for (const QString &code : codes) {
            QTest::keyClicks(QApplication::focusWidget(), code);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
        }
    }

    QStringList gridNames()
    {
        QStringList names;
        for (int r = 0; r < grid()->rows(); ++r)
            names << grid()->text(r, 2);
        return names;
    }

private Q_SLOTS:
    void init()
    {
        m_station = std::make_unique<Workstation>();
        prepare();
    }

    void cleanup()
    {
        // A save through cmdModifyEntry leaves its preview open. Closing it here keeps a later
        // findPreview() from finding the slip of an earlier test. The window goes next and the
        // station last, since the window works on the station's database.
        lab::report::closePreview(QStringLiteral("ARLabReceipt0"));
        m_window.reset();
        m_station.reset();
    }

    void opensIdleWithOnlyModify()
    {
        savedVisit(QDate(2024, 3, 14));
        // The UPDATE has no WHERE, so it must run while only the first visit exists. The three
        // visits then have no referrer, the sample one and "Dr. Walk-in", and the NULL adds no
        // entry: the referrer list is expected to hold two.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "ReferedBy" = NULL)"));
        savedVisit(QDate(2024, 3, 14));
        auto fields = sampleFields();
        fields.referedBy = QStringLiteral("Dr. Walk-in");
        lab::reception::saveNewEntry(lab::gCnn, sampleContext(), fields, {line(10, QStringLiteral("Haemoglobin"), "150")});
        // A customer without a doctor, and one without either, still fill the list.
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "Customers" ("CustomerId", "Title", "Doctor") VALUES (6, 'Zeta Care', NULL), (7, NULL, NULL))"));
        open();
        QCOMPARE(m_window->mode(), Mode::Idle);
        QCOMPARE(m_window->cmdAddNewPatient->text(), QStringLiteral("&Add"));
        QVERIFY(!m_window->cmdAddNewPatient->isEnabled());
        QCOMPARE(m_window->cmdModifyEntry->text(), QStringLiteral("&Modify"));
        QVERIFY(!box(Counter2Box::BoxSerial)->isEnabled());
        QVERIFY(static_cast<QLineEdit *>(box(Counter2Box::BoxName))->isReadOnly());
        QVERIFY(!m_window->grdTestDetails->allowEdit());
        QCOMPARE(m_window->cboOrder->currentText(), QStringLiteral("EntryDate"));
        QCOMPARE(m_window->cboOrder->count(), 10);
        QCOMPARE(m_window->cboHelpCustomers->count(), 3);
        QCOMPARE(m_window->cboHelpCustomers->itemText(1), QStringLiteral("City Clinic: Dr. Rana"));
        // A missing doctor leaves the colon and the blank after it in place, so the item is "Zeta
        // Care: " and not "Zeta Care".
        QCOMPARE(m_window->cboHelpCustomers->itemText(2), QStringLiteral("Zeta Care: "));
        // Each stored referrer once, a consultant's number with the name.
        QCOMPARE(m_window->cboHelpReferedBy->count(), 2);
        QCOMPARE(m_window->cboHelpReferedBy->itemText(0), QStringLiteral("12: Dr. Saleem"));
        QCOMPARE(m_window->cboHelpReferedBy->itemData(0).toString(), QStringLiteral("12"));
        QCOMPARE(m_window->cboHelpReferedBy->itemText(1), QStringLiteral("Dr. Walk-in"));
    }

    void modifyReadiesTheSearch()
    {
        // No visit is stored, because only the switch from Idle to Searching matters. The two
        // buttons change their meaning with the mode: the disabled "&Add" becomes the save that
        // prints, and "&Modify" the save that shows a preview.
        open();
        m_window->cmdModifyEntry->click();
        QCOMPARE(m_window->mode(), Mode::Searching);
        QCOMPARE(m_window->cmdAddNewPatient->text(), QStringLiteral("Save And &Print"));
        QVERIFY(m_window->cmdAddNewPatient->isEnabled());
        QCOMPARE(m_window->cmdModifyEntry->text(), QStringLiteral("&Save And Show"));
        for (int b : {Counter2Box::BoxSerial, Counter2Box::BoxDate, Counter2Box::BoxLabNo}) {
            QVERIFY(box(b)->isEnabled());
            QCOMPARE(box(b)->palette().color(QPalette::Base), QColor(255, 255, 0));
        }
        QCOMPARE(text(Counter2Box::BoxDate), QStringLiteral("15/03/2024"));
        QVERIFY(box(Counter2Box::BoxDate)->hasFocus());
        // Nothing to search by.
        static_cast<QLineEdit *>(box(Counter2Box::BoxDate))->clear();
        // With the date cleared and the other two search boxes still empty, leaving the lab number
        // must not start a search over all visits. It only puts a request for a value in the
        // status line.
        enter(box(Counter2Box::BoxLabNo));
        leave(box(Counter2Box::BoxLabNo));
        QCOMPARE(m_window->statusText(), QStringLiteral("Please give some Value to search ??.."));
    }

    void aSearchFindsNoneOneOrSeveral_data()
    {
        QTest::addColumn<QString>("labNo");
        QTest::addColumn<bool>("anyDate");
        QTest::addColumn<int>("answer"); // to the question of several
        QTest::addColumn<QString>("firstBox");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("status");
        // An answer of 0 means that no reply is queued, not that no box comes: here the notice
        // quotes the criteria, with the date and the lab number joined by And. The window stays in
        // Searching, so another number can be typed at once.
        QTest::newRow("none") << "Z999" << false << 0 << "No Record Found for Patient/Lab No with Criteria ...\r"
                                                            "DateValue(EntryDate)='15/03/2024' And PatientNo='Z999' "
                                                            "Order By EntryDate"
                              << int(Mode::Searching) << "Invalid Lab No for Patient. Please Search Again";
        // Two visits carry A001, but the date box still holds 15/03/2024, so a single one matches
        // and it loads with no box at all. The next two rows clear the date, match both and get
        // the question.
        QTest::newRow("one on the working date") << "A001" << false << 0 << "" << int(Mode::Editing)
                                                 << "Ready to Edit Patient with Lab Id: A001";
        QTest::newRow("several declined") << "A001" << true << int(Button::No)
                                          << "There are more than one record searched. Do you want to display them"
                                          << int(Mode::Searching)
                                          << "Multiple Records Searched. Please Search Again to find the right one.";
        QTest::newRow("several listed") << "A001" << true << int(Button::Yes)
                                        << "There are more than one record searched. Do you want to display them"
                                        << int(Mode::Searching)
                                        << "Select the record from the right Grid. Prese <M> to Modify. <A> to search again.";
    }
    void aSearchFindsNoneOneOrSeveral()
    {
        QFETCH(QString, labNo);
        QFETCH(bool, anyDate);
        QFETCH(int, answer);
        QFETCH(QString, firstBox);
        savedVisit(QDate(2024, 3, 15), QStringLiteral("Today's Patient"));
        // Called between the two saves so that both visits go by A001 and only their dates and
        // names differ. The visit of 15 March is saved before that of 1 February, so a list in
        // order of saving would fail the check of the row loaded below.
        setStoredLabNo(lab::gCnn, QStringLiteral("A001"));
        savedVisit(QDate(2024, 2, 1), QStringLiteral("Earlier Patient"));
        open();
        // Answers are used up in the order in which boxes appear. A box beyond the queued ones is
        // still recorded, which lets the "none" row read its notice without supplying a reply.
        BoxGuard boxes(answer ? QList<lab::ui::BoxAnswer>{Button(answer)} : QList<lab::ui::BoxAnswer>{});
        find(labNo, anyDate);
        QCOMPARE(boxes.requests().isEmpty() ? QString() : boxes.requests()[0].text, firstBox);
        QTEST(int(m_window->mode()), "mode");
        QTEST(m_window->statusText(), "status");
        if (answer != int(Button::Yes))
            return;
        // The list is in entry-date order; M loads the row under the cursor.
        QVERIFY(m_window->grdFoundRecords->isVisible());
        QCOMPARE(m_window->grdFoundRecords->rows(), 2);
        // Row 0 is the visit of 1 February and row 1 that of 15 March, so M here has to load
        // "Today's Patient".
        m_window->grdFoundRecords->goToCell(1, 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M);
        QCOMPARE(m_window->mode(), Mode::Editing);
        QCOMPARE(text(Counter2Box::BoxName), QStringLiteral("Today's Patient"));
        QVERIFY(!m_window->grdFoundRecords->isVisible());
    }

    // A visit whose results are in asks first; Cancel loads nothing.
    void aVisitWithResultsAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::newRow("cancel") << int(Button::Cancel) << int(Mode::Idle) << "";
        QTest::newRow("ok") << int(Button::OK) << int(Mode::Editing) << "Amina Bibi";
    }
    void aVisitWithResultsAsksFirst()
    {
        QFETCH(int, answer);
        const int serial = savedVisit(QDate(2024, 3, 15));
        // One result on one line is enough to raise the question; the Blood Sugar line stays
        // without any.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = '13.5' WHERE "TestId" = 10)"));
        open();
        BoxGuard boxes({Button(answer)});
        find(QStringLiteral("A001"));
        QCOMPARE(boxes.requests().size(), 1);
        // The greeting takes the name of the user logged in, and "Her" follows the sex of the
        // sample patient. The doubled blanks around it are part of the expected text.
        QCOMPARE(boxes.requests()[0].text, QStringLiteral("Dear Manager!\r\nAmina Bibi's Result Has Been Entered.\r\n"
                                                          "You Can Modify Only  Her  Bio Data.\r\n\r\nPlease Confirm..."));
        QCOMPARE(boxes.requests()[0].title, QStringLiteral("Korvi Vemo"));
        QTEST(int(m_window->mode()), "mode");
        QTEST(text(Counter2Box::BoxName), "name");
        QCOMPARE(m_window->cmdModifyEntry->text(),
                 answer == int(Button::OK) ? QStringLiteral("&Save And Show") : QStringLiteral("&Modify"));
        // Cancelled, the search boxes are white again; loaded, they stay yellow.
        QCOMPARE(box(Counter2Box::BoxSerial)->palette().color(QPalette::Base) == QColor(255, 255, 0),
                 answer == int(Button::OK));
        QCOMPARE(text(Counter2Box::BoxSerial), answer == int(Button::OK) ? QString::number(serial) : QString());
    }

    // Loading shows the stored amounts; every later change follows the rule.
    void amountsFollowEveryChange_data()
    {
        QTest::addColumn<QString>("other");
        // The percent column picks the route: empty leaves the discount alone, "0" is typed as an
        // amount into the discount box, and anything else goes into the percentage box.
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("paidShown");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("givenBy");
        // The loaded total is 670.5, the discount 50.25.
        QTest::newRow("ten percent") << "50" << "10" << "500" << "500" << "67.05" << "153.45" << "Manager";
        QTest::newRow("twelve and a half") << "0" << "12.5" << "0" << "0" << "83.8125" << "586.6875" << "Manager";
        QTest::newRow("grouped in thousands") << "0"
                                              << ""
                                              << "1,200"
                                              << "1200"
                                              << "50.25"
                                              << "-579.75"
                                              << "Manager";
        // An amount has to be readable as a whole. "1200abc" stays in the box as typed and the due
        // goes empty, where reading just the leading digits would have shown -579.75.
        QTest::newRow("a leading number is no amount") << "0"
                                                       << ""
                                                       << "1200abc"
                                                       << "1200abc"
                                                       << "50.25"
                                                       << ""
                                                       << "Manager";
        QTest::newRow("paid past the due") << "0" << "" << "700" << "700" << "50.25" << "-79.75" << "Manager";
        // Without a discount no one can have given it, so the name is emptied. In the other rows
        // the name stored, "Someone", gives way to the user logged in, even where only charges and
        // payment were typed.
        QTest::newRow("discount taken back") << "0" << "0" << "100" << "100" << "0" << "570.5" << "";
    }
    void amountsFollowEveryChange()
    {
        QFETCH(QString, other);
        QFETCH(QString, percent);
        QFETCH(QString, paid);
        savedVisit(QDate(2024, 3, 15));
        // By the rule the due would be 670.5 + 20 - 50.25 - 500 = 140.25. Storing 99 instead shows
        // whether loading displays the stored figure or works it out again.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "DueBalance" = 99, "DiscountGivenBy" = 'Someone')"));
        open();
        find(QStringLiteral("A001"));
        // As stored, though the rule would give another due.
        QCOMPARE(text(Counter2Box::BoxDue), QStringLiteral("99"));
        QCOMPARE(text(Counter2Box::BoxDiscountBy), QStringLiteral("Someone"));
        for (auto [b, value] :
             {std::pair{int(Counter2Box::BoxOtherCharges), other}, {int(Counter2Box::BoxPaid), paid}}) {
            static_cast<QLineEdit *>(box(b))->clear();
            typeInto(box(b), value);
            leave(box(b));
        }
        if (percent == QLatin1String("0")) {
            static_cast<QLineEdit *>(box(Counter2Box::BoxDiscount))->clear();
            typeInto(box(Counter2Box::BoxDiscount), QStringLiteral("0"));
            leave(box(Counter2Box::BoxDiscount));
        } else if (!percent.isEmpty()) {
            // The percentage box does not keep the focus while a discount is given, so the
            // discount is set to 0 before a percentage is typed. After use the box shows its "%"
            // again.
            m_window->setBoxText(Counter2Box::BoxDiscount, QStringLiteral("0"));
            typeInto(m_window->txtPercentage, percent);
            leave(m_window->txtPercentage);
            QCOMPARE(m_window->txtPercentage->text(), QStringLiteral("%"));
        }
        QTEST(text(Counter2Box::BoxPaid), "paidShown");
        QTEST(text(Counter2Box::BoxDiscount), "discount");
        QTEST(text(Counter2Box::BoxDue), "due");
        QTEST(text(Counter2Box::BoxDiscountBy), "givenBy");
    }

    // The money typed when a visit is modified (total 270.5 as its lines,
    // 50.25 discount, 20 other charges, 200 paid): what the boxes show, what
    // the save says, what is stored; a refused save writes nothing, not even
    // the audit copy.
    void amountsTypedInAModification_data()
    {
        // The test body does not fetch this column itself; choosing the engine is left to
        // LAB_WORKSTATION_FOR_ROW. Each amount case is added once for each engine.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("dueShown");
        QTest::addColumn<int>("answer"); // to the question, when one comes
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // the box's column after the save; empty: nothing saved
        const int paid = Counter2Box::BoxPaid;
        const int discount = Counter2Box::BoxDiscount;
        const int other = Counter2Box::BoxOtherCharges;
        for (const Engine &e : engines()) {
            // Starts a row with its engine and returns the QTestData, so that the caller streams
            // the other seven columns in the order they were added.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            // 270.5 + 20 - 50.25 - 240.25 = 0. Paying exactly what is due brings no question; only
            // a due below zero does, as in the next two rows, where No leaves the visit as it was.
            row("paid within the due") << paid << "240.25"
                                       << "240.25"
                                       << "0" << 0 << ""
                                       << "240.25";
            row("paid grouped") << paid << "1,200"
                                << "1200"
                                << "-959.75" << int(Button::Yes) << "Paid is Rs. 959.75 more than the due. Save it?"
                                << "1200";
            row("paid beyond, not saved")
                << paid << "250"
                << "250"
                << "-9.75" << int(Button::No) << "Paid is Rs. 9.75 more than the due. Save it?"
                << "";
            row("paid with letters") << paid << "12abc"
                                     << "12abc"
                                     << "" << 0 << R"(Paid: "12abc" is not an amount)"
                                     << "";
            row("paid below zero") << paid << "-50"
                                   << "-50"
                                   << "290.25" << 0 << R"(Paid: "-50" is below zero)"
                                   << "";
            // The limit is the total with other charges, 270.5 + 20 = 290.5, and going past it is
            // refused outright, not asked about. The row after it takes 90.5, which leaves exactly
            // the 200 already paid, so the due is 0 and nothing is asked.
            row("discount above the total")
                << discount << "5,000"
                << "5000"
                << "-4909.5" << 0 << R"(Disc Amount: "5000" is more than the total with other charges, Rs. 290.5)"
                << "";
            row("discount of all but what was paid") << discount << "90.5"
                                                     << "90.5"
                                                     << "0" << 0 << ""
                                                     << "90.5";
            // Exponent notation counts as unreadable, just like letters, so "1e3" is not taken as
            // 1000 and the due stays empty.
            row("other charges with an exponent") << other << "1e3"
                                                  << "1e3"
                                                  << "" << 0 << R"(Other Charges: "1e3" is not an amount)"
                                                  << "";
        }
    }
    void amountsTypedInAModification()
    {
        // This local hides the method of the same name, hence this->box(box) further down.
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        const int serial = savedVisit(QDate(2024, 3, 15));
        // Makes the stored amounts agree with the lines: 270.5 + 20 - 50.25 - 200 = 40.25. Saving
        // adds the total up from the lines, so with 670.5 left in place the due would shift and
        // the expected messages would not fit.
        lab::gCnn.execute(
            QStringLiteral(R"(UPDATE "PatientEntry" SET "AmountTotal" = 270.5, "Paid" = 200, "DueBalance" = 40.25)"));
        // Taken after the UPDATE and before the window opens, so that a refused save can be
        // compared column by column with what was there.
        const QVariantList before = storedEntry(serial);
        open();
        find(QStringLiteral("A001"));
        QCOMPARE(m_window->mode(), Mode::Editing);
        static_cast<QLineEdit *>(this->box(box))->clear();
        typeInto(this->box(box), typed);
        leave(this->box(box));
        QTEST(text(box), "shown");
        QTEST(text(Counter2Box::BoxDue), "dueShown");

        // An empty function takes the place of the printer while the save runs, and handing over
        // {} afterwards removes it again.
        lab::report::setDirectPrinter([](lab::report::Report &) {});
        QList<lab::ui::BoxAnswer> answers{Button::OK}; // the grid's notice
        if (answer)
            answers << Button(answer);
        BoxGuard boxes(answers);
        m_window->cmdAddNewPatient->click();
        lab::report::setDirectPrinter({});
        QStringList said;
        for (const auto &request : boxes.requests())
            said << request.text;
        // F5 was not pressed in the grid, so its notice comes before anything said about the
        // amounts. The queued answers have to follow the same order.
        QStringList expected{QStringLiteral("Ctrl+W or F5 Pressed To Save Grid Entires.")};
        if (!message.isEmpty())
            expected << message;
        QCOMPARE(said, expected);
        if (stored.isEmpty()) {
            QCOMPARE(m_window->mode(), Mode::Editing);
            QCOMPARE(storedEntry(serial), before);
            QCOMPARE(storedRowCount(QStringLiteral(R"("AuditPatientEntry")")), 0);
            return;
        }
        QCOMPARE(m_window->mode(), Mode::Idle);
        const QVariantList e = storedEntry(serial);
        QCOMPARE(moneyText(e[box]), stored);
        QTEST(moneyText(e[Counter2Box::BoxDue]), "dueShown");
    }

    // A discount given already is not typed over by a percentage.
    void aGivenDiscountSkipsThePercentage()
    {
        savedVisit(QDate(2024, 3, 15));
        open();
        find(QStringLiteral("A001"));
        // The sample visit comes with a discount of 50.25, so the percentage box hands the focus
        // on as soon as it is entered.
        enter(m_window->txtPercentage);
        QApplication::processEvents();
        QVERIFY(!m_window->txtPercentage->hasFocus());
        QCOMPARE(text(Counter2Box::BoxDiscount), QStringLiteral("50.25"));
    }

    // Tests typed into the grid are booked with the visit: saved in the same
    // go as the visit's row, its audit copy and its audit line, and the
    // total is what the booked lines cost.
    void addedTestsAreBookedWithTheVisit_data()
    {
        addDialectRows();
    }
    void addedTestsAreBookedWithTheVisit()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        const int serial = savedVisit(QDate(2024, 3, 15));
        open();
        find(QStringLiteral("A001"));
        QCOMPARE(m_window->mode(), Mode::Editing);
        QCOMPARE(gridNames(), (QStringList{"Haemoglobin", "Blood Sugar"}));
        static_cast<QLineEdit *>(box(Counter2Box::BoxName))->clear();
        typeInto(box(Counter2Box::BoxName), QStringLiteral("Amina Karim"));
        static_cast<QLineEdit *>(box(Counter2Box::BoxPhone))->clear();
        // Urea; Urea again, a code the catalogue lacks, and a test the visit
        // has: none of those three.
        book({QStringLiteral("21"), QStringLiteral("21"), QStringLiteral("99"), QStringLiteral("10")});
        QCOMPARE(gridNames(), (QStringList{"Haemoglobin", "Blood Sugar", "Urea", "??..", "??..", "??..", ""}));
        // F5 commits the grid: the total becomes 150 + 120.5 + 200 = 470.5 in place of the stored
        // 670.5, the focus moves on to the referrer, and the save that follows needs no grid
        // notice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QApplication::processEvents();
        QVERIFY(box(Counter2Box::BoxReferedBy)->hasFocus());
        QCOMPARE(text(Counter2Box::BoxTotal), QStringLiteral("470.5"));
        QCOMPARE(text(Counter2Box::BoxDue), QStringLiteral("-59.75")); // less 50.25 discount and 500 paid, plus 20

        std::optional<lab::report::Document> slip;
        QString layout;
        // The function keeps references to slip and layout and runs the report itself to catch its
        // pages. It is taken out right after the save, as it must not outlive those two locals.
        lab::report::setDirectPrinter([&](lab::report::Report &r) {
            layout = r.name();
            slip = r.run();
        });
        {
            BoxGuard boxes;
            m_window->cmdAddNewPatient->click();
            QVERIFY2(boxes.requests().isEmpty(), boxes.requests().isEmpty() ? "" : qPrintable(boxes.requests()[0].text));
        }
        lab::report::setDirectPrinter({});
        QCOMPARE(m_window->mode(), Mode::Idle);
        QCOMPARE(m_window->statusText(), QStringLiteral("Printing Sent For PatientId: A001"));
        QCOMPARE(lab::gReceptionLastValue.toString(), text(Counter2Box::BoxReportDate));
        QCOMPARE(layout, QStringLiteral("ARLabReceipt0"));
        QVERIFY(slip && !slip->pages.isEmpty());
        QVERIFY(!box(Counter2Box::BoxSerial)->isEnabled());
        QVERIFY(static_cast<QLineEdit *>(box(Counter2Box::BoxName))->isReadOnly());

        const QVariantList e = storedEntry(serial);
        QCOMPARE(e[Counter2Box::BoxName].toString(), QStringLiteral("Amina Karim"));
        // A phone box left empty is stored as NULL, not as an empty string.
        QVERIFY(lab::db::isNullValue(e[Counter2Box::BoxPhone]));
        QCOMPARE(moneyText(e[Counter2Box::BoxTotal]), QStringLiteral("470.5"));
        QCOMPARE(moneyText(e[Counter2Box::BoxDue]), QStringLiteral("-59.75"));
        const QString editedBy = lab::gCnn.scalar(QStringLiteral(R"(SELECT "EditedBy" FROM "PatientEntry")")).toString();
        QVERIFY2(editedBy.startsWith(QStringLiteral("ShiftId=2,EmployeeId=0,EmployeeName=Manager,EditsDateTime=")),
                 qPrintable(editedBy));
        QVERIFY(editedBy.endsWith(QStringLiteral(";\r\n")));
        QCOMPARE(editedBy.count(QStringLiteral("\r\n")), 1);
        // Ordered by DetailSerial, the line booked now comes last, so index 2 is Urea with its
        // rate of 200 from the catalogue.
        const auto lines = lab::gCnn.query(
            QStringLiteral(R"(SELECT "TestId", "Rate" FROM "PatEntDetail" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"),
            {serial});
        QCOMPARE(lines.rows.size(), 3);
        QCOMPARE(lines.rows[2][0].toInt(), 21);
        QCOMPARE(moneyText(lines.rows[2][1]), QStringLiteral("200"));
        // The audit tables hold the visit as it was before the change: the old name here, and two
        // detail lines below, not three.
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT "PatientName" FROM "AuditPatientEntry")")).toString(),
                 QStringLiteral("Amina Bibi"));
        QCOMPARE(storedRowCount(QStringLiteral(R"("AuditPatEntDetail")")), 2);
        // The grid shows the visit as stored; a second save adds a second line.
        QCOMPARE(gridNames(), (QStringList{"Haemoglobin", "Blood Sugar", "Urea"}));
        find(QStringLiteral("A001"));
        {
            BoxGuard boxes;
            m_window->cmdModifyEntry->click();
            QVERIFY(boxes.requests().isEmpty());
        }
        QCOMPARE(m_window->mode(), Mode::Idle);
        // The audit line is appended to "EditedBy", not written over it. Each one ends in a single
        // line break, so two saves give two breaks, and each save adds one audit copy of the
        // visit.
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT "EditedBy" FROM "PatientEntry")")).toString().count(u'\n'), 2);
        QCOMPARE(storedRowCount(QStringLiteral(R"("AuditPatientEntry")")), 2);
    }

    // A visit saved without a look at its tests keeps them, and its total
    // becomes what they cost.
    void aTotalIsNeverKeptForTestsNotBooked()
    {
        const int serial = savedVisit(QDate(2024, 3, 15));
        open();
        find(QStringLiteral("A001"));
        QCOMPARE(text(Counter2Box::BoxTotal), QStringLiteral("670.5"));
        BoxGuard boxes({Button::OK});
        m_window->cmdModifyEntry->click();
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].text, QStringLiteral("Ctrl+W or F5 Pressed To Save Grid Entires."));
        QCOMPARE(m_window->mode(), Mode::Idle);
        // cmdModifyEntry shows the slip in a preview, where cmdAddNewPatient would print it, so no
        // direct printer is set here. The stored total falls from 670.5 to the lines' 270.5, and
        // the box follows.
        QVERIFY(lab::report::findPreview(QStringLiteral("ARLabReceipt0")));
        QCOMPARE(moneyText(storedEntry(serial)[Counter2Box::BoxTotal]), QStringLiteral("270.5"));
        QCOMPARE(text(Counter2Box::BoxTotal), QStringLiteral("270.5"));
        QCOMPARE(storedRowCount(QStringLiteral(R"("PatEntDetail")")), 2);
    }

    void theReportTimeIsRequired_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // A date that can be read but lacks a time has its own message; text that is no date and
        // an empty box share the other one.
        QTest::newRow("a date alone") << "16/03/2024" << "Please Enter Valid Report Time";
        QTest::newRow("not a date") << "tomorrow" << "Please Enter Valid Report Date/Time";
        QTest::newRow("empty") << "" << "Please Enter Valid Report Date/Time";
    }
    void theReportTimeIsRequired()
    {
        QFETCH(QString, typed);
        const int serial = savedVisit(QDate(2024, 3, 15));
        const QVariantList before = storedEntry(serial);
        open();
        find(QStringLiteral("A001"));
        // An unsaved change in another box makes the comparison with the earlier row meaningful: a
        // partial write would show up as a different phone.
        typeInto(box(Counter2Box::BoxPhone), QStringLiteral("1"));
        m_window->setBoxText(Counter2Box::BoxReportDate, typed);
        BoxGuard boxes({Button::OK});
        m_window->cmdAddNewPatient->click();
        QCOMPARE(boxes.requests().size(), 2); // the grid's notice first
        QTEST(boxes.requests()[1].text, "message");
        QCOMPARE(m_window->mode(), Mode::Editing);
        QCOMPARE(m_window->cmdAddNewPatient->text(), QStringLiteral("Save And &Print"));
        QVERIFY(box(Counter2Box::BoxReportDate)->hasFocus());
        QCOMPARE(storedEntry(serial), before);
        QCOMPARE(storedRowCount(QStringLiteral(R"("AuditPatientEntry")")), 0);
        // Corrected, it saves.
        m_window->setBoxText(Counter2Box::BoxReportDate, QStringLiteral("16/03/2024 5:30 PM"));
        lab::report::setDirectPrinter([](lab::report::Report &) {});
        BoxGuard again;
        m_window->cmdAddNewPatient->click();
        lab::report::setDirectPrinter({});
        QCOMPARE(m_window->mode(), Mode::Idle);
        QCOMPARE(storedEntry(serial)[Counter2Box::BoxReportDate].toDateTime(),
                 QDateTime(QDate(2024, 3, 16), QTime(17, 30)));
    }

    // What another workstation saved after the visit was loaded here is
    // never overwritten: the save is refused and nothing is written.
    void aChangeMadeElsewhereIsRefused_data()
    {
        addDialectRows();
    }
    void aChangeMadeElsewhereIsRefused()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        const int serial = savedVisit(QDate(2024, 3, 15));
        open();
        find(QStringLiteral("A001"));
        QCOMPARE(m_window->mode(), Mode::Editing);
        typeInto(box(Counter2Box::BoxPhone), QStringLiteral("9"));
        // A second connection to the same database plays the other workstation. Its figures agree
        // with each other, 670.5 + 20 - 50.25 - 600 = 40.25, so the refusal can only come from the
        // row having changed since it was loaded.
        auto other = m_station->database().openAnother();
        other->execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "Paid" = 600, "DueBalance" = 40.25)"));
        {
            BoxGuard boxes({Button::OK});
            m_window->cmdModifyEntry->click();
            QCOMPARE(boxes.requests().size(), 2);
            QCOMPARE(boxes.requests()[1].title, QStringLiteral("Add/Edit Save Error"));
            QVERIFY(boxes.requests()[1].text.contains(QStringLiteral("changed at another workstation")));
        }
        // The visit stays open for editing after the refusal. The row keeps the other side's 600
        // and the old phone, so neither change is lost or mixed with the other.
        QCOMPARE(m_window->mode(), Mode::Editing);
        QCOMPARE(m_window->statusText(), QStringLiteral("Add/Edit Save Error"));
        const QVariantList e = storedEntry(serial);
        QCOMPARE(moneyText(e[Counter2Box::BoxPaid]), QStringLiteral("600"));
        QCOMPARE(e[Counter2Box::BoxPhone].toString(), QStringLiteral("0300-1234567"));
        QCOMPARE(storedRowCount(QStringLiteral(R"("AuditPatientEntry")")), 0);
    }

    // With fixed-length codes a code is complete at its last digit.
    void aFixedLengthCodeNeedsNoEnter()
    {
        savedVisit(QDate(2024, 3, 15));
        open();
        m_window->chkFixLengthTestCodes->click();
        QVERIFY(m_window->txtCodeWidth->isEnabled());
        // The width box is enabled only by the check box, and setText() alone does not move the
        // focus, so it is entered and left as a user would before the search starts.
        m_window->txtCodeWidth->setText(QStringLiteral("2"));
        enter(m_window->txtCodeWidth);
        leave(m_window->txtCodeWidth);
        find(QStringLiteral("A001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QApplication::processEvents();
        // The x is not taken into the code, so the second digit completes 21, which is Urea,
        // without Return. The short wait lets work queued by that key finish before the grid is
        // read; the cursor then stands in the new row 3.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2x1"));
        QTest::qWait(1);
        QApplication::processEvents();
        QCOMPARE(gridNames(), (QStringList{"Haemoglobin", "Blood Sugar", "Urea", ""}));
        QCOMPARE(grid()->currentRow(), 3);
    }

    // Closing gives the main window back its own caption; it is never refused.
    void leavingTheNameSetsTheCaptions()
    {
        savedVisit(QDate(2024, 3, 15));
        open();
        find(QStringLiteral("A001"));
        enter(box(Counter2Box::BoxName));
        leave(box(Counter2Box::BoxName));
        // The caption becomes the lab number of the loaded visit, not the name that was just left.
        QCOMPARE(m_window->windowTitle(), QStringLiteral("A001"));
        QVERIFY(m_window->close());
    }

    void theSexFollowsItsKeys()
    {
        savedVisit(QDate(2024, 3, 15));
        open();
        find(QStringLiteral("A001"));
        QCOMPARE(m_window->chkMale->text(), QStringLiteral("Female"));
        QCOMPARE(text(Counter2Box::BoxMale), QStringLiteral("0"));
        enter(m_window->chkMale);
        // M is pressed twice to show that it sets the sex and does not toggle it: a toggle would
        // be back at "Female" after the second press. The hidden value in BoxMale has to follow,
        // from "0" to "1".
        QTest::keyClick(m_window->chkMale, Qt::Key_M);
        QTest::keyClick(m_window->chkMale, Qt::Key_M);
        QVERIFY(m_window->chkMale->isChecked());
        QCOMPARE(m_window->chkMale->text(), QStringLiteral("Male"));
        QCOMPARE(text(Counter2Box::BoxMale), QStringLiteral("1"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included at the
// end, after the definition; without it the slots are not known to Qt Test.
LAB_TEST_MAIN(tst_Counter2)
#include "tst_counter2.moc"
