/*
 * Runs the grid in which tests are booked on an entry and the tree they can be chosen from. Typed
 * codes, names picked from the list and tests chosen in the tree all reach textChanged, which
 * looks the test up, checks the line and stores the outcome as the line's state in the grid.
 * Pictures, the total and the save methods are read off those states, so a code changed without
 * textChanged leaves them stale. The catalogue has to be set before the tree is loaded or the list
 * requested.
 */
#include "reception/bookedtests.h"

#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/editgrid.h"

#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTreeWidget>

#include <algorithm>

namespace lab::reception {

using widgets::CellKind;

// Stands in the name cell when a code matches no test; checkOf and keyPress recognise such a line
// by this very text.
const QString BookedTests::UnknownTest = QStringLiteral("???...");

namespace {

// Text of a working delete cell; cellClicked ignores a row whose cell holds anything else.
const QString DeleteMark = QStringLiteral("X");
// Prefixes of the keys kept in the tree's nodes. Test 12 gets KeyTests12, and testChosen tells a
// test from a category by the prefix, then takes what follows it as the code.
const QString CategoryKey = QStringLiteral("KeyCROOT");
const QString TestKey = QStringLiteral("KeyTests");

// Widths of the stored layout, drawn twice as wide.
constexpr int WidthScale = 2;

QPixmap blankPicture()
{
    // A new pixmap starts with undefined contents, so it must be filled before anything is painted
    // on it.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    return p;
}

// A line still to be completed: an amber disc with a dark stroke.
QIcon pendingPicture()
{
    QPixmap p = blankPicture();
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 90, 0), 1));
    painter.setBrush(QColor(250, 190, 40));
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    painter.setPen(QPen(QColor(60, 40, 0), 2));
    painter.drawLine(QPointF(8, 5), QPointF(8, 9));
    painter.drawPoint(QPointF(8, 11.5));
    return QIcon(p);
}

// A line that passed its check: a green tick.
QIcon validPicture()
{
    QPixmap p = blankPicture();
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 140, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    return QIcon(p);
}

// A test in the tree: a test tube, half filled.
QIcon tubePicture()
{
    QPixmap p = blankPicture();
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tube;
    tube.moveTo(5.5, 1.5);
    tube.lineTo(5.5, 11);
    // The rounded bottom: from (5.5, 11) the arc turns 180 degrees counter-clockwise through the
    // lowest point at 13.5 and ends at (10.5, 11), where the right wall starts.
    tube.arcTo(QRectF(5.5, 8.5, 5, 5), 180, 180);
    tube.lineTo(10.5, 1.5);
    // The liquid goes in before the outline, so that the stroke stays on top. The rectangle covers
    // 7 to 11 and the ellipse rounds it off below.
    painter.fillRect(QRectF(5.5, 7, 5, 4), QColor(60, 120, 220));
    painter.setBrush(QColor(60, 120, 220));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(5.5, 8.5, 5, 5));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(40, 40, 60), 1));
    painter.drawPath(tube);
    painter.drawLine(QPointF(4, 1.5), QPointF(12, 1.5));
    return QIcon(p);
}

} // namespace

// The grid and the tree are kept as plain pointers that the handlers use unchecked, so both must
// be given and stay alive as long as this object handles their signals.
BookedTests::BookedTests(widgets::EditGrid *grid, QTreeWidget *tree, BookingHost host, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_tree(tree)
    , m_host(std::move(host))
{
    using widgets::EditGrid;
    connect(grid, &EditGrid::focusGained, this, &BookedTests::gridGotFocus);
    connect(grid, &EditGrid::gridLeft, this, &BookedTests::gridLeft);
    connect(grid, &EditGrid::cellListRequested, this, &BookedTests::listRequested);
    connect(grid, &EditGrid::cellEdited, this, &BookedTests::cellEdited);
    connect(grid, &EditGrid::cellChanged, this, [this](int row, int, const QVariant &) { cellChanged(row); });
    connect(grid, &EditGrid::cellClicked, this, &BookedTests::cellClicked);
    connect(grid, &EditGrid::keyDown, this, [this](int &key, Qt::KeyboardModifiers &) { keyDown(key); });
    connect(grid, &EditGrid::keyPress, this, &BookedTests::keyPress);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) { testChosen(node); });
    tree->installEventFilter(this);
}

// Stores the lists and touches neither view: the tree changes at the next LoadTestsTree, and the
// name list is refilled on request after clearListFilled.
void BookedTests::setCatalogue(QList<CounterTest> tests, QList<CounterCategory> categories)
{
    m_tests = std::move(tests);
    m_categories = std::move(categories);
}

// The width is kept twice on purpose. The column's value limits typing in keyPress, while the
// member is what textChanged compares with and what SetupTestsGrid writes back when it sets the
// columns up again.
void BookedTests::setCodeWidth(int width)
{
    m_codeWidth = width;
    m_grid->setValue(-1, ColTestId, width);
}

// ---- the grid's shape and contents -------------------------------------------

void BookedTests::SetupTestsGrid()
{
    widgets::EditGrid *g = m_grid;
    g->setColumns(8);
    const char *captions[] = {"DetailSerial", "EntrySerial",        "TestId", "Test Name", "Rate",
                              "Editted By",   "TestDefaultRemarks", "Del X"};
    const int widths[] = {50, 50, 50, 230, 50, 90, 45, 35};
    for (int c = 0; c < 8; ++c) {
        // Row -1 addresses the column as a whole: its text is the heading, its value and cell kind
        // are the column's defaults.
        g->setText(-1, c, QString::fromLatin1(captions[c]));
        g->setColumnWidth(c, widths[c] * WidthScale);
    }
    for (int c : {ColDetailSerial, ColEntrySerial, ColEditedBy, ColDefaultRemarks})
        g->setColumnHidden(c, true);
    g->setCellKind(-1, ColTestId, CellKind::Text);
    g->setCellKind(-1, ColTestName, CellKind::List);
    // Neither column takes typing by default; keyDown turns a single rate cell into a text cell
    // when F4 is permitted.
    for (int c : {ColRate, ColDelete})
        g->setCellKind(-1, c, CellKind::None);
    g->setColumnColor(ColDelete, QColor(192, 192, 192));
    g->setColumnAlignment(ColRate, Qt::AlignRight | Qt::AlignVCenter);
    g->setColumnAlignment(ColDelete, Qt::AlignCenter);
    // A column's own value is the most characters it takes.
    g->setValue(-1, ColTestId, m_codeWidth);
    g->setValue(-1, ColTestName, 60);
    g->setValue(-1, ColRate, text::TypedAmountLength);
    g->setCaption(QStringLiteral("Test(s) Results"));
    g->setBorderStyle(0);
}

void BookedTests::LoadTestsTree()
{
    m_tree->clear();
    QHash<QString, QTreeWidgetItem *> categories;
    for (const CounterCategory &c : m_categories) {
        auto *node = new QTreeWidgetItem(m_tree, {c.categoryName});
        node->setData(0, Qt::UserRole, QString(CategoryKey + c.categoryId));
        // Keys are case-folded here and in the lookup below, so a test in category "ab" finds the
        // node of "AB".
        categories.insert(c.categoryId.toCaseFolded(), node);
    }
    for (const CounterTest &t : m_tests) {
        QTreeWidgetItem *parent = categories.value(t.categoryId.toCaseFolded());
        // A test without its category ends the loading with an error, leaving in the tree the
        // nodes added up to then.
        if (!parent) {
            throw Error(
                ErrorCode::ItemNotFound,
                tr("Test %1 is in the category \"%2\", which is not in the tree").arg(t.testId).arg(t.categoryId));
        }
        auto *node = new QTreeWidgetItem(parent, {QString::number(t.testId) + QStringLiteral(" : ") + t.testName});
        node->setData(0, Qt::UserRole, QString(TestKey + QString::number(t.testId)));
        node->setIcon(0, testPicture());
    }
}

void BookedTests::prepareNewEntry()
{
    m_grid->setEnabled(true);
    m_grid->setRows(0);
    m_freeName = false;
    m_lastGridRow = 0;
}

void BookedTests::RefreshTestsGrid(const QList<BookedLine> &stored, int entrySerial)
{
    widgets::EditGrid *g = m_grid;
    g->setRedraw(false);
    g->setRows(0);
    m_freeName = false;
    m_lastGridRow = 0;
    for (const BookedLine &line : stored) {
        const int r = g->rows();
        g->setRows(r + 1);
        // Stored lines count as valid without being checked, so a test that has since left the
        // catalogue does not block the save of an untouched entry.
        setState(r, Valid);
        g->setText(r, ColDetailSerial, line.detailSerial.isNull() ? QString() : line.detailSerial.toString());
        g->setText(r, ColEntrySerial, QString::number(entrySerial));
        g->setText(r, ColTestId, QString::number(line.testId));
        g->setText(r, ColTestName, line.testName);
        g->setText(r, ColRate, line.rate.toString());
        // This hidden column keeps a second copy of the stored remark, from which lookUpCode
        // restores it after the code has been changed.
        g->setText(r, ColEditedBy, line.remarks);
        // Saved as the line's remark, so a line left alone keeps the one stored.
        g->setText(r, ColDefaultRemarks, line.remarks);
        g->setText(r, ColDelete, DeleteMark);
    }
    g->setCaption(QString::number(g->rows()) + QStringLiteral(" Test(s)"));
    g->setRedraw(true);
    g->setEnabled(true);
}

void BookedTests::clearListFilled()
{
    m_listFilled = false;
}

// The state lives in the grid itself, as the value at column -1 of the row, so no separate list
// has to be kept in step with the lines.
int BookedTests::rowState(int row) const
{
    return m_grid->value(row, -1).toInt();
}

void BookedTests::setState(int row, int state)
{
    m_grid->setValue(row, -1, state);
}

// Takes the remark out of a file name written in angle brackets: "<Normal>" gives Normal,
// "report.doc" gives a null string. "<>" gives an empty string that is not null, a difference
// lookUpCode relies on when it decides whether the stored remark stays.
QString BookedTests::defaultRemark(const QString &testDetailFileName)
{
    if (testDetailFileName.startsWith(QLatin1Char('<')) && testDetailFileName.endsWith(QLatin1Char('>'))
        && testDetailFileName.size() >= 2)
        return testDetailFileName.mid(1, testDetailFileName.size() - 2);
    return {};
}

QIcon BookedTests::statePicture(int state)
{
    switch (state) {
    case Marked: return widgets::EditGrid::deletionMark();
    case Pending: {
        // Drawn on first use and then shared. A pixmap needs the application object, which rules
        // out building these icons as globals at program start.
        static const QIcon pending = pendingPicture();
        return pending;
    }
    case Valid: {
        static const QIcon valid = validPicture();
        return valid;
    }
    default: return {};
    }
}

QIcon BookedTests::testPicture()
{
    static const QIcon tube = tubePicture();
    return tube;
}

// With noneWhenValid a valid line shows no tick, while pending and marked lines keep their
// pictures either way.
void BookedTests::showPicture(int row, bool noneWhenValid)
{
    const int state = rowState(row);
    m_grid->setPicture(row, -1, noneWhenValid && state == Valid ? QIcon() : statePicture(state));
}

// ---- what the save takes ------------------------------------------------------

text::Currency BookedTests::total() const
{
    // Pending lines are added too, but CheckRowData has blanked the rate of a line that failed.
    // With rates 500, 300 and 200 and the second line marked, the sum is 700.
    text::Currency sum;
    for (int r = 0; r < m_grid->rows(); ++r) {
        if (rowState(r) != Marked)
            sum += rateOf(r);
    }
    return sum;
}

QList<BookedLine> BookedTests::linesToSave() const
{
    QList<BookedLine> lines;
    for (int r = 0; r < m_grid->rows(); ++r) {
        // Marked and pending lines are left out here; those already stored are reported by
        // detailSerialsToDelete instead.
        if (rowState(r) != Valid)
            continue;
        BookedLine line;
        const QString serial = m_grid->text(r, ColDetailSerial);
        // An empty serial leaves detailSerial unset, which tells a new line from one already
        // stored.
        if (!serial.isEmpty())
            line.detailSerial = int(text::val(serial));
        line.testId = int(text::val(m_grid->text(r, ColTestId)));
        line.testName = m_grid->text(r, ColTestName);
        line.rate = rateOf(r);
        const QString remark = m_grid->text(r, ColDefaultRemarks);
        if (!remark.isEmpty())
            line.remarks = remark;
        lines << line;
    }
    return lines;
}

// Gives the stored lines that must go. A pending line is among them because linesToSave skips it,
// so its old record would otherwise outlive the change. A marked line without a serial was never
// stored and needs no deletion.
QList<QVariant> BookedTests::detailSerialsToDelete() const
{
    QList<QVariant> serials;
    for (int r = 0; r < m_grid->rows(); ++r) {
        const QString serial = m_grid->text(r, ColDetailSerial);
        const int state = rowState(r);
        if (!serial.isEmpty() && (state == Marked || state == Pending))
            serials << QVariant(int(text::val(serial)));
    }
    return serials;
}

QString BookedTests::refusalForSave() const
{
    for (int r = 0; r < m_grid->rows(); ++r) {
        const int state = rowState(r);
        // A line without a code, such as the empty one moveDown leaves at the end, does not hold
        // up the save.
        if (state == Marked || state == Valid || m_grid->text(r, ColTestId).trimmed().isEmpty())
            continue;
        // The check that failed, told with the line's number as it now stands.
        const QString failed = m_grid->tag(r, ColTestId);
        return (failed.isEmpty() ? checkOf(r).caption : failed) + QString::number(r + 1);
    }
    // Rates are looked at once no line has a failed check. A blank rate passes; text that cannot
    // be read as an amount is refused.
    for (int r = 0; r < m_grid->rows(); ++r) {
        const QString rate = m_grid->text(r, ColRate);
        const text::TypedAmount typed = text::readTypedAmount(rate);
        if (rowState(r) == Valid && !typed.isAmount() && !typed.isBlank())
            return text::amountRefusal(QStringLiteral("Rate in Line %1").arg(r + 1), rate, typed.problem);
    }
    return {};
}

text::Currency BookedTests::rateOf(int row) const
{
    // A rate that is no amount counts nothing; the save refuses it.
    return text::readTypedAmount(m_grid->text(row, ColRate)).amount;
}

// ---- steps ----------------------------------------------------------------------

bool BookedTests::allowed()
{
    return m_host.addMode() || m_host.isManager();
}

void BookedTests::appendLine()
{
    const int r = m_grid->rows();
    m_grid->setRows(r + 1);
    m_grid->setText(r, ColDelete, DeleteMark);
}

// On to the next line (a new one after the last), leaving this one's picture
// as a line not being worked on.
void BookedTests::moveDown(int column)
{
    const int row = m_grid->currentRow();
    // On the last line a new one is added first, because the steps below set the state and picture
    // of row + 1 and move to it.
    if (row == m_grid->rows() - 1)
        appendLine();
    showPicture(row, true);
    if (rowState(row + 1) == NoState)
        setState(row + 1, Pending);
    showPicture(row + 1, false);
    m_grid->goToCell(row + 1, column);
}

void BookedTests::lookUpCode(int row)
{
    widgets::EditGrid *g = m_grid;
    // Compared as a double, so a code such as 12.5 matches no test instead of being cut down to
    // 12.
    const double code = text::val(g->text(row, ColTestId));
    // Writing the number back gives equal codes the same text, which the duplicate check in
    // checkOf depends on.
    g->setText(row, ColTestId, text::shortestText(code));
    const auto found = std::find_if(m_tests.cbegin(), m_tests.cend(),
                                    [code](const CounterTest &t) { return double(t.testId) == code; });
    if (found == m_tests.cend()) {
        g->setText(row, ColTestName, UnknownTest);
        g->setText(row, ColRate, {});
        g->setText(row, ColDefaultRemarks, {});
        return;
    }
    g->setText(row, ColTestName, found->testName);
    g->setText(row, ColRate, found->rate.toString());
    // A test without a remark of its own keeps the one stored with the line
    // (none on a new line), never the remark of a test looked up before it.
    const QString remark = defaultRemark(found->testDetailFileName);
    g->setText(row, ColDefaultRemarks, remark.isNull() ? g->text(row, ColEditedBy) : remark);
}

// Judges a line without changing it, which lets refusalForSave use it as well. The first failure
// wins: missing code, unknown test, then duplicate. The caption lacks the line number, which
// callers append.
BookedTests::Check BookedTests::checkOf(int row) const
{
    const QString code = m_grid->text(row, ColTestId);
    if (code.trimmed().isEmpty())
        return {Pending, QStringLiteral("No Test ID given in Line "), false};
    if (m_grid->text(row, ColTestName) == UnknownTest)
        return {Pending, QStringLiteral("Invalid Test ID in Line "), false};
    if (!m_host.duplicatesAllowed()) {
        // Lines marked for deletion count: taking one back would book the test twice.
        for (int r = 0; r < m_grid->rows(); ++r) {
            if (r != row && m_grid->text(r, ColTestId) == code)
                return {Pending, QStringLiteral("Duplicate Test ID in Line "), true};
        }
    }
    return {Valid, QStringLiteral("Entry in Row "), false};
}

int BookedTests::CheckRowData(int row)
{
    // Stands if the steps below are cut short, so a line whose check did not finish is not saved
    // as valid.
    int state = Pending;
    ui::trap(QStringLiteral("Check Row Data Failed"), [&] {
        const Check check = checkOf(row);
        m_grid->setCaption(check.caption + QString::number(row + 1));
        m_grid->setTag(row, ColTestId, check.state == Valid ? QString() : check.caption);
        // total() counts pending lines, so a failed line has to lose its rate or it would still be
        // charged.
        if (check.state != Valid)
            m_grid->setText(row, ColRate, {});
        if (check.duplicate)
            m_host.updateAmountTotal();
        state = check.state;
    });
    return state;
}

void BookedTests::textChanged(int row, int column)
{
    ui::trap(QStringLiteral("Detail Text Change Failed"), [&] {
        widgets::EditGrid *g = m_grid;
        // After a pick from the list, the name cell's value is the test's code, as listRequested
        // stored it with the item. Under m_freeName the name was typed by hand, so there is no
        // code to take and the line keeps its own.
        if (column == ColTestId) {
            lookUpCode(row);
        } else if (column == ColTestName && !m_freeName) {
            // A name chosen from the list: its test's code is looked up.
            g->setText(row, ColTestId, QString::number(g->value(row, ColTestName).toLongLong()));
            lookUpCode(row);
        }
        setState(row, CheckRowData(row));
        const int current = g->currentRow();
        if (m_host.fixedLengthCodes() && current >= 0 && g->currentColumn() == ColTestId
            && g->text(current, ColTestId).size() == m_codeWidth) {
            // A code of the full width is complete: on to the next line.
            moveDown(ColTestId);
            g->beginEdit();
        }
        // Comes last, when the lookup and the check have settled the line's rate and state.
        m_host.updateAmountTotal();
    });
}

void BookedTests::cellChangeSteps(int row)
{
    widgets::EditGrid *g = m_grid;
    const int current = g->currentRow();
    // Ends the free typing begun with F2: the name cell offers the list again, and later names are
    // taken as picks.
    if (m_freeName) {
        if (current >= 0)
            g->setCellKind(current, ColTestName, CellKind::List);
        m_freeName = false;
    }
    // With a single line in the grid, that line's state is used whatever row was passed.
    const int state = rowState(g->rows() == 1 ? 0 : row);
    if (state > NoState)
        g->setPicture(row, -1, statePicture(state));
    // Follows the picture set above, so a valid current line loses its tick while other lines keep
    // theirs.
    if (current >= 0)
        showPicture(current, true);
}

// ---- handlers -------------------------------------------------------------------

void BookedTests::gridGotFocus()
{
    if (!allowed()) {
        m_host.refuse();
        return;
    }
    ui::trap(
        QStringLiteral("Grid Got Focus"),
        [&] {
            widgets::EditGrid *g = m_grid;
            if (g->rows() == 0) {
                appendLine();
                setState(0, Pending);
                showPicture(0, false);
                g->goToCell(0, ColTestId);
            } else {
                // Entering a filled grid leads to its last line.
                g->goToCell(g->rows() - 1, ColTestId);
            }
            g->setBorderStyle(1);
            g->beginEdit();
        },
        ui::Style::Information);
}

void BookedTests::gridLeft()
{
    ui::trap(QStringLiteral("Grid Lost Focus"), [&] {
        // Remembered for testChosen, which replaces this line when a stored entry is being
        // modified and the user has gone over to the tree.
        m_lastGridRow = m_grid->currentRow();
        m_grid->setBorderStyle(0);
        if (m_lastGridRow >= 0)
            showPicture(m_lastGridRow, true);
        m_host.updateAmountTotal();
    });
}

void BookedTests::listRequested(int row, int column)
{
    if (column != ColTestName || row < 0 || m_listFilled)
        return;
    // Filled at the first request and reused until clearListFilled. Each item carries the test's
    // code as its value, which textChanged reads after a pick.
    m_grid->clearList();
    for (const CounterTest &t : m_tests)
        m_grid->addListItem(t.testName, t.testId);
    m_listFilled = true;
}

void BookedTests::cellEdited(int row, int column)
{
    if (!allowed()) {
        m_host.refuse();
        return;
    }
    textChanged(row, column);
}

void BookedTests::cellChanged(int row)
{
    ui::trap(QStringLiteral("Scgride Cell Change Error"), [&] {
        if (row < 0 || m_grid->currentRow() < 0)
            return;
        cellChangeSteps(row);
    });
}

void BookedTests::cellClicked(int row, int column)
{
    if (!allowed()) {
        m_host.refuse();
        return;
    }
    ui::trap(QStringLiteral("Scgride Cell Change Error"), [&] {
        if (column != ColDelete || row < 0 || m_grid->text(row, ColDelete) != DeleteMark)
            return;
        // The cell is a toggle. Taking a mark back does not restore the former state but checks
        // the line afresh, as its code may be a duplicate or unknown by now.
        if (rowState(row) != Marked)
            setState(row, Marked);
        else
            textChanged(row, ColTestId); // taken back: looked up and checked again
        cellChangeSteps(row);
        m_host.updateAmountTotal();
    });
}

void BookedTests::keyDown(int &key)
{
    if (!allowed()) {
        // Zeroed before the refusal, so that the keystroke has no effect on the line.
        key = 0;
        m_host.refuse();
        return;
    }
    ui::trap(QStringLiteral("Detail Key press Failed"), [&] {
        widgets::EditGrid *g = m_grid;
        const int row = g->currentRow();
        int column = 0;
        if (key == Qt::Key_F2) {
            column = ColTestName;
        } else if (key == Qt::Key_F4 && m_host.changeRateTicked() && m_host.isManager()) {
            column = ColRate;
        } else {
            return;
        }
        if (row < 0)
            return;
        // The cell takes typing, all of its text selected.
        g->setCellKind(row, column, CellKind::Text);
        g->goToCell(row, column);
        g->setEditorSelection(0, int(g->text(row, column).size()));
        g->beginEdit();
        // Set after goToCell, because a cell change runs cellChangeSteps, which clears the flag
        // and turns the name cell back into a list.
        if (column == ColTestName)
            m_freeName = true;
        key = 0;
    });
}

void BookedTests::keyPress(QChar &key)
{
    ui::trap(QStringLiteral("Detail Key press Failed"), [&] {
        widgets::EditGrid *g = m_grid;
        const int column = g->currentColumn();
        // Backspace passes untouched, so a cell that is already full can still be shortened.
        if (column < 0 || key == QChar(8))
            return;
        const int row = g->currentRow();
        if (key == QChar(13) && row >= 0) {
            if (column == ColTestId) {
                const QString name = g->text(row, ColTestName);
                if (name.isEmpty() || name == UnknownTest)
                    g->goToCell(row, ColTestName); // to choose the test by its name
                else
                    moveDown(ColTestId);
                showPicture(g->currentRow(), false);
            } else if (column == ColTestName || column == ColRate) {
                // Closes the free typing while the edited line is still current, since
                // cellChangeSteps resets the name cell of the current row.
                if (m_freeName)
                    cellChangeSteps(row);
                moveDown(ColTestId);
                showPicture(g->currentRow(), false);
            }
            g->beginEdit();
        }
        // A cell at its column's most characters takes no more.
        const int current = g->currentRow();
        // Read again because Enter may have moved to another cell. In the name column the limit is
        // 60: with 60 characters present, the key is replaced by character 1.
        const int most = int(text::val(g->value(-1, g->currentColumn()).toString()));
        if (current >= 0 && g->text(current, g->currentColumn()).size() >= most)
            key = QChar(1);
    });
}

void BookedTests::testChosen(QTreeWidgetItem *node)
{
    ui::trap(QStringLiteral("Tree View(tests) Clik Failed"), [&] {
        // Without an entry serial there is no entry to book on, so the choice is ignored.
        if (!node || m_host.entrySerialText().isEmpty())
            return;
        const QString key = node->data(0, Qt::UserRole).toString();
        if (!key.startsWith(TestKey))
            return;
        if (!allowed()) {
            m_host.refuse();
            return;
        }
        widgets::EditGrid *g = m_grid;
        int row = 0;
        const bool replacing = m_host.modifying();
        if (replacing) {
            // While modifying, the chosen test takes over the line the grid was last left on; the
            // check guards against rows removed since then.
            row = m_lastGridRow;
            if (row < 0 || row >= g->rows())
                return; // no line to replace
        } else {
            // A last line without a code is reused, so choosing several tests in turn leaves no
            // gaps between them.
            if (g->rows() == 0 || !g->text(g->rows() - 1, ColTestId).isEmpty())
                g->setRows(g->rows() + 1);
            row = g->rows() - 1;
        }
        g->setText(row, ColTestId, key.mid(TestKey.size()));
        g->setText(row, ColDelete, DeleteMark);
        textChanged(row, ColTestId); // looked up and checked
        showPicture(row, true);
        if (!replacing && g->topRow() != row)
            g->setTopRow(row);
    });
}

bool BookedTests::eventFilter(QObject *watched, QEvent *event)
{
    // Any key that types, Enter included, chooses as a double click does;
    // the arrows still move through the tree.
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (!typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0) == QLatin1Char('\r')))
            testChosen(m_tree->currentItem());
    }
    // The base filter returns false, so the tree still handles the key after a test has been
    // chosen.
    return QObject::eventFilter(watched, event);
}

} // namespace lab::reception
