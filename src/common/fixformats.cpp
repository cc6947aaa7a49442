/*
 * Opens the fixed-format result sheet that belongs to a test's code. One table, built on first
 * use, gives for each code the sheet, its settings for result entry and for direct entry, its
 * section and its label changes. openFixFormatSheet looks up the code, creates the sheet and
 * applies the settings in two steps, one before and one after the detail serial is written into
 * it, then runs it modally and destroys it. A small event filter can send the sheet a Right arrow
 * once it is first activated.
 */
#include "common/fixformats.h"

#include "common/resultsheet.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

#include <limits>

namespace lab {

namespace {

using Kind = LabelSetting::Kind;
// Short names for the arguments of entry and direct, so that a table row can be read without
// knowing the order of the parameters.
constexpr SheetInstance Default = SheetInstance::Default;
constexpr SheetInstance New = SheetInstance::New;
constexpr bool Trim = true;
constexpr bool AsStored = false;
constexpr bool Right = true;
// Used by the result entry of TagFluidOnly1 and tblFluidCytology1; the same codes still get the
// arrow in direct entry, because direct has no way to turn it off.
constexpr bool NoRight = false;

// Result entry always trims the test name.
SheetOpening entry(SheetInstance instance, SheetSettings settings = {}, bool rightArrow = Right)
{
    return {instance, Trim, rightArrow, std::move(settings)};
}

// Direct entry opens every sheet with its first box ready for typing, as
// result entry does: a sheet left on its save button took the first value
// typed nowhere, and Enter then put the second value into the first box.
SheetOpening direct(SheetInstance instance, bool trimName, SheetSettings settings = {})
{
    return {instance, trimName, Right, std::move(settings)};
}

// The tokens reach the sheet as its member pHides after the serial is set. A row that does not use
// this leaves the member untouched.
SheetSettings hides(const QString &tokens)
{
    return {.hides = tokens};
}

// The type is text because it is written into the sheet's txtTestType box.
SheetSettings pcr(const QString &type)
{
    return {.testType = type};
}

// Off is a setting too: false is written to the sheet, whereas a row without this setting writes
// nothing.
SheetSettings morphology(bool on)
{
    return {.morphology = on};
}

// Shared by several rows; changing either constant changes all of them, in both windows.
const SheetSettings patientLines{.patientLines = true};
const SheetSettings specimen60{.specimenLength = 60};

LabelSetting caption(const QString &control, const QString &text)
{
    return {control, Kind::Caption, text};
}

LabelSetting hidden(const QString &control)
{
    return {control, Kind::Hidden, {}};
}

// Several codes may share one sheet and differ only in settings, section or labels. A new code
// needs a row here, and that row must name a sheet that ResultSheets can create.
QList<FixFormat> buildTable()
{
    // The entry doubling lblSGOT1 stands before the one that ties lblSGPT1 to its width, so that a
    // reader applying the list from top to bottom takes the doubled width. Keep that order.
    const QList<LabelSetting> lftRanges{
        caption("lblSGOT1", "SGOT (AST) "),
        caption("lblSGPT1", "SGPT (ALT) "),
        {"lblSGOT1", Kind::DoubleWidth, {}},
        {"lblSGPT1", Kind::WidthOf, "lblSGOT1"},
        caption("lblBilirubinConjugated4", "<= 0.2 mg/dl"),
        caption("lblBilirubinUnconjugated4", "0.1  -  1.0 mg/dl"),
        caption("lblSGOT4", "M: < 35,   F: < 31 U/L"),
        caption("lblSGPT4", "M: < 41,   F: < 31 U/L"),
        caption("lblSAP4", "Upto 258 U/L (37' C)\r\n1 - 12 Y < 727\r\n13-17 Y M:< 935,  F:< 448"),
        caption("lblTotPro4", "Adults: 6.6 - 8.7 g/dl"),
        caption("lblAlbumin4", "3.8 - 5.1 g/dl"),
    };
    // clang-format off
    // Label19 to Label22 are hidden in the layout already; hiding them again keeps the rule whole.
    const QList<LabelSetting> urineUnits{
        caption("lblUnitProtein", "mg/dl"), caption("lblUnitCreatinine", "mg/dl"), hidden("Label19"),
        hidden("Label20"), hidden("Label21"), hidden("Label22"),
    };

    // Each row holds the code, sheet, table, result entry opening, direct entry opening, section
    // and label changes. For example, tblCbcH2H3 opens FCbc with pHides set to "H2 H3" in both
    // windows. Three of the tblCbc rows carry no section name. The two openings are separate, so a
    // change meant for both windows has to be made twice. fixFormat takes the first row that
    // matches, so a repeated code further down would never be reached.
    return {
        {"tblCulture", "FCulture", "tblCulture", entry(New), direct(New, Trim), "A1Culture", {}},
        {"tblCulture2", "FCulture2", "tblCulture2", entry(New), direct(New, Trim), "A1Culture2", {}},
        {"tblUrine", "FUrine", "tblUrine", entry(Default), direct(Default, AsStored), "A2Urine", {}},
        {"tblElectro", "FElectro", "tblElectro", entry(Default), direct(Default, AsStored), "A3ELectro", {}},
        {"tblElectro1", "FElectro1", "tblElectro", entry(Default), direct(Default, Trim), "A3ELectro1", {}},
        // Direct entry opens this code too, as it opens "tblElectro1".
        {"tblElectro2", "FElectro1", "tblElectro", entry(Default), direct(Default, Trim), "A3ELectro2", {}},
        {"tblStone", "FStone", "tblStone", entry(Default), direct(Default, AsStored), "A4Stone", {}},
        {"tblBILIRUBIN", "FBILIRUBIN", "tblBILIRUBIN", entry(Default), direct(Default, AsStored),
         "A5BILIRUBIN", {}},
        {"tblBILIRUBIN0", "FBILIRUBIN", "tblBILIRUBIN", entry(Default), direct(Default, AsStored),
         "A5BILIRUBIN",
         {caption("lblDirect", "Bilirubin Conjugated"), caption("lblIndirect", "Bilirubin Unconjugated")}},
        {"tblCbc", "FCbc", "tblCbc", entry(Default, hides("")), direct(Default, AsStored, hides("")), {}, {}},
        {"tblCbcDLC", "FCbc", "tblCbc", entry(Default, hides("H0 H1 H2 H3")),
         direct(Default, Trim, hides("H0 H1 H2 H3")), "A6Cbc7", {}},
        {"tblCbcH2", "FCbc", "tblCbc", entry(Default, hides("H2")), direct(Default, Trim, hides("H2")), {}, {}},
        {"tblCbcH2H3", "FCbc", "tblCbc", entry(Default, hides("H2 H3")), direct(Default, Trim, hides("H2 H3")),
         {}, {}},
        {"tblCbc2", "FCbc2", "tblCbc2", entry(Default), direct(Default, Trim), "A6Cbc6", {}},
        {"tblProTime", "FProTime", "tblProTime", entry(Default), direct(Default, AsStored), "A7ProTime", {}},
        // Both windows close the INR field and start the clotting time at 30 seconds.
        {"TagtblProTimeNoINR", "FProTime", "tblProTime", entry(Default, {.inrClosed = true, .inrControlTime = "30"}),
         direct(Default, AsStored, {.inrClosed = true, .inrControlTime = "30"}), "A7ProTime", {}},
        {"tblBlood", "FBlood1", "tblBlood", entry(Default, patientLines),
         direct(Default, AsStored, patientLines), "A8Blood1", {}},
        {"vtblBlood", "FBlood2", "vtblBlood", entry(Default, patientLines),
         direct(Default, AsStored, patientLines), "A9Blood2", {}},
        {"tblRbcMorphology", "FRbcMorphology", "tblRbcMorphology", entry(Default), direct(Default, AsStored),
         "A10RbcMorphology", {}},
        {"tblHBsAg", "FHBsAg", "tblHBsAg", entry(Default), direct(Default, AsStored), "A13HBsAg", {}},
        {"tblWidal", "FWidal", "tblWidal", entry(New), direct(New, Trim), "A11Widal", {}},
        {"tblWidal0", "FWidal", "tblWidal", entry(New), direct(New, Trim), "A11Widal",
         {hidden("Label22"), hidden("Label23")}},
        {"tblWidal1", "FWidal1", "tblWidal", entry(New), direct(New, Trim), "A11Widal1", {}},
        // Direct entry uses the shared window of this sheet.
        {"tblBrucella", "FBrucella", "tblBrucella", entry(New), direct(Default, AsStored), "A12Brucella", {}},
        // Direct entry opens this code too, in a window of its own.
        {"tblBrucella1", "FBrucella1", "tblBrucella", entry(New), direct(New, Trim), "A12Brucella1", {}},
        {"tblTyphidot", "FTyphidot", "tblTyphidot", entry(Default), direct(Default, AsStored), "A14Typhidot",
         {}},
        {"tblCytology", "FCytology", "tblCytology", entry(Default), direct(Default, AsStored), "A15Cytology",
         {}},
        // Direct entry takes the specimen from the test name as stored, blanks included.
        {"tblFluidCytology", "FFluidCytology", "tblFluidCytology", entry(Default, specimen60),
         direct(Default, AsStored, specimen60), "A16FluidCytology", {}},
        {"TagFluidOnly", "FFluidCytology", "tblFluidCytology",
         entry(Default, {.specimenLength = 60, .notAvailableField = 15}),
         direct(Default, AsStored, {.specimenLength = 60, .notAvailableField = 15}), "A16FluidCytology", {}},
        {"TagFluidOnly1", "FFluidCytology1", "tblFluidCytology1",
         entry(Default, {.specimenLength = 60, .notAvailableField = 6}, NoRight),
         direct(Default, AsStored, {.specimenLength = 60, .notAvailableField = 6}), "A16FluidCytology1", {}},
        {"tblFluidCytology1", "FFluidCytology1", "tblFluidCytology1", entry(Default, specimen60, NoRight),
         direct(Default, AsStored, specimen60), "A16FluidCytology1", {}},
        {"tblStool", "FStool", "tblStool", entry(Default), direct(Default, AsStored), "A18Stool", {}},
        {"tblBone", "FBone", "tblBone", entry(Default), direct(Default, AsStored), "A19Bone", {}},
        {"tblHisto", "FHisto", "tblHisto", entry(Default), direct(Default, AsStored), "A20Histo", {}},
        {"tblLFT", "FLFT", "tblLFT", entry(Default), direct(Default, AsStored), "A21LFT", {}},
        {"tblLFT1", "FLFT", "tblLFT", entry(Default), direct(Default, AsStored), "A21LFT", lftRanges},
        // The sheet writes through the view; its section reads the same rows from tblHBsAg.
        {"vtblHBsAg", "FHBsAg1", "vtblHBsAg", entry(Default), direct(Default, AsStored), "A13HBsAg", {}},
        {"tblElectroPhoresis", "FElecPhs", "tblElectroPhoresis", entry(Default), direct(Default, AsStored),
         "A22ElcPhr", {}},
        {"tblUrineProCreaRatio", "FUrineProCreaRatio", "tblUrineProCreaRatio", entry(Default),
         direct(Default, AsStored), "A23UrineProCreaRatio", {}},
        {"tblUrineProCreaRat1", "FUrineProCreaRatio", "tblUrineProCreaRatio", entry(Default),
         direct(Default, AsStored), "A23UrineProCreaRatio", urineUnits},
        {"tblUrineCalCreaRatio", "FUrineCalCreaRatio", "tblUrineCalCreaRatio", entry(Default),
         direct(Default, AsStored), "A24UrineCalCreaRatio", {}},
        {"tblProteinLevel", "FProteinLevel", "tblProteinLevel", entry(Default), direct(Default, AsStored),
         "A25ProteinLevel", {}},
        {"tblLipdsProfile", "FLipdsProfile", "tblLipdsProfile", entry(Default), direct(Default, AsStored),
         "A26LipdsProfile", {}},
        {"tblMilkAnalysis", "FMilkAnalysis", "tblMilkAnalysis", entry(Default, {.specimenLength = 30}),
         direct(Default, AsStored, {.specimenLength = 30}), "A27MilkAnalysis", {}},
        {"tblPCRHepaBCTB0", "FPCRHepaBCTB", "tblPCRHepaBCTB", entry(Default, pcr("0")),
         direct(Default, Trim, pcr("0")), "A28FDiagHepaBCTB", {}},
        {"tblPCRHepaBCTB1", "FPCRHepaBCTB", "tblPCRHepaBCTB", entry(Default, pcr("1")),
         direct(Default, Trim, pcr("1")), "A29FDiagHepaBCTB", {}},
        {"tblPCRHepaBCTB2", "FPCRHepaBCTB", "tblPCRHepaBCTB", entry(Default, pcr("2")),
         direct(Default, Trim, pcr("2")), "A35FDiagHepaBCTB", {}},
        {"tblPCRHepaBCTB3", "FPCRHepaBCTB", "tblPCRHepaBCTB", entry(Default, pcr("3")),
         direct(Default, Trim, pcr("3")), "A35FDiagHepaBCTB3", {}},
        {"tblPCRHepaBCTB4", "FPCRHepaBCTB", "tblPCRHepaBCTB", entry(Default, pcr("4")),
         direct(Default, Trim, pcr("4")), "A35FDiagHepaBCTB3", {}},
        // The sheet lays this code out as type 0; only its printed section is its own.
        {"tblPCRHepaBCTB5", "FPCRHepaBCTB", "tblPCRHepaBCTB", entry(Default, pcr("0")),
         direct(Default, Trim, pcr("0")), "A28FDiagHepaBCTB4", {}},
        {"tblPCRHepaBCTB6", "FPCRHepaBCTB", "tblPCRHepaBCTB", entry(Default, pcr("6")),
         direct(Default, Trim, pcr("6")), "A35FDiagHepaBCTB6", {}},
        {"tblSemen1", "FSemen1", "tblSemen1", entry(Default, morphology(false)),
         direct(Default, Trim, morphology(false)), "A17Semen1", {}},
        // The flag follows the trimmed code, as every other choice does.
        {"tblSemen3", "FSemen1", "tblSemen1", entry(Default, morphology(true)),
         direct(Default, Trim, morphology(true)), "A17Semen1", {{"gBlnMorphologyYesNo", Kind::Member, {}}}},
        {"tblSemen2", "FSemen2", "tblSemen2", entry(Default), direct(Default, AsStored), "A30Semen2", {}},
        {"tblVolume", "FVolume", "tblVolume", entry(Default), direct(Default, AsStored), "A31Volume", {}},
        // Direct entry opens this code too; the sheet keeps the caption "V M A " when it labels its fields.
        {"tblVolumeTag", "FVolume", "tblVolume", entry(Default, {.volumeLabel = true}),
         direct(Default, Trim, {.volumeLabel = true}), "A32Volume", {}},
        // Direct entry opens this code too.
        {"tblT3T4TSH", "FT3T4TSH", "tblT3T4TSH", entry(Default), direct(Default, Trim), "A33T3T4TSH", {}},
        {"tblGTT", "FGTT", "tblGTT", entry(Default), direct(Default, Trim), "A34GTT", {}},
        // Direct entry opens this code too.
        {"vHer2Neu", "FHer2Neu", "vHer2Neu", entry(Default), direct(Default, Trim), "A36Her2Neu", {}},
    };
    // clang-format on
}

// Sends the Right arrow to the sheet's focused box once the sheet has been
// activated, as a user's key after it opens: the sheet's own keyboard takes it.
class RightArrowOnActivation : public QObject
{
public:
    // The sheet is also the parent, so the filter goes with it if the sheet is destroyed before it
    // is ever activated, and a queued press is then dropped.
    explicit RightArrowOnActivation(QWidget *sheet)
        : QObject(sheet)
        , m_sheet(sheet)
    {
        sheet->installEventFilter(this);
    }

protected:
    // Returns false in every case, so the sheet still handles its own activation.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_sheet && event->type() == QEvent::WindowActivate) {
            // Removed at the first activation, so coming back to the sheet from another window
            // does not send the arrow again.
            m_sheet->removeEventFilter(this);
            // Queued: the activation gives the focus to a box after this event.
            QMetaObject::invokeMethod(this, &RightArrowOnActivation::press, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Sends both halves of the keystroke, then disposes of the object, whose work is done.
    void press()
    {
        QWidget *target = QApplication::focusWidget();
        // The focus may be nowhere or in another window by the time the queued call runs; the
        // sheet itself then takes the key, so that no other window receives it.
        if (!target || target->window() != m_sheet)
            target = m_sheet;
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        // sendEvent returns only after the key has been handled, so any move of the focus the key
        // makes directly has already happened when the focus is read again below.
        QApplication::sendEvent(target, &down);
        // The release reaches whatever has the focus by then, as a key's does:
        // the box the arrow moved to, which then knows to ignore it.
        QWidget *released = QApplication::focusWidget();
        if (!released || released->window() != m_sheet)
            released = m_sheet;
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(released, &up);
        // Deferred because this method is still running on the object.
        deleteLater();
    }

    QWidget *m_sheet;
};

// Direct entry hands over the DetailSerial as a whole number.
qint64 wholeNumber(const QString &text)
{
    const qint64 n = text::roundHalfEven(text::val(text));
    // The result must fit 32 bits although it is held in 64: 2147483647 passes and 2147483648
    // raises Overflow. The error leaves openFixFormatSheet before a sheet has been created.
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        throw Error(ErrorCode::Overflow, QStringLiteral("Overflow"));
    return n;
}

// Settings made before the title and the serial are written. `testName` arrives trimmed or as
// stored, as the opening asks.
void applyBeforeCaption(ResultSheet &sheet, const SheetSettings &s, const QString &testName)
{
    // Field 2 is both greyed and locked. The control time goes into field 0, and is looked at only
    // when the INR is closed.
    if (s.inrClosed) {
        sheet.fieldCaption(2)->setEnabled(false);
        sheet.setFieldLocked(2, true);
        if (!s.inrControlTime.isEmpty())
            sheet.setFieldText(0, s.inrControlTime);
    }
    // The name replaces only this exact placeholder, so any other text in field 0 is kept. Where
    // the name is used as stored, leading blanks count towards the length: with a limit of 60, two
    // blanks leave room for 58 further characters.
    if (s.specimenLength > 0 && sheet.fieldText(0) == QLatin1String("Default From Slip..."))
        sheet.setFieldText(0, testName.left(s.specimenLength));
    // Tests whether the setting is given, not whether it is true, so false is passed on as well.
    if (s.morphology)
        sheet.setMember("gBlnMorphologyYesNo", *s.morphology);
}

// Runs after the serial has been set, so what it writes replaces whatever the sheet put into the
// same fields in response to the serial.
void applyAfterSerial(ResultSheet &sheet, const SheetSettings &s, const SheetRequest &request)
{
    if (s.hides)
        sheet.setMember("pHides", *s.hides);
    // Both lines are overwritten without looking at what they hold: the patient's name in field 1
    // and fName in field 0.
    if (s.patientLines) {
        sheet.setFieldText(1, request.patientName);
        sheet.setFieldText(0, request.fName);
    }
    // Field 0 is a valid choice, so a negative number stands for none. The index must name an
    // existing box, because the box is used without a null check.
    if (s.notAvailableField >= 0) {
        QWidget *box = sheet.testField(s.notAvailableField);
        sheet.setFieldLocked(s.notAvailableField, true);
        // QLineEdit is not a QFrame and has its own switch for the border, so the two kinds of box
        // are handled apart.
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setFrame(false);
        else if (auto *frame = qobject_cast<QFrame *>(box))
            frame->setFrameShape(QFrame::NoFrame);
        // Tab passes over the box, but a click can still put the focus there.
        box->setFocusPolicy(Qt::ClickFocus);
        box->setProperty("Tag", QStringLiteral("Cytology Not Available.."));
        sheet.fieldCaption(s.notAvailableField)->setEnabled(false);
    }
    if (s.testType) {
        const QString type = QStringLiteral("txtTestType");
        sheet.setBoxText(type, *s.testType);
        // The type is read back from the box, so the decision rests on what the sheet now holds.
        // Only type 2 with an empty field 1 takes the test name, cut to 60 characters. It is
        // trimmed here whichever form the opening chose, since it comes from the request.
        if (sheet.boxText(type) == QLatin1String("2") && sheet.fieldText(1).isEmpty())
            sheet.setFieldText(1, request.testName.trimmed().left(60));
    }
    // Written directly into the caption of field 1, after the serial is set.
    if (s.volumeLabel)
        sheet.fieldCaption(1)->setText(QStringLiteral("V M A "));
}

} // namespace

// The list is built at the first call and never changed afterwards, so the row pointers that
// fixFormat hands out stay valid while the program runs.
const QList<FixFormat> &fixFormats()
{
    static const QList<FixFormat> table = buildTable();
    return table;
}

// Blanks around the code are ignored but case matters: " tblLFT1 " finds its row and "tbllft1"
// gives null. An empty code gives null without a search.
const FixFormat *fixFormat(const QString &code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return nullptr;
    for (const FixFormat &row : fixFormats()) {
        if (row.code == trimmed)
            return &row;
    }
    return nullptr;
}

// The layout number is the index into the list: 0 gives "A6Cbc", 5 gives "A6Cbc5", and -1 or 6
// gives an empty string. A6Cbc6 and A6Cbc7 are absent because the table assigns them to codes of
// their own.
QString bloodCountSection(int layoutNumber)
{
    static const char *const sections[] = {"A6Cbc", "A6Cbc1", "A6Cbc2", "A6Cbc3", "A6Cbc4", "A6Cbc5"};
    if (layoutNumber < 0 || layoutNumber >= int(std::size(sections)))
        return {};
    return QString::fromLatin1(sections[layoutNumber]);
}

// True means that the sheet was shown and closed again, not that anything was saved, since the
// result of exec is not passed on. False covers a direct entry serial of 0, an unknown code and a
// sheet that cannot be created; only the last of these shows a message.
bool openFixFormatSheet(SheetCaller caller, const SheetRequest &request, QWidget *owner)
{
    const QString suffix = QStringLiteral("  For Patinet Id: ") + request.labNo + QStringLiteral(".  (")
                           + request.patientName + QStringLiteral(")");
    QString serial = request.detailSerial;
    // Direct entry's serial is made whole before use: "12.5" becomes "12", and "0.4" becomes 0 and
    // opens nothing. Any other caller's text goes to the sheet unchanged.
    if (caller == SheetCaller::DirectEntry) {
        const qint64 number = wholeNumber(request.detailSerial);
        if (number == 0)
            return false;
        serial = QString::number(number);
    }
    const FixFormat *row = fixFormat(request.code);
    if (!row)
        return false;
    const SheetOpening &opening = row->opening(caller);

    // A QPointer turns null if the sheet is destroyed elsewhere, for instance together with its
    // owner while exec is running.
    const QPointer<ResultSheet> sheet = ResultSheets::instance().create(row->sheet, owner);
    if (!sheet) {
        ui::msgBox(QStringLiteral("The result sheet ") + row->sheet
                       + QStringLiteral(" is not available in this version."),
                   ui::Style::Information, QStringLiteral("Korvi Vemo"));
        return false;
    }
    // Destroys the sheet on every way out from here, including an exception from a setting. If the
    // sheet is already gone the pointer is null and the delete does nothing.
    const auto release = qScopeGuard([&sheet] { delete sheet.data(); });

    const QString testName = opening.trimName ? request.testName.trimmed() : request.testName;
    // This order matters: the first settings, then the title, then the serial, then the settings
    // that must stand after the sheet has reacted to the serial.
    applyBeforeCaption(*sheet, opening.settings, testName);
    sheet->setWindowTitle(testName + suffix);
    sheet->txtDetailSerial->setText(serial);
    applyAfterSerial(*sheet, opening.settings, request);
    // Has to be in place before exec, which shows the sheet and so leads to the activation it
    // waits for. The sheet owns the object, so nothing here deletes it.
    if (opening.rightArrow)
        new RightArrowOnActivation(sheet);
    sheet->exec();
    return true;
}

} // namespace lab
