#pragma once

#include "platform/text/currency.h"
#include "platform/widgets/fielddef.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace lab::widgets {

// The editor of one field: its main widget (named as the definition says),
// its caption label and its companions (a help list's drop-down, a file
// path's "..." button). Values go in and out typed (see FieldKind); an empty
// box gives a null QVariant. edited() fires for the user's own edits only,
// never for setValue() or setText().
class FieldEditor : public QObject
{
    Q_OBJECT

public:
    FieldEditor(FieldDef def, QWidget *parent, int index);
    ~FieldEditor() override;

    const FieldDef &def() const { return m_def; }
    QWidget *editor() const { return m_editor; }
    QLabel *label() const { return m_label; }
    QComboBox *helpList() const { return m_list; }
    QAbstractButton *fileButton() const { return m_fileButton; }
    QList<QWidget *> companions() const;

    // Throws lab::Error (type mismatch) when the typed text is not a value
    // of the field's kind, so nothing is stored wrong.
    QVariant value() const;
    // Why the box's text cannot be stored, naming the box (for an amount see
    // text::readTypedAmount); empty when it can, and for a blank box, which
    // stores no value.
    QString refusal() const;
    // The box as its messages name it: its caption without the colon, or
    // its column.
    QString boxName() const;
    // A value of another type than the kind's is shown as its text.
    void setValue(const QVariant &value);
    QString text() const; // Yes/No: "True" or "False"
    void setText(const QString &text);
    void clear();

    // Read-only while browsing: the text can be selected, not changed, and
    // the companions are disabled.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    // The box's background (the search boxes' yellow, a due balance's).
    void setBackground(const QColor &colour);

    void setMaxLength(int length);
    int maxLength() const;
    // A box whose definition gives no size takes its column's defined size
    // once a row is shown. An amount's defined size counts the bytes it is
    // kept in, not characters: its box keeps the longest amount text.
    void takeColumnSize(int definedSize);

    // The help list's entries; a choice puts its value (its text when no
    // values are given) into the box. A text typed into the box is offered
    // too, from when the box is left until the list is filled again.
    void setHelpItems(const QStringList &texts, const QStringList &values = {});

    // The file dialog's title when it depends on what is shown; the
    // definition's fixed title otherwise.
    void setFileDialogTitle(std::function<QString()> title) { m_title = std::move(title); }

    // The open-file dialog of file paths, replaced by tests. Returns the
    // chosen file's full path, or empty when cancelled. An empty chooser puts
    // the real dialog back; the previous chooser is returned.
    using OpenFileChooser = std::function<QString(QWidget *parent, const QString &title, const QString &filter)>;
    static OpenFileChooser setOpenFileChooser(OpenFileChooser chooser);

Q_SIGNALS:
    void edited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build(QWidget *parent, int index);
    void buildHelpList(QWidget *parent);
    void buildFileButton(QWidget *parent);
    void chooseFile();
    void followText();
    void offerTyped();
    void userSet(const QString &text);
    text::TypedAmount typedAmount(const QString &text) const;

    FieldDef m_def;
    QPointer<QWidget> m_editor;
    QPointer<QLabel> m_label;
    QPointer<QComboBox> m_list;
    QPointer<QAbstractButton> m_fileButton;
    QVariant m_hidden; // a Hidden field's value, kept as given
    std::function<QString()> m_title;
    bool m_locked = false;
    bool m_quiet = false; // code is setting the text
};

// Builds the editor of `def`. `index` gives the default object names
// ("txtRsFields_<index>", "Labels_<index>").
FieldEditor *makeFieldEditor(const FieldDef &def, QWidget *parent, int index = -1);

// Puts the fields' captions, editors and companions into `grid` at their
// places (see FieldPlace) and makes Tab run as the eye reads: down the first
// column of fields, then down the next, each editor followed by its
// companions.
void placeFields(QGridLayout *grid, const QList<FieldEditor *> &fields);

} // namespace lab::widgets
