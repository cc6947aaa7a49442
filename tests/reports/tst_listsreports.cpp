/*
 * Checks the printed price lists and normal-range lists: which tests they contain, in what order,
 * and where the items stand on the page. Most tests open a workstation, fill the catalogue and the
 * laboratory's globals with openCatalogue(), create a window, and then let runList() choose a
 * layout and a category before it runs the report. The results are read back either as texts with
 * shown() or as items with positions from documentOf(). The last test has no window: it takes a
 * database back to an earlier schema and lets the upgrade restore what the lists need.
 */
#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/report/page.h"
#include "platform/report/preview.h"
#include "platform/text/dates.h"
#include "platform/ui/msgbox.h"
#include "reports/frmarnormallist.h"
#include "reports/frmarpricelist.h"
#include "listsfixture.h"
#include "testdayfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

using namespace lab;
using namespace lab::test;
using namespace lab::reports;

namespace {

// The two spaces before the date are part of the text, which is compared character by character.
// The same value is expected in a new database and in an upgraded one.
const QString Heading = QStringLiteral("Rate List Effective from  05-09-2016");

// Runs the report; a box shown on the way is a failure.
void runShowingNoBox(ReportCriteriaWindow &w)
{
    // The guard has to exist before the click, as it collects the boxes that come up while it is
    // in scope.
    ui::BoxGuard boxes;
    QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
    // QFAIL returns from this helper only. The calling test is marked as failed but goes on with
    // its own checks.
    for (const ui::BoxRequest &box : boxes.requests())
        QFAIL(qPrintable(box.title + QStringLiteral(": ") + box.text));
}

// Chooses layout `layout` and the category `key` ("": all) and runs.
void runList(TestListWindow &w, int layout, const QString &key)
{
    // Layouts are numbered from 1 as in the reports' names, the buttons from 0: layout 2 is button
    // 1.
    w.layoutOptions[layout - 1]->click();
    // The box has to be checked exactly when no key is given, and a click toggles it, so it is
    // clicked only when the two disagree. With key "02" and the box checked it is clicked off;
    // with an empty key it is left alone.
    if (key.isEmpty() != w.ChkShowAll->isChecked())
        w.ChkShowAll->click();
    // This comes after the click because the key's box is disabled while all categories are
    // chosen.
    if (!key.isEmpty())
        typeInto(w.txtCriteria[0], key);
    runShowingNoBox(w);
}

// Joins the stem and the number, so "ARPriceList" and 3 give "ARPriceList3", the name under which
// the preview is looked up.
QString layoutName(const char *stem, int layout)
{
    return QString::fromLatin1(stem) + QString::number(layout);
}

// The items of a control on each page, in the order placed.
QList<QList<const report::Item *>> perPage(const QString &layout, const QString &control)
{
    // A page without the control still gets an entry, an empty list, so the index here equals the
    // page's index in the document.
    QList<QList<const report::Item *>> pages;
    for (const auto &page : documentOf(layout).pages)
        pages << page.findAll(control);
    return pages;
}

} // namespace

class tst_ListsReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // Stands outside the private slots, so Qt Test does not take it for a test. It needs an open
    // workstation, and comes before the window and the run, since the headings are built from
    // these globals; the entry date is the date printed after "Price List".
    void openCatalogue()
    {
        addListCatalogue();
        gLabName = QStringLiteral("City Laboratory");
        gAddressLine1 = QStringLiteral("12 Mall Road");
        gAddressLine2 = QStringLiteral("Lahore");
        gAddressLine3 = QStringLiteral("Phone 123");
        gEntryDate = Day;
    }

private slots:
    // Releases the workstation after each row. The laboratory's globals keep their values, and
    // openCatalogue() sets them afresh for each test that uses them.
    void cleanup() { m_station.reset(); }

    // The window opens on every category in the rate list, from A to Z,
    // under the rate list's heading without address lines; the heading is
    // the laboratory's setting.
    void priceListOpensOnTheRateList_data() { addDialectRows(); }

    void priceListOpensOnTheRateList()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        openCatalogue();
        frmARPriceList w;
        w.show();
        QVERIFY(w.ChkShowAll->isChecked());
        QVERIFY(!w.txtCriteria[0]->isEnabled());
        QVERIFY(!w.CboHelp->isEnabled());
        // The disabled box already holds a category's key, which has no effect as long as all
        // categories are chosen: the run below lists tests of both 01 and 02.
        QCOMPARE(w.txtCriteria[0]->text(), QStringLiteral("01"));
        QCOMPARE(w.chosenLayout(), 5);
        runShowingNoBox(w);
        const QString list = QStringLiteral("ARPriceList5");
        // The order ignores case. By character codes CBC would come before Calcium, because a
        // capital B sorts before a small a.
        QCOMPARE(shown(list, QStringLiteral("txtTestName")), (QStringList{"Calcium", "CBC", "ESR", "Glucose", "urea"}));
        QCOMPARE(shown(list, QStringLiteral("lblStdClass")), QStringList{Heading});
        QCOMPARE(shown(list, QStringLiteral("lblLabName")), QStringList{"City Laboratory"});
        // The item is on the page but its text is empty, although openCatalogue() has set an
        // address line.
        QCOMPARE(shown(list, QStringLiteral("lblAdd1")), QStringList{""});

        // The setting is changed behind the open window. The next run must print the new text, so
        // the heading has to be read for each run and not once when the window opens.
        gCnn.execute(QStringLiteral(R"(UPDATE "SysValues" SET "RateListHeading" = ?)"),
                     {QStringLiteral("Rates from 1 January 2027")});
        runShowingNoBox(w);
        QCOMPARE(shown(list, QStringLiteral("lblStdClass")), QStringList{"Rates from 1 January 2027"});
    }

    // Each layout lists the priced tests whose price is shown, by category
    // and name (1, 2) or from A to Z whatever the letters' case (3 to 5);
    // a chosen category narrows every layout to its tests by name.
    void priceListsListPricedTests_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("rates");
        QTest::addColumn<QStringList>("categoryNames");
        // Names and rates run in parallel: Calcium 400, CBC 300, and so on to urea with 1,500,
        // where the thousands separator is part of the expected text.
        const QStringList az{"Calcium", "CBC", "ESR", "Glucose", "urea"};
        const QStringList azRates{"400", "300", "150", "250", "1,500"};
        // The same five tests by category. Haematology is 01 and Chemistry 02, so the categories
        // follow their keys and not their names.
        const QStringList grouped{"CBC", "ESR", "Calcium", "Glucose", "urea"};
        const QStringList groupedRates{"300", "150", "400", "250", "1,500"};
        const QStringList both{"Haematology", "Chemistry"};
        // Each case is repeated for each engine, with the engine's tag in the row's name so that a
        // failure shows where it happened.
        for (const Engine &e : engines()) {
            QTest::addRow("%s: 1, all", e.tag) << e.dialect << 1 << "" << grouped << groupedRates << both;
            QTest::addRow("%s: 2, all", e.tag) << e.dialect << 2 << "" << grouped << groupedRates << both;
            // The empty list of category names for layouts 3 to 5 is a filler, as the test
            // compares it only for layouts 1 and 2.
            QTest::addRow("%s: 3, all", e.tag) << e.dialect << 3 << "" << az << azRates << QStringList{};
            QTest::addRow("%s: 4, all", e.tag) << e.dialect << 4 << "" << az << azRates << QStringList{};
            QTest::addRow("%s: 5, all", e.tag) << e.dialect << 5 << "" << az << azRates << QStringList{};
            QTest::addRow("%s: 1, one category", e.tag)
                << e.dialect << 1 << "02" << QStringList{"Calcium", "Glucose", "urea"}
                << QStringList{"400", "250", "1,500"} << QStringList{"Chemistry"};
            QTest::addRow("%s: 3, one category", e.tag)
                << e.dialect << 3 << "01" << QStringList{"CBC", "ESR"} << QStringList{"300", "150"} << QStringList{};
            // No test of the category has a rate.
            QTest::addRow("%s: 1, a category without prices", e.tag)
                << e.dialect << 1 << "03" << QStringList{} << QStringList{} << QStringList{};
        }
    }

    void priceListsListPricedTests()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(int, layout);
        QFETCH(QString, category);
        QFETCH(QStringList, names);
        QFETCH(QStringList, rates);
        QFETCH(QStringList, categoryNames);
        openCatalogue();
        frmARPriceList w;
        w.show();
        runList(w, layout, category);
        const QString list = layoutName("ARPriceList", layout);
        QCOMPARE(shown(list, QStringLiteral("txtTestName")), names);
        QCOMPARE(shown(list, QStringLiteral("txtRate")), rates);
        // Only layouts 1 and 2 group by category and are checked for its name. For a category
        // without prices the expected list is empty, so its name must not print either.
        if (layout <= 2)
            QCOMPARE(shown(list, QStringLiteral("txtCategoryName")), categoryNames);
        // A list without any test still has to give a page.
        QVERIFY(documentOf(list).pages.size() >= 1);
    }

    // List 2 puts each category on pages of its own, named in the page
    // header, with the count of the tests it printed.
    void priceList2GivesEachCategoryItsPages_data() { addDialectRows(); }

    void priceList2GivesEachCategoryItsPages()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        openCatalogue();
        frmARPriceList w;
        w.show();
        runList(w, 2, QString());
        const QString list = QStringLiteral("ARPriceList2");
        const report::Document &doc = documentOf(list);
        // One page per category: the five tests would not need a second page by their number, so
        // the break comes from the change of category.
        QCOMPARE(doc.pages.size(), 2);
        const QStringList onPage[] = {{"CBC", "ESR"}, {"Calcium", "Glucose", "urea"}};
        const char *category[] = {"Haematology", "Chemistry"};
        const char *count[] = {"2", "3"};
        for (int p = 0; p < 2; ++p) {
            QStringList names;
            for (const report::Item *item : doc.pages[p].findAll(u"txtTestName"))
                names << item->text;
            QCOMPARE(names, onPage[p]);
            QCOMPARE(doc.pages[p].find(u"txtCategoryName")->text, QString::fromLatin1(category[p]));
            // The count starts again with each category: 2 for Haematology, then 3 and not 5 for
            // Chemistry.
            QCOMPARE(doc.pages[p].find(u"Field3")->text, QString::fromLatin1(count[p]));
        }
        // The laboratory's heading once, at the top of the first page.
        QCOMPARE(shown(list, QStringLiteral("lblStdClass")),
                 QStringList{QStringLiteral("Price List  ") + text::formatDate(Day)});
    }

    // Choosing another layout marks the criteria changed, and the next run
    // reads the rows in the order the new layout groups them; list 1 fills
    // its three columns across.
    void anotherLayoutReadsInItsOrder_data() { addDialectRows(); }

    void anotherLayoutReadsInItsOrder()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        openCatalogue();
        frmARPriceList w;
        w.show();
        runList(w, 3, QString());
        // A run clears the changed mark, so the check after the click below can only be met by the
        // new layout.
        QVERIFY(!w.criteriaChanged());
        w.layoutOptions[0]->click();
        QVERIFY(w.criteriaChanged());
        runShowingNoBox(w);
        // Running another layout must not leave the preview of the earlier one open.
        QVERIFY(!report::findPreview(QStringLiteral("ARPriceList3")));
        QCOMPARE(shown(QStringLiteral("ARPriceList1"), QStringLiteral("txtTestName")),
                 (QStringList{"CBC", "ESR", "Calcium", "Glucose", "urea"}));
        // A category's tests run across the page first.
        const auto names = documentOf(QStringLiteral("ARPriceList1")).pages.value(0).findAll(u"txtTestName");
        QCOMPARE(names.size(), 5);
        // CBC and ESR stand side by side, the second wholly to the right of the first. Calcium
        // begins the next category and therefore starts on a lower line, although the third column
        // beside ESR is still free.
        QCOMPARE(names[1]->rect.top(), names[0]->rect.top());
        QVERIFY(names[1]->rect.left() > names[0]->rect.right());
        QVERIFY(names[2]->rect.top() > names[0]->rect.bottom());
    }

    // The normal-range lists: tests with both a unit and a range; lists 2
    // and 4 leave out hidden prices (and count only what they print), 1 and
    // 3 list them. Ranges print as stored, never as rounded numbers.
    void normalListsListUnitsAndRanges_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("category");
        // The layouts use different control names for the same content, so each row of data names
        // the controls that print the unit and the range.
        QTest::addColumn<QString>("unitField");
        QTest::addColumn<QString>("rangeField");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("ranges");
        // A range with a line break, which has to come out with both lines. It is also what makes
        // the row of Glucose grow in the test after this one.
        const QString twoLines = QStringLiteral("Fasting: 70 - 110\nRandom: below 140");
        for (const Engine &e : engines()) {
            // By category: three tests of 01, then three of 02. Haemoglobin is the test with a
            // hidden price, present here and missing from lists 2 and 4.
            QTest::addRow("%s: 1, all", e.tag)
                << e.dialect << 1 << ""
                << "txtSample"
                << "txtPerformed" << QStringList{"Bleeding Time", "ESR", "Haemoglobin", "Glucose", "Potassium", "urea"}
                << QStringList{"4.5", "0 - 20", "11.5 - 16.5", twoLines, "3.5 - 5.0", "2.5 - 7.5"};
            QTest::addRow("%s: 2, all", e.tag)
                << e.dialect << 2 << ""
                << "txtSample"
                << "txtPerformed" << QStringList{"Bleeding Time", "ESR", "Glucose", "Potassium", "urea"}
                << QStringList{"4.5", "0 - 20", twoLines, "3.5 - 5.0", "2.5 - 7.5"};
            // From A to Z across the categories, so Glucose now comes before Haemoglobin. The
            // value 4.5 must stay as stored and not become a rounded number.
            QTest::addRow("%s: 3, all", e.tag)
                << e.dialect << 3 << ""
                << "txtValue"
                << "Field1" << QStringList{"Bleeding Time", "ESR", "Glucose", "Haemoglobin", "Potassium", "urea"}
                << QStringList{"4.5", "0 - 20", twoLines, "11.5 - 16.5", "3.5 - 5.0", "2.5 - 7.5"};
            QTest::addRow("%s: 4, all", e.tag)
                << e.dialect << 4 << ""
                << "txtValue"
                << "txtNormals" << QStringList{"Bleeding Time", "ESR", "Glucose", "Potassium", "urea"}
                << QStringList{"4.5", "0 - 20", twoLines, "3.5 - 5.0", "2.5 - 7.5"};
            QTest::addRow("%s: 3, one category", e.tag) << e.dialect << 3 << "02"
                                                        << "txtValue"
                                                        << "Field1" << QStringList{"Glucose", "Potassium", "urea"}
                                                        << QStringList{twoLines, "3.5 - 5.0", "2.5 - 7.5"};
            // Category 01 has three tests with a unit and a range, but list 4 prints two, as
            // Haemoglobin's price is hidden.
            QTest::addRow("%s: 4, one category", e.tag)
                << e.dialect << 4 << "01"
                << "txtValue"
                << "txtNormals" << QStringList{"Bleeding Time", "ESR"} << QStringList{"4.5", "0 - 20"};
        }
    }

    void normalListsListUnitsAndRanges()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(int, layout);
        QFETCH(QString, category);
        QFETCH(QString, unitField);
        QFETCH(QString, rangeField);
        QFETCH(QStringList, names);
        QFETCH(QStringList, ranges);
        openCatalogue();
        frmARNormalList w;
        w.show();
        if (layout == 4 && category.isEmpty())
            runShowingNoBox(w); // the layout and the categories the window opens on
        else
            runList(w, layout, category);
        const QString list = layoutName("ARNormalList", layout);
        QCOMPARE(shown(list, QStringLiteral("txtTestName")), names);
        QCOMPARE(shown(list, rangeField), ranges);
        // The texts of the units are not compared, only that there is one item for each test.
        QCOMPARE(shown(list, unitField).size(), names.size());
        // Haematology counts 2 and not 3, which shows that the hidden Haemoglobin is left out of
        // the count as well as the list.
        if (layout == 2)
            QCOMPARE(shown(list, QStringLiteral("Field3")), (QStringList{"2", "3"}));
    }

    // A row grows with a range of two lines; its box and the rules between
    // its columns reach its foot.
    void aRowThatGrowsKeepsItsBoxAndRules_data() { addDialectRows(); }

    void aRowThatGrowsKeepsItsBoxAndRules()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        openCatalogue();
        frmARNormalList w;
        w.show();
        // The window opens on list 4 with all categories, so no choice is needed before the run.
        runShowingNoBox(w);
        // value(0) returns a page by value, and binding it to a const reference keeps that page
        // alive to the end of the test, together with the items searched below.
        const report::Page &page = documentOf(QStringLiteral("ARNormalList4")).pages.value(0);
        const QList<const report::Item *> names = page.findAll(u"txtTestName");
        const QList<const report::Item *> boxes = page.findAll(u"Shape1");
        const QList<const report::Item *> rules = page.findAll(u"Line2");
        // One box and one rule per row: only with equal counts does the same index in the three
        // lists mean the same row.
        QCOMPARE(boxes.size(), names.size());
        QCOMPARE(rules.size(), names.size());
        // The position of Glucose, the only test here whose range has two lines. It is index 2,
        // with Potassium after it for the check on the next row.
        const qsizetype glucose =
            std::find_if(names.begin(), names.end(),
                         [](const report::Item *i) { return i->text == QStringLiteral("Glucose"); })
            - names.begin();
        // The first row is Bleeding Time with the range 4.5, so its box gives the height of a row
        // that has not grown.
        const double oneLine = boxes[0]->rect.height();
        // The factor is less than 2 because a second line of text does not have to double the box,
        // whose margins do not grow with it.
        QVERIFY(boxes[glucose]->rect.height() > oneLine * 1.5);
        // The rule has to span the box exactly, from its top edge to its bottom edge. A rule that
        // kept its designed length would end part of the way down the grown row.
        QCOMPARE(rules[glucose]->line.p1().y(), boxes[glucose]->rect.top());
        QCOMPARE(rules[glucose]->line.p2().y(), boxes[glucose]->rect.bottom());
        // The next row starts under it.
        QVERIFY(boxes[glucose + 1]->rect.top() >= boxes[glucose]->rect.bottom() - 1);
    }

    // Lists 1 and 3 print three columns across, filling each down the page
    // before the next; their page header repeats the same heading on every
    // page, and the page footer counts the pages.
    void threeColumnListsFillDownThenAcross_data() { addDialectRows(); }

    void threeColumnListsFillDownThenAcross()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        openCatalogue();
        // Adds Test 000 to Test 249 to category 02. The padding to three digits makes the order by
        // text equal to the order by number; without it Test 10 would come before Test 2.
        for (int i = 0; i < 250; ++i)
            addCatalogueTest({1000 + i, qPrintable(QStringLiteral("Test %1").arg(i, 3, 10, QLatin1Char('0'))), "02",
                              100 + i, QString(), QString()});
        frmARPriceList w;
        w.show();
        runList(w, 3, QString());
        const QString list = QStringLiteral("ARPriceList3");
        const report::Document &doc = documentOf(list);
        // The checks on repeated headings and on full pages mean nothing with a single page, so
        // the number of pages is tested first and printed if it is too small.
        QVERIFY2(doc.pages.size() >= 2, qPrintable(QString::number(doc.pages.size())));
        const QString heading = QStringLiteral("Price List  ") + text::formatDate(Day);
        // QStringList(n, text) is a list of n equal texts: the heading is expected once for each
        // page.
        QCOMPARE(shown(list, QStringLiteral("lblStdClass")), QStringList(doc.pages.size(), heading));
        // The total stands on each page, the first included, although it is known only when the
        // last page has been laid out.
        QCOMPARE(shown(list, QStringLiteral("txtPageTo")),
                 QStringList(doc.pages.size(), QString::number(doc.pages.size())));

        QStringList all;
        const auto pages = perPage(list, QStringLiteral("txtTestName"));
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const QList<const report::Item *> &names = pages[p];
            // Three columns on a full page, each read top to bottom before
            // the next, and no two rows on one another.
            QList<double> lefts;
            // Collects the distinct left edges on the page; their number is the number of columns
            // in use.
            for (const report::Item *item : names)
                if (!lefts.contains(item->rect.left()))
                    lefts << item->rect.left();
            // Compares each item with the one before it. In the same column it must start below,
            // with one unit of tolerance for touching edges; otherwise it must lie further right.
            // An item that went back to the left would mean that the list was filled across.
            for (int i = 1; i < names.size(); ++i) {
                const QRectF a = names[i - 1]->rect, b = names[i]->rect;
                if (a.left() == b.left())
                    QVERIFY(b.top() >= a.bottom() - 1);
                else
                    QVERIFY(b.left() > a.left());
            }
            // The last page may run out of tests before the third column, so it is left out of
            // this check.
            if (p + 1 < pages.size())
                QCOMPARE(lefts.size(), 3);
            for (const report::Item *item : names)
                all << item->text;
        }
        // The catalogue's 5 priced tests and the 250 added ones. A test lost or printed twice at a
        // column or page break would change the number.
        QCOMPARE(all.size(), 255);
        QStringList sorted = all;
        // Compares in lower case, like the expected order of the list. No two names are equal
        // without regard to case, so there is just one right order.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
        QCOMPARE(all, sorted);
    }

    // The list 4 heading stands once, in the report header.
    void reportHeaderHeadingPrintsOnce_data() { addDialectRows(); }

    void reportHeaderHeadingPrintsOnce()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        openCatalogue();
        // With the catalogue's own tests this makes 85 rows, enough for list 4 to need a second
        // page.
        for (int i = 0; i < 80; ++i)
            addCatalogueTest({1000 + i, qPrintable(QStringLiteral("Test %1").arg(i, 3, 10, QLatin1Char('0'))), "02",
                              100, QString(), QString()});
        frmARPriceList w;
        w.show();
        runList(w, 4, QString());
        const QString list = QStringLiteral("ARPriceList4");
        QVERIFY(documentOf(list).pages.size() >= 2);
        QCOMPARE(shown(list, QStringLiteral("lblStdClass")),
                 QStringList{QStringLiteral("Price List  ") + text::formatDate(Day)});
        // This list does print the address, unlike list 5, whose address line stays empty.
        QCOMPARE(shown(list, QStringLiteral("lblAdd2")), QStringList{"Lahore"});
        // The column titles, in contrast to the heading, are expected once on each page.
        QCOMPARE(shown(list, QStringLiteral("lblColumn1")).size(), documentOf(list).pages.size());
    }

    // A database made before the lists gets their view, and the rate list's
    // heading as it was printed so far.
    void olderDatabaseGetsTheListsViewAndHeading_data() { addDialectRows(); }

    void olderDatabaseGetsTheListsViewAndHeading()
    {
        LAB_DATABASE_FOR_ROW(db);
        // The local variable db does not get in the way of db:: below, because a name in front of
        // :: is looked up among namespaces and types only.
        auto &c = db.connection();
        c.execute(QStringLiteral(R"(DROP VIEW "vTestsCategoryWise")"));
        c.execute(QStringLiteral(R"(ALTER TABLE "SysValues" DROP COLUMN "RateListHeading")"));
        // The stored version has to go back along with the view and the column, since it is what
        // tells the upgrade how old the database is.
        c.execute(QStringLiteral(R"(UPDATE "SchemaVersion" SET "Version" = 27)"));
        db::createOrUpgrade(c);
        // Compared with the catalogue's latest version and not with a fixed number, so the test
        // still holds when further schema steps are added.
        QCOMPARE(db::storedSchemaVersion(c), db::Catalogue::instance().latestVersion());
        QVERIFY(c.hasView(QStringLiteral("vTestsCategoryWise")));
        // The column was dropped together with its value, so the text found here must have been
        // filled in by the upgrade.
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT "RateListHeading" FROM "SysValues")")).toString(), Heading);
    }
};

// As the Q_OBJECT class lives in this source file, moc's output is included after it; without that
// its meta-object code would be missing at link time.
LAB_TEST_MAIN(tst_ListsReports)
#include "tst_listsreports.moc"
