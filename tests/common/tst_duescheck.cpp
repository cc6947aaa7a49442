/*
 * Checks the answer CheckDuesCleared gives for stored visits and the message showDuesOutstanding
 * puts up. Each database test sets up a workstation for its data row, inserts a visit through
 * addVisit and asks with the serial the insert gave back. The serial goes in as a variable that
 * the call may change, so the tests look at it afterwards as well as at the answer.
 */
#include "common/duescheck.h"
#include "common/globals.h"
#include "platform/db/rowwrite.h"
#include "platform/text/currency.h"
#include "platform/ui/msgbox.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab;

namespace {

// The parse result is used without a check, so the text has to be one that Currency::parse
// accepts.
QVariant amount(const char *text)
{
    return QVariant::fromValue(*text::Currency::parse(QString::fromLatin1(text)));
}

// Gives back the new row's key as a number, which the tests use as the visit's serial. An invalid
// customerId stands for a visit with no customer given.
qint32 addVisit(const QVariant &customerId, const QVariant &due)
{
    return db::insertRow(gCnn, u"PatientEntry",
                         {{QStringLiteral("PatientNo"), QStringLiteral("A001")},
                          {QStringLiteral("PatientName"), QStringLiteral("Amina Bibi")},
                          {QStringLiteral("CustomerId"), customerId},
                          {QStringLiteral("DueBalance"), due}})
        .toInt();
}

} // namespace

class TestDuesCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Workstation> m_station;

private slots:
    // Runs after each data row, failed ones too, so a workstation does not outlive the row that
    // built it.
    void cleanup() { m_station.reset(); }

    void aVisitIsClearedByItsCustomerOrItsDue_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QVariant>("customerId");
        QTest::addColumn<QString>("due");
        QTest::addColumn<bool>("cleared");
        // The test inserts customer 5 alone. For 0, 9 and the invalid value the due decides: 0.01
        // blocks, 0 and -20 clear.
        const QVariant panel(5), walkIn(0), noCustomer(9), none;
        for (const test::Engine &e : test::engines()) {
            QTest::addRow("%s: a customer's visit with dues", e.tag) << e.dialect << panel << "250" << true;
            QTest::addRow("%s: a walk-in owing a paisa", e.tag) << e.dialect << walkIn << "0.01" << false;
            QTest::addRow("%s: a walk-in owing nothing", e.tag) << e.dialect << walkIn << "0" << true;
            QTest::addRow("%s: a walk-in paid over", e.tag) << e.dialect << walkIn << "-20" << true;
            QTest::addRow("%s: no customer given, owing", e.tag) << e.dialect << none << "10" << false;
            QTest::addRow("%s: no customer given, paid", e.tag) << e.dialect << none << "0" << true;
            QTest::addRow("%s: a customer number no customer has, owing", e.tag) << e.dialect << noCustomer << "100"
                                                                                 << false;
            QTest::addRow("%s: a customer number no customer has, paid", e.tag) << e.dialect << noCustomer << "0"
                                                                                << true;
        }
    }

    void aVisitIsClearedByItsCustomerOrItsDue()
    {
        QFETCH(QVariant, customerId);
        QFETCH(QString, due);
        QFETCH(bool, cleared);
        LAB_WORKSTATION_FOR_ROW(m_station);
        db::insertRow(gCnn, u"Customers", {{QStringLiteral("CustomerId"), 5}, {QStringLiteral("Title"), QStringLiteral("City Panel")}});
        const qint32 serial = addVisit(customerId, amount(due.toLatin1().constData()));
        qint32 asked = serial;
        QCOMPARE(CheckDuesCleared(asked), cleared);
        // An existing visit leaves the caller's serial as it was, cleared or not.
        QCOMPARE(asked, serial);
    }

    void aSerialNoVisitHas_data() { test::addDialectRows(); }

    void aSerialNoVisitHas()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // One past the serial just inserted. That visit owes nothing, so a false answer cannot
        // come from its dues.
        qint32 asked = addVisit(0, amount("0")) + 1;
        QVERIFY(!CheckDuesCleared(asked));
        QCOMPARE(asked, NoEntrySerial);
    }

    void theOutstandingMessage()
    {
        gUserName = QStringLiteral("Sadia");
        ui::BoxGuard boxes;
        showDuesOutstanding();
        QCOMPARE(boxes.requests().size(), 1);
        const ui::BoxRequest &box = boxes.requests().first();
        QCOMPARE(box.text, QStringLiteral("Dear Sadia!\r\nDues Are Still OutSatnding...\r\nFirst Clear All Dues.\r\n"
                                          "Otherwise you Cannot Produce Result Report"));
        QCOMPARE(box.title, QStringLiteral("Korvi Vemo"));
        QCOMPARE(box.icon, ui::Icon::Critical);
        QCOMPARE(box.buttons, QList<ui::Button>{ui::Button::OK});
    }
};

LAB_TEST_MAIN(TestDuesCheck)
#include "tst_duescheck.moc"
