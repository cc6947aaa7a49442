/*
 * Tests the stock report windows the way a user works them: fill in the criteria, press the run
 * button, then compare what the report's named controls show. Each test first sets up a
 * workstation, then calls addStock, which stores one small set of purchases and a visit through
 * gCnn and posts it. The expected quantities, rates and values all follow from that set, so a
 * change to it has to be carried through the data functions. Most tests repeat their rows for each
 * database engine.
 */
#include "common/globals.h"
#include "platform/db/rowwrite.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/dates.h"
#include "platform/ui/windowregistry.h"
#include "reports/frmarcurrentstocks.h"
#include "reports/frmarkitbysupp.h"
#include "reports/frmarpurchasesfromsuppliers.h"
#include "reports/frmarreorderslevels.h"
#include "reports/frmarstockregisters.h"
#include "reports/register.h"
#include "stock/stockposting.h"
#include "stockfixture.h"
#include "testdayfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace lab;
using namespace lab::reports;
using lab::test::shown;
using lab::test::typeInto;

namespace {

const QString Register = QStringLiteral("ARStockRegister");
const QString Current = QStringLiteral("ARCurrentStocks");
const QString ReOrder = QStringLiteral("ARReOrderLevels");
// The supplier window and the kit window both print under this name, which is why running one
// takes the place of the other's preview.
const QString Purchases = QStringLiteral("ARPurchasesSupplier");

// The first day of the fixture's period; the period is it and the next day.
const QDate First(2026, 5, 4);
// The period thus runs from 4 to 5 May 2026, both days included.
const QDate Last = First.addDays(1);

// Quantity and rate are per small unit. No purchase number is given, and the tests count on
// numbering in the order of the calls: in addStock, PO-0 becomes purchase 1 and PO-5 purchase 6.
void addPurchase(const char *item, double qty, const char *rate, const QDateTime &when, int supplier,
                 const char *poNo = "PO-1")
{
    db::insertRow(gCnn, u"Purchases",
                  {{QStringLiteral("SupplierId"), supplier},
                   {QStringLiteral("PurchaseDate"), text::wallClock(when)},
                   {QStringLiteral("PONo"), QString::fromLatin1(poNo)},
                   {QStringLiteral("Description"), QStringLiteral("bought")},
                   {QStringLiteral("ItemId"), QString::fromLatin1(item)},
                   {QStringLiteral("SmallQty"), qty},
                   {QStringLiteral("SmallRate"), QVariant::fromValue(test::stock::money(rate))}});
}

// The level is in small units, like the quantity in hand. The item has to be there already, so
// this comes after addStock.
void setLevel(const char *item, int level)
{
    gCnn.execute(QStringLiteral(R"(UPDATE "Items" SET "ReOrderLevel" = ? WHERE "ItemId" = ?)"),
                 {level, QString::fromLatin1(item)});
}

// Two suppliers and the marker item, three items of two types bought in and
// around the period (one late on its last day, one from no supplier), a
// visit on its last day consuming two of them, all posted.
void addStock()
{
    using namespace lab::test::stock;
    // The supplier numbers are chosen here, because the purchases below and the typed criteria
    // refer to them.
    addSupplier(gCnn, 1, QStringLiteral("Acme Diagnostics"));
    addSupplier(gCnn, 2, QStringLiteral("Zen Labs"));
    gCnn.execute(QStringLiteral(R"(UPDATE "Suppliers" SET "ContactPerson" = 'Mr Amin' WHERE "SupplierId" = 1)"));
    // The number after the name is how many small units make a big one: 30 of K01 show as "3 Box",
    // and 9 of K02 as "1 Box 4 Vial".
    addItem(gCnn, QStringLiteral("K01"), QStringLiteral("Glucose kit"), 10);
    addItem(gCnn, QStringLiteral("K02"), QStringLiteral("Urea kit"), 5);
    // The last argument is the item type, 2 here and 3 for the marker item; K01 and K02 are left
    // at the default and come out under type 1.
    addItem(gCnn, QStringLiteral("R01"), QStringLiteral("Saline"), 4, QStringLiteral("Bottle"), QStringLiteral("ml"),
            2);
    addItem(gCnn, QStringLiteral("00-786-00"), QStringLiteral("Marker"), 1, QStringLiteral("Box"),
            QStringLiteral("Box"), 3);
    addTest(gCnn, 1, QStringLiteral("Glucose"));
    addTest(gCnn, 2, QStringLiteral("Urea"));
    // One test of Glucose uses 2 of K01, one of Urea uses 1 of K02. The visit below has one of
    // each.
    addUsage(gCnn, QStringLiteral("K01"), 1, 2);
    addUsage(gCnn, QStringLiteral("K02"), 2, 1);
    const QTime ten(10, 0);
    // One minute before the period begins. The register has to leave the purchase out, yet its 10
    // units count in the balance: after the visit takes 1, K02 stands at 9.
    addPurchase("K02", 10, "3", QDateTime(First.addDays(-1), QTime(23, 59)), 1, "PO-0");
    addPurchase("K01", 30, "1.5", QDateTime(First, ten), 1, "PO-1");
    addPurchase("00-786-00", 5, "1", QDateTime(First, ten), 1, "PO-2");
    // With this, K01 has 30 at 1.5 and 20 at 2, worth 85 together, or 1.7 each.
    addPurchase("K01", 20, "2", QDateTime(Last, ten), 2, "PO-3");
    // Half an hour before midnight on the last day: a period that ended at the start of that day
    // would lose it.
    addPurchase("R01", 40, "0.25", QDateTime(Last, QTime(23, 30)), 2, "PO-4");
    // Supplier 0 stands for none. The purchase counts in the stock, making R01 48, but stays out
    // of the purchases report. It is earlier in the day than PO-4, yet the register lists it after
    // that one.
    addPurchase("R01", 8, "0.5", QDateTime(Last, ten), 0, "PO-5");
    // Midnight is the first moment after the period, so a limit that included it would show this
    // purchase. It still raises K01 to 60 units worth 175, an average of 2.9167 to four places.
    addPurchase("K01", 10, "9", QDateTime(Last.addDays(1), QTime(0, 0)), 1, "PO-6");
    lab::test::stock::addVisit(gCnn, QStringLiteral("L7"), {1, 2}, Last);
    // Posting comes last, when the purchases, the usages and the visit are all stored; balances
    // and average rates in the tests are those after it.
    lab::stock::postStock(gCnn);
}

// The windows share this button through their base class, so one helper runs any of them.
void runReport(ReportCriteriaWindow &w)
{
    QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
}

// Clicks when the state has to change and otherwise leaves the box alone. The click goes near the
// left edge, onto the mark itself, because a check box wider than its caption does not react in
// the empty part, where the middle may lie.
void tick(QCheckBox *box, bool ticked)
{
    if (box->isChecked() != ticked)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Criteria 1 and 2 are the two ends of the period; criterion 0 holds the item, type or supplier.
void choosePeriod(ReportCriteriaWindow &w, QDate from, QDate to)
{
    typeInto(w.txtCriteria[1], text::formatDate(from));
    typeInto(w.txtCriteria[2], text::formatDate(to));
}

} // namespace

// There is no init here: the engine depends on the data row, so each test makes its own
// workstation at its start.
class tst_StockReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Workstation> m_station;

private slots:
    // The windows are locals of the test functions and are gone by the time this runs, so the
    // workstation goes after them.
    void cleanup() { m_station.reset(); }

    void everyStockReportOpensFromItsMenuItem()
    {
        m_station = std::make_unique<test::Workstation>();
        addStock();
        // The registry opens windows by name, so they have to be registered before the first show.
        registerWindows();
        ui::WindowRegistry &registry = ui::WindowRegistry::instance();
        QMdiArea area; // the main window's work area
        registry.setMdiArea(&area);
        // The name a window is opened by, and the title it has to show.
        const std::pair<const char *, const char *> windows[] = {
            {"frmARStockRegisters", "Stock Registers"},
            {"frmARCurrentStocks", "Current Stock Position"},
            {"frmARReOrdersLevels", "Stock Reorder Levels"},
            {"frmARPurchasesFromSuppliers", "Purchases From Supplier(s)"},
            {"frmARKitBySupp", "Kit Stock From Suppliers"},
        };
        for (const auto &[name, title] : windows) {
            QVERIFY2(registry.show(QString::fromLatin1(name)), name);
            // The cast gives null both when no such window is open and when it is of another type;
            // the check after it covers the two cases.
            auto *w = qobject_cast<ReportCriteriaWindow *>(registry.find(QString::fromLatin1(name)));
            QVERIFY2(w, name);
            QCOMPARE(w->lblTitle->text(), QString::fromLatin1(title));
            w->close();
        }
        // The registry lives on after this function while the area does not, so it must not keep
        // the pointer.
        registry.setMdiArea(nullptr);
    }

    void itemLookUpShowsNameAndIdAndFindsTypedIds_data() { test::addDialectRows(); }

    void itemLookUpShowsNameAndIdAndFindsTypedIds()
    {
        // The workstation comes before addStock, which writes through gCnn.
        LAB_WORKSTATION_FOR_ROW(m_station);
        addStock();
        // The same look-up is tried in both windows that choose an item; they differ in the check
        // box for all items, which the kit window does not have.
        for (bool kit : {false, true}) {
            std::unique_ptr<ReportCriteriaWindow> w;
            if (kit)
                w = std::make_unique<frmARKitBySupp>();
            else
                w = std::make_unique<frmARStockRegisters>();
            w->show();
            // The marker item is in the list, although the register leaves it out when all items
            // are asked for. By name the order is Glucose kit, Marker, Saline, Urea kit.
            QCOMPARE(w->CboHelp->count(), 4);
            // The open list shows name and id, the closed box the name alone, as the check on
            // currentText shows.
            QCOMPARE(w->CboHelp->itemText(0), QStringLiteral("Glucose kit \u00bbK01"));
            QCOMPARE(w->CboHelp->itemText(3), QStringLiteral("Urea kit \u00bbK02"));
            QCOMPARE(w->txtCriteria[0]->text(), QStringLiteral("K01"));
            QCOMPARE(w->CboHelp->currentText(), QStringLiteral("Glucose kit"));
            typeInto(w->txtCriteria[0], QStringLiteral("R01"));
            QCOMPARE(w->CboHelp->currentText(), QStringLiteral("Saline"));
            // The beginning of an id is not enough: "R0" starts R01 but finds nothing, and the box
            // says so instead of keeping the last name.
            typeInto(w->txtCriteria[0], QStringLiteral("R0"));
            QCOMPARE(w->CboHelp->currentText(), QStringLiteral("???.."));
            // Setting the index from code does not emit activated, which Qt keeps for a choice by
            // the user, so the signal is sent by hand. Index 2 is Saline, hence R01.
            w->CboHelp->setCurrentIndex(2);
            Q_EMIT w->CboHelp->activated(2); // as a choice in the list
            QCOMPARE(w->txtCriteria[0]->text(), QStringLiteral("R01"));
            QCOMPARE(bool(w->ChkShowAll), !kit);
            if (!kit)
                QVERIFY(!w->ChkShowAll->isChecked());
        }
    }

    void stockRegisterListsTheItemsMovementsInThePeriod_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QDate>("to");
        // The id prints once per item, so this list is shorter than those after it, which have one
        // entry per movement and run in step with each other.
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("references");
        QTest::addColumn<QStringList>("in");
        QTest::addColumn<QStringList>("rates");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QStringList>("balances");
        QTest::addColumn<QStringList>("values");
        // K01 traced: 30 at 1.5 make 45, 20 more at 2 make 85, and after the visit 58 at 2.9167
        // make 169.1686. R01 goes from 10 to 14 for 48 units, an average of 0.2917, which gives
        // 14.0016. The difference to 14 comes from the rounded average.
        for (const test::Engine &e : test::engines()) {
            // The marker item is left out; the purchase late on the last day
            // is in, those before and after the period are not (the one
            // after it is posted before the visit, so K01 holds 58).
            QTest::addRow("%s: all items", e.tag)
                << e.dialect << true << "" << Last << QStringList{"K01", "K02", "R01"}
                << QStringList{"2", "4", "1", "1", "5", "6"} << QStringList{"30", "20", "", "", "40", "8"}
                << QStringList{"1.5", "2", "", "", "0.25", "0.5"} << QStringList{"", "", "2", "1", "", ""}
                << QStringList{"3 Box", "5 Box", "5 Box 8 Vial", "1 Box 4 Vial", "10 Bottle", "12 Bottle"}
                << QStringList{"45", "85", "169.1686", "27", "10", "14.0016"};
            // The marker item is left out of the full list, not barred: asked for by its id it
            // shows its one purchase, 5 at 1.
            QTest::addRow("%s: the marker item chosen", e.tag)
                << e.dialect << false << "00-786-00" << Last << QStringList{"00-786-00"} << QStringList{"3"}
                << QStringList{"5"} << QStringList{"1"} << QStringList{""} << QStringList{"5 Box"} << QStringList{"5"};
            // The period begins and ends on the first day, so the later purchase and the visit
            // fall away and the balance is that of the day, 30 units worth 45.
            QTest::addRow("%s: one item, one day", e.tag)
                << e.dialect << false << "K01" << First << QStringList{"K01"} << QStringList{"2"} << QStringList{"30"}
                << QStringList{"1.5"} << QStringList{""} << QStringList{"3 Box"} << QStringList{"45"};
            // K99 is not among the items at all. The report has to come out empty rather than fall
            // back to all items.
            QTest::addRow("%s: an item without movements", e.tag)
                << e.dialect << false << "K99" << Last << QStringList{} << QStringList{} << QStringList{}
                << QStringList{} << QStringList{} << QStringList{} << QStringList{};
        }
    }

    void stockRegisterListsTheItemsMovementsInThePeriod()
    {
        QFETCH(bool, all);
        QFETCH(QString, item);
        QFETCH(QDate, to);
        QFETCH(QStringList, items);
        QFETCH(QStringList, references);
        QFETCH(QStringList, in);
        QFETCH(QStringList, rates);
        QFETCH(QStringList, out);
        QFETCH(QStringList, balances);
        QFETCH(QStringList, values);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addStock();
        frmARStockRegisters w;
        w.show();
        // The box comes before the item, because the id counts when the box is not ticked.
        tick(w.ChkShowAll, all);
        if (!all)
            typeInto(w.txtCriteria[0], item);
        choosePeriod(w, First, to);
        runReport(w);
        QCOMPARE(shown(Register, QStringLiteral("txtItemId")), items);
        QCOMPARE(shown(Register, QStringLiteral("txtStockIn")), in);
        QCOMPARE(shown(Register, QStringLiteral("txtPurchaseRate")), rates);
        QCOMPARE(shown(Register, QStringLiteral("txtStockOut")), out);
        QCOMPARE(shown(Register, QStringLiteral("txtBalanceStock")), balances);
        QCOMPARE(shown(Register, QStringLiteral("txtValueStocks")), values);
        // A purchase refers to itself, a consumption to its visit.
        QCOMPARE(shown(Register, QStringLiteral("txtReferenceNo")), references);
        // The average rate shows on every row; no totals print.
        QCOMPARE(shown(Register, QStringLiteral("txtAverageRate")).size(), in.size());
        // An empty QString equals any empty text, so this finds a row that leaves its average rate
        // blank.
        QVERIFY(!shown(Register, QStringLiteral("txtAverageRate")).contains(QString()));
        // In the other stock reports these two controls hold the grand total and the subtotal. An
        // empty list means that they do not print at all, which differs from printing a blank.
        QCOMPARE(shown(Register, QStringLiteral("Field2")), QStringList{});
        QCOMPARE(shown(Register, QStringLiteral("Field3")), QStringList{});
        // A report without rows is not asked for its closing date.
        if (!items.isEmpty())
            QCOMPARE(shown(Register, QStringLiteral("lblDateTo")).value(0), text::formatDate(to));
    }

    void currentStocksTotalTheValuePerTypeAndInAll_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("type"); // empty: all types
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("ids");
        // Quantities in big units as decimals: 58 of K01 at 10 to a box are 5.8, 9 of K02 at 5 are
        // 1.8, and 48 of R01 at 4 to a bottle are 12.
        QTest::addColumn<QStringList>("bigQty");
        QTest::addColumn<QStringList>("value");
        // K01 and K02 share a type, so 169.1686 and 27 make 196.1686. With 14.0016 and 5 from the
        // other two types the total is 215.1702.
        QTest::addColumn<QStringList>("perType");
        QTest::addColumn<QString>("total");
        for (const test::Engine &e : test::engines()) {
            // K01: 50 vials at 1.7 and 10 at 9 make 2.9167 a vial, less the
            // visit's 2.
            QTest::addRow("%s: all types", e.tag)
                << e.dialect << "" << QStringList{"Kits", "Reagents", "Consumables"}
                << QStringList{"K01", "K02", "R01", "00-786-00"} << QStringList{"5.8", "1.8", "12", "5"}
                << QStringList{"169.1686", "27", "14.0016", "5"} << QStringList{"196.1686", "14.0016", "5"}
                << "215.1702";
            QTest::addRow("%s: one type", e.tag)
                << e.dialect << "2" << QStringList{"Reagents"} << QStringList{"R01"} << QStringList{"12"}
                << QStringList{"14.0016"} << QStringList{"14.0016"} << "14.0016";
            // Nothing is listed and no subtotal appears, yet the grand total still prints, as 0.
            QTest::addRow("%s: a type without items", e.tag) << e.dialect << "7" << QStringList{} << QStringList{}
                                                             << QStringList{} << QStringList{} << QStringList{} << "0";
        }
    }

    void currentStocksTotalTheValuePerTypeAndInAll()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, types);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, bigQty);
        QFETCH(QStringList, value);
        QFETCH(QStringList, perType);
        QFETCH(QString, total);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addStock();
        // Noted before the window opens and compared after it closes: this report has no period,
        // so working with it must leave the shared report date as it was.
        const QDate from = gReportDateFrom.toDate();
        frmARCurrentStocks w;
        w.show();
        QVERIFY(w.ChkShowAll->isChecked());
        // The type is filled in even while all types are ticked. The first data row runs with it
        // in place and still expects each type, so the tick has to win over the number.
        QCOMPARE(w.txtCriteria[0]->text(), QStringLiteral("1"));
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("Kits"));
        if (!type.isEmpty()) {
            tick(w.ChkShowAll, false);
            typeInto(w.txtCriteria[0], type);
        }
        runReport(w);
        QCOMPARE(shown(Current, QStringLiteral("txtTypeName")), types);
        QCOMPARE(shown(Current, QStringLiteral("txtItemId")), ids);
        QCOMPARE(shown(Current, QStringLiteral("txtBigQty")), bigQty);
        QCOMPARE(shown(Current, QStringLiteral("txtValue")), value);
        QCOMPARE(shown(Current, QStringLiteral("Field3")), perType);
        QCOMPARE(shown(Current, QStringLiteral("Field2")), QStringList{total});
        QVERIFY(!shown(Current, QStringLiteral("lblReportHeading")).isEmpty());
        w.close();
        QCOMPARE(gReportDateFrom.toDate(), from);
    }

    void currentStocksKeepAnItemWithoutAType_data() { test::addDialectRows(); }

    void currentStocksKeepAnItemWithoutAType()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addStock();
        // The type is taken away after posting, so the stock of R01 keeps its quantity and value.
        gCnn.execute(QStringLiteral(R"(UPDATE "Items" SET "ItemTypeId" = NULL WHERE "ItemId" = 'R01')"));
        frmARCurrentStocks w;
        w.show();
        runReport(w);
        // R01 moves to the end, after the types that have a name. A query that dropped items
        // without a type would leave three ids and a total of 201.1686.
        QCOMPARE(shown(Current, QStringLiteral("txtItemId")), (QStringList{"K01", "K02", "00-786-00", "R01"}));
        QCOMPARE(shown(Current, QStringLiteral("Field2")), QStringList{"215.1702"});
    }

    void reOrderListsTheItemsBelowTheirLevel_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<int>("k01Level"); // K01 holds 58, K02 9, R01 48, the marker 5
        QTest::addColumn<int>("k02Level");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<QStringList>("costs");
        QTest::addColumn<QString>("total");
        for (const test::Engine &e : test::engines()) {
            // K01 holds exactly 58, so a level of 58 is met. This row and the next pin the
            // comparison to "less than".
            QTest::addRow("%s: at the level is not below it", e.tag)
                << e.dialect << 58 << 0 << "" << QStringList{} << QStringList{} << QStringList{} << "0";
            // 1 vial short at K01's average.
            QTest::addRow("%s: one unit short", e.tag) << e.dialect << 59 << 0 << "" << QStringList{"K01"}
                                                       << QStringList{"5.9"} << QStringList{"2.9167"} << "2.9167";
            // K01 is 42 short at 2.9167, which is 122.5014; K02 is 11 short at 3, which is 33. The
            // levels print in big units: 100 at 10 to a box is 10, 20 at 5 is 4.
            QTest::addRow("%s: two items of a type", e.tag)
                << e.dialect << 100 << 20 << "1" << QStringList{"K01", "K02"} << QStringList{"10", "4"}
                << QStringList{"122.5014", "33"} << "155.5014";
            // Both short items are of type 1, so asking for type 2 leaves the list empty although
            // the levels are the same as in the row before.
            QTest::addRow("%s: another type", e.tag)
                << e.dialect << 100 << 20 << "2" << QStringList{} << QStringList{} << QStringList{} << "0";
        }
    }

    void reOrderListsTheItemsBelowTheirLevel()
    {
        QFETCH(int, k01Level);
        QFETCH(int, k02Level);
        QFETCH(QString, type);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, levels);
        QFETCH(QStringList, costs);
        QFETCH(QString, total);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addStock();
        setLevel("K01", k01Level);
        setLevel("K02", k02Level);
        frmARReOrdersLevels w;
        w.show();
        if (!type.isEmpty()) {
            tick(w.ChkShowAll, false);
            typeInto(w.txtCriteria[0], type);
        }
        runReport(w);
        QCOMPARE(shown(ReOrder, QStringLiteral("txtItemId")), ids);
        QCOMPARE(shown(ReOrder, QStringLiteral("txtReOrderInBig")), levels);
        QCOMPARE(shown(ReOrder, QStringLiteral("txtReOrderAmount")), costs);
        // The subtotal prints once per type. The items listed in these rows are all of one type,
        // so there is one, or none when nothing is listed.
        QCOMPARE(shown(ReOrder, QStringLiteral("Field3")).size(), ids.isEmpty() ? 0 : 1);
        QCOMPARE(shown(ReOrder, QStringLiteral("Field2")), QStringList{total});
        QCOMPARE(shown(ReOrder, QStringLiteral("lblReportHeading")), QStringList{"Stock Reorder Levels"});
    }

    void reOrderListsAnItemWithoutALevelOnlyBelowZero_data() { test::addDialectRows(); }

    void reOrderListsAnItemWithoutALevelOnlyBelowZero()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addStock();
        // A missing level acts as 0: R01 holds 48 and must stay out. A comparison with NULL in SQL
        // is neither true nor false, so items without a level need handling of their own.
        gCnn.execute(QStringLiteral(R"(UPDATE "Items" SET "ReOrderLevel" = NULL WHERE "ItemId" = 'R01')"));
        // The quantity is written straight into the item, past the posting, to get a stock below
        // zero. At 5 to a box, -2 prints as -0.4.
        gCnn.execute(QStringLiteral(R"(UPDATE "Items" SET "CurrentQty" = -2 WHERE "ItemId" = 'K02')"));
        frmARReOrdersLevels w;
        w.show();
        runReport(w);
        QCOMPARE(shown(ReOrder, QStringLiteral("txtItemId")), QStringList{"K02"});
        QCOMPARE(shown(ReOrder, QStringLiteral("txtBigQty")), QStringList{"-0.4"});
    }

    void purchasesTotalPerSupplierAndInAll_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("supplier"); // empty: all suppliers
        // The first day; the test takes the day after it as the last.
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QStringList>("companies");
        QTest::addColumn<QStringList>("purchases");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("perSupplier");
        QTest::addColumn<QString>("total");
        // The amounts are quantity times rate: 30 at 1.5, 5 at 1, 20 at 2 and 40 at 0.25, which
        // makes 50 for each supplier. The marker item counts here, as purchase 3, unlike in the
        // register of all items.
        for (const test::Engine &e : test::engines()) {
            // No purchase without a supplier, none before or after the period.
            QTest::addRow("%s: all suppliers", e.tag)
                << e.dialect << "" << First << QStringList{"Acme Diagnostics", "Zen Labs"}
                << QStringList{"2", "3", "4", "5"} << QStringList{"45", "5", "40", "10"} << QStringList{"50", "50"}
                << "100";
            QTest::addRow("%s: one supplier", e.tag)
                << e.dialect << "2" << First << QStringList{"Zen Labs"} << QStringList{"4", "5"}
                << QStringList{"40", "10"} << QStringList{"50"} << "50";
            // No supplier heading and no subtotal print, but the grand total does, as 0.
            QTest::addRow("%s: a period without purchases", e.tag)
                << e.dialect << "" << First.addDays(30) << QStringList{} << QStringList{} << QStringList{}
                << QStringList{} << "0";
        }
    }

    void purchasesTotalPerSupplierAndInAll()
    {
        QFETCH(QString, supplier);
        QFETCH(QDate, from);
        QFETCH(QStringList, companies);
        QFETCH(QStringList, purchases);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, perSupplier);
        QFETCH(QString, total);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addStock();
        frmARPurchasesFromSuppliers w;
        w.show();
        QVERIFY(w.ChkShowAll->isChecked());
        // The first supplier is filled in while all are ticked; the rows without a supplier show
        // that this does not narrow the report.
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("Acme Diagnostics"));
        if (!supplier.isEmpty()) {
            tick(w.ChkShowAll, false);
            typeInto(w.txtCriteria[0], supplier);
        }
        // For the first two rows of each engine this is the fixture's period, for the third two
        // days well past all purchases.
        choosePeriod(w, from, from.addDays(1));
        runReport(w);
        QCOMPARE(shown(Purchases, QStringLiteral("txtCompany")), companies);
        QCOMPARE(shown(Purchases, QStringLiteral("txtPurchaseId")), purchases);
        QCOMPARE(shown(Purchases, QStringLiteral("txtPurchaseAmount")), amounts);
        QCOMPARE(shown(Purchases, QStringLiteral("Field3")), perSupplier);
        QCOMPARE(shown(Purchases, QStringLiteral("Field2")), QStringList{total});
        QCOMPARE(shown(Purchases, QStringLiteral("lblReportHeading")), QStringList{"Purchases From Supplier(s)"});
        // Per small unit, with the unit's name; the big units do not print.
        QCOMPARE(shown(Purchases, QStringLiteral("txtSmallUnit")).size(), purchases.size());
        QCOMPARE(shown(Purchases, QStringLiteral("txtBigQty")), QStringList{});
        QCOMPARE(shown(Purchases, QStringLiteral("txtBigRate")), QStringList{});
    }

    void kitWindowListsOneItemFromEverySupplierAndReplacesThePreview_data() { test::addDialectRows(); }

    void kitWindowListsOneItemFromEverySupplierAndReplacesThePreview()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addStock();
        frmARPurchasesFromSuppliers suppliers;
        suppliers.show();
        choosePeriod(suppliers, First, Last);
        runReport(suppliers);
        report::PreviewWindow *first = report::findPreview(Purchases);
        QVERIFY(first);
        // The guarded pointer turns null if the preview is deleted, so it can be asked about later
        // without touching a dead window.
        QPointer<report::PreviewWindow> watch(first);

        frmARKitBySupp w;
        // No item is typed: the window opens with K01, the first in its list, and the figures
        // below are for that item.
        w.show();
        // A day longer: the purchase after the other window's period counts.
        choosePeriod(w, First, Last.addDays(1));
        runReport(w);
        // Closing and deleting a window may wait for the event loop, so this tries again for a
        // while. Either outcome will do, gone or hidden.
        QTRY_VERIFY(!watch || !watch->isVisible());
        QCOMPARE(shown(Purchases, QStringLiteral("txtCompany")), (QStringList{"Acme Diagnostics", "Zen Labs"}));
        // Grouped by supplier rather than by date: PO-6 belongs to Acme and so stands before PO-3,
        // though it was bought a day later.
        QCOMPARE(shown(Purchases, QStringLiteral("txtPONo")), (QStringList{"PO-1", "PO-6", "PO-3"}));
        // For Acme 30 at 1.5 and 10 at 9 make 135, for Zen 20 at 2 make 40. Without the added day
        // PO-6 would be missing and Acme would show 45.
        QCOMPARE(shown(Purchases, QStringLiteral("Field3")), (QStringList{"135", "40"}));
        QCOMPARE(shown(Purchases, QStringLiteral("Field2")), QStringList{"175"});
        QCOMPARE(shown(Purchases, QStringLiteral("txtSmallUnit")), (QStringList{"Vial", "Vial", "Vial"}));
    }
};

// Supplies main() for this test program. The moc file is included after the class because a
// Q_OBJECT class declared in a .cpp needs its generated code in the same place.
LAB_TEST_MAIN(tst_StockReports)
#include "tst_stockreports.moc"
