/*
 * Opens the histology sheets through the same opener call the program uses, one data row for each
 * code and caller. The sheet is modal, so the open call does not return while it is shown. A timer
 * queued beforehand therefore inspects the sheet from inside its event loop, copies what it finds
 * into locals and rejects it. The comparisons follow once the opener has returned. The sheets are
 * registered once before the first row, and each row gets its own Workstation.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "common/resultsheet.h"
#include "sheets/histology/register.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>
#include <QTimer>

using namespace lab::test;
using namespace lab::test::sheet;

// Each code of the package opens its sheet from result entry and from
// direct entry, with the caption, the focus and the settings of the code.
class tst_HistologyCodes : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

private Q_SLOTS:
    void initTestCase() { lab::histology::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    // Destroys the station before the next init. The assignment there would otherwise build the
    // new Workstation while the old one still lives.
    void cleanup() { m_station.reset(); }

    void opensItsSheet_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("focus");      // the box the focus is in; -1: the save button
        QTest::addColumn<QString>("box0");    // box 0's text as shown
        QTest::addColumn<int>("unavailable"); // the box locked as not available; -1: none
        const QString name = QStringLiteral(" A very long name of a body fluid test that goes on and on past sixty ");
        // Result entry expects the name trimmed and then cut, direct entry the raw name cut. The
        // leading space takes one of the 60 places, so this text ends in "on pa" and name.left(60)
        // in "on p".
        const QString sixty = name.trimmed().left(60);
        QTest::newRow("tblHisto, result entry") << "tblHisto" << false << "FHisto" << 0 << "" << -1;
        QTest::newRow("tblHisto, direct entry") << "tblHisto" << true << "FHisto" << 0 << "" << -1;
        QTest::newRow("tblCytology, result entry") << "tblCytology" << false << "FCytology" << 0 << "" << -1;
        QTest::newRow("tblCytology, direct entry") << "tblCytology" << true << "FCytology" << 0 << "" << -1;
        QTest::newRow("vHer2Neu, result entry") << "vHer2Neu" << false << "FHer2Neu" << 0 << "" << -1;
        QTest::newRow("vHer2Neu, direct entry") << "vHer2Neu" << true << "FHer2Neu" << 0 << "" << -1;
        QTest::newRow("tblFluidCytology1, result entry")
            << "tblFluidCytology1" << false << "FFluidCytology1" << -1 << sixty << -1;
        QTest::newRow("tblFluidCytology1, direct entry")
            << "tblFluidCytology1" << true << "FFluidCytology1" << 0 << name.left(60) << -1;
        QTest::newRow("TagFluidOnly1, result entry")
            << "TagFluidOnly1" << false << "FFluidCytology1" << -1 << sixty << 6;
        QTest::newRow("TagFluidOnly1, direct entry")
            << "TagFluidOnly1" << true << "FFluidCytology1" << 0 << name.left(60) << 6;
    }
    void opensItsSheet()
    {
        QFETCH(QString, code);
        QFETCH(bool, direct);
        QFETCH(QString, sheet);
        QFETCH(int, focus);
        QFETCH(QString, box0);
        QFETCH(int, unavailable);
        lab::SheetRequest request;
        request.code = code;
        request.detailSerial = QStringLiteral("12");
        request.testName = QStringLiteral(" A very long name of a body fluid test that goes on and on past sixty ");
        request.labNo = QStringLiteral("A001");
        request.patientName = QStringLiteral("Amina Bibi");
        QString className, caption, shown0;
        lab::ResultSheet *opened = nullptr;
        // Both start at the value the checks below reject, so a timer function that ends early
        // cannot let a row with an unavailable box pass.
        bool locked = false, tabStop = true;
        QString tag;
        QWidget owner;
        owner.show();
        QTimer::singleShot(0, [&] {
            opened = qobject_cast<lab::ResultSheet *>(QApplication::activeModalWidget());
            QVERIFY(opened);
            // Closes the sheet on every way out from here. A failed check returns from the lambda
            // alone, and without the guard the modal loop would keep the opener from returning.
            const auto closing = qScopeGuard([&] { opened->reject(); });
            // The opener's Right arrow, where it sends one, moves the focus to box 0.
            QWidget *expected = focus < 0 ? saveButton(*opened) : opened->testField(focus);
            // Retries while events are handled, because the focus may reach its widget after the
            // sheet has become active.
            QTRY_VERIFY(focused() == expected);
            className = QString::fromLatin1(opened->metaObject()->className()).section(QStringLiteral("::"), -1);
            caption = opened->windowTitle();
            shown0 = opened->fieldText(0);
            if (unavailable >= 0) {
                locked = opened->isFieldLocked(unavailable);
                tabStop = opened->testField(unavailable)->focusPolicy() & Qt::TabFocus;
                tag = opened->testField(unavailable)->property("Tag").toString();
            }
        });
        // The opener must report true although the sheet is closed by reject.
        QVERIFY(lab::openFixFormatSheet(direct ? lab::SheetCaller::DirectEntry : lab::SheetCaller::ResultEntry, request,
                                        &owner));
        QCOMPARE(className, sheet);
        QVERIFY2(caption.endsWith(QStringLiteral("  For Patinet Id: A001.  (Amina Bibi)")), qPrintable(caption));
        // The prefix limits this to the fluid sheets. The "" of the other rows becomes an empty
        // but not null string, so the null test alone would not leave them out.
        if (!box0.isNull() && sheet.startsWith(QLatin1String("FFluid")))
            QCOMPARE(shown0, box0);
        if (unavailable >= 0) {
            QVERIFY(locked);
            QVERIFY(!tabStop);
            QCOMPARE(tag, QStringLiteral("Cytology Not Available.."));
        }
    }
};

LAB_TEST_MAIN(tst_HistologyCodes)
#include "tst_histologycodes.moc"
