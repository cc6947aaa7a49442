/*
 * Stores one row of semen results, has the printed section built from that row, and checks the
 * texts, positions and height that come out. Text types and sections are registered once before
 * the first test, while a new workstation is made for each test. print() ties the steps together:
 * the row must be saved under serial 1 before the section is created for the same serial.
 */
#include "common/printedsections.h"
#include "platform/text/currency.h"
#include "sheets/clinical/register.h"
#include "clinicalfixture.h"
#include "printedsectionfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;

class tst_A30Semen2 : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    SectionPrint print(const QStringList &values)
    {
        saveExamination(lab::gCnn, QStringLiteral("tblSemen2"), Semen2Columns, 1, values);
        return printSection(lab::PrintedSections::instance().create(QStringLiteral("A30Semen2"), 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::clinical::registerSections();
    }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup() { m_station.reset(); }

    // Values in their formats, zeros as stored; the remarks' caption and
    // line only with remarks; the key to the score always.
    void valuesAndRemarks_data()
    {
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<double>("height");
        QTest::newRow("remarks") << "Repeat after a week." << 6450.0;
        QTest::newRow("no remarks") << "" << 6180.0;
    }
    void valuesAndRemarks()
    {
        QFETCH(QString, remarks);
        QFETCH(double, height);
        const SectionPrint p = print(
            {"2.5", "20", "Alkaline", "1500", "0", "3", "55", "72", "64", "52", "65", "20", "15", "10", "2", remarks});
        // Without remarks the section is 270 shorter, 6180 against 6450.
        QCOMPARE(p.height, height);
        QCOMPARE(p.shown.contains(QStringLiteral("lblRemarks")), !remarks.isEmpty());
        QStringList printed;
        for (const char *name : {"txtVolume", "txtLiquficationTime", "Field1", "txtTotCnt", "txtActive", "txtDtail"})
            printed << p.text(QString::fromLatin1(name));
        // The names pick values 0, 1, 3, 4, 6 and 14 of the row: 2.5 gains a second decimal, 1500
        // a thousands comma, and 0 prints as 0 and not as a blank.
        QCOMPARE(printed, QStringList({"2.50", "20", "1,500", "0", "55", "2"}));
        QCOMPARE(p.top(QStringLiteral("txtDtail")), 4335.0);
        QCOMPARE(p.text(QStringLiteral("lblTransport")),
                 QStringLiteral("Ejaculate sperm should be maintained  at  37 C during Transport  up  to the lab."));
        QCOMPARE(p.top(QStringLiteral("lblTransport")), 5940.0);
    }
};

LAB_TEST_MAIN(tst_A30Semen2)
#include "tst_a30semen2.moc"
