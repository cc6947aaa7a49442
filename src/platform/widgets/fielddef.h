#pragma once

#include <QColor>
#include <QFlags>
#include <QString>
#include <QStringList>

namespace lab::widgets {

// What kind of value a field holds, and so which editor it gets and what
// value() gives: text kinds a QString, WholeNumber a qint64, Number a double,
// Money a text::Currency, Date a QDate, DateTime a QDateTime (wall clock),
// YesNo a bool.
enum class FieldKind {
    Line,
    MultiLine,
    WholeNumber,
    Number,
    Money,
    Date,
    DateTime,
    YesNo,    // a check box carrying the caption
    HelpList, // a line with a drop-down of values beside it
    FilePath, // a line with a "..." button opening a file dialog
    Password, // typed characters show as "*"; a loaded value is never shown
    Hidden,   // kept for its value, never shown
};

enum class FieldFlag {
    None = 0,
    Hidden = 1,       // neither the editor nor its caption is shown
    NeverEnabled = 2, // shown, never typed into (its companions still work)
    Required = 4,     // may not be left blank (the owner says what happens)
    ShowsChoice = 8,  // a help list shows the entry its box holds ("??.." for none), not only its arrow
    NotNegative = 16, // an amount below zero is refused
};
Q_DECLARE_FLAGS(FieldFlags, FieldFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(FieldFlags)

// Where a field stands in a grid of fields. A column of fields is three grid
// columns wide: caption, editor, companions. A row of -1 is the row after
// the last one already placed in the field's column.
struct FieldPlace
{
    int row = -1;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

// Where a help list's values come from. The owner fills the list (the field
// layer runs no SQL): Fixed values as given, OwnColumn the distinct values of
// the field's own column, Query the rows of `sql` (first column the text,
// a second column, when there is one, the value a choice puts in the box).
struct HelpListSource
{
    enum class From { Owner, Fixed, OwnColumn, Query };
    From from = From::Owner;
    QStringList values;
    QString sql;
};

// One field of a data-entry window: its column, caption, kind and place.
struct FieldDef
{
    QString column;          // the row's column it shows
    QString caption;
    FieldKind kind = FieldKind::Line;
    int size = 0;            // most characters; 0: the column's defined size, set when a row is shown
    bool upperCase = false;  // typed letters become capitals
    FieldPlace place;
    int height = 0;          // of a MultiLine editor; 0: a few lines
    QColor background;       // invalid: the usual colour
    FieldFlags flags;
    QString editorName;      // empty: "txtRsFields_<index>"
    QString labelName;       // empty: "Labels_<index>"
    QString companionName;   // of the help list or the file button; empty: editor name + "_list" / "_file"
    HelpListSource helpList;
    QString fileFilter;      // of a FilePath: "MS Excel Sheet (*.xls);;All Files (*)"
    QString fileDialogTitle;

    FieldDef() = default;
    FieldDef(QString columnName, QString captionText, FieldKind fieldKind = FieldKind::Line, int maxLength = 0)
        : column(std::move(columnName))
        , caption(std::move(captionText))
        , kind(fieldKind)
        , size(maxLength)
    {
    }

    // Chained settings, for definitions written as one expression.
    FieldDef &at(int row, int column = 0, int rowSpan = 1, int columnSpan = 1)
    {
        place = {row, column, rowSpan, columnSpan};
        return *this;
    }
    FieldDef &named(const QString &editor, const QString &companion = {})
    {
        editorName = editor;
        companionName = companion;
        return *this;
    }
    FieldDef &labelNamed(const QString &name)
    {
        labelName = name;
        return *this;
    }
    FieldDef &with(FieldFlags more)
    {
        flags |= more;
        return *this;
    }
    FieldDef &capitals()
    {
        upperCase = true;
        return *this;
    }
    FieldDef &tall(int pixels)
    {
        height = pixels;
        return *this;
    }
    FieldDef &coloured(const QColor &colour)
    {
        background = colour;
        return *this;
    }
    FieldDef &helpFrom(HelpListSource::From from, const QStringList &values = {}, const QString &sql = {})
    {
        helpList = {from, values, sql};
        return *this;
    }
    FieldDef &files(const QString &filter, const QString &title = {})
    {
        fileFilter = filter;
        fileDialogTitle = title;
        return *this;
    }

    bool is(FieldFlag flag) const { return flags.testFlag(flag); }
    bool isHidden() const { return kind == FieldKind::Hidden || is(FieldFlag::Hidden); }
    // Kinds whose value is the text shown.
    bool holdsText() const;
};

} // namespace lab::widgets
