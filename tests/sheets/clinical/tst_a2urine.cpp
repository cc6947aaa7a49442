#include "common/printedsections.h"
#include "platform/text/currency.h"
#include "sheets/clinical/register.h"
#include "clinicalfixture.h"
#include "printedsectionfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;

namespace {

// A normal report: every value on one line.
const QStringList Normal = {"YELLOW",
                            "ACIDIC",
                            "1.025",
                            "NIL",
                            "NIL",
                            "NIL",
                            "NIL",
                            "NIL",
                            "NIL",
                            "NIL",
                            "2-3",
                            "4-6",
                            "NIL",
                            "FEW URIC ACID",
                            "NIL",
                            "URATES          NIL",
                            "Fasting sample."};
constexpr int Header = 300; // the block headings above the Detail band

const QStringList Microscopy = {"txtRBC",       "txtWBC",    "txtCasts",   "txtCrystals",
                                "txtEpithCell", "txtAmorph", "lblRemarks", "txtRemarks"};

} // namespace

class tst_A2Urine : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    SectionPrint print(const QStringList &values)
    {
        saveExamination(lab::gCnn, QStringLiteral("tblUrine"), UrineColumns, 1, values);
        return printSection(lab::PrintedSections::instance().create(QStringLiteral("A2Urine"), 1));
    }

    // The microscopy's controls with their tops in the Detail band ("-" not
    // printed), then the band's height.
    static QString stack(const SectionPrint &p)
    {
        QStringList parts;
        for (const QString &name : Microscopy)
            parts << (p.shown.contains(name) ? QString::number(p.top(name) - Header) : QStringLiteral("-"));
        parts << QString::number(p.height - Header);
        return parts.join(u' ');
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

    void theMicroscopyIsStacked_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        QStringList noAmorphous = Normal, noRemarks = Normal;
        noAmorphous[15] = QString();
        noRemarks[16] = QString();
        QTest::newRow("every value on one line") << Normal << "90 460 830 1200 1570 1940 2310 2310 3165";
        // The remark still starts a row below the hidden one.
        QTest::newRow("no amorphous deposits") << noAmorphous << "90 460 830 1200 1570 - 2310 2310 3165";
        // The band still ends under the empty remark's box.
        QTest::newRow("no remarks") << noRemarks << "90 460 830 1200 1570 1940 - 2310 3165";
    }
    void theMicroscopyIsStacked()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        QCOMPARE(stack(print(values)), printed);
    }

    // A value of two lines pushes the rows under it down by what it grew.
    void aLongValuePushesTheRestDown()
    {
        QStringList values = Normal;
        values[13] = QStringLiteral("FEW URIC ACID\nFEW CALCIUM OXALATE");
        const SectionPrint p = print(values);
        const int grown = qRound(p.items[QStringLiteral("txtCrystals")].rect.height()) - 270;
        QVERIFY(grown > 150); // a second line of the 10 point face
        QCOMPARE(stack(p), QStringLiteral("90 460 830 1200 %1 %2 %3 %3 %4")
                               .arg(1570 + grown)
                               .arg(1940 + grown)
                               .arg(2310 + grown)
                               .arg(3165 + grown));
        QCOMPARE(p.top(QStringLiteral("lblEpithCell1")), p.top(QStringLiteral("txtEpithCell")));
        QCOMPARE(p.top(QStringLiteral("HPF3")), p.top(QStringLiteral("txtEpithCell")));
    }

    // A urine examination whose result was never saved prints no headings either.
    void aTestNeverSavedPrintsNothing()
    {
        const SectionPrint p = printSection(lab::PrintedSections::instance().create(QStringLiteral("A2Urine"), 2));
        QCOMPARE(p.shown, QStringList());
        QCOMPARE(p.height, 0.0);
    }

    // The findings on the left stay where they were designed; values print as stored.
    void theFindingsAndHeadings()
    {
        const SectionPrint p = print(Normal);
        QCOMPARE(p.text(QStringLiteral("Label41")), QStringLiteral("Physical/Chemical Examination:"));
        QCOMPARE(p.text(QStringLiteral("Label42")), QStringLiteral("Microscopy:"));
        QCOMPARE(p.top(QStringLiteral("Label42")), 15.0);
        QCOMPARE(p.text(QStringLiteral("Label7")), QStringLiteral("Glucose"));
        QCOMPARE(p.text(QStringLiteral("Field4")), QStringLiteral("NIL"));
        QCOMPARE(p.top(QStringLiteral("Field8")) - Header, 2460.0);
        QCOMPARE(p.top(QStringLiteral("Label40")) - Header, 2490.0);
        QCOMPARE(p.text(QStringLiteral("txtAmorph")), QStringLiteral("URATES          NIL"));
        QCOMPARE(p.text(QStringLiteral("HPF2")), QStringLiteral("/HPF"));
    }
};

LAB_TEST_MAIN(tst_A2Urine)
#include "tst_a2urine.moc"
