/*
 * Builds a window from a toolbar, a name box and a grid, sets the grid's column rules, and
 * connects handlers that write to log before they act. Typed characters pass through the keyPress
 * handler, which may change or refuse them, and then reach cellEdited, which moves on from the Key
 * column. Enter is routed to moveOnAfterEnter and a click on an X to toggleDeletion. The tests
 * compare log entry by entry, so the wording of the entries and the order of calls inside a
 * handler are part of what they expect.
 */
#include "demowindow.h"

#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/editgrid.h"

#include <QFormLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QVBoxLayout>

using lab::widgets::CellKind;
using lab::widgets::CommandToolbar;
using lab::widgets::EditGrid;

namespace {

QString keyName(int key)
{
    // toString defaults to the portable format, so entries such as "down Return" do not change
    // with the platform's native key names.
    return QKeySequence(key).toString();
}

} // namespace

DemoWindow::DemoWindow()
{
    setWindowTitle(QStringLiteral("Tests"));
    toolbar = new CommandToolbar(this);
    toolbar->setObjectName(QStringLiteral("TevCoolBar1"));
    nameBox = new QLineEdit(this);
    nameBox->setObjectName(QStringLiteral("txtRsFields_1"));
    grid = new EditGrid(this);
    grid->setObjectName(QStringLiteral("grdTestHotKeys"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Test Name:"), nameBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(fields);
    layout->addWidget(grid);

    grid->setCaption(QStringLiteral("Hot Keys"));
    grid->setColumns(4);
    const char *captions[] = {"Hot Key", "Description", "Unit", "Del X"};
    const int widths[] = {60, 220, 80, 50};
    for (int c = 0; c < 4; ++c) {
        grid->setText(-1, c, QString::fromLatin1(captions[c]));
        grid->setColumnWidth(c, widths[c]);
    }
    // Row -1 is the heading row, and its tags hold the typing limit of a column: 1 character for
    // Key, 30 for Text, 10 for Unit. The keyPress handler reads them back as numbers.
    grid->setTag(-1, Key, QStringLiteral("1"));
    grid->setTag(-1, Text, QStringLiteral("30"));
    grid->setTag(-1, Unit, QStringLiteral("10"));
    grid->setCellKind(-1, Unit, CellKind::List);
    grid->setColumnLocked(Delete, true);
    grid->setColumnColor(Delete, QColor(0, 192, 192));
    grid->setColumnAlignment(Key, Qt::AlignCenter);
    grid->setColumnAlignment(Delete, Qt::AlignCenter);

    connect(toolbar, &CommandToolbar::command, this, [this](int n) { log << QStringLiteral("command %1").arg(n); });

    // A grid without rows gets its first one here, because beginEdit needs a cell to work on.
    connect(grid, &EditGrid::focusGained, this, [this] {
        log << QStringLiteral("focusGained");
        grid->setBorderStyle(1);
        if (grid->rows() == 0) {
            grid->setRows(1);
            grid->setText(0, Delete, QStringLiteral("X"));
            grid->goToCell(0, Key);
        }
        grid->beginEdit();
    });
    connect(grid, &EditGrid::gridLeft, this, [this] {
        log << QStringLiteral("gridLeft");
        grid->setBorderStyle(0);
        grid->endEdit();
    });
    connect(grid, &EditGrid::focusLost, this, [this] { log << QStringLiteral("focusLost"); });
    // Clearing first drops entries left by an earlier column. The numbers become the cell's value,
    // so choosing "mg/dl" gives 2.
    connect(grid, &EditGrid::cellListRequested, this, [this](int r, int c) {
        log << QStringLiteral("list %1 %2").arg(r).arg(c);
        if (c == Unit) {
            grid->clearList();
            grid->addListItem(QStringLiteral("g/dl"), 1);
            grid->addListItem(QStringLiteral("mg/dl"), 2);
            grid->addListItem(QStringLiteral("%"), 3);
        }
    });
    connect(grid, &EditGrid::cellChanged, this, [this](int r, int c) {
        log << QStringLiteral("changed %1 %2 from %3 %4").arg(r).arg(c).arg(grid->currentRow()).arg(grid->currentColumn());
    });
    connect(grid, &EditGrid::cellClicked, this, [this](int r, int c) {
        log << QStringLiteral("clicked %1 %2").arg(r).arg(c);
        if (c == Delete && grid->text(r, c) == QLatin1String("X"))
            toggleDeletion(r);
    });
    // Emptying a hot key with Backspace is an edit too, but the cursor then stays for a new
    // character.
    connect(grid, &EditGrid::cellEdited, this, [this](int r, int c) {
        log << QStringLiteral("edited %1 %2").arg(r).arg(c);
        // One character is a whole hot key: on to its description.
        if (c == Key && !grid->text(r, c).isEmpty()) {
            grid->goToCell(r, Text);
            grid->beginEdit();
        }
    });
    connect(grid, &EditGrid::keyDown, this, [this](int &key, Qt::KeyboardModifiers &) {
        log << QStringLiteral("down ") + keyName(key);
        if (key == Qt::Key_F5)
            nameBox->setFocus();
    });
    connect(grid, &EditGrid::keyPress, this, [this](QChar &ch) {
        log << QStringLiteral("press ") + (ch.isPrint() ? QString(ch) : QString::number(ch.unicode()));
        const int row = grid->currentRow();
        const int column = grid->currentColumn();
        // Backspace leaves before the length check, since a full cell must still be able to
        // shrink.
        if (column < 0 || ch == QChar(8))
            return;
        if (ch == QChar(13))
            moveOnAfterEnter();
        else if (grid->currentColumn() == Key)
            ch = ch.toUpper();
        // A full cell turns the character into control character 1, which is not entered: with "B"
        // in Key, 1 >= 1 refuses a second letter.
        if (row >= 0 && grid->text(row, grid->currentColumn()).size() >= grid->tag(-1, grid->currentColumn()).toInt())
            ch = QChar(1);
    });
    connect(grid, &EditGrid::keyUp, this, [this](int key) { log << QStringLiteral("up ") + keyName(key); });
}

// Goes from Key to Text in the same row, and from Text or Unit to Key in the next row.
void DemoWindow::moveOnAfterEnter()
{
    int row = grid->currentRow();
    int column = grid->currentColumn();
    if (column == Key) {
        column = Text;
    } else if (column == Text || column == Unit) {
        if (row == grid->rows() - 1) {
            // row counts from 0, so row + 2 is one row more than now: in row 0 of a one-row grid
            // this asks for 2.
            grid->setRows(row + 2);
            grid->setText(row + 1, Delete, QStringLiteral("X"));
        }
        ++row;
        column = Key;
    }
    grid->goToCell(row, column);
    grid->beginEdit();
}

// The state is the row's own tag, at column -1: "1" is marked and "4" is a mark taken back. A row
// with neither becomes "1" on the first call. Tag and picture must change together.
void DemoWindow::toggleDeletion(int row)
{
    const bool marked = grid->tag(row, -1) == QLatin1String("1");
    grid->setTag(row, -1, marked ? QStringLiteral("4") : QStringLiteral("1"));
    grid->setPicture(row, -1, marked ? QIcon() : EditGrid::deletionMark());
}

void DemoWindow::fillSample()
{
    const char *keys[][2] = {{"P", "Positive"}, {"N", "Negative"}, {"H", "Haemolysed sample"}};
    grid->setRedraw(false);
    // Emptying first gives the same three rows however often this is called.
    grid->setRows(0);
    for (const auto &k : keys) {
        const int r = grid->rows();
        grid->setRows(r + 1);
        grid->setText(r, Key, QString::fromLatin1(k[0]));
        grid->setText(r, Text, QString::fromLatin1(k[1]));
        grid->setText(r, Delete, QStringLiteral("X"));
    }
    grid->setText(0, Unit, QStringLiteral("g/dl"));
    // Row 1 was just created and has no tag, so the toggle sets its mark.
    toggleDeletion(1);
    grid->setRedraw(true);
    grid->goToCell(0, Key);
}
