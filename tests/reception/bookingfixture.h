/*
 * Builds a plain window whose public members are the options and boxes a test sets and reads, and
 * ties them to the bookings object through a BookingHost made of lambdas. These read the members
 * when called, so a changed flag counts from the next question on. Totals come back through
 * updateAmountTotal, which writes the sum into the amount box. The catalogue is handed over before
 * the grid and tree are set up.
 */
#pragma once

// A stand-in for the counter window around the booked-tests grid and the
// test tree: the boxes the grid reads and moves the focus to, the options it
// asks for, and a small catalogue held in memory.

#include "platform/text/currency.h"
#include "platform/widgets/editgrid.h"
#include "reception/bookedtests.h"
#include "moneyfixture.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace lab::test {

// In TestName order, as the counter reads them.
inline QList<reception::CounterTest> sampleCounterTests()
{
    // The ids do not follow the names, and 1, 12 and 123 begin alike, so a code typed digit by
    // digit passes through the ids of other tests.
    return {
        {12, QStringLiteral("BIO"), QStringLiteral("Blood Sugar Fasting"), money("150"), QStringLiteral("bsf.rtf")},
        {7, QStringLiteral("HAE"), QStringLiteral("CBC"), money("350"), QString()},
        {1, QStringLiteral("HAE"), QStringLiteral("ESR"), money("100"), QStringLiteral("<Westergren>")},
        {123, QStringLiteral("BIO"), QStringLiteral("Lipid Profile"), money("900"), QStringLiteral("<fasting>")},
    };
}

inline QList<reception::CounterCategory> sampleCounterCategories()
{
    return {{QStringLiteral("BIO"), QStringLiteral("Biochemistry")},
            {QStringLiteral("HAE"), QStringLiteral("Haematology")}};
}

class BookingWindow : public QWidget
{
public:
    bool addMode = true;
    bool manager = false;
    bool duplicates = false;
    bool changeRate = false;
    bool fixedLength = false;
    // Counts the calls of updateAmountTotal, so a test can tell a fresh total from one that merely
    // stayed the same.
    int totalsRun = 0;

    QLineEdit *entrySerial = new QLineEdit(this);
    QLineEdit *referedBy = new QLineEdit(this);
    QLineEdit *amountTotal = new QLineEdit(this);
    widgets::EditGrid *grid = new widgets::EditGrid(this);
    QTreeWidget *tree = new QTreeWidget(this);
    // Null until the constructor makes it. updateAmountTotal reads through it, so no total may be
    // asked for earlier.
    reception::BookedTests *bookings = nullptr;

    BookingWindow()
    {
        setObjectName(QStringLiteral("frmEntPatCounter1"));
        entrySerial->setObjectName(QStringLiteral("txtRsFields_0"));
        referedBy->setObjectName(QStringLiteral("txtRsFields_11"));
        amountTotal->setObjectName(QStringLiteral("txtRsFields_10"));
        grid->setObjectName(QStringLiteral("grdTestDetails"));
        tree->setObjectName(QStringLiteral("TVTests"));
        tree->setHeaderHidden(true);
        entrySerial->setText(QStringLiteral("0"));

        auto *boxes = new QHBoxLayout;
        boxes->addWidget(entrySerial);
        boxes->addWidget(referedBy);
        boxes->addWidget(amountTotal);
        auto *main = new QVBoxLayout;
        main->addLayout(boxes);
        main->addWidget(grid);
        auto *layout = new QHBoxLayout(this);
        layout->addLayout(main, 3);
        layout->addWidget(tree, 1);

        reception::BookingHost host;
        host.addMode = [this] { return addMode; };
        host.isManager = [this] { return manager; };
        // The state is read from the box's colour and kept nowhere else: yellow means modifying.
        // setModifying has to use the same yellow.
        host.modifying = [this] { return entrySerial->palette().color(QPalette::Base) == QColor(Qt::yellow); };
        host.entrySerialText = [this] { return entrySerial->text(); };
        // A refusal shows itself to a test as the focus moving to this box.
        host.refuse = [this] { referedBy->setFocus(); };
        host.updateAmountTotal = [this] {
            ++totalsRun;
            amountTotal->setText(bookings->total().toString());
        };
        host.duplicatesAllowed = [this] { return duplicates; };
        host.changeRateTicked = [this] { return changeRate; };
        host.fixedLengthCodes = [this] { return fixedLength; };
        bookings = new reception::BookedTests(grid, tree, host, this);
        bookings->setCatalogue(sampleCounterTests(), sampleCounterCategories());
        bookings->SetupTestsGrid();
        bookings->LoadTestsTree();
        bookings->prepareNewEntry();
    }

    // The entry serial box as the Modify command leaves it.
    void setModifying(bool on)
    {
        // Works on a copy of the palette, so only the base colour changes.
        QPalette p = entrySerial->palette();
        p.setColor(QPalette::Base, on ? QColor(Qt::yellow) : QColor(Qt::white));
        entrySerial->setPalette(p);
    }
};

} // namespace lab::test
