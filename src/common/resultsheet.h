#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <type_traits>

class QLabel;
class QLineEdit;

namespace lab {

// A result sheet: a modal window over one booked test. Every opening builds a
// new sheet (its constructor is its load), the opener sets its caption,
// txtDetailSerial and the few settings of the test's code, runs it with
// exec() over the main window and deletes it once it has closed. A sheet
// therefore never outlives its opening: "loading a sheet that is already
// loaded does nothing" has no counterpart here, and nothing set on one
// opening reaches the next.
//
// What the opener touches, and how a sheet provides it:
// - txtDetailSerial: the base's hidden box.
// - txtTestFields and lblFieldsCaption: the boxes and their caption labels,
//   by index, added with addTestField() (which names them
//   txtTestFields_<i> and lblFieldsCaption_<i>). A box is a one-line edit or
//   a box of several lines (ui::LineBox, ui::TextBox).
// - Named members (pHides of FCbc, gBlnMorphologyYesNo of FSemen1): declare
//   each as a Qt property of exactly that name on the sheet class:
//       Q_PROPERTY(QString pHides MEMBER pHides)
//       QString pHides;
//   setMember() writes it; a sheet without the property makes the opening
//   fail with an error naming the sheet and the member, so a missing or
//   misspelt one shows at its first opening instead of being ignored.
// - txtTestType of FPCRHepaBCTB: a child QLineEdit with that object name.
//
// When a sheet closes, the keyboard goes to the result grid (grdTestResults)
// of direct entry when the laboratory works in direct mode, else of
// fixed-format result entry, whichever window opened the sheet; nothing
// happens when that window is not open.
class ResultSheet : public QDialog
{
    Q_OBJECT

public:
    explicit ResultSheet(QWidget *parent = nullptr);

    QLineEdit *txtDetailSerial = nullptr; // hidden: the booked test's DetailSerial
    QList<QWidget *> txtTestFields;
    QList<QLabel *> lblFieldsCaption;

    // Box i and caption i; a missing index raises lab::Error.
    QWidget *testField(int i) const;
    QLabel *fieldCaption(int i) const;

    QString fieldText(int i) const;
    void setFieldText(int i, const QString &text);
    bool isFieldLocked(int i) const;
    void setFieldLocked(int i, bool locked);

    // Writes the property `name` of the sheet class (see above); raises
    // lab::Error when the class declares none of that name.
    void setMember(const char *name, const QVariant &value);
    // The child box of that object name's text; raises lab::Error when there is none.
    void setBoxText(const QString &objectName, const QString &text);
    QString boxText(const QString &objectName) const;

    void done(int result) override;

protected:
    // Adds the next box and its caption, named as the control arrays are; returns its index.
    int addTestField(QWidget *box, QLabel *caption);

private:
    QLineEdit *namedBox(const QString &objectName) const;
};

// The sheet classes by name ("FCbc", "FCulture", ...). The libraries that
// hold sheets register them when the program starts; a code whose sheet is
// not registered is refused by the opener with a message.
class ResultSheets
{
public:
    using Factory = std::function<ResultSheet *(QWidget *parent)>;

    static ResultSheets &instance();

    // A second registration of a name replaces the first.
    void registerSheet(const QString &name, Factory factory);
    template <class S>
    void registerSheet(const QString &name)
    {
        static_assert(std::is_base_of_v<ResultSheet, S>, "a result sheet derives from lab::ResultSheet");
        registerSheet(name, [](QWidget *parent) -> ResultSheet * { return new S(parent); });
    }
    void unregisterSheet(const QString &name);
    bool isRegistered(const QString &name) const { return m_factories.contains(name); }

    // A new sheet of that class over `parent`; null when none is registered.
    ResultSheet *create(const QString &name, QWidget *parent) const;

private:
    ResultSheets() = default;

    QHash<QString, Factory> m_factories;
};

} // namespace lab
