/*
 * Checks which printed section a test code leads to, which label settings the code applies to it,
 * and that nothing is placed when no section fits. Stub sections are registered once under the
 * names the code table uses; SetFixFormatSubReport then puts one into a Holder, and the tests read
 * back its name, serial and differences from its starting state. Blood counts also depend on the
 * layout number saved in tblCbc, so those rows fill a database that cleanup releases after the
 * row. The last test drops that table and checks that a schema upgrade creates it again.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "common/printedsections.h"
#include "platform/db/schema.h"
#include "platform/report/controls.h"
#include "platform/report/report.h"
#include "platform/text/currency.h"
#include "testmain.h"

#include "workstation.h"

#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace lab;
using lab::test::Engine;
using lab::test::engines;

namespace {

// Every label a code's settings name, on every stub: each starts with its
// own name as its caption, so what a setting changed shows.
// clang-format off
const char *const stubLabels[] = {
    "lblDirect", "lblIndirect", "Label19", "Label20", "Label21", "Label22", "Label23",
    "lblSGOT1", "lblSGPT1", "lblBilirubinConjugated4", "lblBilirubinUnconjugated4", "lblSGOT4", "lblSGPT4",
    "lblSAP4", "lblTotPro4", "lblAlbumin4", "lblUnitProtein", "lblUnitCreatinine",
};
// clang-format on
constexpr int OwnWidth = 1000;
// Differs from OwnWidth so that a width setting shows where it came from: the liver rows expect
// 2400 for both lblSGOT1 and lblSGPT1, which is twice 1200 but not twice the 1000 that lblSGPT1
// starts with.
constexpr int SgotWidth = 1200;

// A section made of nothing but the labels in stubLabels, in a known starting state. Tests compare
// against that state through changes() instead of looking at a real layout, so a label that a
// code's settings touch has to be in stubLabels as well.
class StubSection : public report::Report
{
public:
    StubSection(const QString &name, qint32 detailSerial)
        : Report(name)
        , serial(detailSerial)
    {
        // Labels are stacked without overlap, 270 high and 270 apart. Only caption, visibility and
        // width are compared later, so the position has no effect on the results.
        int top = 0;
        for (const char *label : stubLabels) {
            const QString control = QString::fromLatin1(label);
            Detail->addLabel(control, control, 0, top, control == u"lblSGOT1" ? SgotWidth : OwnWidth, 270);
            top += 270;
        }
        // Counted here and not in the factory, so that a section built in any way is included.
        ++made;
    }

    // What the settings changed, one line per label or member, in the labels' order.
    QStringList changes() const
    {
        // The order is fixed: labels as in stubLabels, for one label caption before hidden before
        // width, and the morphology parameter last. Expected lists are compared element by element
        // and must follow the same order.
        QStringList lines;
        for (const char *control : stubLabels) {
            const report::Label *l = label(QString::fromLatin1(control));
            const int own = l->name() == u"lblSGOT1" ? SgotWidth : OwnWidth;
            // The name doubles as the untouched caption, so a setting that wrote a label's own
            // name into it would go unnoticed.
            if (l->caption() != l->name())
                lines << l->name() + QStringLiteral(": ") + l->caption();
            if (!l->isVisible())
                lines << l->name() + QStringLiteral(" hidden");
            if (l->width() != own)
                lines << l->name() + QStringLiteral(" width %1").arg(l->width());
        }
        // The morphology setting is a report parameter and not a label, so it is read separately.
        // A parameter that was never set has to read as false here, as the row for tblSemen1
        // expects no change.
        if (parameter(QStringLiteral("gBlnMorphologyYesNo")).toBool())
            lines << QStringLiteral("gBlnMorphologyYesNo");
        return lines;
    }

    // The factory's argument, kept so that a test can tell which row's serial the section was made
    // for.
    const qint32 serial;
    // Runs on through the whole test program and is not reset between tests, so only the
    // difference between two readings means something.
    static inline int made = 0;
};

// Every section the code table names, and the blood count's layouts.
QStringList allSections()
{
    // Rows whose section depends on the saved layout number are left out of the first loop, and
    // layouts 0 to 5 are added by the second. Codes can share a section, as tblPCRHepaBCTB3 and
    // tblPCRHepaBCTB4 do, hence the check for duplicates.
    QStringList names;
    for (const FixFormat &row : fixFormats())
        if (!row.sectionByLayoutNumber() && !names.contains(row.section))
            names << row.section;
    for (int layout = 0; layout <= 5; ++layout)
        names << bloodCountSection(layout);
    return names;
}

// The factory captures the name by value because the registry keeps it beyond this call. A fresh
// stub is built on each call of the factory.
void registerStubSection(const QString &name)
{
    PrintedSections::instance().registerSection(
        name, [name](qint32 serial) { return std::make_unique<StubSection>(name, serial); });
}

// A double because that is how the tests pass it to SetFixFormatSubReport; the section and the
// table take it as qint32, so it has to be a whole number within that range.
constexpr double Serial = 4711;

// A holder with a section already in it, as the previous row left it.
struct Holder
{
    // The plain Report is deliberately not a StubSection, so a holder that was left alone cannot
    // be mistaken for one that received a section.
    Holder()
    {
        sub.setReport(std::make_unique<report::Report>(QStringLiteral("previous row")));
        previous = sub.report();
    }
    // Compares addresses only. After a section was placed, previous may point to a destroyed
    // report and must not be dereferenced.
    bool unchanged() const { return sub.report() == previous; }
    // Empty when nothing was placed, so an empty expected section in the test data compares equal
    // to an untouched holder.
    QString placed() const { return unchanged() ? QString() : sub.report()->name(); }
    // Null while the holder still has the previous row's report. Tests therefore check the return
    // value or the expected section before they use it.
    const StubSection *stub() const { return dynamic_cast<const StubSection *>(sub.report()); }

    report::SubReport sub{QStringLiteral("FixSubReport")};
    const report::Report *previous;
};

// Needs an open database behind gCnn and a tblCbc to insert into. A null variant stores Null,
// which is a different case from an empty text.
void saveLayout(const QVariant &stored)
{
    gCnn.execute(QStringLiteral(R"(INSERT INTO "tblCbc" ("DetailSerial", "ActiveFormat") VALUES (?, ?))"),
                 {qint32(Serial), stored});
}

// Has to stay above liverRanges, which copies it: objects at namespace scope in one file are
// initialised in the order they are written. The line breaks are part of the expected caption.
const QString sap = QStringLiteral("lblSAP4: Upto 258 U/L (37' C)\r\n1 - 12 Y < 727\r\n13-17 Y M:< 935,  F:< 448");
const QStringList liverRanges = {
    QStringLiteral("lblSGOT1: SGOT (AST) "),
    QStringLiteral("lblSGOT1 width 2400"),
    QStringLiteral("lblSGPT1: SGPT (ALT) "),
    QStringLiteral("lblSGPT1 width 2400"),
    QStringLiteral("lblBilirubinConjugated4: <= 0.2 mg/dl"),
    QStringLiteral("lblBilirubinUnconjugated4: 0.1  -  1.0 mg/dl"),
    QStringLiteral("lblSGOT4: M: < 35,   F: < 31 U/L"),
    QStringLiteral("lblSGPT4: M: < 41,   F: < 31 U/L"),
    sap,
    QStringLiteral("lblTotPro4: Adults: 6.6 - 8.7 g/dl"),
    QStringLiteral("lblAlbumin4: 3.8 - 5.1 g/dl"),
};

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. In the section columns an
// empty text means that the call must return false and leave the holder as it was.
class tst_PrintedSections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test. The stubs have to be registered by then, since
    // a code whose section has no factory places nothing.
    void initTestCase()
    {
        lab::text::registerTextTypes();
        lab::test::isolateUserFolders();
        for (const QString &name : allSections())
            registerStubSection(name);
    }

    // Runs after each data row, also when a check failed and left the test early. It takes the
    // row's database away again, which the blood count row of sectionOfCode relies on to find none
    // open.
    void cleanup() { m_station.reset(); }

    void sectionOfCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("section");
        QTest::newRow("a code") << "tblUrine"
                                << "A2Urine";
        QTest::newRow("blanks around") << "  tblWidal1 "
                                       << "A11Widal1";
        QTest::newRow("PCR 3") << "tblPCRHepaBCTB3"
                               << "A35FDiagHepaBCTB3";
        QTest::newRow("PCR 4 shares it") << "tblPCRHepaBCTB4"
                                         << "A35FDiagHepaBCTB3";
        QTest::newRow("PCR 5 has its own") << "tblPCRHepaBCTB5"
                                           << "A28FDiagHepaBCTB4";
        QTest::newRow("the view's code prints the table's section") << "vtblHBsAg"
                                                                    << "A13HBsAg";
        QTest::newRow("blood count with differentials only") << "tblCbcDLC"
                                                             << "A6Cbc7";
        QTest::newRow("second blood count") << "tblCbc2"
                                            << "A6Cbc6";
        // No database open: the layout cannot be read, and the first one prints.
        QTest::newRow("blood count, layout unreadable") << "tblCbc"
                                                        << "A6Cbc";
        QTest::newRow("letter case counts") << "TBLURINE"
                                            << "";
        QTest::newRow("unknown code") << "tblNothing"
                                      << "";
        QTest::newRow("open-format test") << ""
                                          << "";
    }

    // The section is made for the row's serial; where none fits, the holder
    // keeps what it had and the row prints as an open-format line.
    void sectionOfCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, section);
        Holder holder;
        QCOMPARE(SetFixFormatSubReport(&holder.sub, code, Serial), !section.isEmpty());
        QCOMPARE(holder.placed(), section);
        if (!section.isEmpty())
            QCOMPARE(holder.stub()->serial, qint32(Serial));
    }

    void unregisteredSectionPlacesNothing()
    {
        // The code table still names A2Urine for tblUrine; only its factory is gone, so this
        // covers a known code whose section cannot be built.
        PrintedSections::instance().unregisterSection(QStringLiteral("A2Urine"));
        // The registry is shared by the whole program. The guard puts the stub back even when a
        // QVERIFY below returns early, so that later tests still find the section.
        const auto again = qScopeGuard([] { registerStubSection(QStringLiteral("A2Urine")); });
        QVERIFY(!PrintedSections::instance().isRegistered(QStringLiteral("A2Urine")));
        Holder holder;
        QVERIFY(!SetFixFormatSubReport(&holder.sub, QStringLiteral("tblUrine"), Serial));
        QVERIFY(holder.unchanged());
    }

    void labelSettings_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("bilirubin") << "tblBILIRUBIN"
                                   << "A5BILIRUBIN" << QStringList();
        QTest::newRow("bilirubin, conjugated")
            << "tblBILIRUBIN0"
            << "A5BILIRUBIN" << QStringList{"lblDirect: Bilirubin Conjugated", "lblIndirect: Bilirubin Unconjugated"};
        QTest::newRow("widal") << "tblWidal"
                               << "A11Widal" << QStringList();
        QTest::newRow("widal, notes hidden") << "tblWidal0"
                                             << "A11Widal" << QStringList{"Label22 hidden", "Label23 hidden"};
        QTest::newRow("widal, second layout") << "tblWidal1"
                                              << "A11Widal1" << QStringList();
        QTest::newRow("semen") << "tblSemen1"
                               << "A17Semen1" << QStringList();
        QTest::newRow("semen with morphology") << "tblSemen3"
                                               << "A17Semen1" << QStringList{"gBlnMorphologyYesNo"};
        QTest::newRow("liver") << "tblLFT"
                               << "A21LFT" << QStringList();
        QTest::newRow("liver, other ranges") << "tblLFT1"
                                             << "A21LFT" << liverRanges;
        // The code is trimmed once and then stands for itself everywhere.
        QTest::newRow("liver, other ranges, blank after") << "tblLFT1 "
                                                          << "A21LFT" << liverRanges;
        QTest::newRow("urine ratio") << "tblUrineProCreaRatio"
                                     << "A23UrineProCreaRatio" << QStringList();
        QTest::newRow("urine ratio in mg/dl")
            << "tblUrineProCreaRat1"
            << "A23UrineProCreaRatio"
            << QStringList{"Label19 hidden", "Label20 hidden",        "Label21 hidden",
                           "Label22 hidden", "lblUnitProtein: mg/dl", "lblUnitCreatinine: mg/dl"};
    }

    void labelSettings()
    {
        QFETCH(QString, code);
        QFETCH(QString, section);
        QFETCH(QStringList, changes);
        Holder holder;
        QVERIFY(SetFixFormatSubReport(&holder.sub, code, Serial));
        QCOMPARE(holder.placed(), section);
        QCOMPARE(holder.stub()->changes(), changes);
    }

    // A row of the same section as the row before gets a section of its own,
    // without the settings the earlier row's code made.
    void newSectionEveryCall()
    {
        // tblSemen3 goes first because it sets the morphology parameter and shares A17Semen1 with
        // tblSemen1. Were the section reused, the second call would still show gBlnMorphologyYesNo
        // and the serial 4711 instead of 4712.
        Holder holder;
        const int before = StubSection::made;
        QVERIFY(SetFixFormatSubReport(&holder.sub, QStringLiteral("tblSemen3"), Serial));
        const report::Report *first = holder.sub.report();
        QVERIFY(SetFixFormatSubReport(&holder.sub, QStringLiteral("tblSemen1"), Serial + 1));
        QCOMPARE(StubSection::made, before + 2);
        QVERIFY(holder.sub.report() != first);
        QCOMPARE(holder.stub()->serial, qint32(Serial + 1));
        QCOMPARE(holder.stub()->changes(), QStringList());
    }

    void bloodCountLayoutNumber_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("number");
        QTest::newRow("a layout") << "3" << 3.0;
        QTest::newRow("written with a decimal") << "3.0" << 3.0;
        QTest::newRow("a fraction") << "2.5" << 2.5;
        QTest::newRow("blanks before") << " 4" << 4.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("not a number") << "x" << 0.0;
    }

    void bloodCountLayoutNumber()
    {
        QFETCH(QString, stored);
        QFETCH(double, number);
        // The qualifier is needed: inside the class the plain name finds this slot, which takes no
        // argument. The number stays a double, so 2.5 is kept as it is and can match no layout
        // instead of being rounded to one.
        QCOMPARE(lab::bloodCountLayoutNumber(stored), number);
    }

    void bloodCountLayout_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("saved"); // "row", "no row", "no table"
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("section");
        // A typed null, so that the stored column keeps a QVariant in every row. Rows without a
        // saved result carry it too, but there it is not used.
        const QVariant null(QMetaType::fromType<QString>());
        for (const Engine &e : engines()) {
            // Starts a row with the engine's tag in its name and the dialect already filled in, so
            // the values streamed after it begin with the code column.
            const auto row = [&e](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            row("layout 0") << "tblCbc"
                            << "row" << QVariant("0") << "A6Cbc";
            row("layout 3") << "tblCbc"
                            << "row" << QVariant("3") << "A6Cbc3";
            row("layout 5") << "tblCbc"
                            << "row" << QVariant("5") << "A6Cbc5";
            row("3.0 is 3") << "tblCbc"
                            << "row" << QVariant("3.0") << "A6Cbc3";
            // No layout 6 can be chosen through the saved number, although a section A6Cbc6
            // exists: that one is reached by the code tblCbc2.
            row("6 is none") << "tblCbc"
                             << "row" << QVariant("6") << "";
            row("2.5 is none") << "tblCbc"
                               << "row" << QVariant("2.5") << "";
            row("empty") << "tblCbc"
                         << "row" << QVariant("") << "A6Cbc";
            row("Null") << "tblCbc"
                        << "row" << null << "A6Cbc";
            row("no result saved") << "tblCbc"
                                   << "no row" << null << "A6Cbc";
            row("the table cannot be read") << "tblCbc"
                                            << "no table" << null << "A6Cbc";
            row("without H2") << "tblCbcH2"
                              << "row" << QVariant("2") << "A6Cbc2";
            row("without H2 and H3") << "tblCbcH2H3"
                                     << "row" << QVariant("4") << "A6Cbc4";
            row("without H2, 6 is none") << "tblCbcH2"
                                         << "row" << QVariant("6") << "";
            // This code has a fixed section, so the saved number is ignored, even a 6 that would
            // leave tblCbc without one.
            row("differentials only") << "tblCbcDLC"
                                      << "row" << QVariant("3") << "A6Cbc7";
            row("differentials only, 6") << "tblCbcDLC"
                                         << "row" << QVariant("6") << "A6Cbc7";
        }
    }

    void bloodCountLayout()
    {
        QFETCH(QString, code);
        QFETCH(QString, saved);
        QFETCH(QVariant, stored);
        QFETCH(QString, section);
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Texts such as 3.0 do not fit the one-character column. Widening drops and recreates the
        // table, so it has to come before the inserts. A null reads as an empty text here and
        // leaves the column alone.
        if (stored.toString().size() > 1)
            widenLayoutColumn();
        // Another booked test's count, which must not be read.
        gCnn.execute(QStringLiteral(R"(INSERT INTO "tblCbc" ("DetailSerial", "ActiveFormat") VALUES (?, '1'))"),
                     {qint32(Serial) + 1});
        if (saved == u"row")
            saveLayout(stored);
        else if (saved == u"no table")
            gCnn.execute(QStringLiteral(R"(DROP TABLE "tblCbc")"));

        // With no row saved for 4711, the expected A6Cbc also proves that the lookup goes by
        // serial: the row for 4712 holds 1 and would select another layout.
        Holder holder;
        QCOMPARE(SetFixFormatSubReport(&holder.sub, code, Serial), !section.isEmpty());
        QCOMPARE(holder.placed(), section);
    }

    void earlierDatabaseGetsTheBloodCountTable_data() { lab::test::addDialectRows(); }

    void earlierDatabaseGetsTheBloodCountTable()
    {
        LAB_DATABASE_FOR_ROW(db);
        db::Connection &c = db.connection();
        c.execute(QStringLiteral(R"(DROP TABLE "tblCbc")"));
        // The stored version is set back along with dropping the table, so that the upgrade sees a
        // database from before the table and runs the steps after version 3.
        c.execute(QStringLiteral(R"(UPDATE "SchemaVersion" SET "Version" = 3)"));
        db::createOrUpgrade(c);
        QCOMPARE(db::storedSchemaVersion(c), db::Catalogue::instance().latestVersion());
        // The result's column list is available without any rows, so the recreated table can be
        // checked while empty.
        const QStringList columns = c.query(QStringLiteral(R"(SELECT * FROM "tblCbc")")).columns;
        QCOMPARE(columns.size(), 41);
        QCOMPARE(columns.first(), QStringLiteral("DetailSerial"));
        QCOMPARE(columns.last(), QStringLiteral("ActiveFormat"));
    }

private:
    // The column holds one character; a wider one shows how longer texts read.
    static void widenLayoutColumn()
    {
        // A copy, so the shared catalogue keeps the real column size for the rows that follow.
        db::Table wider = *db::Catalogue::instance().table(u"tblCbc");
        // Relies on ActiveFormat being the last column, which the upgrade test checks. Three
        // characters are enough for 3.0 and 2.5.
        wider.columns.last().size = 3;
        gCnn.execute(QStringLiteral(R"(DROP TABLE "tblCbc")"));
        for (const QString &sql : db::createTableSql(wider, gCnn.dialect()))
            gCnn.execute(sql);
    }

    // Set for a blood count row and released in cleanup; it has to outlive the calls made through
    // gCnn in that row.
    std::unique_ptr<lab::test::Workstation> m_station;
};

// The moc include below is required because the Q_OBJECT class is defined in this source file and
// not in a header.
LAB_TEST_MAIN(tst_PrintedSections)
#include "tst_printedsections.moc"
