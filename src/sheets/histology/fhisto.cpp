/*
 * Runs the histopathology sheet for tblHisto and adds typing aids to its multi-line boxes. Keys
 * pass through boxKey(), which either opens the code lookup in the microscopy box or lets wrap()
 * break a line that has reached the chosen width. A hidden count box drives the caption beside the
 * width, and showCount() feeds it when the caret moves or a box is entered. Entering and leaving
 * the microscopy box also doubles and restores its height.
 */
#include "sheets/histology/fhisto.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/text/numbers.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/textbox.h"
#include "sheets/histology/histocodesimport.h"
#include "sheets/histology/sheetboxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace lab::histology {

namespace {

// Index of "Microscopic Examination" in the box list below; it decides where F1 and the extra
// height apply, so it has to follow any reordering.
constexpr int Microscopy = 4;
const QString Title = QStringLiteral("Korvi Vemo");

SheetBox text(const char *column, int limit, int lines, int points)
{
    SheetBox box = oneLine(column);
    box.multiLine = true;
    box.maxLength = limit;
    box.lines = lines;
    box.fontPoints = points;
    return box;
}

SheetDescription histopathology()
{
    SheetDescription d;
    d.table = QStringLiteral("tblHisto");
    SheetBox gross = text("Gross", 1500, 4, 12);
    gross.initialText = QStringLiteral("RECEIVED SPECIMEN CONSISTS OF \r\n");
    d.boxes = {
        oneLine("ICD#"),
        gross,
        oneLine("Summary Of Section"),
        oneLine("Embeded"),
        text("Microscopic Examination", 2000, 5, 12),
        text("Diagnosis", 1500, 3, 12),
        text("Remarks", 786, 2, 12),
    };
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.sizeTitle = QStringLiteral("Test Get Size Failed. Please Try Again.");
    return d;
}

// These characters may close a line, so wrap() leaves them at its end and adds no hyphen.
bool endsLine(QChar key)
{
    return key == u'.' || key == u',' || key == u';' || key == u'-';
}

} // namespace

FHisto::FHisto(QWidget *parent)
    : ResultSheet(histopathology(), parent)
{
    chkAutoTextOn = new QCheckBox(this);
    chkAutoTextOn->setObjectName(QStringLiteral("chkAutoTextOn"));
    chkAutoTextOn->setChecked(true);
    txtMaxInputChar = new QLineEdit(QStringLiteral("56"), this);
    txtMaxInputChar->setObjectName(QStringLiteral("txtMaxInputChar"));
    // The width box takes focus by mouse click only, so tabbing passes it by.
    txtMaxInputChar->setFocusPolicy(Qt::ClickFocus);
    txtMaxInputChar->setMaximumWidth(50);
    txtKeysPressed = new QLineEdit(this);
    txtKeysPressed->setObjectName(QStringLiteral("txtKeysPressed"));
    txtKeysPressed->hide();
    // The caption follows the count; a new width shows with the next count.
    connect(txtKeysPressed, &QLineEdit::textChanged, this, [this] {
        chkAutoTextOn->setText(QStringLiteral("Auto Text Box Continuations ") + txtMaxInputChar->text()
                               + QStringLiteral("/") + txtKeysPressed->text());
    });
    // Set after the connection on purpose: this first change from empty to "0" is what writes the
    // initial caption, ending in "56/0".
    txtKeysPressed->setText(QStringLiteral("0"));

    cmdImportHistoCodes = new QPushButton(QStringLiteral("Get New Histo Codes ..."), this);
    cmdImportHistoCodes->setObjectName(QStringLiteral("cmdImportHistoCodes"));
    cmdImportHistoCodes->setAutoDefault(false);
    // The import button shows only to a manager, as the flag stands when the sheet is built.
    cmdImportHistoCodes->setVisible(gIsManager.toBool());
    connect(cmdImportHistoCodes, &QPushButton::clicked, this, [this] {
        // The file is told by its contents, so any name may be chosen.
        const QString file = ui::openFileName(this, QStringLiteral("Select New Histo Codes File"), QString(),
                                              QStringLiteral("MS Access (HistoHelpData) (*.mdb *.MDB);;All files (*)"));
        if (!file.isEmpty())
            ImportHistoCodes(file, this);
    });

    auto *row = new QHBoxLayout;
    row->addWidget(chkAutoTextOn);
    row->addWidget(txtMaxInputChar);
    row->addStretch();
    row->addWidget(cmdImportHistoCodes);
    // The cast is unchecked and relies on ResultSheet using a QVBoxLayout; index 1 puts the row
    // after that layout's first item.
    static_cast<QVBoxLayout *>(layout())->insertLayout(1, row);
    setTabOrder(testField(fieldCount() - 1), chkAutoTextOn);
    setTabOrder(chkAutoTextOn, cmdImportHistoCodes);

    for (int i = 0; i < fieldCount(); ++i) {
        if (auto *box = qobject_cast<QPlainTextEdit *>(testField(i)))
            connect(box, &QPlainTextEdit::cursorPositionChanged, this, [this, box] {
                // Only the box being typed in reports its caret, so filling the others from code
                // does not disturb the count.
                if (box->hasFocus())
                    showCount(box);
            });
    }
}

// Shows the caret's column in its own line, not the length of the text. With the check box off the
// last count simply stays.
void FHisto::showCount(QPlainTextEdit *box)
{
    if (chkAutoTextOn->isChecked())
        txtKeysPressed->setText(QString::number(box->textCursor().positionInBlock()));
}

bool FHisto::boxKey(int i, QKeyEvent *event)
{
    auto *box = qobject_cast<QPlainTextEdit *>(testField(i));
    if (!box)
        return false;
    // Tested before the check box, so the lookup works with automatic wrapping switched off.
    if (i == Microscopy && event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        lookUpCode(box);
        return true;
    }
    return chkAutoTextOn->isChecked() && wrap(box, event);
}

// The line is the caret's own, and the break goes in at the caret: text
// typed into the middle of a report stays where it was typed. A key that
// would be the width's character on its line ends the line instead:
// punctuation stays on it, a blank is dropped, a word is carried over
// after a hyphen (or whole, when it starts at the break).
bool FHisto::wrap(QPlainTextEdit *box, QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.size() != 1 || !typed[0].isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int width = int(text::val(txtMaxInputChar->text()));
    QTextCursor cursor = box->textCursor();
    // A width below 2 turns wrapping off, and a selection is left for the box to replace. The
    // length of the whole line decides, not the caret's column: at width 56 a line of 54
    // characters takes one more key, and one of 55 breaks at the caret.
    if (width < 2 || cursor.hasSelection() || cursor.block().text().size() + 1 < width)
        return false;
    const int limit = box->property("maxLength").toInt();
    if (limit > 0 && box->property("text").toString().size() >= limit)
        return false; // a full box takes no key: it refuses this one itself
    const QChar key = typed[0];
    const QString line = cursor.block().text();
    const int column = cursor.positionInBlock();
    // With 55 characters on the line, "." gives the point and a break, a blank gives the break
    // alone, and "r" after "tumo" leaves "tumo-" with "r" on the next line. Testing for column 0
    // first keeps line[column - 1] from reading before the start.
    QString insert;
    if (endsLine(key))
        insert = key + QStringLiteral("\n");
    else if (key == u' ')
        insert = QStringLiteral("\n");
    else if (column == 0 || line[column - 1] == u' ')
        insert = QStringLiteral("\n") + key;
    else
        insert = QStringLiteral("-\n") + key;
    // Inserted at the caret, not set as the box's text: nothing typed is ever cut.
    cursor.insertText(insert);
    // textCursor() returned a copy, so the moved cursor is handed back to the box. The count then
    // restarts at 1 after a carried character, or at 0 after punctuation or a blank.
    box->setTextCursor(cursor);
    showCount(box);
    return true;
}

void FHisto::lookUpCode(QPlainTextEdit *box)
{
    const QString code = ui::inputBox(QStringLiteral("Enter Histo Code For Microscopy"), Title, QStringLiteral("A1"));
    // A cancelled or blank entry changes nothing.
    if (code.isEmpty())
        return;
    const auto found = gCnn.query(
        QStringLiteral(R"(SELECT "ResultValue" FROM "tblHistoTextHelp" WHERE "HistoCode" = ?)"), {code});
    // An unknown code is answered with a beep and a hint, and the report stays as it was.
    if (found.rows.isEmpty()) {
        QApplication::beep();
        setHint(QStringLiteral("HistoCode ") + code + QStringLiteral(" Invalid ???.."));
        return;
    }
    const QVariant value = found.rows.first().value(0);
    // A null result becomes an empty text, which the test below turns into no insertion at all.
    QString text = db::isNullValue(value) ? QString() : db::valueText(value);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return;
    QTextCursor cursor = box->textCursor();
    // The text goes to the end of the report on a new line, wherever the caret stood, and the
    // caret follows it there.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n") + text);
    box->setTextCursor(cursor);
}

void FHisto::boxEntered(int i)
{
    if (auto *box = qobject_cast<QPlainTextEdit *>(testField(i)))
        showCount(box);
    if (i != Microscopy)
        return;
    QWidget *box = testField(i);
    // Measured on the first entry only; 0 stands for not yet measured. Measuring again while the
    // box is still enlarged would let it grow with each entry, from 100 to 200 to 400.
    if (m_restHeight == 0)
        m_restHeight = box->height();
    box->setFixedHeight(2 * m_restHeight);
    setHint(QStringLiteral("Press F1 For Linked Histo Codes"));
}

void FHisto::boxLeft(int i)
{
    // Without a measured height there is nothing to restore, and a fixed height of 0 would make
    // the box vanish.
    if (i != Microscopy || m_restHeight == 0)
        return;
    testField(i)->setFixedHeight(m_restHeight);
    setHint(QString());
}

} // namespace lab::histology
