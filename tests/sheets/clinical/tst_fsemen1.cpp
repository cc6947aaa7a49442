/*
 * Drives the semen sheet through its boxes and checks what it shows, where the focus goes and what
 * it stores. Boxes 5 to 8 form the motility group and 10 to 18 the morphology group; the locked
 * box in front of each, 4 and 9, shows a status worked out from the group. A test opens a sheet
 * with open(), then sets texts with fill() or enters a box with goTo() and sends keys. A flag
 * switches the morphology group from percentages to marks. The last test reaches the sheet by its
 * code instead.
 */
#include "common/fixformats.h"
#include "sheets/clinical/fsemen1.h"
#include "sheets/clinical/register.h"
#include "clinicalfixture.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::clinical::FSemen1;

namespace {

QString sumLabel(const FSemen1 &sheet, const char *name)
{
    return sheet.findChild<QLabel *>(QString::fromLatin1(name))->text();
}

} // namespace

class tst_FSemen1 : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FSemen1> m_sheet;

    // Each call puts a new sheet in m_sheet and destroys the previous one, so a reference from an
    // earlier call must not be used after the next.
    FSemen1 &open(int detailSerial, bool marks = false)
    {
        m_sheet = std::make_unique<FSemen1>();
        // Set before showing, so that the sheet comes up with the chosen captions and key codes.
        m_sheet->setMember("gBlnMorphologyYesNo", marks);
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    QWidget *box(int i) { return m_sheet->testField(i); }

    void goTo(int i)
    {
        // Starting from box 0 makes another box receive a real focus change even if it had the
        // focus already; for box 0 itself the second call changes nothing.
        box(0)->setFocus(Qt::OtherFocusReason);
        box(i)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QCOMPARE(focused(), box(i));
    }

    // Boxes from `first` on get `values`, as typed or loaded.
    void fill(int first, const QStringList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_sheet->setFieldText(first + i, values[i]);
    }

private Q_SLOTS:
    void initTestCase() { lab::clinical::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheet_data()
    {
        QTest::addColumn<bool>("marks");
        QTest::addColumn<QString>("normal");
        QTest::newRow("percentages") << false << "Normal-------------:";
        QTest::newRow("marks") << true << "AbNormal:";
    }
    void aNewSheet()
    {
        QFETCH(bool, marks);
        QFETCH(QString, normal);
        FSemen1 &sheet = open(7, marks);
        QCOMPARE(sheet.fieldCaption(0)->text(), QStringLiteral("Volume-------------:"));
        QCOMPARE(sheet.fieldCaption(17)->text(), QStringLiteral("Constricted neck---:"));
        QCOMPARE(sheet.fieldCaption(3)->text(), QStringLiteral("TOTOAL COUNT:"));
        QCOMPARE(sheet.fieldCaption(9)->text(), QStringLiteral("Morphology:-"));
        QCOMPARE(sheet.fieldCaption(10)->text(), normal);
        QStringList values;
        for (int i = 0; i < sheet.fieldCount(); ++i)
            values << sheet.fieldText(i);
        // Twenty-one boxes: a slash stands for a percentage or mark not given, and the two status
        // boxes already carry texts since their groups are empty.
        QCOMPARE(values,
                 QStringList({"0.0", "0", "Alkaline", "0", "No Motility", "/", "/", "/", "/", "No Morphology", "/", "/",
                              "/",   "/", "/",        "/", "/",           "/", "/", "",  ""}));
        QCOMPARE(sumLabel(sheet, "lblMotilitySum"), QStringLiteral("%"));
        QVERIFY(sheet.isFieldLocked(4) && sheet.isFieldLocked(9));
    }

    // Keys typed into a box; -1 is the save button.
    void keysAndCodes_data()
    {
        QTest::addColumn<bool>("marks");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("focus");
        QTest::newRow("reaction 0") << false << 2 << "0"
                                    << "Acidic" << 3;
        QTest::newRow("reaction 3 stays") << false << 2 << "3"
                                          << "3" << 2;
        QTest::newRow("count 0 passes the status") << false << 3 << "0"
                                                   << "Zero" << 5;
        QTest::newRow("pus cells 0") << false << 19 << "0"
                                     << "NIL / HPF" << 20;
        QTest::newRow("letters refused") << false << 1 << "12a/."
                                         << "12/." << 1;
        QTest::newRow("a mark, then the next box") << true << 12 << "+"
                                                   << "+" << 13;
        QTest::newRow("B is a mark too") << true << 12 << "B"
                                         << "B" << 13;
        // The morphology boxes are empty, so B fills in 100 - 0 = 100; unlike a mark it leaves the
        // focus where it is.
        QTest::newRow("B completes a percentage") << false << 12 << "B"
                                                  << "100" << 12;
    }
    void keysAndCodes()
    {
        QFETCH(bool, marks);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, focus);
        FSemen1 &sheet = open(7, marks);
        goTo(field);
        type(typed);
        QCOMPARE(sheet.fieldText(field), shown);
        QCOMPARE(focused(), focus < 0 ? saveButton(sheet) : box(focus));
    }

    // The running totals and the statuses they give.
    void totals_data()
    {
        QTest::addColumn<bool>("marks");
        QTest::addColumn<int>("first");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("sum");
        QTest::newRow("motility of 100") << false << 5 << QStringList{"40", "30", "20", "10"} << ""
                                         << "%";
        // 40 + 30 + 20 = 90, with the slash counted as nothing. A total short of 100 gives the
        // error and is shown with its percent sign; at 100 the label falls back to the bare sign.
        QTest::newRow("motility short") << false << 5 << QStringList{"40", "30", "20", "/"} << "Motility Count Error"
                                        << "90%";
        QTest::newRow("motility in halves")
            << false << 5 << QStringList{"40", "30", "2.5", "10"} << "Motility Count Error"
            << "82.5%";
        QTest::newRow("no motility") << false << 5 << QStringList{"/", "0", "/", "/"} << "No Motility"
                                     << "0%";
        // The total is rounded as it grows, a half going to the even number: 2.5 becomes 2, then 2
        // + 2.5 = 4.5 becomes 4. One rounding at the end would start from 5. The motility total
        // keeps its halves, as 82.5 above shows.
        QTest::newRow("morphology rounded after each box")
            << false << 10 << QStringList{"2.5", "2.5"} << "Morphology Count Error"
            << "4%";
        QTest::newRow("morphology of 100")
            << false << 10 << QStringList{"60", "10", "5", "5", "5", "5", "4", "3", "3"} << ""
            << "%";
        QTest::newRow("marks have no total") << true << 10 << QStringList{"+", "-"} << "No Morphology"
                                             << "%";
    }
    void totals()
    {
        QFETCH(bool, marks);
        QFETCH(int, first);
        QFETCH(QStringList, values);
        QFETCH(QString, status);
        QFETCH(QString, sum);
        FSemen1 &sheet = open(7, marks);
        fill(first, values);
        // The status box stands just before its group: 4 for a group from 5, 9 for one from 10.
        QCOMPARE(sheet.fieldText(first - 1), status);
        QCOMPARE(sumLabel(sheet, first == 5 ? "lblMotilitySum" : "lblMorphologySum"), sum);
    }

    // "B" and entering the last motility box complete the group to 100.
    void completions_data()
    {
        QTest::addColumn<QStringList>("motility");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("shown");
        // Entering box 8 already fills in 100 - 90 = 10, as the entering row with the same values
        // shows; B must leave that 10 in place.
        QTest::newRow("B in the empty box") << QStringList{"40", "30", "20", "/"} << "B" << 8 << "10";
        QTest::newRow("B over the total") << QStringList{"60", "30", "20", "/"} << "B" << 8 << "/";
        // The box's own 5 is in the total: 40 + 30 + 20 + 5 = 95 leaves 5. Left out, the rest
        // would be 10.
        QTest::newRow("B counts its own box") << QStringList{"40", "30", "20", "5"} << "B" << 8 << "5";
        QTest::newRow("entering the last box") << QStringList{"40", "30", "20", "/"} << "enter" << 8 << "10";
        // An empty group is not completed to 100 on entry.
        QTest::newRow("entering: nothing to complete") << QStringList{"/", "/", "/", "/"} << "enter" << 8 << "/";
        QTest::newRow("entering: 100 or more") << QStringList{"60", "30", "20", "/"} << "enter" << 8 << "/";
        QTest::newRow("entering: a number kept") << QStringList{"40", "30", "20", "7"} << "enter" << 8 << "7";
    }
    void completions()
    {
        QFETCH(QStringList, motility);
        QFETCH(QString, how);
        QFETCH(int, field);
        QFETCH(QString, shown);
        FSemen1 &sheet = open(7);
        fill(5, motility);
        goTo(field);
        if (how == u"B")
            press('B');
        QCOMPARE(sheet.fieldText(field), shown);
    }

    void theVolumeKeepsTwoDecimals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("3") << "3"
                           << "3.00";
        // A value typed with decimals is left as typed; a whole number, an empty box and a number
        // with a slash behind it get two decimals.
        QTest::newRow("2.5") << "2.5"
                             << "2.5";
        QTest::newRow("empty") << ""
                               << "0.00";
        QTest::newRow("12/") << "12/"
                             << "12.00";
    }
    void theVolumeKeepsTwoDecimals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        FSemen1 &sheet = open(7);
        goTo(0);
        // Entering a box selects its text, so one Backspace empties it; the empty row would
        // otherwise leave 0.0 in the box.
        press(Qt::Key_Backspace);
        type(typed);
        press(Qt::Key_Return);
        QCOMPARE(sheet.fieldText(0), left);
    }

    void savedAndShownAgain_data() { addDialectRows(); }
    void savedAndShownAgain()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        FSemen1 &sheet = open(9);
        fill(5, {"40", "30", "20", "10"});
        sheet.setFieldText(20, QStringLiteral("Abstinence 3 days."));
        sheet.save();
        const QStringList row = storedTexts(QStringLiteral("tblSemen1"), SemenColumns, 9);
        // Columns follow the boxes: column 4 is the motility status, empty because 40 + 30 + 20 +
        // 10 = 100, and columns 5 to 8 are the percentages.
        QCOMPARE(row.mid(4, 5), QStringList({"", "40", "30", "20", "10"}));
        QCOMPARE(row.value(9), QStringLiteral("No Morphology"));
        QCOMPARE(row.value(20), QStringLiteral("Abstinence 3 days."));
        // Shown again, the totals are formed anew from what was stored.
        FSemen1 &again = open(9);
        QCOMPARE(again.fieldText(8), QStringLiteral("10"));
        QCOMPARE(sumLabel(again, "lblMotilitySum"), QStringLiteral("%"));
    }

    // The code of the marks sets the sheet's member; the next opening of the other code clears it.
    void theCodeChoosesPercentagesOrMarks()
    {
        addClinicalCatalogue(lab::gCnn);
        m_station->logInAsManager();
        const auto saved =
            lab::reception::saveNewEntry(lab::gCnn, sampleContext(), sampleFields(),
                                         {line(41, QStringLiteral("Semen Analysis"), "300")}, QTime(9, 30));
        QStringList captions;
        // The order matters: the first code turns the marks on, and the second must follow it to
        // show that it clears them.
        for (const char *code : {"tblSemen3", "tblSemen1"}) {
            lab::SheetRequest request;
            request.code = QString::fromLatin1(code);
            request.detailSerial = QString::number(saved.detailSerials.value(0));
            request.testName = QStringLiteral("Semen Analysis");
            QWidget owner;
            owner.show();
            // Queued before the call, since openFixFormatSheet returns once the sheet has closed;
            // the lambda runs in its event loop and must reject the sheet for the loop to end. The
            // locals it captures are alive until then.
            QTimer::singleShot(0, [&] {
                auto *sheet = qobject_cast<FSemen1 *>(QApplication::activeModalWidget());
                QVERIFY(sheet);
                captions << sheet->fieldCaption(10)->text();
                sheet->reject();
            });
            // True although the sheet was rejected, so the result does not tell whether anything
            // was saved.
            QVERIFY(lab::openFixFormatSheet(lab::SheetCaller::ResultEntry, request, &owner));
        }
        QCOMPARE(captions, QStringList({"AbNormal:", "Normal-------------:"}));
    }
};

LAB_TEST_MAIN(tst_FSemen1)
#include "tst_fsemen1.moc"
