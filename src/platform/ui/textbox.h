#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

class QValidator;

namespace lab::ui {

// A text box of several lines with a maximum length, as a single-line
// QLineEdit has one: typing and pasting stop at the limit, and text set by
// code is cut to it. 0 means no limit. The limit counts characters as the
// database does (an emoji is one), and a character is never split. Control
// characters other than line breaks are not taken. The window keyboard
// leaves Enter to a box whose limit is above 100 characters (or that has none).
// Its text breaks lines with CR LF, as the laboratory's texts are stored, and
// a line break counts two characters against the limit; text set with a line
// feed or a carriage return alone breaks the line there too.
class TextBox : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(QString text READ text WRITE setText USER true)

public:
    explicit TextBox(QWidget *parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);

    QString text() const;
    void setText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override; // how emoji and composed text arrive
    void insertFromMimeData(const QMimeData *source) override;

private:
    // How many more characters fit in place of the selection.
    int room() const;
    // `text` with its line breaks as CR LF, cut at its end to `limit`
    // characters (0: no limit).
    static QString stored(const QString &text, int limit);

    int m_maxLength = 0;
};

// A box of one line whose maximum length counts characters as the database
// does (an emoji is one, never split) and which takes no control characters.
// The limit stops typing and pasting; text set by code is shown whole, as an
// edit control's limit leaves it, so a stored value is never shown cut and
// then saved cut. 0 means no limit.
class LineBox : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

public:
    explicit LineBox(QWidget *parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = qMax(0, length); }
    // A further rule for what is typed (capitals, say), applied after the box's own.
    void setRule(QValidator *rule);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override; // pastes the selection on X11
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    class Fit;
    template<typename Edit>
    void byUser(Edit &&edit);

    Fit *m_fit = nullptr;
    int m_maxLength = 0;
    bool m_userEdit = false; // a key, paste or drop of the user's is being taken
    QString m_before;        // the text before it
};

} // namespace lab::ui
