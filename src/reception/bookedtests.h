#pragma once

#include "platform/text/currency.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QIcon;
class QTreeWidget;
class QTreeWidgetItem;

namespace lab::widgets {
class EditGrid;
}

namespace lab::reception {

// A test of the catalogue as the counter books it.
struct CounterTest
{
    int testId = 0;
    QString categoryId;
    QString testName;
    text::Currency rate;
    QString testDetailFileName;
};

struct CounterCategory
{
    QString categoryId;
    QString categoryName;
};

// A line of the grid as the save writes it.
struct BookedLine
{
    QVariant detailSerial; // null for a new line
    int testId = 0;
    QString testName;
    text::Currency rate;
    QString remarks; // null: none
};

// What the grid asks of its window.
struct BookingHost
{
    std::function<bool()> addMode; // a new entry is being added
    std::function<bool()> isManager;
    std::function<bool()> modifying;          // the entry serial box shows a modification
    std::function<QString()> entrySerialText; // the entry serial box
    std::function<void()> refuse;             // editing refused: the window moves the focus on
    std::function<void()> updateAmountTotal;
    std::function<bool()> duplicatesAllowed;
    std::function<bool()> changeRateTicked;
    std::function<bool()> fixedLengthCodes;
};

// The counter's booked tests: the test grid (one line per booked test, its
// state in the row's own value) and the test tree beside it. The window owns
// both widgets; this drives them and hands the lines to the save.
class BookedTests : public QObject
{
    Q_OBJECT

public:
    enum Column {
        ColDetailSerial = 0,
        ColEntrySerial = 1,
        ColTestId = 2,
        ColTestName = 3,
        ColRate = 4,
        ColEditedBy = 5,
        ColDefaultRemarks = 6,
        ColDelete = 7,
    };
    enum State { NoState = 0, Marked = 1, Pending = 2, Valid = 4 };

    static const QString UnknownTest; // the name of a code not in the catalogue

    BookedTests(widgets::EditGrid *grid, QTreeWidget *tree, BookingHost host, QObject *parent = nullptr);

    // Tests in TestName order, categories in their stored order.
    void setCatalogue(QList<CounterTest> tests, QList<CounterCategory> categories);
    // The most characters of a code, and the length a fixed-length code ends at.
    void setCodeWidth(int width);
    int codeWidth() const { return m_codeWidth; }

    void SetupTestsGrid();
    // Throws lab::Error when a test's category has no node.
    void LoadTestsTree();
    // Enabled and emptied for a new entry.
    void prepareNewEntry();
    // The stored lines of an entry, each valid.
    void RefreshTestsGrid(const QList<BookedLine> &stored, int entrySerial);

    // The rates of the lines not marked for deletion.
    text::Currency total() const;
    // The valid lines, in grid order.
    QList<BookedLine> linesToSave() const;
    // Stored lines marked for deletion or no longer valid.
    QList<QVariant> detailSerialsToDelete() const;
    // Why the visit cannot be saved as the grid stands: the check that failed
    // on the first line with a code that is not valid; empty when it can.
    QString refusalForSave() const;

    void clearListFilled();
    int rowState(int row) const;
    bool freeNameMode() const { return m_freeName; }
    // The row current when the grid last lost the focus; a test chosen in the
    // tree during a modification replaces that line's test.
    int lastGridRow() const { return m_lastGridRow; }

    static QString defaultRemark(const QString &testDetailFileName);
    static QIcon statePicture(int state);
    static QIcon testPicture();

private:
    bool allowed();

    void setState(int row, int state);
    void showPicture(int row, bool noneWhenValid);
    void appendLine();
    void moveDown(int column);
    void lookUpCode(int row);
    // The check of a line: its state, and the caption saying why, to be
    // followed by the line's number.
    struct Check
    {
        int state;
        QString caption;
        bool duplicate;
    };
    Check checkOf(int row) const;
    text::Currency rateOf(int row) const;
    int CheckRowData(int row);
    void textChanged(int row, int column);
    void cellChangeSteps(int row);

    void gridGotFocus();
    void gridLeft();
    void listRequested(int row, int column);
    void cellEdited(int row, int column);
    void cellChanged(int row);
    void cellClicked(int row, int column);
    void keyDown(int &key);
    void keyPress(QChar &key);
    void testChosen(QTreeWidgetItem *node);

    bool eventFilter(QObject *watched, QEvent *event) override;

    widgets::EditGrid *m_grid;
    QTreeWidget *m_tree;
    BookingHost m_host;
    QList<CounterTest> m_tests;
    QList<CounterCategory> m_categories;
    int m_codeWidth = 4;
    bool m_freeName = false;
    bool m_listFilled = false;
    int m_lastGridRow = 0;
};

} // namespace lab::reception
