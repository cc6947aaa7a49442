#pragma once

#include <QPlainTextEdit>

namespace lab::ui {

// A text box of several lines with a maximum length, as a single-line
// QLineEdit has one: typing and pasting stop at the limit, and text set by
// code is cut to it. 0 means no limit. The window keyboard leaves Enter to a
// box whose limit is above 100 characters (or that has none).
class TextBox : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(QString text READ text WRITE setText USER true)

public:
    explicit TextBox(QWidget *parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // How many more characters fit in place of the selection.
    int room() const;

    int m_maxLength = 0;
};

} // namespace lab::ui
