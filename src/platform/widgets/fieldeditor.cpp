/*
 * Builds the widgets that edit one field and converts between what they show and a typed QVariant.
 * build() picks a text box, check box or line box by the field's kind and adds a drop-down or file
 * button where the kind has one. setValue() turns a stored value into text, and value() parses the
 * text back, throwing an Error when it cannot be read. Typing, a pick from the list and a chosen
 * file all end in edited(), while setText() stays silent. placeFields() lays finished editors out
 * in a grid and sets their Tab order.
 */
#include "platform/widgets/fieldeditor.h"

#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QValidator>

#include <algorithm>
#include <tuple>

namespace lab::widgets {

namespace {

// What may be typed: capitals for upper-case fields, only the characters a
// number can hold for number fields.
class TypingRule : public QValidator
{
public:
    TypingRule(bool upperCase, QString allowed, QObject *parent)
        : QValidator(parent)
        , m_upperCase(upperCase)
        , m_allowed(std::move(allowed))
    {
    }

    // Never answers Intermediate: a half-typed number such as "1e" passes here, and whether it can
    // be read is settled later in value(). The capitals go back to the caller through `input`.
    State validate(QString &input, int &) const override
    {
        if (m_upperCase)
            input = input.toUpper();
        // An empty set means no filter, not that nothing may be typed. Upper-case text fields
        // depend on this, as they have no character set.
        if (!m_allowed.isEmpty())
            for (QChar c : std::as_const(input))
                if (!m_allowed.contains(c))
                    return Invalid;
        return Acceptable;
    }

private:
    bool m_upperCase;
    QString m_allowed;
};

// A drop-down beside its box: the box shows the value, the list only its arrow.
class DropDownButton : public QComboBox
{
public:
    using QComboBox::QComboBox;
    bool showsChoice = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (showsChoice) {
            QComboBox::paintEvent(event);
            return;
        }
        // The option loses its text and icon, and the label part of the combo box is not drawn at
        // all, so only frame and arrow remain. The current index is still kept underneath.
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
    }
};

QString realOpenDialog(QWidget *parent, const QString &title, const QString &filter)
{
    return ui::openFileName(parent, title, QString(), filter);
}

FieldEditor::OpenFileChooser &openFileChooser()
{
    // One chooser serves all editors. It is handed out by reference so that setOpenFileChooser()
    // can replace it in place.
    static FieldEditor::OpenFileChooser chooser = realOpenDialog;
    return chooser;
}

// Filters single characters, not their order or number: "--5" gets through for a whole number and
// is left to the parser in value().
QString allowedCharacters(FieldKind kind)
{
    switch (kind) {
    case FieldKind::WholeNumber:
        return QStringLiteral("0123456789-+ ");
    case FieldKind::Number: return QStringLiteral("0123456789-+.,eE ");
    case FieldKind::Date:
        return QStringLiteral("0123456789/-. ");
    case FieldKind::DateTime:
        return QStringLiteral("0123456789/-.: APMapm");
    // Money ends here too, which leaves an amount's box without a character filter.
    default:
        return {};
    }
}

// A Yes/No value given as text or number: "True", "-1", "1" are ticked.
bool isTicked(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text::val(t) != 0;
    }
    return v.isValid() && !v.isNull() && v.toDouble() != 0;
}

// A value as a box shows it: money and numbers without grouping, dates
// day/month/year.
QString shownText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    // Currency is not one of Qt's built-in types, so it has no constant to use as a case label and
    // is compared before the switch.
    if (v.metaType() == QMetaType::fromType<text::Currency>())
        return v.value<text::Currency>().toString();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return text::formatDate(v.toDate());
    case QMetaType::QDateTime:
        return text::formatDateTime(v.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is shown as 0.3, not
        // 0.30000000000000004. A very large number such as 1e20 becomes "1E+20", whose characters
        // a Number box also accepts.
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('e'), QLatin1Char('E'));
    default:
        return v.toString();
    }
}

// Fills the end of the "is not ...: type it again" message in value(). The default wording is the
// one for DateTime.
QString kindNoun(FieldKind kind)
{
    switch (kind) {
    case FieldKind::WholeNumber:
        return QStringLiteral("a whole number");
    case FieldKind::Number:
        return QStringLiteral("a number");
    case FieldKind::Money:
        return QStringLiteral("an amount");
    case FieldKind::Date:
        return QStringLiteral("a date (day/month/year)");
    default:
        return QStringLiteral("a date and time (day/month/year hours:minutes)");
    }
}

} // namespace

FieldEditor::FieldEditor(FieldDef def, QWidget *parent, int index)
    : QObject(parent)
    , m_def(std::move(def))
{
    build(parent, index);
}

// The members are QPointers, which turn null when the parent has already destroyed a widget. The
// loop therefore meets a live widget or a null pointer, and deleting null does nothing.
FieldEditor::~FieldEditor()
{
    // The widgets are the parent's children too: whichever goes first takes them.
    for (QWidget *w : {static_cast<QWidget *>(m_editor), static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_list),
                       static_cast<QWidget *>(m_fileButton)})
        delete w;
}

FieldEditor *makeFieldEditor(const FieldDef &def, QWidget *parent, int index)
{
    return new FieldEditor(def, parent, index);
}

FieldEditor::OpenFileChooser FieldEditor::setOpenFileChooser(OpenFileChooser chooser)
{
    OpenFileChooser previous = openFileChooser();
    openFileChooser() = chooser ? std::move(chooser) : OpenFileChooser(realOpenDialog);
    return previous;
}

void FieldEditor::build(QWidget *parent, int index)
{
    m_label = new QLabel(m_def.caption, parent);
    if (!m_def.labelName.isEmpty())
        m_label->setObjectName(m_def.labelName);
    else if (index >= 0)
        m_label->setObjectName(QStringLiteral("Labels_%1").arg(index));

    switch (m_def.kind) {
    case FieldKind::MultiLine: {
        auto *t = new ui::TextBox(parent);
        if (m_def.size > 0)
            t->setMaxLength(m_def.size);
        t->setFixedHeight(m_def.height > 0 ? m_def.height : 70);
        // This signal also comes when code sets the text, so m_quiet tells the two apart; without
        // it setText() would count as an edit.
        connect(t, &ui::TextBox::textChanged, this, [this] {
            if (!m_quiet)
                Q_EMIT edited();
        });
        m_editor = t;
        break;
    }
    case FieldKind::YesNo: {
        // The check box carries the caption; the label keeps its place in the list.
        auto *check = new QCheckBox(m_def.caption, parent);
        // clicked() comes from the user and not from setChecked(), so no look at m_quiet is needed
        // here.
        connect(check, &QCheckBox::clicked, this, &FieldEditor::edited);
        m_label->clear();
        m_label->hide();
        m_editor = check;
        break;
    }
    default: {
        auto *e = new ui::LineBox(parent);
        // An amount's box takes every amount, typed as it may be; what it
        // holds is refused with a message when read, never cut or filtered.
        e->setMaxLength(m_def.kind == FieldKind::Money && m_def.size == 0 ? text::TypedAmountLength : m_def.size);
        const QString allowed = allowedCharacters(m_def.kind);
        // The rule is a child of its box and is destroyed with it. Fields with neither capitals
        // nor a character set get none.
        if (m_def.upperCase || !allowed.isEmpty())
            e->setRule(new TypingRule(m_def.upperCase, allowed, e));
        if (m_def.kind == FieldKind::Password)
            e->setEchoMode(QLineEdit::Password);
        // textEdited() is not sent for setText(), unlike textChanged(). Texts that code enters on
        // the user's behalf go through userSet(), which sends edited() itself.
        connect(e, &QLineEdit::textEdited, this, &FieldEditor::edited);
        m_editor = e;
        break;
    }
    }
    // The name must be set before the companions are built, since their default names extend it:
    // with index 3 the box is "txtRsFields_3" and its list "txtRsFields_3_list".
    if (!m_def.editorName.isEmpty())
        m_editor->setObjectName(m_def.editorName);
    else if (index >= 0)
        m_editor->setObjectName(QStringLiteral("txtRsFields_%1").arg(index));
    if (m_def.background.isValid())
        setBackground(m_def.background);
    if (m_def.kind == FieldKind::HelpList)
        buildHelpList(parent);
    if (m_def.kind == FieldKind::FilePath)
        buildFileButton(parent);
    if (m_def.isHidden()) {
        m_label->hide();
        m_editor->hide();
    }
    if (m_def.is(FieldFlag::NeverEnabled)) {
        m_editor->setEnabled(false);
        m_label->setEnabled(false);
    }
}

// Runs for HelpList fields only. Their editor comes from the default branch of build(), which is
// why it can be cast to QLineEdit below.
void FieldEditor::buildHelpList(QWidget *parent)
{
    m_list = new DropDownButton(parent);
    m_list->setObjectName(m_def.companionName.isEmpty() ? m_editor->objectName() + QStringLiteral("_list")
                                                        : m_def.companionName);
    if (m_def.is(FieldFlag::ShowsChoice)) {
        auto *list = static_cast<DropDownButton *>(m_list.data());
        list->showsChoice = true;
        list->setMinimumWidth(list->fontMetrics().averageCharWidth() * 30);
    } else {
        m_list->setFixedWidth(m_list->sizeHint().height() + 8); // the arrow beside its box
    }
    // activated() is sent for the user's pick, not for setCurrentIndex(), so followText() moving
    // the list does not write back into the box. An entry's value goes before its text: "Blood"
    // with the value "B" puts "B" into the box.
    connect(m_list, &QComboBox::activated, this, [this](int i) {
        const QVariant v = m_list->itemData(i);
        userSet(v.isValid() ? v.toString() : m_list->itemText(i));
    });
    // The list stands on the box's value, so the arrow keys step on from it.
    connect(static_cast<QLineEdit *>(m_editor.data()), &QLineEdit::textChanged, this, &FieldEditor::followText);
    // Lets eventFilter() see the focus leave the box, the moment a typed text is added to the
    // list.
    m_editor->installEventFilter(this);
}

void FieldEditor::buildFileButton(QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(m_def.companionName.isEmpty() ? m_editor->objectName() + QStringLiteral("_file")
                                                        : m_def.companionName);
    button->setFixedWidth(button->sizeHint().height() + 8);
    connect(button, &QPushButton::clicked, this, &FieldEditor::chooseFile);
    m_fileButton = button;
}

// The order here is also the Tab order placeFields() gives the companions. build() makes at most
// one of them, as each belongs to a different kind.
QList<QWidget *> FieldEditor::companions() const
{
    QList<QWidget *> list;
    if (m_list)
        list << m_list;
    if (m_fileButton)
        list << m_fileButton;
    return list;
}

// ---- values --------------------------------------------------------------

QString FieldEditor::text() const
{
    // A Hidden field has a line box as well, but its value lives in m_hidden. It must pass this
    // test by and reach the last line.
    if (auto *e = qobject_cast<QLineEdit *>(m_editor); e && m_def.kind != FieldKind::Hidden)
        return e->text();
    if (auto *t = qobject_cast<ui::TextBox *>(m_editor))
        return t->text();
    if (auto *check = qobject_cast<QCheckBox *>(m_editor))
        return check->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    return shownText(m_hidden);
}

void FieldEditor::setText(const QString &text)
{
    m_quiet = true;
    // An empty text is stored as a null QVariant, so value() reports no value, just as it does for
    // an empty text box.
    if (m_def.kind == FieldKind::Hidden)
        m_hidden = text.isEmpty() ? QVariant() : QVariant(text);
    else if (auto *e = qobject_cast<QLineEdit *>(m_editor)) {
        e->setText(text);
        e->home(false); // a long text shows its start, not its end
    } else if (auto *t = qobject_cast<ui::TextBox *>(m_editor))
        t->setText(text);
    else if (auto *check = qobject_cast<QCheckBox *>(m_editor))
        check->setChecked(isTicked(text));
    m_quiet = false;
}

// For changes made by code that count as the user's: a pick from the list or a chosen file. The
// signal follows the new text, so a receiver calling value() reads what was just entered.
void FieldEditor::userSet(const QString &text)
{
    setText(text);
    Q_EMIT edited();
}

void FieldEditor::clear()
{
    if (m_def.kind == FieldKind::Hidden)
        m_hidden = QVariant();
    setText(QString());
}

QVariant FieldEditor::value() const
{
    switch (m_def.kind) {
    case FieldKind::YesNo:
        return static_cast<QCheckBox *>(m_editor.data())->isChecked();
    case FieldKind::Hidden:
        return m_hidden;
    default:
        break;
    }
    const QString t = text();
    // Only a truly empty text is null for these kinds, so one made of spaces is kept as typed. The
    // parsed kinds below treat spaces alone as blank, which is why this test comes first.
    if (m_def.holdsText())
        return t.isEmpty() ? QVariant() : QVariant(t);
    if (t.trimmed().isEmpty())
        return {};
    // Amounts are handled ahead of the try block, so their own refusal is not wrapped in the "is
    // too large" message.
    if (m_def.kind == FieldKind::Money) {
        const text::TypedAmount typed = typedAmount(t);
        if (!typed.isAmount())
            throw Error(ErrorCode::TypeMismatch, text::amountRefusal(boxName(), t, typed.problem));
        return QVariant::fromValue(typed.amount);
    }
    QVariant v;
    // A parser can fail in two ways. An empty result leaves `v` invalid and leads to the "is not
    // ..." message at the end; a thrown Error means a value out of range and is thrown again with
    // the field's caption.
    try {
        switch (m_def.kind) {
        case FieldKind::WholeNumber:
            if (const auto n = text::parseWhole(t))
                v = *n;
            break;
        case FieldKind::Number:
            if (const auto d = text::parseDouble(t))
                v = *d;
            break;
        case FieldKind::Date:
            if (const auto d = text::parseDate(t))
                v = *d;
            break;
        case FieldKind::DateTime:
            if (const auto d = text::parseDateTime(t))
                v = text::wallClock(*d);
            break;
        default:
            break;
        }
    } catch (const Error &e) {
        // Beyond what the kind holds: said with the text and the field it is in.
        throw Error(e.number(), QStringLiteral("\"%1\" in \"%2\" is too large: %3").arg(t, m_def.caption.trimmed(),
                                                                                      e.description()));
    }
    // All parts go into the message in one arg() call, so a "%2" typed by the user is not taken
    // for a placeholder.
    if (!v.isValid())
        throw Error(ErrorCode::TypeMismatch, QStringLiteral("\"%1\" in \"%2\" is not %3: type it again.")
                                                 .arg(t, m_def.caption.trimmed(), kindNoun(m_def.kind)));
    return v;
}

// Runs the same reading as value() and keeps just the message, so the check before a save and the
// save itself agree on what is refused.
QString FieldEditor::refusal() const
{
    // What the box cannot be read as is refused before the save, so the row
    // stays open as typed.
    try {
        value();
    } catch (const Error &e) {
        return e.description();
    }
    return {};
}

text::TypedAmount FieldEditor::typedAmount(const QString &t) const
{
    return text::readTypedAmount(t, m_def.is(FieldFlag::NotNegative) ? text::TypedAmount::Sign::NotNegative
                                                                     : text::TypedAmount::Sign::Any);
}

QString FieldEditor::boxName() const
{
    // Trimming first lets the colon be found when spaces follow it: " Price: " gives "Price". A
    // caption of ":" alone leaves nothing, and the column's name is used.
    QString name = m_def.caption.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.isEmpty() ? m_def.column : name;
}

void FieldEditor::setValue(const QVariant &value)
{
    switch (m_def.kind) {
    case FieldKind::YesNo: {
        // Goes past setText() so that isTicked() gets the value in its own type. The blocker also
        // silences toggled() for other listeners.
        const QSignalBlocker quiet(m_editor);
        static_cast<QCheckBox *>(m_editor.data())->setChecked(isTicked(value));
        return;
    }
    case FieldKind::Hidden:
        // Keeps the value's type, where setText() would store a string.
        m_hidden = value;
        return;
    case FieldKind::Password:
        setText(QString()); // a stored password is never shown back
        return;
    case FieldKind::Money:
        if (value.typeId() == QMetaType::Double) {
            // Stored by another program beyond what an amount holds: shown as it is.
            try {
                setText(text::Currency::fromDouble(value.toDouble()).toString());
            } catch (const Error &) {
                setText(shownText(value));
            }
            return;
        }
        break;
    case FieldKind::Date:
        // Only the day is shown when the value carries a time too. shownText() would add the time,
        // whose colon a Date box does not accept.
        if (value.typeId() == QMetaType::QDateTime) {
            setText(text::formatDate(value.toDateTime().date()));
            return;
        }
        break;
    default:
        break;
    }
    setText(shownText(value));
}

// ---- state ---------------------------------------------------------------

void FieldEditor::setLocked(bool locked)
{
    m_locked = locked;
    // A check box has no read-only mode, so the last branch disables it instead; unlocking must
    // leave one marked NeverEnabled disabled.
    if (auto *e = qobject_cast<QLineEdit *>(m_editor))
        e->setReadOnly(locked);
    else if (auto *t = qobject_cast<ui::TextBox *>(m_editor))
        t->setReadOnly(locked);
    else if (m_def.kind == FieldKind::YesNo)
        m_editor->setEnabled(!locked && !m_def.is(FieldFlag::NeverEnabled));
    for (QWidget *w : companions())
        w->setEnabled(!locked);
}

void FieldEditor::setBackground(const QColor &colour)
{
    QPalette pal = m_editor->palette();
    pal.setColor(QPalette::Base, colour);
    m_editor->setPalette(pal);
}

void FieldEditor::setMaxLength(int length)
{
    if (auto *e = qobject_cast<ui::LineBox *>(m_editor))
        e->setMaxLength(length);
    else if (auto *t = qobject_cast<ui::TextBox *>(m_editor))
        t->setMaxLength(length);
}

void FieldEditor::takeColumnSize(int definedSize)
{
    // A size in the definition wins: with 20 there, a column size of 50 changes nothing.
    if (m_def.size == 0 && m_def.kind != FieldKind::Money)
        setMaxLength(definedSize);
}

// 0 is also the answer for an editor without a length, such as a check box, and chooseFile() takes
// it as no limit.
int FieldEditor::maxLength() const
{
    if (auto *e = qobject_cast<ui::LineBox *>(m_editor))
        return e->maxLength();
    if (auto *t = qobject_cast<ui::TextBox *>(m_editor))
        return t->maxLength();
    return 0;
}

// ---- companions ----------------------------------------------------------

void FieldEditor::setHelpItems(const QStringList &texts, const QStringList &values)
{
    if (!m_list)
        return;
    // Qt makes the first entry added to an empty list the current one. The signals of that are
    // held back, and followText() then sets the index by what the box holds.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (qsizetype i = 0; i < texts.size(); ++i)
        m_list->addItem(texts[i], i < values.size() ? QVariant(values[i]) : QVariant());
    followText();
}

void FieldEditor::followText()
{
    if (!m_list)
        return;
    const QString t = text();
    // The first entry tells whether the list carries values. If so, the box holds a value and is
    // looked up among them: with "B" and "U" as values, "U" gives index 1 and "X" gives -1, no
    // entry. Otherwise the box is compared with the entries' texts.
    const bool valued = m_list->count() > 0 && m_list->itemData(0).isValid();
    const QSignalBlocker quiet(m_list);
    m_list->setCurrentIndex(valued ? m_list->findData(t.trimmed())
                                   : m_list->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // A combo box shows its placeholder while the index is -1, so this marks a text that is not in
    // the list. A blank box gets no mark.
    if (m_def.is(FieldFlag::ShowsChoice))
        m_list->setPlaceholderText(t.trimmed().isEmpty() ? QString() : QStringLiteral("??.."));
}

void FieldEditor::offerTyped()
{
    // A new text is offered again for as long as the list is not filled anew.
    const QString t = text();
    const bool valued = m_list->count() > 0 && m_list->itemData(0).isValid();
    // A list with values takes no typed text, as the new entry would have no value for
    // followText() to find. The comparison is case-sensitive, so "abc" and "ABC" become two
    // entries.
    if (!valued && !t.trimmed().isEmpty() && m_list->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        const QSignalBlocker quiet(m_list);
        m_list->addItem(t);
    }
    followText();
}

// Only watches: the event is passed on, so the box still handles its loss of focus.
bool FieldEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::FocusOut && m_list)
        offerTyped();
    return QObject::eventFilter(watched, event);
}

void FieldEditor::chooseFile()
{
    // The title function is asked at each click, so the title can follow what is shown at that
    // moment.
    const QString title = m_title ? m_title() : m_def.fileDialogTitle;
    const QString chosen = openFileChooser()(m_editor->window(), title, m_def.fileFilter);
    if (chosen.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(chosen);
    // A path cut to the box's size would name another file.
    if (maxLength() > 0 && path.size() > maxLength()) {
        ui::msgBox(QStringLiteral("The path of the chosen file is longer than the %1 characters this file name may "
                                  "have. Move the file to a shorter folder and choose it again.")
                       .arg(maxLength()),
                   ui::Style::Exclamation);
        return;
    }
    userSet(path);
}

// ---- layout --------------------------------------------------------------

void placeFields(QGridLayout *grid, const QList<FieldEditor *> &fields)
{
    struct Placed
    {
        int column, row, order;
        QWidget *widget;
    };
    QList<Placed> placed;
    QHash<int, int> nextRow; // per column of fields
    int lastRow = -1;
    for (FieldEditor *f : fields) {
        const FieldPlace &p = f->def().place;
        // A negative row means the next free one in that column of fields. After an editor of two
        // rows at row 0, such a field goes to row 2.
        const int row = p.row >= 0 ? p.row : nextRow.value(p.column, 0);
        // The maximum keeps a field placed higher up from lowering the count: after one at row 5,
        // another at row 1 leaves the next free row at 6.
        nextRow[p.column] = std::max(nextRow.value(p.column, 0), row + p.rowSpan);
        lastRow = std::max(lastRow, row + p.rowSpan - 1);
        // Each column of fields takes three grid columns: caption, editor, companions. Field
        // column 1 starts at grid column 3; with a columnSpan of 2, `extra` is 3, so the editor
        // covers 4 to 7 and its companion stands in 8.
        const int first = p.column * 3;            // the caption's grid column
        const int extra = 3 * (p.columnSpan - 1);  // grid columns of the further columns spanned
        if (f->def().kind == FieldKind::YesNo) {
            // The check box carries its own caption and takes the caption's grid column as well.
            grid->addWidget(f->editor(), row, first, p.rowSpan, 2 + extra);
        } else {
            grid->addWidget(f->label(), row, first, p.rowSpan, 1);
            grid->addWidget(f->editor(), row, first + 1, p.rowSpan, 1 + extra);
        }
        placed.append({p.column, row, 0, f->editor()});
        const QList<QWidget *> companions = f->companions();
        if (companions.size() == 1) {
            grid->addWidget(companions.first(), row, first + 2 + extra);
        } else if (!companions.isEmpty()) {
            auto *box = new QHBoxLayout;
            for (QWidget *c : companions)
                box->addWidget(c);
            grid->addLayout(box, row, first + 2 + extra);
        }
        for (int i = 0; i < companions.size(); ++i)
            placed.append({p.column, row, i + 1, companions[i]});
        grid->setColumnStretch(first + 1, 1);
    }
    // The empty row below the last field takes the spare height, so the fields stay together at
    // the top. Without fields this is row 0.
    grid->setRowStretch(lastRow + 1, 1);

    // The field column counts first, then the row, then 0 for the editor and 1 onwards for its
    // companions. Entries with equal keys stay in the order of `fields`.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        return std::tie(a.column, a.row, a.order) < std::tie(b.column, b.row, b.order);
    });
    QWidget *previous = nullptr;
    for (const Placed &p : placed) {
        // Widgets that Tab does not reach are left out, and `previous` stays on the last one that
        // it does, so the chain links straight past them.
        if (!(p.widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, p.widget);
        previous = p.widget;
    }
}

} // namespace lab::widgets
