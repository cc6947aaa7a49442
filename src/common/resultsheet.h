#pragma once

#include "common/sheetrow.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <type_traits>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lab {

namespace ui {
class StatusPanels;
}

// ---------------------------------------------------------------------------
// A result sheet is written as a description: the table it keeps, one
// SheetBox per box, and the few sheet-wide choices below. The base dialog
// (ResultSheet) builds the window from it and does the rest: the first
// activation reads the booked test's row (or shows the boxes' initial texts),
// sizes the boxes from the catalogue and captions them by column name; the
// save writes every box into its column in one transaction (a prompt or an
// untouched template as an empty text), refusing the save when another
// workstation changed the row since it was read, and asks before saving a
// new sheet on which nothing was typed; the
// keyboard (Enter, Up/Down, Y/N and the arrows on the save button, F5 and
// Ctrl+W in boxes of several lines, the key filter, one-key codes,
// templates, normalisers on leaving, moving on from a full box); and the
// focus handed back to the opener's grid on closing. A sheet's own file is
// its description plus, where its behaviour is its own, overrides of the
// hooks in ResultSheet (see "Hooks"). src/sheets/chemistry/flipdsprofile.cpp
// is the example.
// ---------------------------------------------------------------------------

// Where the focus goes after a one-key code or a full box.
namespace SheetFocus {
inline constexpr int Stay = -1;
inline constexpr int NextBox = -2;    // the next box; the save button after the last
inline constexpr int SaveButton = -3; // "&Save ? (Y/N)"
// Any other value: that box.
} // namespace SheetFocus

// A box whose whole text, blanks around removed, is `key` becomes `text`,
// and the focus goes to `focus`. Runs on every change, the loading of a
// stored row included. With `trimmed` false the text itself must be the
// key: a blank beside it ("0 ") is no code.
struct OneKeyCode
{
    QString key;
    QString text;
    int focus = SheetFocus::Stay;
    bool caseSensitive = true;
    bool trimmed = true;
};

// Characters a numeric box takes: Backspace, ".", "/" and the digits.
inline constexpr const char *NumericKeys = "./0123456789";

struct SheetBox
{
    // Replaced by the column's name at the first activation, unless `fixedCaption`.
    QString caption;
    bool fixedCaption = false;
    // 0: the column's defined size (set at the first activation).
    int maxLength = 0;
    // A box of several lines (fixed-pitch font, spans the sheet's width);
    // `lines` high; `fontPoints` 0 keeps the sheet's size.
    bool multiLine = false;
    int lines = 4;
    int fontPoints = 0;
    // The characters typed that the box takes (control keys always pass);
    // empty: every character. NumericKeys plus a box's exceptions, say.
    QString keys;
    QString initialText; // what a new row starts with
    // What goes into the box ("Enter Result ..."), shown in a new sheet in
    // place of an initial text and offered selected, so typing replaces it.
    // It is never a result: a box still holding it is stored empty.
    QString prompt;
    QString unit;        // lblValue_<i>, beside the box
    QString range;       // lblNormal_<i>, the normal range shown
    QString hint;        // the box's tag: panel 1 of the status bar while it has the focus
    QList<OneKeyCode> codes;
    // Put into the box when it is entered empty, all of it selected (also by
    // the click that enters the box), so typing replaces it. Untouched, it
    // is taken out again when the box is left and never stored, unless
    // `keepTemplate`: a report whose place-holders are filled in, kept as offered.
    QString templateText;
    bool keepTemplate = false;
    // What the text becomes when the box is left, given the text and the
    // box's length limit (see resultsheetnumbers.h for the stock ones).
    std::function<QString(const QString &, int)> onLeave;
    bool locked = false;
    bool tabStop = true;
    // Starts a new column of boxes beside the ones before it, at the top.
    bool newColumn = false;
    // A one-line box on the row of the one-line box before it, with its
    // caption and unit after that box (grams and milligrams side by side);
    // it shows no range.
    bool sameRow = false;
    // Where a one-line box puts its text: numbers stand right-aligned.
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // How many digits a one-line box shows at least; 0: as wide as what the
    // sheet itself writes into it.
    int width = 0;
    // A rule under a one-line box, as under the second number of a written
    // subtraction; no box goes beside it.
    bool ruleBelow = false;
    // A heading on a line of its own above the box ("Chemical Examination:-"),
    // named `headingName`, or lblHeading_<i> when that is empty.
    QString heading;
    QString headingName;
};

// How the focus moves on by itself when a box's text reaches its limit.
enum class AutoAdvance {
    Off,
    NextBox,       // to the next box; nothing at the last one
    NextBoxOrSave, // to the next box, or from the last to the save button
};

struct SheetDescription
{
    QString table;        // a table or updatable view the catalogue defines
    int columnOffset = 1; // box i keeps column columnOffset + i; column 0 is DetailSerial
    QList<SheetBox> boxes;

    QString captionSuffix = QStringLiteral(":");
    int captionWidth = 0; // column names padded to this many characters before the suffix
    QChar captionFill = QLatin1Char(' '); // what pads them: blanks, or a leader of dashes
    QString rangeHeading; // heading over the ranges ("Normal"), lblNormalHeading
    // One-line boxes side by side, with their captions (and units and
    // ranges), this many to a row; a box of several lines takes a row of its own.
    int boxesPerRow = 1;

    // Enter breaks the line in a box of several lines; otherwise Enter moves
    // on from every box.
    bool enterInMultiLine = true;
    // F5 and Ctrl+W leave a box of several lines; otherwise they do nothing there.
    bool multiLineLeaveKeys = true;
    AutoAdvance autoAdvance = AutoAdvance::Off;
    bool hints = false; // the status bar shows the focused box's hint

    // The error boxes' titles of the first activation's steps.
    QString openingTitle = QStringLiteral("Test Detail Opening Failed. Please Try Again.");
    QString sizeTitle = QStringLiteral("Test Get Field Size Failed. Please Try Again.");
    QString displayTitle = QStringLiteral("Test Detail Display Failed. Please Try Again.");
    QString saveTitle = QStringLiteral("Test Detail Saving Failed. Please Try Again.");
    // A sheet's own rule that fails while the operator types (a hook).
    QString entryTitle = QStringLiteral("Test Detail Entry Failed. Please Try Again.");
};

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
//   by index (txtTestFields_<i>, lblFieldsCaption_<i>), built from the
//   description. A box is a one-line ui::LineBox or a ui::TextBox of several lines.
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
    // A sheet built by hand with addTestField() (no table of its own).
    explicit ResultSheet(QWidget *parent = nullptr);
    // A sheet built from its description.
    ResultSheet(SheetDescription description, QWidget *parent);
    ~ResultSheet() override;

    QLineEdit *txtDetailSerial = nullptr; // hidden: the booked test's DetailSerial
    QList<QWidget *> txtTestFields;
    QList<QLabel *> lblFieldsCaption;
    QList<QLabel *> lblValue;  // units, by box; null where a box has none
    QList<QLabel *> lblNormal; // ranges, by box; null where a box has none
    QPushButton *cmdSave = nullptr;

    const SheetDescription &description() const { return m_description; }

    // Box i and caption i; a missing index raises lab::Error.
    QWidget *testField(int i) const;
    QLabel *fieldCaption(int i) const;
    int fieldCount() const { return int(txtTestFields.size()); }

    QString fieldText(int i) const;
    void setFieldText(int i, const QString &text);
    bool isFieldLocked(int i) const;
    void setFieldLocked(int i, bool locked);
    bool isMultiLine(int i) const;
    int maxLength(int i) const;

    // Writes the property `name` of the sheet class (see above); raises
    // lab::Error when the class declares none of that name.
    void setMember(const char *name, const QVariant &value);
    // The child box of that object name's text; raises lab::Error when there is none.
    void setBoxText(const QString &objectName, const QString &text);
    QString boxText(const QString &objectName) const;

    // The first activation's steps, public as the sheets' own procedures are.
    void GetTestFieldsSize();
    void ShowEntredTestDetails();
    // Writes the row and closes; a refused or failed save says why and keeps the sheet open.
    void save();

    void done(int result) override;

protected:
    // Adds the next box and its caption, named as the control arrays are; returns its index.
    int addTestField(QWidget *box, QLabel *caption);

    // Hooks: override only what is the sheet's own; the base's are empty.
    // Its own steps after the first activation has read the row.
    virtual void loaded() {}
    // A box's text changed (typed, or set by the sheet or the loading), after
    // the base's codes: computed values go here.
    virtual void boxChanged(int i) {}
    // A key pressed in box i before the base's rules; true: taken.
    virtual bool boxKey(int i, QKeyEvent *event) { return false; }
    // After the base's focus steps (first-focus redirect, template, selection).
    virtual void boxEntered(int i) {}
    // The template box i is offered when it is entered empty: the
    // description's, unless the sheet works one out (a proposed conclusion).
    virtual QString templateFor(int i) const;
    // After the base's template withdrawal and normaliser.
    virtual void boxLeft(int i) {}
    // Whether Down and a full box may move on to box i (the blood count
    // skips boxes that cannot take the focus); false sends them to the save button.
    virtual bool takesFocus(int i) const { return true; }
    // Whether box i, full after a change, moves the focus on (the sheet's
    // description says where); false: the focus stays where the change left it.
    virtual bool movesOnWhenFull(int i) const { return true; }

    // Moves the focus as SheetFocus says, from box `from`.
    void moveFocus(int from, int target);
    // True until the first box has had the focus: the stored row is being
    // filled in (sheets that stay quiet while loading test it).
    bool firstFocusPending() const { return m_firstFocus; }
    // Whether the first activation found a stored row for the booked test.
    bool rowStored() const { return m_loaded.has_value(); }
    void setHint(const QString &text);

    void showEvent(QShowEvent *event) override;
    // A sheet is as wide as its caption needs, shown whole in its title bar.
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class SheetWriting;

    void build();
    void widenForTitle();
    void firstActivation();
    qint64 detailSerial() const; // txtDetailSerial's number; 0 when it holds none
    // Where the sheet's boxes are stored.
    SheetRow storedRow() const;
    int boxIndex(const QObject *object) const;
    QWidget *firstFocusTarget() const;
    // Runs a hook under the entry trap; false when it failed.
    bool hook(const std::function<void()> &step);
    // The same for a step of the sheet's own, whose writes are not the operator's typing.
    bool sheetStep(const std::function<void()> &step);
    void onTextChanged(int i);
    void onEntered(int i, Qt::FocusReason reason);
    void onLeft(int i);
    // Texts the sheet offered that are no result: the box's prompt, or a
    // template it takes back when left untouched. Neither is ever stored.
    bool holdsPrompt(int i) const;
    bool holdsUntouchedTemplate(int i) const;
    // Whether a new sheet with nothing typed is to be saved: the operator is asked.
    bool saveUntyped();
    // A click entering box i (the box or its viewport) onto the text just offered.
    bool onBoxMouse(int i, QEvent *event);
    bool onBoxKeyPress(int i, QKeyEvent *event);
    bool onBoxKeyRelease(int i, QKeyEvent *event);
    bool onSaveKeyPress(QKeyEvent *event);
    void saveRow();
    QLineEdit *namedBox(const QString &objectName) const;

    SheetDescription m_description;
    bool m_described = false;
    bool m_activated = false;
    bool m_firstFocus = true;
    bool m_skipKeyUp = false;
    // From the end of the first activation on, a change of a box that no step
    // of the sheet made is the operator's: something was typed.
    bool m_tracking = false;
    bool m_typed = false;
    int m_sheetWriting = 0;
    QHash<int, QString> m_offered; // the templates put into boxes entered empty
    int m_offeredToClick = -1;     // the box entered by a click onto an offered text
    bool m_swallowingClick = false;
    std::optional<QVariantList> m_loaded; // the sheet's columns as read; none: no row
    QStringList m_columns;                // the sheet's columns, by box
    QString m_keyColumn;
    ui::StatusPanels *m_status = nullptr;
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
