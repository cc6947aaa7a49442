#include "platform/ui/textbox.h"

#include <QKeyEvent>
#include <QMimeData>

namespace lab::ui {

TextBox::TextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

void TextBox::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
    if (m_maxLength > 0 && text().size() > m_maxLength)
        setText(text());
}

void TextBox::setText(const QString &text)
{
    setPlainText(m_maxLength > 0 ? text.left(m_maxLength) : text);
}

int TextBox::room() const
{
    const QTextCursor cursor = textCursor();
    return m_maxLength - (text().size() - (cursor.selectionEnd() - cursor.selectionStart()));
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    if (m_maxLength > 0 && !isReadOnly()) {
        const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString typed = event->text();
        const bool inserts = lineBreak
            || (!typed.isEmpty() && typed.front().isPrint()
                && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
        if (inserts) {
            const int length = lineBreak ? 1 : int(typed.size());
            if (room() < length) {
                event->accept();
                return;
            }
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    if (m_maxLength <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString pasted = source->text().left(qMax(0, room()));
    if (!pasted.isEmpty())
        insertPlainText(pasted);
}

} // namespace lab::ui
