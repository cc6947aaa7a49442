/*
 * Builds a result-entry dialog from a description of its boxes, fills it from a stored row and
 * writes that row back on Save. build() lays out the boxes once. The first showing then resolves
 * the table's columns, reads the row and shows it, and only after that does a change count as
 * typing. Box number, column position and label position run in step, so an index means the same
 * thing in the lists, the row and the key handling. Qt events reach the sheet through the event
 * filter and a keyboard preview, and are turned into steps that offer templates, expand codes and
 * move the focus. Sheets are created by name through the ResultSheets registry at the end.
 */
#include "common/resultsheet.h"

#include "common/globals.h"
#include "common/sheetrow.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/statuspanels.h"
#include "platform/ui/textbox.h"
#include "platform/ui/windowregistry.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>

namespace lab {

namespace {

// Returns the error instead of throwing it, so the throw stands in the caller. For index 7 of
// txtTestFields the text reads "Control array element '7' of txtTestFields doesn't exist".
Error noElement(const char *array, int i)
{
    return Error(ErrorCode::ItemNotFound, QStringLiteral("Control array element '") + QString::number(i)
                                              + QStringLiteral("' of ") + QString::fromLatin1(array)
                                              + QStringLiteral(" doesn't exist"));
}

// A box of one line or of several: the text goes through the box's own
// "text" property where it has one (ui::TextBox keeps its limit there).
QString textOf(const QWidget *box)
{
    // A plain QPlainTextEdit names its property "plainText", so asking it for "text" would give an
    // empty string; it has to be read through toPlainText().
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(box); edit && box->metaObject()->indexOfProperty("text") < 0)
        return edit->toPlainText();
    return box->property("text").toString();
}

void setTextOf(QWidget *box, const QString &text)
{
    if (auto *edit = qobject_cast<QPlainTextEdit *>(box); edit && box->metaObject()->indexOfProperty("text") < 0) {
        edit->setPlainText(text);
    } else if (auto *line = qobject_cast<ui::LineBox *>(box)) {
        // The limit is for typing: what the sheet writes (a code's text, a
        // computed value) is kept whole, also while a key is being typed.
        const int limit = line->maxLength();
        // A maximum length of 0 stands for no limit here, as it does where the sheet sizes its
        // boxes and where it decides that a box is full.
        line->setMaxLength(0);
        line->setText(text);
        line->setMaxLength(limit);
    } else {
        box->setProperty("text", text);
    }
}

// Looks for a table first and a view second, so a table wins where both carry the name. The
// reference points into the shared catalogue, and an unknown name throws, so callers have to run
// under ui::trap.
const QList<db::Column> &columnsOf(const QString &source)
{
    const db::Catalogue &catalogue = db::Catalogue::instance();
    if (const db::Table *table = catalogue.table(source))
        return table->columns;
    if (const db::View *view = catalogue.view(source))
        return view->columns;
    throw Error(ErrorCode::ItemNotFound,
                QStringLiteral("The result table ") + source + QStringLiteral(" is not defined."));
}

// A box of several lines keeps its line breaks as line feeds alone.
bool sameLines(QString a, QString b)
{
    // Both arguments are taken by value because replace() changes the string it is called on; the
    // callers' texts stay as they are.
    return a.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
           == b.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The widest line of what the sheet itself writes into a box (its initial
// text, template and code texts): the box is made wide enough to show it whole.
int widestLine(const QFontMetrics &metrics, const SheetBox &spec)
{
    QStringList texts{spec.initialText, spec.prompt, spec.templateText};
    for (const OneKeyCode &code : spec.codes)
        texts << code.text;
    // The result is in pixels of the given font, and 0 when none of the texts has a character.
    // Splitting at both kinds of line break keeps a long template from being measured as one line.
    int widest = 0;
    for (const QString &text : std::as_const(texts))
        for (const QString &line : text.split(QRegularExpression(QStringLiteral("\\r?\\n"))))
            widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// What a title bar takes beside its caption: the window's icon and its buttons.
constexpr int TitleBarRoom = 160;

bool noModifier(const QKeyEvent *event)
{
    // Only Shift, Ctrl and Alt count. An arrow key on the numeric pad carries a keypad modifier of
    // its own and must still pass as unmodified.
    return !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// While it lives, what the sheet writes into its boxes is no typing of the operator's.
class ResultSheet::SheetWriting
{
public:
    // A counter rather than a flag, because these scopes nest: offering a template raises it to 1,
    // the text change that follows runs boxChanged at 2, and leaving that inner step must not end
    // the outer one.
    explicit SheetWriting(ResultSheet &sheet)
        : m_sheet(sheet)
    {
        ++m_sheet.m_sheetWriting;
    }
    ~SheetWriting() { --m_sheet.m_sheetWriting; }
    // A copy would lower the count a second time for a single raise.
    SheetWriting(const SheetWriting &) = delete;
    SheetWriting &operator=(const SheetWriting &) = delete;

private:
    ResultSheet &m_sheet;
};

// Creates just the hidden box that carries the row's key. m_described is set by the other
// constructor alone, and without it showEvent reads no row and the event filter leaves the boxes'
// events to QDialog.
ResultSheet::ResultSheet(QWidget *parent)
    : QDialog(parent)
{
    txtDetailSerial = new QLineEdit(this);
    txtDetailSerial->setObjectName(QStringLiteral("txtDetailSerial"));
    txtDetailSerial->hide();
}

ResultSheet::ResultSheet(SheetDescription description, QWidget *parent)
    : ResultSheet(parent)
{
    // The description has to be in place before build(), which reads it from the member. It also
    // stays needed afterwards, since the handlers look up each box's codes, keys and template in
    // it.
    m_description = std::move(description);
    m_described = true;
    build();
}

ResultSheet::~ResultSheet() = default;

void ResultSheet::build()
{
    const SheetDescription &d = m_description;
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    // Each one-line box takes a group of four grid columns, so ColumnsPerBox is 4. With two boxes
    // per row the second box has its caption in column 4 and its box in column 5.
    enum { CaptionColumn, BoxColumn, UnitColumn, RangeColumn, ColumnsPerBox };
    // At least 1: with 0 the count of boxes in a row would never equal perRow, and the row would
    // never end.
    const int perRow = qMax(1, d.boxesPerRow);
    int row = 0;
    int inRow = 0; // one-line boxes already in `row`
    if (!d.rangeHeading.isEmpty()) {
        auto *heading = new QLabel(d.rangeHeading, this);
        heading->setObjectName(QStringLiteral("lblNormalHeading"));
        grid->addWidget(heading, row++, RangeColumn);
    }
    const int firstRow = row;
    int at = 0; // the first grid column of the current column of boxes
    // The one-line box placed last, for a box that goes beside it.
    QWidget *lastLine = nullptr;
    QHBoxLayout *besideLast = nullptr;
    for (const SheetBox &spec : d.boxes) {
        // A new column starts to the right of the groups already used and back at the first row,
        // below the range heading. With one box per row it begins at grid column 4. The test for
        // earlier boxes keeps the very first box from leaving an empty column before it.
        if (spec.newColumn && !txtTestFields.isEmpty()) {
            at += perRow * ColumnsPerBox;
            row = firstRow;
            inRow = 0;
            lastLine = nullptr;
        }
        if (!spec.heading.isEmpty()) {
            // A heading spans its own row, so a row that is only partly filled has to be closed
            // first.
            if (inRow > 0) {
                ++row;
                inRow = 0;
            }
            auto *heading = new QLabel(spec.heading, this);
            // The default name carries the index of the box that follows, because that box has not
            // been appended yet: a heading in front of box 3 becomes lblHeading_3.
            heading->setObjectName(spec.headingName.isEmpty()
                                       ? QStringLiteral("lblHeading_") + QString::number(txtTestFields.size())
                                       : spec.headingName);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            grid->addWidget(heading, row++, at + CaptionColumn, 1, ColumnsPerBox);
        }
        QWidget *box = nullptr;
        if (spec.multiLine) {
            auto *text = new ui::TextBox(this);
            QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            if (spec.fontPoints > 0)
                font.setPointSize(spec.fontPoints);
            text->setFont(font);
            text->setTabChangesFocus(true);
            text->setMaxLength(spec.maxLength);
            // The height fits the wanted number of lines in the font just set, so the font has to
            // come first. With a line spacing of 16, 5 lines and a frame of 1 it is 80 + 2 + 8 =
            // 90 pixels.
            text->setFixedHeight(text->fontMetrics().lineSpacing() * spec.lines + 2 * text->frameWidth() + 8);
            text->setReadOnly(spec.locked);
            text->setMinimumWidth(widestLine(text->fontMetrics(), spec) + 2 * text->frameWidth() + 32);
            box = text;
        } else {
            auto *line = new ui::LineBox(this);
            line->setMaxLength(spec.maxLength);
            line->setReadOnly(spec.locked);
            line->setAlignment(spec.alignment);
            // The width is given in characters and measured as that many zeros. If they take 42
            // pixels, the widest text 50 and the size hint 30, the box gets max(30, 50 + 16) = 66.
            const int digits = line->fontMetrics().horizontalAdvance(QString(spec.width, u'0'));
            line->setMinimumWidth(
                qMax(line->minimumSizeHint().width(), qMax(widestLine(line->fontMetrics(), spec), digits) + 16));
            box = line;
        }
        // Such a box is passed over by Tab but can still be clicked into.
        if (!spec.tabStop)
            box->setFocusPolicy(Qt::ClickFocus);
        // The hint travels with the box as a dynamic property; onEntered reads it back for the
        // status bar.
        box->setProperty("Tag", spec.hint);
        auto *caption = new QLabel(spec.caption, this);
        const int i = addTestField(box, caption);
        QLabel *unit = nullptr;
        QLabel *range = nullptr;
        if (spec.multiLine) {
            if (inRow > 0) {
                ++row;
                inRow = 0;
            }
            grid->addWidget(caption, row, at + CaptionColumn, Qt::AlignTop);
            // The box runs from its own column to the end of the row's groups: with two boxes per
            // row that is 2 * 4 - 1 = 7 columns.
            grid->addWidget(box, row, at + BoxColumn, 1, perRow * ColumnsPerBox - BoxColumn);
            ++row;
            lastLine = nullptr;
        } else if (spec.sameRow && lastLine) {
            // After the box before, in its cell: caption, box and unit in a row.
            if (!besideLast) {
                // The earlier box is taken out of its grid cell and put into a horizontal layout,
                // which then takes over the same cell. This happens once per cell; a third box in
                // the row finds besideLast set and is simply added to it.
                int index = grid->indexOf(lastLine), r = 0, c = 0, rows = 0, columns = 0;
                grid->getItemPosition(index, &r, &c, &rows, &columns);
                QLayoutItem *item = grid->takeAt(index);
                besideLast = new QHBoxLayout;
                besideLast->addItem(item);
                grid->addLayout(besideLast, r, c, rows, columns);
            }
            besideLast->addWidget(caption);
            besideLast->addWidget(box);
            if (!spec.unit.isEmpty()) {
                unit = new QLabel(spec.unit, this);
                unit->setObjectName(QStringLiteral("lblValue_") + QString::number(i));
                besideLast->addWidget(unit);
            }
        } else {
            const int first = at + inRow * ColumnsPerBox;
            grid->addWidget(caption, row, first + CaptionColumn);
            if (spec.ruleBelow) {
                auto *stacked = new QVBoxLayout;
                stacked->setSpacing(2);
                stacked->addWidget(box);
                auto *rule = new QFrame(this);
                rule->setObjectName(QStringLiteral("linRule_") + QString::number(i));
                rule->setFrameShape(QFrame::HLine);
                stacked->addWidget(rule);
                grid->addLayout(stacked, row, first + BoxColumn);
            } else {
                grid->addWidget(box, row, first + BoxColumn);
            }
            // A box with a rule below sits in a nested layout, where grid->indexOf() would not
            // find it, so nothing may be placed beside it. Clearing besideLast here makes the next
            // companion start a layout of its own.
            lastLine = spec.ruleBelow ? nullptr : box;
            besideLast = nullptr;
            if (!spec.unit.isEmpty()) {
                unit = new QLabel(spec.unit, this);
                unit->setObjectName(QStringLiteral("lblValue_") + QString::number(i));
                grid->addWidget(unit, row, first + UnitColumn);
            }
            if (!spec.range.isEmpty()) {
                range = new QLabel(spec.range, this);
                range->setObjectName(QStringLiteral("lblNormal_") + QString::number(i));
                grid->addWidget(range, row, first + RangeColumn);
            }
            if (++inRow == perRow) {
                ++row;
                inRow = 0;
            }
        }
        // Appended even when null, so that lblValue[i] and lblNormal[i] belong to box i. Code that
        // uses them has to test for null.
        lblValue.append(unit);
        lblNormal.append(range);
        // Written before the change signals are connected, so the opening text expands no code,
        // runs no hook and moves no focus. A prompt takes precedence over an initial text.
        setTextOf(box, spec.prompt.isEmpty() ? spec.initialText : spec.prompt);
        box->installEventFilter(this);
        if (auto *text = qobject_cast<QPlainTextEdit *>(box))
            text->viewport()->installEventFilter(this); // where its clicks arrive
        if (auto *line = qobject_cast<QLineEdit *>(box))
            connect(line, &QLineEdit::textChanged, this, [this, i] { onTextChanged(i); });
        else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
            connect(text, &QPlainTextEdit::textChanged, this, [this, i] { onTextChanged(i); });
    }
    // The last range column takes the spare width, so the boxes keep together at the left. For a
    // single column with one box per row that is grid column 3.
    grid->setColumnStretch(at + (perRow - 1) * ColumnsPerBox + RangeColumn, 1);
    // Room the boxes do not take stays under them.
    outer->addStretch(1);

    cmdSave = new QPushButton(QStringLiteral("&Save ? (Y/N)"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // An auto-default button in a dialog is pressed by Enter, but here Enter moves to the next
    // field and saving needs Y or a click.
    cmdSave->setAutoDefault(false);
    cmdSave->installEventFilter(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    outer->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &ResultSheet::save);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_status = new ui::StatusPanels(bar, {ui::StatusPanels::Kind::Text});
    outer->addWidget(bar);

    // The save button comes first, so the sheet opens on it.
    QWidget *previous = cmdSave;
    for (QWidget *box : std::as_const(txtTestFields)) {
        setTabOrder(previous, box);
        previous = box;
    }

    auto *keys = new ui::Keyboard(this);
    // Before the main window's shortcuts: they leave a box of several lines.
    keys->claimKey(QKeySequence(Qt::Key_F5));
    keys->claimKey(QKeySequence(Qt::CTRL | Qt::Key_W));
    keys->setPreview([this, keys](QWidget *target, QKeyEvent *event) {
        using Action = ui::Keyboard::KeyAction;
        // Enter is dealt with before the box or the button sees it, so boxKey is never asked about
        // it. The other keys go to the handler of the widget they were typed in, and a key no
        // handler takes continues on its usual way.
        const int i = boxIndex(target);
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter) {
            if (i >= 0 && isMultiLine(i) && m_description.enterInMultiLine)
                return Action::PassToControl;
            keys->focusNextField(target);
            return Action::Consume;
        }
        if (target == cmdSave)
            return onSaveKeyPress(event) ? Action::Consume : Action::Continue;
        if (i >= 0)
            return onBoxKeyPress(i, event) ? Action::Consume : Action::Continue;
        return Action::Continue;
    });
}

int ResultSheet::addTestField(QWidget *box, QLabel *caption)
{
    // The index is the list's size before the append, so the first box is txtTestFields_0 and its
    // caption lblFieldsCaption_0. Both lists have to grow together.
    const int i = int(txtTestFields.size());
    box->setObjectName(QStringLiteral("txtTestFields_") + QString::number(i));
    caption->setObjectName(QStringLiteral("lblFieldsCaption_") + QString::number(i));
    txtTestFields.append(box);
    lblFieldsCaption.append(caption);
    return i;
}

QWidget *ResultSheet::testField(int i) const
{
    // Never returns null: an index outside the list throws. Code called straight from Qt therefore
    // passes only indexes it got from boxIndex or has checked against fieldCount().
    if (i < 0 || i >= txtTestFields.size())
        throw noElement("txtTestFields", i);
    return txtTestFields[i];
}

QLabel *ResultSheet::fieldCaption(int i) const
{
    if (i < 0 || i >= lblFieldsCaption.size())
        throw noElement("lblFieldsCaption", i);
    return lblFieldsCaption[i];
}

QString ResultSheet::fieldText(int i) const
{
    return textOf(testField(i));
}

void ResultSheet::setFieldText(int i, const QString &text)
{
    setTextOf(testField(i), text);
}

bool ResultSheet::isFieldLocked(int i) const
{
    // Line boxes and boxes of several lines both have a "readOnly" property, so one call serves
    // either kind.
    return testField(i)->property("readOnly").toBool();
}

void ResultSheet::setFieldLocked(int i, bool locked)
{
    testField(i)->setProperty("readOnly", locked);
}

bool ResultSheet::isMultiLine(int i) const
{
    return qobject_cast<const QPlainTextEdit *>(testField(i)) != nullptr;
}

int ResultSheet::maxLength(int i) const
{
    // A box without such a property gives 0, which reads as no limit.
    return testField(i)->property("maxLength").toInt();
}

void ResultSheet::setMember(const char *name, const QVariant &value)
{
    // Reaches only properties declared with Q_PROPERTY, not dynamic ones. A value the property
    // cannot take, or a property that cannot be written, ends in the same error as an unknown
    // name.
    const QMetaObject *meta = metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0 || !meta->property(index).write(this, value))
        throw Error(ErrorCode::ItemNotFound, QString::fromLatin1(meta->className()) + QStringLiteral(" has no member ")
                                                 + QString::fromLatin1(name));
}

void ResultSheet::setHint(const QString &text)
{
    // The status panels exist only once build() has run; before that a hint is dropped.
    if (m_status)
        m_status->setText(1, text);
}

int ResultSheet::boxIndex(const QObject *object) const
{
    // Compares by identity, so the save button, labels and the viewport of a box of several lines
    // all give -1.
    for (int i = 0; i < txtTestFields.size(); ++i) {
        if (txtTestFields[i] == object)
            return i;
    }
    return -1;
}

// ------------------------------------------------------------ activation

void ResultSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widenForTitle();
    // The sheet reads its row the first time it is shown, so the caller has to fill
    // txtDetailSerial before that. Showing it again only adjusts the width.
    if (!m_described || m_activated)
        return;
    cmdSave->setFocus(Qt::OtherFocusReason);
    firstActivation();
}

void ResultSheet::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A title set while the sheet is hidden needs nothing here, since showEvent measures it.
    if (event->type() == QEvent::WindowTitleChange && isVisible())
        widenForTitle();
}

void ResultSheet::widenForTitle()
{
    if (windowTitle().isEmpty())
        return;
    // The caption, in a title bar's bold face, beside the window's icon and buttons.
    QFont bold = font();
    bold.setBold(true);
    // The window only ever grows: a caption of 300 pixels asks for 460, so a sheet 400 wide is
    // widened and one 500 wide is left alone.
    const int wanted = QFontMetrics(bold).horizontalAdvance(windowTitle()) + TitleBarRoom;
    if (width() < wanted)
        resize(wanted, height());
}

void ResultSheet::firstActivation()
{
    // Once only, failed or not: later activations keep what the operator typed.
    m_activated = true;
    const bool opened = ui::trap(m_description.openingTitle, [this] {
        const QList<db::Column> &all = columnsOf(m_description.table);
        const int offset = m_description.columnOffset;
        // The boxes take consecutive columns from the offset on: an offset of 2 and 5 boxes need a
        // table of at least 7 columns. Checking first keeps the loop below from reading past the
        // list.
        if (all.size() < offset + fieldCount())
            throw Error(ErrorCode::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding "
                                                                "to the requested name or ordinal."));
        // The table's first column is taken as the key, whatever the offset of the boxes. It has
        // to be known before storedRow() is called.
        m_keyColumn = all[0].name;
        for (int i = 0; i < fieldCount(); ++i)
            m_columns << all[offset + i].name;
        // No row is not a failure: m_loaded stays empty and the sheet counts as a new one.
        if (const auto row = readSheetRow(gCnn, storedRow()))
            m_loaded = row;
    });
    if (!opened) {
        // A read can fail after the columns were collected. Emptying the list is what makes
        // saveRow refuse later.
        m_columns.clear(); // nothing read: nothing to save over
        return;
    }
    // The limits and captions come first, then the stored values, then the member's own loaded()
    // step. Tracking is switched on last, so that nothing written while opening counts as typed.
    GetTestFieldsSize();
    if (m_loaded)
        ShowEntredTestDetails();
    sheetStep([this] { loaded(); });
    m_tracking = true;
}

qint64 ResultSheet::detailSerial() const
{
    // Read from the hidden box at each call, for loading and again for saving. The key has to stay
    // the same in between, or the save would be aimed at another row than the one shown.
    return text::roundHalfEven(text::val(txtDetailSerial->text()));
}

SheetRow ResultSheet::storedRow() const
{
    return {m_description.table, m_keyColumn, m_columns, detailSerial()};
}

void ResultSheet::GetTestFieldsSize()
{
    ui::trap(m_description.sizeTitle, [this] {
        const QList<db::Column> &all = columnsOf(m_description.table);
        for (int i = 0; i < fieldCount(); ++i) {
            const int c = m_description.columnOffset + i;
            if (c >= all.size())
                throw noElement("Fields", c);
            // A limit given in the description stands; only a box with none takes the column's
            // defined size.
            if (maxLength(i) == 0)
                testField(i)->setProperty("maxLength", all[c].definedSize());
            if (i < m_description.boxes.size() && m_description.boxes[i].fixedCaption)
                continue;
            // The caption is the column's name, padded but never cut: with a width of 10 and a
            // fill of '.', "Color" becomes "Color....." before the suffix is added.
            QString name = all[c].name;
            if (name.size() < m_description.captionWidth)
                name = name.leftJustified(m_description.captionWidth, m_description.captionFill);
            fieldCaption(i)->setText(name + m_description.captionSuffix);
        }
    });
}

void ResultSheet::ShowEntredTestDetails()
{
    // Taken outside the trap so that it covers the whole loop; the stored values must not count as
    // typing.
    const SheetWriting writing(*this);
    ui::trap(m_description.displayTitle, [this] {
        if (!m_loaded)
            throw Error(ErrorCode::NoCurrentRecord,
                        QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                       "Requested operation requires a current record."));
        // The row was read with m_columns, which is in box order without the offset, so value(i)
        // belongs to box i.
        for (int i = 0; i < fieldCount(); ++i)
            setFieldText(i, db::valueText(m_loaded->value(i)));
    });
}

// ------------------------------------------------------------------ save

void ResultSheet::save()
{
    if (!saveUntyped())
        return;
    // The sheet closes only when saveRow threw nothing. After a failure it stays open with the
    // texts still in the boxes.
    if (ui::trap(m_description.saveTitle, [this] { saveRow(); }))
        accept();
}

bool ResultSheet::saveUntyped()
{
    // A new sheet's offered texts read as a whole normal report: one stray
    // Y must not report a test nobody examined.
    if (m_typed || m_loaded || m_columns.isEmpty())
        return true;
    const ui::Button answer = ui::msgBox(QStringLiteral("Nothing was typed on this sheet. Save the normal report?"),
                                         ui::Style::YesNo + ui::Style::Question + ui::Style::DefaultButton2);
    if (answer == ui::Button::Yes)
        return true;
    if (fieldCount() > 0)
        testField(0)->setFocus(Qt::OtherFocusReason);
    return false;
}

bool ResultSheet::holdsPrompt(int i) const
{
    // Boxes added beyond the description have no entry in it and so never hold a prompt. The
    // comparison is exact, so a prompt with one character changed counts as an entry.
    const SheetBox *spec = i < m_description.boxes.size() ? &m_description.boxes[i] : nullptr;
    return spec && !spec->prompt.isEmpty() && fieldText(i) == spec->prompt;
}

bool ResultSheet::holdsUntouchedTemplate(int i) const
{
    const SheetBox *spec = i < m_description.boxes.size() ? &m_description.boxes[i] : nullptr;
    if (!spec || spec->keepTemplate)
        return false;
    // Compares with the text that was really offered on entry, and with the description's template
    // if none was. Line breaks are evened out first, since the box gives back line feeds where a
    // template may hold CR LF.
    const QString offered = m_offered.value(i, spec->templateText);
    return !offered.isEmpty() && sameLines(fieldText(i), offered);
}

void ResultSheet::saveRow()
{
    if (m_columns.isEmpty())
        throw Error(ErrorCode::NoCurrentRecord,
                    QStringLiteral("The sheet's row was never read, so it cannot be saved."));
    // One text per box, in the order of m_columns. A prompt or an untouched template goes in as an
    // empty string instead of being left out, or the later texts would slide into the wrong
    // columns.
    QStringList texts;
    for (int i = 0; i < fieldCount(); ++i)
        texts << (holdsPrompt(i) || holdsUntouchedTemplate(i) ? QString() : fieldText(i));
    saveSheetRow(gCnn, storedRow(), m_loaded, texts);
}

void ResultSheet::done(int result)
{
    // accept() and reject() both end here, so the grid behind gets the focus after a save and
    // after a cancel alike.
    QDialog::done(result);
    const QString window = gDirectLab ? QStringLiteral("frmEntTestDirect") : QStringLiteral("frmEntResultsFixFormat");
    if (QWidget *open = ui::WindowRegistry::instance().find(window)) {
        // Its window is still behind the sheet: the grid gets the focus as that window comes back.
        if (auto *grid = open->findChild<QWidget *>(QStringLiteral("grdTestResults")))
            grid->setFocus(Qt::OtherFocusReason);
    }
}

// -------------------------------------------------------------- keyboard

void ResultSheet::moveFocus(int from, int target)
{
    if (target == SheetFocus::Stay)
        return;
    // With 5 boxes, going on from box 4 leads to the save button. The same happens when the very
    // next box takes no focus; no later box is tried. Any target other than the named ones is a
    // box index.
    if (target == SheetFocus::NextBox) {
        const int next = from + 1;
        if (next < fieldCount() && takesFocus(next))
            testField(next)->setFocus(Qt::TabFocusReason);
        else
            cmdSave->setFocus(Qt::TabFocusReason);
        return;
    }
    if (target == SheetFocus::SaveButton) {
        cmdSave->setFocus(Qt::TabFocusReason);
        return;
    }
    testField(target)->setFocus(Qt::TabFocusReason);
}

bool ResultSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmdSave && event->type() == QEvent::FocusIn) {
        // Down on the save button moves to box 0 when the key is pressed, and its release then
        // arrives in box 0. Without this flag that release would move on to box 1 at once.
        m_skipKeyUp = true;
        return false;
    }
    if (!m_described)
        return QDialog::eventFilter(watched, event);
    const int i = boxIndex(watched);
    if (i < 0) {
        // A box of several lines takes its clicks in its viewport.
        const int owner = watched->parent() ? boxIndex(watched->parent()) : -1;
        if (owner >= 0 && isMultiLine(owner) && watched == static_cast<QPlainTextEdit *>(testField(owner))->viewport())
            return onBoxMouse(owner, event);
        return QDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::FocusIn: onEntered(i, static_cast<QFocusEvent *>(event)->reason()); break;
    case QEvent::FocusOut: {
        // Once the focus has gone or a key was pressed, the next click is an ordinary one and may
        // place the caret.
        m_offeredToClick = -1;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window taking the keyboard is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            onLeft(i);
        break;
    }
    case QEvent::KeyPress: m_offeredToClick = -1; break;
    case QEvent::KeyRelease: return onBoxKeyRelease(i, static_cast<QKeyEvent *>(event));
    default: return onBoxMouse(i, event);
    }
    return false;
}

bool ResultSheet::onBoxMouse(int i, QEvent *event)
{
    // The click that gave the focus would put the caret where it fell and
    // so drop the selection of the text just offered: it is not passed on.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (i != m_offeredToClick)
            return false;
        // Cleared at once, so only the first click is held back and a second one places the caret.
        // The moves and the release of the same click are swallowed too, since a drag would change
        // the selection.
        m_offeredToClick = -1;
        m_swallowingClick = true;
        return true;
    case QEvent::MouseMove: return m_swallowingClick;
    case QEvent::MouseButtonRelease:
        if (!m_swallowingClick)
            return false;
        m_swallowingClick = false;
        return true;
    default: return false;
    }
}

bool ResultSheet::onSaveKeyPress(QKeyEvent *event)
{
    // Upper-cased, so y and n work as well.
    const QString typed = event->text().toUpper();
    if (typed == QLatin1String("Y")) {
        save();
        return true;
    }
    if (typed == QLatin1String("N")) {
        if (fieldCount() > 0)
            testField(0)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Right:
    // The save button comes first in the tab order, so going forward from it leads to the first
    // box that Tab can reach.
    case Qt::Key_Down: focusNextPrevChild(true); return true;
    case Qt::Key_Left:
    case Qt::Key_Up: focusNextPrevChild(false); return true;
    default: return false;
    }
}

bool ResultSheet::hook(const std::function<void()> &step)
{
    // A hook runs inside Qt's event delivery, which an exception must not cross.
    return ui::trap(m_description.entryTitle, step);
}

bool ResultSheet::sheetStep(const std::function<void()> &step)
{
    // For steps that may write into the boxes themselves; hook() alone leaves such changes counted
    // as typing.
    const SheetWriting writing(*this);
    return hook(step);
}

bool ResultSheet::onBoxKeyPress(int i, QKeyEvent *event)
{
    bool taken = false;
    // The member's own handling comes first and can take a key away from the rules below. If it
    // throws before it sets the result, the key counts as not taken.
    hook([&] { taken = boxKey(i, event); });
    if (taken)
        return true;
    if (isMultiLine(i)
        && (event->key() == Qt::Key_F5 || (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier))) {
        // The key is swallowed even where it does not leave the box, so it has no other effect
        // there.
        if (m_description.multiLineLeaveKeys)
            moveFocus(i, SheetFocus::NextBox);
        return true;
    }
    const QString keys = i < m_description.boxes.size() ? m_description.boxes[i].keys : QString();
    const QString typed = event->text();
    // Characters below 32, such as Backspace (8), get through, and so does anything when the list
    // is empty. With a list of "0123456789." a 5 is accepted and an x is swallowed. Upper and
    // lower case are distinct.
    if (!keys.isEmpty() && typed.size() == 1 && typed[0].unicode() >= 32 && !keys.contains(typed[0]))
        return true; // not a character this box takes
    return false;
}

bool ResultSheet::onBoxKeyRelease(int i, QKeyEvent *event)
{
    // Just one release is skipped, and the flag is dropped whatever key it was.
    if (m_skipKeyUp) {
        m_skipKeyUp = false;
        return false;
    }
    // In a box of several lines the arrows belong to the caret.
    if (isMultiLine(i) || !noModifier(event))
        return false;
    if (event->key() == Qt::Key_Up) {
        if (i == 0)
            cmdSave->setFocus(Qt::BacktabFocusReason);
        else
            testField(i - 1)->setFocus(Qt::BacktabFocusReason);
    } else if (event->key() == Qt::Key_Down) {
        moveFocus(i, SheetFocus::NextBox);
    }
    return false;
}

QString ResultSheet::templateFor(int i) const
{
    return i < m_description.boxes.size() ? m_description.boxes[i].templateText : QString();
}

void ResultSheet::onEntered(int i, Qt::FocusReason reason)
{
    // Whichever box gets the focus first passes it on to box 0, so entry begins at the top even
    // after a click further down. The flag is cleared before the focus moves, because that move
    // runs this handler again for box 0.
    if (m_firstFocus) {
        m_firstFocus = false;
        if (i != 0) {
            testField(0)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    bool offered = holdsPrompt(i);
    if (fieldText(i).isEmpty()) {
        sheetStep([&] {
            // The offer is kept in m_offered so that leaving and saving can tell whether the
            // operator changed it.
            const QString offer = templateFor(i);
            if (offer.isEmpty())
                return;
            setFieldText(i, offer);
            m_offered.insert(i, offer);
            offered = true;
        });
    }
    // An offered text is selected whole, so typing replaces it; under a text
    // of several lines the operator goes on typing.
    if (auto *line = qobject_cast<QLineEdit *>(testField(i)))
        line->selectAll();
    else if (auto *text = qobject_cast<QPlainTextEdit *>(testField(i)); text && offered)
        text->selectAll();
    else if (text)
        text->moveCursor(QTextCursor::End);
    // Only a focus gained by the mouse is followed by a click that would drop the selection.
    m_offeredToClick = offered && reason == Qt::MouseFocusReason ? i : -1;
    if (m_description.hints)
        setHint(testField(i)->property("Tag").toString());
    // Runs last, so the member's step finds the offered text and the selection in place.
    sheetStep([&] { boxEntered(i); });
}

void ResultSheet::onLeft(int i)
{
    const SheetBox *spec = i < m_description.boxes.size() ? &m_description.boxes[i] : nullptr;
    // The template goes first, so onLeave and boxLeft see an empty box instead of a text nobody
    // confirmed. Coming back to the box offers the template again.
    if (holdsUntouchedTemplate(i)) {
        const SheetWriting writing(*this);
        setFieldText(i, QString()); // taken back; a prompt stays to say what goes there
    }
    if (spec && spec->onLeave) {
        sheetStep([&] {
            const QString text = spec->onLeave(fieldText(i), maxLength(i));
            // An unchanged text is not written back, so leaving a box does not needlessly start
            // the change handling again.
            if (text != fieldText(i))
                setFieldText(i, text);
        });
    }
    sheetStep([&] { boxLeft(i); });
}

void ResultSheet::onTextChanged(int i)
{
    // Stands before the codes, so the key the operator pressed is counted as typing whatever it
    // expands to.
    if (m_tracking && m_sheetWriting == 0)
        m_typed = true;
    const SheetBox *spec = i < m_description.boxes.size() ? &m_description.boxes[i] : nullptr;
    if (spec && !spec->codes.isEmpty()) {
        const QString text = fieldText(i);
        const QString typed = text.trimmed();
        if (typed.size() == 1) {
            for (const OneKeyCode &code : spec->codes) {
                const auto cs = code.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
                // A code marked trimmed matches with blanks around it: " n" is compared as "n".
                // Otherwise the whole text has to equal the key, and " n" does not match.
                if ((code.trimmed ? typed : text).compare(code.key, cs) == 0) {
                    // The expansion is longer than a code, so it expands nothing itself.
                    setFieldText(i, code.text);
                    // Writing the text has already run this handler for the expanded text,
                    // including boxChanged and any automatic advance. The code's own target is
                    // applied after that and so has the last word, unless it is Stay.
                    moveFocus(i, code.focus);
                    return;
                }
            }
        }
    }
    sheetStep([&] { boxChanged(i); });
    if (m_description.autoAdvance == AutoAdvance::Off)
        return;
    const int limit = maxLength(i);
    QWidget *active = focusWidget();
    // Moves on only when the text has exactly the limit's length: with a limit of 5, "12.5" stays
    // and "12.50" moves on. While a button has the focus nothing moves, so stored values that fill
    // their boxes as the sheet opens leave the focus on Save.
    if (limit <= 0 || fieldText(i).size() != limit || !active || qobject_cast<QAbstractButton *>(active))
        return;
    if (!movesOnWhenFull(i))
        return;
    // From the last box the focus goes to Save only in the NextBoxOrSave mode; otherwise it stays
    // where it is.
    if (i + 1 < fieldCount())
        moveFocus(i, SheetFocus::NextBox);
    else if (m_description.autoAdvance == AutoAdvance::NextBoxOrSave)
        moveFocus(i, SheetFocus::SaveButton);
}

QLineEdit *ResultSheet::namedBox(const QString &objectName) const
{
    // Searches nested children too, but only line boxes: the name of a box of several lines ends
    // in the error.
    auto *box = findChild<QLineEdit *>(objectName);
    if (!box)
        throw Error(ErrorCode::ItemNotFound,
                    QString::fromLatin1(metaObject()->className()) + QStringLiteral(" has no box ") + objectName);
    return box;
}

void ResultSheet::setBoxText(const QString &objectName, const QString &text)
{
    namedBox(objectName)->setText(text);
}

QString ResultSheet::boxText(const QString &objectName) const
{
    return namedBox(objectName)->text();
}

ResultSheets &ResultSheets::instance()
{
    // Built on the first call, so a sheet can register itself at any point of the program's start.
    static ResultSheets sheets;
    return sheets;
}

void ResultSheets::registerSheet(const QString &name, Factory factory)
{
    // A second registration under the same name replaces the first.
    m_factories.insert(name, std::move(factory));
}

void ResultSheets::unregisterSheet(const QString &name)
{
    m_factories.remove(name);
}

ResultSheet *ResultSheets::create(const QString &name, QWidget *parent) const
{
    const auto it = m_factories.constFind(name);
    // An unknown name gives null, which the caller has to test for. Each call runs the factory
    // again, so no sheet is shared between callers.
    return it == m_factories.constEnd() ? nullptr : (*it)(parent);
}

} // namespace lab
