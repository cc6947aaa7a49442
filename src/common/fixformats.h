#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace lab {

// The two windows that open result sheets: fixed-format result entry and
// direct entry. They open the same sheets for the same codes, with a few
// differences each keeps in its own columns of the table.
enum class SheetCaller { ResultEntry, DirectEntry };

// The sheet's one shared window or a window of its own. Every opening builds
// a new dialog here (see ResultSheet), so this is kept as data only.
enum class SheetInstance { Default, New };

// What the opener sets on a sheet besides its caption and txtDetailSerial.
// The first three are set before the caption, the others after the serial.
struct SheetSettings
{
    // Field 0 holding "Default From Slip..." gets this many characters of
    // the test name; 0: nothing.
    int specimenLength = 0;
    std::optional<bool> morphology = {}; // the sheet's gBlnMorphologyYesNo
    // The INR field (2) is locked and its caption disabled; the control time
    // (field 0) then gets inrControlTime unless it is empty.
    bool inrClosed = false;
    QString inrControlTime = {};

    std::optional<QString> hides = {}; // the blood count's pHides
    bool patientLines = false;         // field 1 gets the patient's name, then field 0 the FName
    // This field is locked, drawn flat, out of the tab order and tagged
    // "Cytology Not Available..", and its caption disabled; -1: none.
    int notAvailableField = -1;
    std::optional<QString> testType = {}; // the PCR sheet's txtTestType
    bool volumeLabel = false;             // caption 1 becomes "V M A "

    friend bool operator==(const SheetSettings &, const SheetSettings &) = default;
};

// How one of the two windows opens a code's sheet.
struct SheetOpening
{
    SheetInstance instance = SheetInstance::Default;
    bool trimName = true;   // the test name loses its blanks around before it is used
    bool rightArrow = true; // a Right arrow reaches the sheet once it has the focus
    SheetSettings settings;

    friend bool operator==(const SheetOpening &, const SheetOpening &) = default;
};

// A change the patient report makes on a printed section just placed, by
// the control's name.
struct LabelSetting
{
    enum class Kind {
        Caption,     // the label's caption becomes `value`
        Hidden,      // the label is not visible
        DoubleWidth, // the label's width is doubled
        WidthOf,     // the label takes the width of the label named in `value`
        Member,      // the section's Boolean member of that name is set True
    };
    QString control;
    Kind kind = Kind::Caption;
    QString value;

    friend bool operator==(const LabelSetting &, const LabelSetting &) = default;
};

// One fixed-format code (Tests.FixFormatFrom): its sheet, the table the
// sheet reads and writes, how each window opens it and its printed section.
struct FixFormat
{
    QString code;
    QString sheet;       // the sheet class's registered name
    QString resultTable; // a table or updatable view, keyed by DetailSerial
    SheetOpening resultEntry;
    SheetOpening directEntry;
    // The printed section; empty when the blood count's stored layout
    // number chooses it (bloodCountSection()).
    QString section;
    QList<LabelSetting> labels; // made on the section once it is placed

    const SheetOpening &opening(SheetCaller caller) const
    {
        return caller == SheetCaller::ResultEntry ? resultEntry : directEntry;
    }
    bool sectionByLayoutNumber() const { return section.isEmpty(); }
};

// Every code, in the order they are tried.
const QList<FixFormat> &fixFormats();

// The row of a code: the code loses its blanks around once and is compared
// exactly, letter case included. Null for any other text, empty included.
const FixFormat *fixFormat(const QString &code);

// The blood count's printed section for a stored layout number 0 to 5; empty
// for any other number.
QString bloodCountSection(int layoutNumber);

// What the caller's window hands the opener.
struct SheetRequest
{
    QString code;                      // Tests.FixFormatFrom as stored
    QString detailSerial;              // the booked test's DetailSerial, as the caller's grid shows it
    QString testName;                  // as stored (the opener trims where the window does)
    QString labNo, patientName, fName; // the caller's boxes 2, 3 and 4
};

// Opens the code's sheet modally over `owner` (the main window) with its
// caption, serial and settings, and returns once it has closed. False,
// silently, for a code that has no sheet (or a DetailSerial of 0 from direct
// entry); false after a message naming the sheet when the code's sheet class
// is not registered. Errors of the sheet or of its preparation are raised to
// the caller, whose handler reports them.
bool openFixFormatSheet(SheetCaller caller, const SheetRequest &request, QWidget *owner);

} // namespace lab
