/*
 * Prints reception slips in their four styles and checks the resulting document item by item:
 * texts, presence, fonts and positions. One visit with three tests is booked at the start; rows()
 * reads it again for each print and replaces column values to set up a case, and printSlip turns
 * the rows into pages. layoutsOf tells in which layout of a style an item is to be looked for,
 * because the styles share item names but split them differently. The slips also depend on global
 * settings, which init() restores before each test.
 */
#include "platform/report/page.h"
#include "reception/arlabreceipt0.h"
#include "reception/arlabreceipt2.h"
#include "slipfixture.h"
#include "testmain.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <algorithm>

using namespace lab::test;
using lab::report::Document;
using lab::report::Item;

namespace {

// The layouts of a slip style that list the tests, and the one whose
// particulars carry the patient details line.
struct StyleLayouts
{
    // The layout that carries the particulars of the patient and the frame round them.
    QString master;
    QStringList lists;   // layouts with a numbered list of the tests
    QString testList;    // the section with "#,##0/-" amounts, or the left/right slip
    QString copy;        // the section with "#,##0" amounts, or the left/right slip
};

// Style and layout numbers do not match: style 2 prints ARLabReceipt3 and style 3 prints
// ARLabReceipt2, and both take their test list from ARLabReceipt2Top. The left/right slip, style
// 0, is a single layout, so all its roles name the same one and checks on testList and copy look
// at the same items.
StyleLayouts layoutsOf(int style)
{
    switch (style) {
    case 1:
        return {QStringLiteral("ARLabReceipt1"), {QStringLiteral("ARLabReceipt1Top"), QStringLiteral("ARLabReceipt1Bot")},
                QStringLiteral("ARLabReceipt1Top"), QStringLiteral("ARLabReceipt1Bot")};
    case 2:
        return {QStringLiteral("ARLabReceipt3"), {QStringLiteral("ARLabReceipt2Top"), QStringLiteral("ARLabReceipt3Bot")},
                QStringLiteral("ARLabReceipt2Top"), QStringLiteral("ARLabReceipt3Bot")};
    case 3:
        return {QStringLiteral("ARLabReceipt2"), {QStringLiteral("ARLabReceipt2Top"), QStringLiteral("ARLabReceipt2Bot")},
                QStringLiteral("ARLabReceipt2Top"), QStringLiteral("ARLabReceipt2Bot")};
    default:
        return {QStringLiteral("ARLabReceipt0"), {QStringLiteral("ARLabReceipt0")}, QStringLiteral("ARLabReceipt0"),
                QStringLiteral("ARLabReceipt0")};
    }
}

void addStyleRows()
{
    QTest::addColumn<int>("style");
    for (int style = 0; style <= 3; ++style)
        QTest::addRow("style %d", style) << style;
}

} // namespace

// The tests share one database and read it without changing it. The exception is
// slipRowsComeInBookingOrder, which writes to a database of its own for each engine.
class tst_Slips : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_db;
    // Serial of the visit booked in initTestCase, from which rows() builds the slips.
    int m_serial = 0;

    // The changes replace the named columns in each row read, so a changed TestName appears on all
    // three tests. A null QVariant makes the column NULL. The stored visit is not altered.
    auto rows(const QVariantMap &changes = {}) { return slipRows(m_db->connection(), m_serial, changes); }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        m_db = std::make_unique<TempDatabase>();
        addSampleCatalogue(m_db->connection());
        m_serial = addThreeTestVisit(m_db->connection());
        setSlipGlobals();
    }

    // Qt Test calls this before each test function and each data row. Some tests set gLabName or
    // gPatientSlipStyle, and without the reset the next slip would print with their values.
    void init() { setSlipGlobals(); }

    void everyListNumbersTheTests_data() { addStyleRows(); }

    // Twice, from the same rows: each print starts from a fresh layout.
    void everyListNumbersTheTests()
    {
        QFETCH(int, style);
        // The rows are read once and printed twice. A counter surviving the first run would number
        // the second list from 4, and rows left at their end would give no list.
        const auto slipRows = rows();
        for (int run = 0; run < 2; ++run) {
            const Document doc = printSlip(style, slipRows);
            QCOMPARE(doc.pages.size(), 1);
            for (const QString &list : layoutsOf(style).lists)
                QCOMPARE(textsOf(doc, QStringLiteral("lblSrNo"), list),
                         (QStringList{QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")}));
        }
    }

    void missingSexAndAgeRead_data() { addStyleRows(); }

    void missingSexAndAgeRead()
    {
        QFETCH(int, style);
        // A NULL sex prints as Female, just as a false one does. A NULL age prints as N/A in the
        // copy, while the particulars of each style have their own way of showing it.
        const Document doc = printSlip(style, rows({{QStringLiteral("Male"), QVariant()}, {QStringLiteral("Age"), QVariant()}}));
        const StyleLayouts l = layoutsOf(style);
        QCOMPARE(textOf(doc, QStringLiteral("txtPateintDetails"), l.copy), QStringLiteral("Amina Bibi N/A Female"));
        // The left half of style 0 leaves the age empty, although its other half says N/A.
        if (style == 0)
            QCOMPARE(textOf(doc, QStringLiteral("txtAge"), l.master), QString());
        if (style == 1)
            QCOMPARE(textOf(doc, QStringLiteral("lblAgeSex"), l.master), QStringLiteral("Age: N/A  Sex: Female"));
        if (style >= 2)
            QCOMPARE(textOf(doc, QStringLiteral("txtPatientName"), l.master),
                     QStringLiteral("Amina Bibi W/O Karim\nAge: N/A Sex: Female"));
    }

    void discountBlockShowsOnlyForADiscount_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QVariant>("discount");
        for (int style = 0; style <= 3; ++style) {
            QTest::addRow("style %d, no discount", style) << style << QVariant(0);
            QTest::addRow("style %d, discount 50", style) << style << QVariant(50);
        }
    }

    void discountBlockShowsOnlyForADiscount()
    {
        QFETCH(int, style);
        QFETCH(QVariant, discount);
        const Document doc = printSlip(style, rows({{QStringLiteral("DiscAmount"), discount}}));
        const bool shown = discount.toInt() != 0;
        const StyleLayouts l = layoutsOf(style);
        // Items that are not shown are absent from the document, not present with an empty text,
        // so itemOf returning null is the test for a hidden one. With style 0 both turns look at
        // the same layout.
        for (const QString &layout : {l.testList, l.copy}) {
            for (const char *name : {"txtDiscAmount", "txtDiscountReason", "lblDiscount", "Shape1"})
                QVERIFY2((itemOf(doc, QString::fromLatin1(name), layout) != nullptr) == shown,
                         qPrintable(layout + QLatin1Char('.') + QString::fromLatin1(name)));
            // The name of the person who gave the discount is not part of the hidden block and
            // prints in both cases.
            QCOMPARE(textOf(doc, QStringLiteral("txtDiscountGivenBy"), layout), QStringLiteral("Manager"));
        }
        if (shown) {
            QCOMPARE(textOf(doc, QStringLiteral("txtDiscAmount"), l.testList), QStringLiteral("50"));
            QCOMPARE(textOf(doc, QStringLiteral("lblDiscount"), l.copy), QStringLiteral("Discounts:"));
        }
    }

    void anAmountOwedBackIsRefundable_data() { addStyleRows(); }

    void anAmountOwedBackIsRefundable()
    {
        QFETCH(int, style);
        const Document doc = printSlip(style, rows({{QStringLiteral("DueBalance"), -200}}));
        const StyleLayouts l = layoutsOf(style);
        // The list section writes amounts with a trailing "/-", the copy without it, so the same
        // -200 reads "-200/-" here and "-200" further down.
        const Item *due = itemOf(doc, QStringLiteral("txtDue"), l.testList);
        QCOMPARE(due->text, QStringLiteral("-200/-"));
        QVERIFY(due->font.bold && due->font.italic);
        QCOMPARE(textOf(doc, QStringLiteral("lblDue1"), l.testList), QStringLiteral("Refundable Rs."));
        // The copy of style 3 has a label too narrow for the whole caption.
        QVERIFY(QStringLiteral("Refundable Rs.").startsWith(textOf(doc, QStringLiteral("lblDue2"), l.copy)));
        // The two checks belong together. The first allows a caption cut short at its end, the
        // second makes sure that the word Refundable survives the cut.
        QVERIFY(textOf(doc, QStringLiteral("lblDue2"), l.copy).startsWith(QStringLiteral("Refundable")));
        // The right half of style 0 has its own item, txtDue1, which is not set in italics; the
        // other styles use txtDue in both sections.
        if (style == 0) {
            const Item *right = itemOf(doc, QStringLiteral("txtDue1"), l.master);
            QCOMPARE(right->text, QStringLiteral("-200"));
            QVERIFY(!right->font.italic);
        } else {
            const Item *copy = itemOf(doc, QStringLiteral("txtDue"), l.copy);
            QCOMPARE(copy->text, QStringLiteral("-200"));
            QVERIFY(copy->font.bold && copy->font.italic);
        }
    }

    void customerAndPhoneLinesFollowTheData_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("phone");
        for (int style = 0; style <= 3; ++style) {
            QTest::addRow("style %d, counter patient without phone", style) << style << QString() << QString();
            QTest::addRow("style %d, panel patient with phone", style) << style << "City Hospital" << "0300-1234567";
        }
    }

    void customerAndPhoneLinesFollowTheData()
    {
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(QString, phone);
        const Document doc = printSlip(style, rows({{QStringLiteral("Title"), title}, {QStringLiteral("Phone"), phone}}));
        const QString master = layoutsOf(style).master;
        // Label and value have to come and go together, as a label without its value would be left
        // standing on the slip.
        QCOMPARE(itemOf(doc, QStringLiteral("lblCustomer"), master) != nullptr, !title.isEmpty());
        QCOMPARE(itemOf(doc, QStringLiteral("txtTitle"), master) != nullptr, !title.isEmpty());
        QCOMPARE(itemOf(doc, QStringLiteral("lblPhone"), master) != nullptr, !phone.isEmpty());
        QCOMPARE(itemOf(doc, QStringLiteral("txtPhone"), master) != nullptr, !phone.isEmpty());
        if (!title.isEmpty())
            QCOMPARE(textOf(doc, QStringLiteral("txtTitle"), master), title);
        // The frame round the particulars takes the customer line in.
        const QMap<int, QPair<double, double>> frames = {{0, {1440, 1720}}, {1, {1440, 1720}}, {2, {1350, 1630}},
                                                         {3, {2160, 2160}}};
        const double height = itemOf(doc, QStringLiteral("ShapeHeader"), master)->rect.height();
        // The customer line adds 280 to the frame: 1440 becomes 1720, and 1350 becomes 1630. Style
        // 3 has a frame of 2160 that does not change.
        QCOMPARE(height, title.isEmpty() ? frames[style].first : frames[style].second);
    }

    void framedParticularsStayAboveTheTests_data() { addStyleRows(); }

    // The frame grown for the customer line makes room for itself.
    void framedParticularsStayAboveTheTests()
    {
        QFETCH(int, style);
        const Document doc = printSlip(style, rows({{QStringLiteral("Title"), QStringLiteral("City Hospital")}}));
        const StyleLayouts l = layoutsOf(style);
        const Item *frame = itemOf(doc, QStringLiteral("ShapeHeader"), l.master);
        const Item *customer = itemOf(doc, QStringLiteral("txtTitle"), l.master);
        QVERIFY(customer->rect.bottom() <= frame->rect.bottom());
        // Positions grow down the page, so the first test number must start at or below the lower
        // edge of the grown frame.
        QVERIFY2(itemOf(doc, QStringLiteral("lblSrNo"), l.testList)->rect.top() >= frame->rect.bottom(),
                 qPrintable(QString::number(frame->rect.bottom())));
    }

    // A slip of many tests runs on to more pages, each with the particulars
    // framed as on the first, the customer line taken in once.
    void framedParticularsAlikeOnEveryPage()
    {
        // The visit is read through slipRows directly because rows() has no parameter for the 12,
        // which makes the list long enough to need a second page.
        const Document doc = printSlip(1, slipRows(m_db->connection(), m_serial,
                                                   {{QStringLiteral("Title"), QStringLiteral("City Hospital")}}, 12));
        QVERIFY(doc.pages.size() > 1);
        for (const auto &page : doc.pages) {
            const Item *frame = page.find(QStringLiteral("ShapeHeader"), QStringLiteral("ARLabReceipt1"));
            QVERIFY(frame);
            // The height is 1440 plus 280 for the customer line. If the frame grew again with each
            // page, the second one would show 2000.
            QCOMPARE(frame->rect.height(), 1720.0);
            QCOMPARE(page.find(QStringLiteral("txtTitle"), QStringLiteral("ARLabReceipt1"))->text, QStringLiteral("City Hospital"));
        }
    }

    // The dotted cut line between the copies runs unbroken from the
    // particulars to the notice, past a customer line and a long name.
    void cutLineRunsUnbroken()
    {
        const Document doc = printSlip(0, rows({{QStringLiteral("Title"), QStringLiteral("City Hospital")},
                                                {QStringLiteral("TestName"),
                                                 QStringLiteral("Complete Blood Count with Differential Count and Film")}}));
        const QString s = QStringLiteral("ARLabReceipt0");
        // One line break means that the name takes two lines, so the band of the test is taller
        // than usual and the cut line has to stretch with it.
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), s).value(0).count(QLatin1Char('\n')), 1);
        QList<QLineF> cut;
        for (const char *name : {"Line4", "Line6", "Line7"})
            for (const Item *item : doc.pages[0].findAll(QString::fromLatin1(name), s))
                cut << item->line;
        // Three names give five pieces, as one of the lines is printed more than once. A piece
        // lost or drawn twice changes the count.
        QCOMPARE(cut.size(), 5);
        // The pieces were collected name by name, so they are sorted from top to bottom before
        // neighbours are compared.
        std::sort(cut.begin(), cut.end(), [](const QLineF &a, const QLineF &b) { return a.y1() < b.y1(); });
        for (int i = 1; i < cut.size(); ++i)
            QCOMPARE(cut[i].y1(), cut[i - 1].y2());
        const Item *frame = itemOf(doc, QStringLiteral("ShapeHeader"), s);
        // The first piece is as tall as the frame including the customer line. At 1440 it would
        // stop short of the next band.
        QCOMPARE(cut[0].length(), 1720.0);
        QCOMPARE(frame->rect.height(), 1720.0);
    }

    // Under style 2 each test's rate stands at the end of its line; a long
    // name wraps before the rate rather than run under it.
    void aRateNeverPrintsOverTheName()
    {
        const QString name = QStringLiteral("Complete Blood Count with Differential Leucocyte Count");
        const Document doc = printSlip(2, rows({{QStringLiteral("TestName"), name}}));
        const QString list = QStringLiteral("ARLabReceipt2Top");
        const QList<const Item *> names = doc.pages[0].findAll(QStringLiteral("txtTestName"), list);
        const QList<const Item *> rates = doc.pages[0].findAll(QStringLiteral("txtRate"), list);
        QCOMPARE(names.size(), 3);
        QCOMPARE(rates.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The box of the name must end before that of the rate begins, however long the name
            // is.
            QVERIFY(names[i]->rect.right() <= rates[i]->rect.left());
            // Joined with single blanks, the wrapped lines must give the whole name again, so no
            // word was lost in wrapping.
            QCOMPARE(names[i]->lines().join(QLatin1Char(' ')), name);
            // The rate stands level with the first line of the name, not with its last.
            QCOMPARE(rates[i]->rect.top(), names[i]->rect.top());
        }
        // The band has grown with the wrapped name, so the next test starts below it.
        QVERIFY(names[1]->rect.top() >= names[0]->rect.bottom());
    }

    void slipRowsComeInBookingOrder_data() { addDialectRows(); }

    // Tests print in the order they were booked, on either engine, also
    // after a booked row was written again.
    void slipRowsComeInBookingOrder()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        addSampleCatalogue(c);
        // The booking order 20, 10, 11 differs from the order of the ids, so rows sorted by TestId
        // would fail the comparison.
        const auto saved = lab::reception::saveNewEntry(c, sampleContext(), sampleFields(),
                                                        {line(20, QStringLiteral("Blood Sugar"), "120"),
                                                         line(10, QStringLiteral("Haemoglobin"), "150"),
                                                         line(11, QStringLiteral("Complete Blood Count"), "400")});
        // An engine may return a row that was written again after the others unless the query asks
        // for an order. Changing the first booked row would therefore move it if openSlipRows
        // relied on storage order.
        c.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = '5.5' WHERE "DetailSerial" = ?)"),
                  {saved.detailSerials[0]});
        const auto slip = lab::reception::openSlipRows(c, saved.entrySerial);
        QStringList ids;
        for (slip->moveFirst(); !slip->eof(); slip->moveNext())
            ids << slip->text(u"TestId");
        QCOMPARE(ids, (QStringList{QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("11")}));
    }

    // The texts style 3 sizes to its boxes print whole: a lab name as long
    // as the box holds in its own face, the name block, the lab number with
    // the register number.
    void styleThreeTextsPrintWhole()
    {
        const QString labName = QStringLiteral("Korvi Diagnostic Laboratory, Saddar Town");
        // The global is set after init() has run and before the slip is printed; the next init()
        // puts the usual name back.
        lab::gLabName = labName;
        const Document doc = printSlip(3, rows({{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                                {QStringLiteral("LabRegisterNo"), QStringLiteral("345")}}));
        const QString master = QStringLiteral("ARLabReceipt2");
        QCOMPARE(textOf(doc, QStringLiteral("lblLabName"), master), labName);
        QCOMPARE(textOf(doc, QStringLiteral("txtPatientName"), master),
                 QStringLiteral("Amina Bibi W/O Karim\nAge:  34 Years  6 Days  Sex: Female"));
        // Style 3 joins both numbers in one text, so the box has to hold A012 and 345 along with
        // the caption.
        QCOMPARE(textOf(doc, QStringLiteral("txtPatientNo"), master), QStringLiteral("Lab# A012 / 345"));
    }

    void aReportTimeNotPromisedPrintsEmpty_data() { addStyleRows(); }

    void aReportTimeNotPromisedPrintsEmpty()
    {
        QFETCH(int, style);
        const Document doc = printSlip(style, rows({{QStringLiteral("ReportDateTime"), QVariant()}}));
        const StyleLayouts l = layoutsOf(style);
        // A NULL report time leaves the date, the time and the combined field empty, while the
        // entry date next to them still prints.
        QCOMPARE(textOf(doc, QStringLiteral("txtOnlyRepDate"), l.copy), QString());
        QCOMPARE(textOf(doc, QStringLiteral("txtOnlyRepTime"), l.copy), QString());
        QCOMPARE(textOf(doc, QStringLiteral("txtReportDateTime"), l.master), QString());
        QCOMPARE(textOf(doc, QStringLiteral("txtOnlyEntDate"), l.copy), QStringLiteral("15/03/2024"));
    }

    void otherChargesJoinTheTotalOrStandBeside_data() { addStyleRows(); }

    void otherChargesJoinTheTotalOrStandBeside()
    {
        QFETCH(int, style);
        const Document doc = printSlip(style, rows({{QStringLiteral("AmountTotal"), 1000},
                                                    {QStringLiteral("OtherCharges"), 100},
                                                    {QStringLiteral("Paid"), 600}}));
        const StyleLayouts l = layoutsOf(style);
        // The list section adds the charges to the total, 1,000 and 100 giving 1,100, whereas the
        // copy shows 1,000 and 100 in fields of their own.
        QCOMPARE(textOf(doc, QStringLiteral("txtAmountTotal"), l.testList), QStringLiteral("1,100/-"));
        QCOMPARE(textOf(doc, QStringLiteral("txtPaid"), l.testList), QStringLiteral("600/-"));
        QCOMPARE(textOf(doc, QStringLiteral("txtAmountTotal1"), l.copy), QStringLiteral("1,000"));
        QCOMPARE(textOf(doc, QStringLiteral("txtOtherCharges"), l.copy), QStringLiteral("100"));
        QCOMPARE(textOf(doc, QStringLiteral("lblOtherCharges"), l.copy), QStringLiteral("Others:"));
        // Style 0 has to be left out because its one layout holds both halves, so the field of the
        // right half would be found.
        if (style != 0)
            QCOMPARE(itemOf(doc, QStringLiteral("txtOtherCharges"), l.testList), nullptr);
    }

    // Under style 2 the left/right slip prints its left copy only.
    void leftCopyAloneUnderStyleTwo()
    {
        // The layout depends on the global style, which therefore has to be set before the slip is
        // created and run. printSlip is of no use here, since style 2 prints through ARLabReceipt3
        // and not through this layout.
        lab::gPatientSlipStyle = 2;
        lab::reception::ARLabReceipt0 slip;
        slip.DataControl1.setRecordset(rows({{QStringLiteral("OtherCharges"), 100}}));
        const Document doc = slip.run();
        // These are the cut lines and the items of the right half; none of them may reach the
        // document.
        for (const char *name : {"Line4", "Line6", "Field7", "txtTestId", "txtDue1", "txtPateintDetails", "lblDue2",
                                 "txtOtherCharges", "lblOtherCharges", "Field14", "lblUserName1"})
            QVERIFY2(!itemOf(doc, QString::fromLatin1(name), slip.name()), name);
        QCOMPARE(textOf(doc, QStringLiteral("Field9"), slip.name()), QStringLiteral("W/O Karim"));
        QCOMPARE(textOf(doc, QStringLiteral("txtLabRegisterNo"), slip.name()), QStringLiteral("R-77"));
        // The charge of 100 is not added here: the total stays at the 671 that the plain slip
        // shows, unlike the list section of style 0, which adds such a charge.
        QCOMPARE(textOf(doc, QStringLiteral("txtAmountTotal"), slip.name()), QStringLiteral("671/-"));
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), slip.name()).size(), 3);
    }

    void letterHeadLeavesRoomAtTheTop_data() { addStyleRows(); }

    void letterHeadLeavesRoomAtTheTop()
    {
        QFETCH(int, style);
        // The style is given twice, as the global and as the argument of createSlipLayout, and
        // both have to agree.
        lab::gPatientSlipStyle = quint8(style);
        auto plain = lab::reception::createSlipLayout(style);
        plain->dataControl().setRecordset(rows());
        auto pad = lab::reception::createSlipLayout(style);
        pad->dataControl().setRecordset(rows());
        // The changes apply to a layout that has not run yet. The second layout is otherwise the
        // same, with the same rows, so any difference between the documents comes from this call.
        lab::reception::applyLetterHeadChanges(*pad, 1440);
        const Document a = plain->run();
        const Document b = pad->run();
        const QString master = layoutsOf(style).master;
        for (const char *name : {"lblLabName", "lblAdd1", "lblAdd2", "lblAdd3"}) {
            QVERIFY(itemOf(a, QString::fromLatin1(name), master));
            // The lab's name and address must disappear from the pad print, and the check on the
            // plain slip shows that they would have been there.
            QVERIFY(!itemOf(b, QString::fromLatin1(name), master));
        }
        QCOMPARE(textOf(a, QStringLiteral("lblLabName"), master), QStringLiteral("Korvi Diagnostic Laboratory"));
        // What follows the report header moves down by a third of the margin.
        const QString list = layoutsOf(style).testList;
        // A margin of 1440 moves the list down by 1440 / 3 = 480. Comparing the two runs keeps the
        // check independent of where the list stands on the page.
        QCOMPARE(itemOf(b, QStringLiteral("lblSrNo"), list)->rect.top() - itemOf(a, QStringLiteral("lblSrNo"), list)->rect.top(),
                 480.0);
    }

    void leftRightSlipPrintsBothCopies()
    {
        const Document doc = printSlip(0, rows());
        const QString s = QStringLiteral("ARLabReceipt0");
        // The left half lists the tests by name and the right half by id, so each test gives one
        // entry in either list and both follow the booking order.
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), s),
                 (QStringList{QStringLiteral("Haemoglobin"), QStringLiteral("Complete Blood Count"), QStringLiteral("Blood Sugar")}));
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestId"), s), (QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("20")}));
        QVERIFY(itemOf(doc, QStringLiteral("Field7"), s)->font.bold);
        QCOMPARE(textOf(doc, QStringLiteral("txtPateintDetails"), s), QStringLiteral("Amina Bibi  34 Years  6 Days\nFemale"));
        QCOMPARE(textOf(doc, QStringLiteral("txtMale1"), s), QStringLiteral("Female"));
        // Only the ending is compared, so the exact time of the entry does not matter.
        QCOMPARE(textOf(doc, QStringLiteral("txtOnlyEntTime"), s).right(2), QStringLiteral("AM"));
        QCOMPARE(textOf(doc, QStringLiteral("txtOnlyRepDate"), s), QStringLiteral("16/03/2024"));
        QCOMPARE(textOf(doc, QStringLiteral("txtOnlyRepTime"), s), QStringLiteral("5:30:00 PM"));
        QCOMPARE(textOf(doc, QStringLiteral("lblUserName1"), s), QStringLiteral("Receptionist One"));
        QCOMPARE(textOf(doc, QStringLiteral("txtDue"), s), QStringLiteral("140/-"));
        QCOMPARE(textOf(doc, QStringLiteral("txtAmountTotal1"), s), QStringLiteral("671"));
        // The cut line stands at 5625 twips in every band.
        const double cut = 200 + 5625;
        for (const char *name : {"Line4", "Line6", "Line7"}) {
            const Item *line = itemOf(doc, QString::fromLatin1(name), s);
            // x positions in the document are measured on the page, so the expected value is 5825
            // and not the 5625 of the layout.
            QCOMPARE(line->line.x1(), cut);
            QCOMPARE(line->lineStyle, lab::report::LineStyle::Dot);
        }
    }

    void halfPageSlipsCarryTheirOwnHeader()
    {
        // Saving a picture does not create its directory, so the path is made first.
        QDir().mkpath(QFileInfo(lab::reception::slipPicturePath()).path());
        QImage picture(356, 86, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        // The format is named so that it does not depend on the ending of the file name.
        QVERIFY(picture.save(lab::reception::slipPicturePath(), "BMP"));

        const Document three = printSlip(3, rows({{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                                  {QStringLiteral("LabRegisterNo"), QStringLiteral("345")},
                                                  {QStringLiteral("ReferedBy"), QString()}}));
        QCOMPARE(textOf(three, QStringLiteral("txtPatientNo"), QStringLiteral("ARLabReceipt2")), QStringLiteral("Lab# A012 / 345"));
        // Without a referrer the whole line is empty, caption included.
        QCOMPARE(textOf(three, QStringLiteral("lblReferedBy"), QStringLiteral("ARLabReceipt2")), QString());
        QCOMPARE(textOf(three, QStringLiteral("lblUserName"), QStringLiteral("ARLabReceipt2")),
                 QStringLiteral("Receptionist: Receptionist One"));
        QVERIFY(itemOf(three, QStringLiteral("Image1"), QStringLiteral("ARLabReceipt2")));
        // Styles 2 and 3 share this list layout, but only style 2 prints rates in it.
        QVERIFY(itemOf(three, QStringLiteral("txtRate"), QStringLiteral("ARLabReceipt2Top")) == nullptr);
        // The picture is looked for when a slip is printed. With the file gone the next slip has
        // no Image1, and later tests do not find a picture left behind.
        QFile::remove(lab::reception::slipPicturePath());
        const Document without = printSlip(3, rows());
        QVERIFY(!itemOf(without, QStringLiteral("Image1"), QStringLiteral("ARLabReceipt2")));

        // An age of -1 drops the second line of the name block altogether, where a NULL age would
        // print N/A there.
        const Document two = printSlip(2, rows({{QStringLiteral("Age"), QStringLiteral("-1")}}));
        // The number stands alone in style 2, although the sample visit has the register number
        // R-77.
        QCOMPARE(textOf(two, QStringLiteral("txtPatientNo"), QStringLiteral("ARLabReceipt3")), QStringLiteral("Lab# A001"));
        QCOMPARE(textOf(two, QStringLiteral("txtPatientName"), QStringLiteral("ARLabReceipt3")),
                 QStringLiteral("Amina Bibi W/O Karim"));
        // Rates print as whole numbers.
        QCOMPARE(textsOf(two, QStringLiteral("txtRate"), QStringLiteral("ARLabReceipt2Top")),
                 (QStringList{QStringLiteral("150"), QStringLiteral("400"), QStringLiteral("121")}));
        const Item *notice = itemOf(two, QStringLiteral("txtSlipMessage"), QStringLiteral("ARLabReceipt3"));
        // The notice keeps its own line breaks and the blanks at the start of a line, which is why
        // the third line is compared with its indent.
        QCOMPARE(notice->lines().size(), 5);
        QCOMPARE(notice->lines()[2], QStringLiteral("   wihtin 15 days;"));
        QCOMPARE(notice->font.name, QStringLiteral("Courier New"));
    }

    // An age typed with nothing after its point cannot be put into words;
    // the slip prints it as typed rather than fail.
    void anUnreadableAgePrintsAsTyped()
    {
        const Document doc = printSlip(0, rows({{QStringLiteral("Age"), QStringLiteral("5.")}}));
        // The age appears as "5." between name and sex, in the place where the words for years and
        // days would stand.
        QCOMPARE(textOf(doc, QStringLiteral("txtPateintDetails"), QStringLiteral("ARLabReceipt0")),
                 QStringLiteral("Amina Bibi 5. Female"));
    }

    void fullPageSlipLeavesOutAMissingReferrer()
    {
        const Document doc = printSlip(1, rows({{QStringLiteral("ReferedBy"), QString()}}));
        QCOMPARE(textOf(doc, QStringLiteral("lblReferedBy"), QStringLiteral("ARLabReceipt1")), QString());
        // The blanks are part of the expected text: in this style three of them separate the age
        // from the sex, where style 3 has two.
        QCOMPARE(textOf(doc, QStringLiteral("lblAgeSex"), QStringLiteral("ARLabReceipt1")),
                 QStringLiteral("Age:  34 Years  6 Days   Sex: Female"));
    }

    void copyNotesStandBesideOrUnderTheName_data()
    {
        QTest::addColumn<QVariant>("notes");
        QTest::addColumn<QString>("printed");
        // The length of the note decides its place: a single character such as F follows the name
        // after a blank, a longer note goes on a line of its own, and a NULL one adds neither
        // blank nor line.
        QTest::newRow("one character") << QVariant(QStringLiteral("F")) << "Haemoglobin F";
        QTest::newRow("a sentence") << QVariant(QStringLiteral("Fasting")) << "Haemoglobin\nFasting";
        QTest::newRow("none") << QVariant() << "Haemoglobin";
    }

    void copyNotesStandBesideOrUnderTheName()
    {
        QFETCH(QVariant, notes);
        QFETCH(QString, printed);
        const Document doc = printSlip(2, rows({{QStringLiteral("TestNotes"), notes}}));
        // Each row carries the changed note, so checking the first test, Haemoglobin, is enough.
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), QStringLiteral("ARLabReceipt3Bot")).value(0), printed);
    }
};

// Laying out text needs fonts, which Qt provides only under a GUI application, so the GUI-less
// main of the database tests would not do here.
LAB_TEST_MAIN(tst_Slips)
#include "tst_slips.moc"
