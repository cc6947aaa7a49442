/*
 * Limits text by character count in a multi-line and a single-line box. TextBox holds line feeds
 * but reports and counts CR LF, so its key, input method and paste handlers each ask room() before
 * letting text in. LineBox instead routes edits through a validator, and byUser marks which of
 * them come from the user, since text set by code is not cut. In both, a limit of 0 means none, so
 * a full box must be handled apart from a limit of 0.
 */
#include "platform/ui/textbox.h"

#include "platform/text/characters.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QValidator>

namespace lab::ui {

using lab::text::characterCount;
using lab::text::fitToBox;

TextBox::TextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The line breaks of a text as the widget holds them: line feeds alone.
QString shownText(QString text)
{
    // The pairs must go first, or each CR LF would turn into two line feeds.
    return text.replace(CrLf, QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

QString TextBox::stored(const QString &text, int limit)
{
    // Reducing all breaks to line feeds before expanding them keeps an existing CR LF from gaining
    // a second CR.
    QString result = shownText(text).replace(u'\n', CrLf);
    int end = int(result.size());
    fitToBox(result, end, limit, true);
    // A cut never leaves half a line break.
    if (result.endsWith(u'\r'))
        result.chop(1);
    return result;
}

void TextBox::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
    // The text is set again only when it is too long, because setPlainText also drops the undo
    // history and the cursor's place.
    if (m_maxLength > 0 && characterCount(text()) > m_maxLength)
        setText(text());
}

QString TextBox::text() const
{
    return toPlainText().replace(u'\n', CrLf);
}

void TextBox::setText(const QString &text)
{
    setPlainText(shownText(stored(text, m_maxLength)));
}

int TextBox::room() const
{
    // The selection as stored: a paragraph separator stands for a CR LF.
    const QString selected = textCursor().selectedText();
    const int breaks = int(selected.count(QChar::ParagraphSeparator));
    // The selection is about to be replaced, so it does not count. With limit 10 and "ab", a
    // break, "cd" (6 stored), selecting the break and "c" leaves 10 - (6 - 2 - 1) = 7.
    return m_maxLength - (characterCount(text()) - characterCount(selected) - breaks);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    if (m_maxLength > 0 && !isReadOnly()) {
        const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString typed = event->text();
        // Backspace, arrows and shortcuts do not count as inserting, so a full box can still be
        // edited.
        const bool inserts = lineBreak
            || (!typed.isEmpty() && typed.front().isPrint()
                && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
        if (inserts) {
            // A line break costs two: with room for one character a letter is taken but Enter is
            // refused.
            const int length = lineBreak ? int(CrLf.size()) : characterCount(typed);
            if (room() < length) {
                event->accept();
                return;
            }
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_maxLength > 0 && !isReadOnly() && !event->commitString().isEmpty()) {
        QString committed = event->commitString();
        int end = int(committed.size());
        const int limit = room();
        // Clearing is a separate case because fitToBox would take 0 as no limit. The event is
        // still forwarded so that the composition state is updated.
        if (limit <= 0)
            committed.clear();
        else
            fitToBox(committed, end, limit, true);
        QInputMethodEvent fitted(event->preeditString(), event->attributes());
        fitted.setCommitString(committed, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&fitted);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const int limit = m_maxLength > 0 ? room() : 0;
    // Returning here matters: a limit of 0 passed on to stored would let the whole paste in.
    if (m_maxLength > 0 && limit <= 0)
        return;
    const QString pasted = shownText(stored(source->text(), limit));
    if (!pasted.isEmpty())
        insertPlainText(pasted);
}

// Fits every edit of a LineBox, then hands it to the box's further rule.
class LineBox::Fit : public QValidator
{
public:
    Fit(LineBox *box)
        : QValidator(box)
        , m_box(box)
    {
    }

    QPointer<QValidator> rule;

    State validate(QString &input, int &pos) const override
    {
        // An edit may not take the text past the limit, nor further past it
        // than code had set it.
        int limit = 0;
        // With a limit of 10 and a 12-character text set by code, the limit for this edit is 12:
        // the user may shorten or replace, but not lengthen it.
        if (m_box->m_userEdit && m_box->m_maxLength > 0)
            limit = qMax(m_box->m_maxLength, characterCount(m_box->m_before));
        fitToBox(input, pos, limit, false);
        return rule ? rule->validate(input, pos) : Acceptable;
    }

    void fixup(QString &input) const override
    {
        if (rule)
            rule->fixup(input);
    }

private:
    LineBox *m_box;
};

LineBox::LineBox(QWidget *parent)
    : QLineEdit(parent)
    , m_fit(new Fit(this))
{
    setValidator(m_fit);
}

// The rule stays the caller's; the pointer clears itself if the rule is deleted. The text already
// in the box is not checked again.
void LineBox::setRule(QValidator *rule)
{
    m_fit->rule = rule;
}

template<typename Edit>
void LineBox::byUser(Edit &&edit)
{
    // Only the outermost call records the text and clears the mark, so a handler entered from
    // within another keeps the original text as its measure.
    const bool outer = !m_userEdit;
    if (outer) {
        m_before = text();
        m_userEdit = true;
    }
    edit();
    if (outer)
        m_userEdit = false;
}

void LineBox::keyPressEvent(QKeyEvent *event)
{
    byUser([&] { QLineEdit::keyPressEvent(event); });
}

void LineBox::inputMethodEvent(QInputMethodEvent *event)
{
    byUser([&] { QLineEdit::inputMethodEvent(event); });
}

void LineBox::mouseReleaseEvent(QMouseEvent *event)
{
    byUser([&] { QLineEdit::mouseReleaseEvent(event); });
}

void LineBox::dropEvent(QDropEvent *event)
{
    byUser([&] { QLineEdit::dropEvent(event); });
}

void LineBox::contextMenuEvent(QContextMenuEvent *event)
{
    byUser([&] { QLineEdit::contextMenuEvent(event); });
}

} // namespace lab::ui
