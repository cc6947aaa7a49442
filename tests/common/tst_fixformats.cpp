/*
 * Checks the table that maps a test's format code to a result sheet, and the opener that shows the
 * sheet for result entry or direct entry. Two tables of expected rows, one for each caller, are
 * compared with what fixFormat finds, with letters and expectedLabels putting settings and labels
 * into comparable form. The opening tests register StubSheet under the sheet names; it closes
 * itself and leaves what it saw in static members, which open hands to the test. The sheet
 * registry outlives a single test, so a test that changes it has to put the stub back.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "common/resultsheet.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/textbox.h"
#include "platform/ui/windowregistry.h"
#include "testmain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using namespace lab;

namespace {

// The codes as the laboratory's catalogue knows them: result entry's columns.
struct EntryRow
{
    // Doubles as the tag of the data row. The order of the rows counts too, since
    // theCodesComeInTheirOrder compares it with that of fixFormats().
    const char *code;
    const char *sheet;
    // Either "new" or "default"; the test reads whatever is not SheetInstance::New as "default".
    const char *instance;
    const char *table;
    // Written just as letters() prints it, because the two strings are compared whole. "no
    // keystroke" has to stand last: it is cut out and the end trimmed, which would leave a double
    // blank if it stood between two settings.
    const char *settings; // letters with their values; "no keystroke" where no Right arrow is sent
    const char *section;  // "by layout number" where the blood count's layout chooses
    // Empty where the code has no label settings; other names have to be known to expectedLabels.
    const char *labels;   // the name of the section's label settings, below
};

// clang-format off
const EntryRow entryRows[] = {
    {"tblCulture", "FCulture", "new", "tblCulture", "", "A1Culture", ""},
    {"tblCulture2", "FCulture2", "new", "tblCulture2", "", "A1Culture2", ""},
    {"tblUrine", "FUrine", "default", "tblUrine", "", "A2Urine", ""},
    {"tblElectro", "FElectro", "default", "tblElectro", "", "A3ELectro", ""},
    {"tblElectro1", "FElectro1", "default", "tblElectro", "", "A3ELectro1", ""},
    {"tblElectro2", "FElectro1", "default", "tblElectro", "", "A3ELectro2", ""},
    {"tblStone", "FStone", "default", "tblStone", "", "A4Stone", ""},
    {"tblBILIRUBIN", "FBILIRUBIN", "default", "tblBILIRUBIN", "", "A5BILIRUBIN", ""},
    {"tblBILIRUBIN0", "FBILIRUBIN", "default", "tblBILIRUBIN", "", "A5BILIRUBIN", "conjugated"},
    {"tblCbc", "FCbc", "default", "tblCbc", "A()", "by layout number", ""},
    {"tblCbcDLC", "FCbc", "default", "tblCbc", "A(H0 H1 H2 H3)", "A6Cbc7", ""},
    {"tblCbcH2", "FCbc", "default", "tblCbc", "A(H2)", "by layout number", ""},
    {"tblCbcH2H3", "FCbc", "default", "tblCbc", "A(H2 H3)", "by layout number", ""},
    {"tblCbc2", "FCbc2", "default", "tblCbc2", "", "A6Cbc6", ""},
    {"tblProTime", "FProTime", "default", "tblProTime", "", "A7ProTime", ""},
    {"TagtblProTimeNoINR", "FProTime", "default", "tblProTime", "B(30)", "A7ProTime", ""},
    {"tblBlood", "FBlood1", "default", "tblBlood", "C", "A8Blood1", ""},
    {"vtblBlood", "FBlood2", "default", "vtblBlood", "C", "A9Blood2", ""},
    {"tblRbcMorphology", "FRbcMorphology", "default", "tblRbcMorphology", "", "A10RbcMorphology", ""},
    {"tblHBsAg", "FHBsAg", "default", "tblHBsAg", "", "A13HBsAg", ""},
    {"tblWidal", "FWidal", "new", "tblWidal", "", "A11Widal", ""},
    {"tblWidal0", "FWidal", "new", "tblWidal", "", "A11Widal", "notes hidden"},
    {"tblWidal1", "FWidal1", "new", "tblWidal", "", "A11Widal1", ""},
    {"tblBrucella", "FBrucella", "new", "tblBrucella", "", "A12Brucella", ""},
    {"tblBrucella1", "FBrucella1", "new", "tblBrucella", "", "A12Brucella1", ""},
    {"tblTyphidot", "FTyphidot", "default", "tblTyphidot", "", "A14Typhidot", ""},
    {"tblCytology", "FCytology", "default", "tblCytology", "", "A15Cytology", ""},
    {"tblFluidCytology", "FFluidCytology", "default", "tblFluidCytology", "D(60)", "A16FluidCytology", ""},
    {"TagFluidOnly", "FFluidCytology", "default", "tblFluidCytology", "D(60) E(15)", "A16FluidCytology", ""},
    {"TagFluidOnly1", "FFluidCytology1", "default", "tblFluidCytology1", "D(60) E(6) no keystroke",
     "A16FluidCytology1", ""},
    {"tblFluidCytology1", "FFluidCytology1", "default", "tblFluidCytology1", "D(60) no keystroke",
     "A16FluidCytology1", ""},
    {"tblStool", "FStool", "default", "tblStool", "", "A18Stool", ""},
    {"tblBone", "FBone", "default", "tblBone", "", "A19Bone", ""},
    {"tblHisto", "FHisto", "default", "tblHisto", "", "A20Histo", ""},
    {"tblLFT", "FLFT", "default", "tblLFT", "", "A21LFT", ""},
    {"tblLFT1", "FLFT", "default", "tblLFT", "", "A21LFT", "liver ranges"},
    {"vtblHBsAg", "FHBsAg1", "default", "vtblHBsAg", "", "A13HBsAg", ""},
    {"tblElectroPhoresis", "FElecPhs", "default", "tblElectroPhoresis", "", "A22ElcPhr", ""},
    {"tblUrineProCreaRatio", "FUrineProCreaRatio", "default", "tblUrineProCreaRatio", "", "A23UrineProCreaRatio", ""},
    {"tblUrineProCreaRat1", "FUrineProCreaRatio", "default", "tblUrineProCreaRatio", "", "A23UrineProCreaRatio",
     "units mg/dl"},
    {"tblUrineCalCreaRatio", "FUrineCalCreaRatio", "default", "tblUrineCalCreaRatio", "", "A24UrineCalCreaRatio", ""},
    {"tblProteinLevel", "FProteinLevel", "default", "tblProteinLevel", "", "A25ProteinLevel", ""},
    {"tblLipdsProfile", "FLipdsProfile", "default", "tblLipdsProfile", "", "A26LipdsProfile", ""},
    {"tblMilkAnalysis", "FMilkAnalysis", "default", "tblMilkAnalysis", "D(30)", "A27MilkAnalysis", ""},
    {"tblPCRHepaBCTB0", "FPCRHepaBCTB", "default", "tblPCRHepaBCTB", "F(0)", "A28FDiagHepaBCTB", ""},
    {"tblPCRHepaBCTB1", "FPCRHepaBCTB", "default", "tblPCRHepaBCTB", "F(1)", "A29FDiagHepaBCTB", ""},
    {"tblPCRHepaBCTB2", "FPCRHepaBCTB", "default", "tblPCRHepaBCTB", "F(2)", "A35FDiagHepaBCTB", ""},
    {"tblPCRHepaBCTB3", "FPCRHepaBCTB", "default", "tblPCRHepaBCTB", "F(3)", "A35FDiagHepaBCTB3", ""},
    {"tblPCRHepaBCTB4", "FPCRHepaBCTB", "default", "tblPCRHepaBCTB", "F(4)", "A35FDiagHepaBCTB3", ""},
    {"tblPCRHepaBCTB5", "FPCRHepaBCTB", "default", "tblPCRHepaBCTB", "F(0)", "A28FDiagHepaBCTB4", ""},
    {"tblPCRHepaBCTB6", "FPCRHepaBCTB", "default", "tblPCRHepaBCTB", "F(6)", "A35FDiagHepaBCTB6", ""},
    {"tblSemen1", "FSemen1", "default", "tblSemen1", "G(false)", "A17Semen1", ""},
    {"tblSemen3", "FSemen1", "default", "tblSemen1", "G(true)", "A17Semen1", "with morphology"},
    {"tblSemen2", "FSemen2", "default", "tblSemen2", "", "A30Semen2", ""},
    {"tblVolume", "FVolume", "default", "tblVolume", "", "A31Volume", ""},
    {"tblVolumeTag", "FVolume", "default", "tblVolume", "H", "A32Volume", ""},
    {"tblT3T4TSH", "FT3T4TSH", "default", "tblT3T4TSH", "", "A33T3T4TSH", ""},
    {"tblGTT", "FGTT", "default", "tblGTT", "", "A34GTT", ""},
    {"vHer2Neu", "FHer2Neu", "default", "vHer2Neu", "", "A36Her2Neu", ""},
};

// Direct entry's columns, rows grouping codes as its window does.
struct DirectRow
{
    // Codes on one row share the sheet, window, trimming and settings. Exactly one blank goes
    // between two codes, since the split is made at each blank and two in a row would give an
    // empty code.
    const char *codes; // blank-separated
    const char *sheet;
    // Either "new" or "shared"; as in the other table, whatever is not SheetInstance::New is read
    // as the second word.
    const char *window;
    // Direct entry differs here from code to code, while result entry trims the test name for each
    // code. With false, blanks at the ends reach the caption and count towards the length of the
    // specimen text.
    bool trim;
    const char *settings; // "F(*)": the code's PCR type; "G(*)": true for tblSemen3 only
};

// A code added to the catalogue needs a place here as well as in entryRows, because
// directEntryOpensEveryCode counts the codes of this table.
const DirectRow directRows[] = {
    {"tblCulture", "FCulture", "new", true, ""},
    {"tblCulture2", "FCulture2", "new", true, ""},
    {"tblUrine", "FUrine", "shared", false, ""},
    {"tblElectro", "FElectro", "shared", false, ""},
    {"tblElectro1 tblElectro2", "FElectro1", "shared", true, ""},
    {"tblStone", "FStone", "shared", false, ""},
    {"tblBILIRUBIN tblBILIRUBIN0", "FBILIRUBIN", "shared", false, ""},
    {"tblCbc", "FCbc", "shared", false, "A()"},
    {"tblCbcDLC", "FCbc", "shared", true, "A(H0 H1 H2 H3)"},
    {"tblCbcH2", "FCbc", "shared", true, "A(H2)"},
    {"tblCbcH2H3", "FCbc", "shared", true, "A(H2 H3)"},
    {"tblCbc2", "FCbc2", "shared", true, ""},
    {"tblProTime", "FProTime", "shared", false, ""},
    {"TagtblProTimeNoINR", "FProTime", "shared", false, "B(30)"},
    {"tblBlood", "FBlood1", "shared", false, "C"},
    {"vtblBlood", "FBlood2", "shared", false, "C"},
    {"tblRbcMorphology", "FRbcMorphology", "shared", false, ""},
    {"tblHBsAg", "FHBsAg", "shared", false, ""},
    {"tblWidal tblWidal0", "FWidal", "new", true, ""},
    {"tblWidal1", "FWidal1", "new", true, ""},
    {"tblBrucella", "FBrucella", "shared", false, ""},
    {"tblBrucella1", "FBrucella1", "new", true, ""},
    {"tblTyphidot", "FTyphidot", "shared", false, ""},
    {"tblCytology", "FCytology", "shared", false, ""},
    {"tblFluidCytology", "FFluidCytology", "shared", false, "D(60)"},
    {"TagFluidOnly", "FFluidCytology", "shared", false, "D(60) E(15)"},
    {"tblFluidCytology1", "FFluidCytology1", "shared", false, "D(60)"},
    {"TagFluidOnly1", "FFluidCytology1", "shared", false, "D(60) E(6)"},
    {"tblStool", "FStool", "shared", false, ""},
    {"tblBone", "FBone", "shared", false, ""},
    {"tblHisto", "FHisto", "shared", false, ""},
    {"tblLFT tblLFT1", "FLFT", "shared", false, ""},
    {"vtblHBsAg", "FHBsAg1", "shared", false, ""},
    {"tblElectroPhoresis", "FElecPhs", "shared", false, ""},
    {"tblUrineProCreaRatio tblUrineProCreaRat1", "FUrineProCreaRatio", "shared", false, ""},
    {"tblUrineCalCreaRatio", "FUrineCalCreaRatio", "shared", false, ""},
    {"tblProteinLevel", "FProteinLevel", "shared", false, ""},
    {"tblLipdsProfile", "FLipdsProfile", "shared", false, ""},
    {"tblMilkAnalysis", "FMilkAnalysis", "shared", false, "D(30)"},
    {"tblPCRHepaBCTB0 tblPCRHepaBCTB1 tblPCRHepaBCTB2 tblPCRHepaBCTB3 tblPCRHepaBCTB4 tblPCRHepaBCTB5 "
     "tblPCRHepaBCTB6",
     "FPCRHepaBCTB", "shared", true, "F(*)"},
    {"tblSemen1 tblSemen3", "FSemen1", "shared", true, "G(*)"},
    {"tblSemen2", "FSemen2", "shared", false, ""},
    {"tblVolume", "FVolume", "shared", false, ""},
    {"tblVolumeTag", "FVolume", "shared", true, "H"},
    {"tblT3T4TSH", "FT3T4TSH", "shared", true, ""},
    {"tblGTT", "FGTT", "shared", true, ""},
    {"vHer2Neu", "FHer2Neu", "shared", true, ""},
};

// clang-format on

// The settings as letters with their values, in letter order.
QString letters(const SheetSettings &s)
{
    // Settings left at their unset state print nothing, so an empty string means that the code
    // sets nothing.
    QStringList parts;
    // Set but empty is a state of its own: tblCbc prints A(), while tblUrine, where the value is
    // not set, prints nothing.
    if (s.hides)
        parts << QStringLiteral("A(%1)").arg(*s.hides);
    // The control time is part of this setting, so both are printed as one: B(30).
    if (s.inrClosed)
        parts << QStringLiteral("B(%1)").arg(s.inrControlTime);
    if (s.patientLines)
        parts << QStringLiteral("C");
    // Length 0 stands for no specimen setting, so the number itself is the test.
    if (s.specimenLength)
        parts << QStringLiteral("D(%1)").arg(s.specimenLength);
    // Fields count from 0, so 0 would be a real field and a negative number stands for none.
    if (s.notAvailableField >= 0)
        parts << QStringLiteral("E(%1)").arg(s.notAvailableField);
    // Tested for presence and not for its value, because type 0 is a real type and has to print as
    // F(0).
    if (s.testType)
        parts << QStringLiteral("F(%1)").arg(*s.testType);
    // False prints too, since a flag set to false differs from one left alone: tblSemen1 gives
    // G(false), tblUrine nothing.
    if (s.morphology)
        parts << QStringLiteral("G(%1)").arg(*s.morphology ? u"true" : u"false");
    if (s.volumeLabel)
        parts << QStringLiteral("H");
    return parts.join(u' ');
}

using Kind = LabelSetting::Kind;

// clang-format off
QList<LabelSetting> expectedLabels(const QString &name)
{
    // The caller compares whole lists, so the order of the entries counts as much as their
    // content.
    if (name == u"conjugated")
        return {{"lblDirect", Kind::Caption, "Bilirubin Conjugated"},
                {"lblIndirect", Kind::Caption, "Bilirubin Unconjugated"}};
    if (name == u"notes hidden")
        return {{"Label22", Kind::Hidden, {}}, {"Label23", Kind::Hidden, {}}};
    // The entry names a property of the sheet and not a label; StubSheet declares one of the same
    // name.
    if (name == u"with morphology")
        return {{"gBlnMorphologyYesNo", Kind::Member, {}}};
    // lblSGOT1 and lblSGPT1 come twice, once for the caption and once for the width. The doubling
    // of lblSGOT1 stands before the entry that gives lblSGPT1 the width of lblSGOT1, and the
    // comparison holds the table to that order.
    if (name == u"liver ranges")
        return {
            {"lblSGOT1", Kind::Caption, "SGOT (AST) "},
            {"lblSGPT1", Kind::Caption, "SGPT (ALT) "},
            {"lblSGOT1", Kind::DoubleWidth, {}},
            {"lblSGPT1", Kind::WidthOf, "lblSGOT1"},
            {"lblBilirubinConjugated4", Kind::Caption, "<= 0.2 mg/dl"},
            {"lblBilirubinUnconjugated4", Kind::Caption, "0.1  -  1.0 mg/dl"},
            {"lblSGOT4", Kind::Caption, "M: < 35,   F: < 31 U/L"},
            {"lblSGPT4", Kind::Caption, "M: < 41,   F: < 31 U/L"},
            {"lblSAP4", Kind::Caption, "Upto 258 U/L (37' C)\r\n1 - 12 Y < 727\r\n13-17 Y M:< 935,  F:< 448"},
            {"lblTotPro4", Kind::Caption, "Adults: 6.6 - 8.7 g/dl"},
            {"lblAlbumin4", Kind::Caption, "3.8 - 5.1 g/dl"},
        };
    if (name == u"units mg/dl")
        return {{"lblUnitProtein", Kind::Caption, "mg/dl"}, {"lblUnitCreatinine", Kind::Caption, "mg/dl"},
                {"Label19", Kind::Hidden, {}},          {"Label20", Kind::Hidden, {}},
                {"Label21", Kind::Hidden, {}},          {"Label22", Kind::Hidden, {}}};
    // The empty name ends here, and so does a name not listed above; the code is then expected to
    // have no label settings at all.
    return {};
}
// clang-format on

// What a stub sheet looked like when it closed.
struct Seen
{
    QString sheet;
    // Kept for comparing addresses. It points to the window the sheet was opened over, which is
    // still there after the sheet has gone.
    QWidget *parent = nullptr;
    bool modal = false;
    QString caption;
    // Text and not a number, because result entry has to keep " 0017" with its blank and zeros.
    QString serial;
    QStringList fields;
    // Field numbers in rising order, as finish walks the boxes from 0, so the expected lists have
    // to be written in that order too.
    QList<int> locked;
    QList<int> disabledCaptions;
    QList<int> notAvailable; // flat, out of the tab order and tagged
    QString caption1;
    // No value means that the opener did not write the property; an empty text means that it wrote
    // one, as it does for tblCbc.
    std::optional<QString> hides;
    std::optional<bool> morphology;
    QString testType;
    // Object names, one entry for each press seen, so a key sent twice would show up as two
    // entries.
    QStringList rightArrowsAt; // the boxes a Right arrow reached
};

// A sheet with a save button first in the tab order and sixteen boxes, the
// last of several lines. It closes itself once it has been activated and
// the events queued by then have run, as a user who saves at once.
class StubSheet : public ResultSheet
{
    Q_OBJECT
    Q_PROPERTY(QString pHides READ hides WRITE setHides)
    Q_PROPERTY(bool gBlnMorphologyYesNo READ morphology WRITE setMorphology)

public:
    // Field number to the text its box starts with; fields not listed start empty. The constructor
    // reads it, so a test has to fill it before the sheet opens.
    static inline QMap<int, QString> initialTexts;
    // Static because the sheet is destroyed by the time the opener returns, so a test can only
    // look at a copy.
    static inline Seen last;
    // Rises when a sheet's window is activated and not when one is built, so a sheet that was made
    // but not shown does not count as opened.
    static inline int openings = 0;
    // Built and not yet destroyed. The tests expect 0 after the opener returns, whether or not a
    // sheet was shown.
    static inline int alive = 0;

    StubSheet(const QString &name, QWidget *parent)
        : ResultSheet(parent)
        , m_name(name)
    {
        ++alive;
        auto *layout = new QVBoxLayout(this);
        // Made before the boxes, because Qt's tab order follows the order of creation. That puts
        // the button in the way of the Right arrow, and theRightArrowReachesTheSheet looks for its
        // object name.
        auto *save = new QPushButton(QStringLiteral("&Save ? (Y/N)"), this);
        save->setObjectName(QStringLiteral("cmdSave"));
        layout->addWidget(save);
        // Sixteen boxes reach up to field 15, the highest number the tables use, in E(15).
        for (int i = 0; i < 16; ++i) {
            // The cast gives both branches of the conditional one type. With field 15 as a
            // TextBox, E(15) tries the settings on a box of several lines and E(6) tries them on a
            // LineBox.
            QWidget *box = i == 15 ? static_cast<QWidget *>(new ui::TextBox(this)) : new ui::LineBox(this);
            auto *caption = new QLabel(QStringLiteral("Field %1").arg(i), this);
            addTestField(box, caption);
            layout->addWidget(caption);
            layout->addWidget(box);
            // Works by field number, so it has to follow the addTestField call that adds box i.
            setFieldText(i, initialTexts.value(i));
        }
        // Stands apart from the sixteen test fields; finish reads it on its own as the PCR type.
        m_type = new QLineEdit(this);
        m_type->setObjectName(QStringLiteral("txtTestType"));
        layout->addWidget(m_type);
        // Key presses go to the widget that has the focus and not to the sheet, so the filter sits
        // on the children. The loop comes last because it reaches only widgets that exist by then.
        for (QWidget *child : findChildren<QWidget *>())
            child->installEventFilter(this);
    }
    ~StubSheet() override { --alive; }

    // Reads as empty when the value was not set, so finish looks at m_hides itself to keep the two
    // cases apart.
    QString hides() const { return m_hides.value_or(QString()); }
    // Any write through pHides, even of an empty text, gives m_hides a value.
    void setHides(const QString &tokens) { m_hides = tokens; }
    bool morphology() const { return m_morphology.value_or(false); }
    void setMorphology(bool on) { m_morphology = on; }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            ++openings;
            // Closing straight from the activation event would end the sheet before events already
            // queued, a posted Right arrow among them, had reached it. The outer call waits behind
            // those events, and finish is queued a second time, behind whatever they have posted
            // in their turn.
            QMetaObject::invokeMethod(
                this, [this] { QMetaObject::invokeMethod(this, &StubSheet::finish, Qt::QueuedConnection); },
                Qt::QueuedConnection);
        }
        // The event is only watched here; the base class still has to handle it, or the sheet
        // would behave unlike a real one.
        return ResultSheet::event(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is tested first because the cast to QKeyEvent holds only for key events.
        // Releases are not counted, so one keystroke gives one entry. The event then goes on to
        // the base class's filter, so noting it does not use it up.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Right)
            m_rightArrowsAt << watched->objectName();
        return ResultSheet::eventFilter(watched, event);
    }

private:
    // Copies the state while the sheet is still open and then accepts it, which ends the modal
    // loop and lets the opener return to open. Fields are read through the base class's own
    // functions, so the test sees them as the opener left them.
    void finish()
    {
        Seen seen;
        seen.sheet = m_name;
        seen.parent = parentWidget();
        seen.modal = isModal();
        seen.caption = windowTitle();
        seen.serial = txtDetailSerial->text();
        for (int i = 0; i < txtTestFields.size(); ++i) {
            seen.fields << fieldText(i);
            if (isFieldLocked(i))
                seen.locked << i;
            // Captions and boxes go by the same number, so a setting that closes a field shows up
            // in both lists.
            if (!lblFieldsCaption[i]->isEnabled())
                seen.disabledCaptions << i;
            QWidget *box = txtTestFields[i];
            // A line box tells by hasFrame whether it is flat, a box of several lines by its frame
            // shape. Whatever is not a QLineEdit is taken for a QFrame without a check, so a new
            // kind of box in this stub has to derive from one of the two.
            const bool flat = qobject_cast<QLineEdit *>(box)
                                  ? !static_cast<QLineEdit *>(box)->hasFrame()
                                  : static_cast<QFrame *>(box)->frameShape() == QFrame::NoFrame;
            // A box with just one or two of the three marks is left out, so a setting applied by
            // halves shows up as a missing field number.
            if (flat && !(box->focusPolicy() & Qt::TabFocus)
                && box->property("Tag").toString() == u"Cytology Not Available..")
                seen.notAvailable << i;
        }
        // The one caption text that is kept, because the volume setting H writes to it: "Field 1"
        // becomes "V M A ".
        seen.caption1 = lblFieldsCaption[1]->text();
        seen.hides = m_hides;
        seen.morphology = m_morphology;
        seen.testType = m_type->text();
        seen.rightArrowsAt = m_rightArrowsAt;
        last = seen;
        accept();
    }

    QString m_name;
    QLineEdit *m_type = nullptr;
    std::optional<QString> m_hides;
    std::optional<bool> m_morphology;
    QStringList m_rightArrowsAt;
};

// A sheet that declares none of the members the opener sets.
class BareSheet : public ResultSheet
{
    Q_OBJECT

public:
    using ResultSheet::ResultSheet;
};

// Gives each sheet name once, at its first use in entryRows. Several codes can share a sheet, as
// tblCbc, tblCbcDLC, tblCbcH2 and tblCbcH2H3 share FCbc, and one registration serves them all.
QStringList sheetNames()
{
    QStringList names;
    for (const EntryRow &row : entryRows) {
        if (!names.contains(QLatin1String(row.sheet)))
            names << QLatin1String(row.sheet);
    }
    return names;
}

void registerStub(const QString &name)
{
    // The name is captured by value because the registry keeps the function and runs it after this
    // call has returned, when the reference would no longer hold. The new sheet takes the parent
    // it is given.
    ResultSheets::instance().registerSheet(name, [name](QWidget *parent) { return new StubSheet(name, parent); });
}

SheetRequest request(const QString &code, const QString &testName = QStringLiteral("Urine R/E"),
                     const QString &serial = QStringLiteral("17"))
{
    // The braces take the serial before the test name, the reverse of the parameters. Both are
    // QString, so a swap would still compile. The lab number and the names are fixed because the
    // expected captions and blood group rows spell them out.
    return {code, serial, testName, QStringLiteral("B102"), QStringLiteral("Dazu Dare"), QStringLiteral("Khan")};
}

} // namespace

// Lets the type be a column of test data and be fetched from it. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(SheetCaller)

class tst_FixFormats : public QObject
{
    Q_OBJECT

    QWidget owner;

    // Opens through the opener; the stub's state when it closed, or none when nothing opened.
    std::optional<Seen> open(SheetCaller caller, const SheetRequest &req, QWidget *over)
    {
        // The type of the third argument picks the overload: a widget lands here, a bool pointer
        // goes to the longer form, which this one calls without asking for the opener's result.
        return open(caller, req, nullptr, over);
    }

    std::optional<Seen> open(SheetCaller caller, const SheetRequest &req, bool *opened = nullptr,
                             QWidget *over = nullptr)
    {
        // Cleared first, so that the state of an earlier sheet cannot be taken for this one's.
        StubSheet::last = Seen();
        const int before = StubSheet::openings;
        // The sheet runs its modal loop inside this call and closes itself, so the counter and the
        // copied state are complete when it returns.
        const bool result = openFixFormatSheet(caller, req, over ? over : &owner);
        if (opened)
            *opened = result;
        // Whether a sheet was shown is read from the counter and not from the result, so the tests
        // can check the two against each other.
        if (StubSheet::openings == before)
            return std::nullopt;
        return StubSheet::last;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Done once for the whole run. The tests that unregister or replace a stub therefore have
        // to restore it themselves.
        for (const QString &name : sheetNames())
            registerStub(name);
        owner.setObjectName(QStringLiteral("frmMainMDI"));
        owner.show();
    }

    // Runs before each data row as well as each test, so a change to the starting texts lasts for
    // one row only. By default field 0 holds a text and the others are empty.
    void init() { StubSheet::initialTexts = {{0, QStringLiteral("Default From Slip...")}}; }

    void theCodesComeInTheirOrder()
    {
        QStringList expected;
        for (const EntryRow &row : entryRows)
            expected << QLatin1String(row.code);
        QStringList codes;
        for (const FixFormat &row : fixFormats())
            codes << row.code;
        // Written as a number and not taken from entryRows, so a code added to both tables still
        // fails here until the count is changed as well.
        QCOMPARE(codes.size(), 59);
        QCOMPARE(codes, expected);
    }

    // clang-format off
    void resultEntryTable_data()
    {
        QTest::addColumn<int>("index");
        // The row carries just its index and the test picks the EntryRow from the array, which
        // spares registering that type with Qt.
        for (int i = 0; i < int(std::size(entryRows)); ++i)
            QTest::newRow(entryRows[i].code) << i;
    }
    // clang-format on

    void resultEntryTable()
    {
        QFETCH(int, index);
        const EntryRow &want = entryRows[index];
        const FixFormat *row = fixFormat(QLatin1String(want.code));
        // Leaves the test before a null row is used; an unknown code would otherwise crash the
        // run.
        QVERIFY(row);
        QCOMPARE(row->code, QLatin1String(want.code));
        QCOMPARE(row->sheet, QLatin1String(want.sheet));
        QCOMPARE(row->resultTable, QLatin1String(want.table));
        // Both sides are C strings, which QCOMPARE compares by their text and not by address.
        QCOMPARE(row->resultEntry.instance == SheetInstance::New ? "new" : "default", want.instance);
        // Result entry trims the name for each code, so the expected table has no column for it.
        QVERIFY(row->resultEntry.trimName);
        QString settings = QLatin1String(want.settings);
        // Read before the words are cut out on the next step, as "D(60) no keystroke" is reduced
        // to "D(60)" and the mark is gone.
        const bool rightArrow = !settings.contains(u"no keystroke");
        settings = settings.remove(QStringLiteral("no keystroke")).trimmed();
        QCOMPARE(letters(row->resultEntry.settings), settings);
        QCOMPARE(row->resultEntry.rightArrow, rightArrow);
        // Such a row has no fixed section to compare; bloodCountSectionByLayoutNumber checks the
        // names it can lead to. tblCbcDLC opens the same sheet and still has a section of its own,
        // A6Cbc7.
        if (QLatin1String(want.section) == u"by layout number") {
            QVERIFY(row->sectionByLayoutNumber());
        } else {
            QVERIFY(!row->sectionByLayoutNumber());
            QCOMPARE(row->section, QLatin1String(want.section));
        }
        QCOMPARE(row->labels, expectedLabels(QLatin1String(want.labels)));
    }

    // clang-format off
    void directEntryTable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(directRows)); ++i) {
            // Each code of a shared row becomes a data row with its own tag, so a failure names
            // the code and not the group.
            for (const QString &code : QString::fromLatin1(directRows[i].codes).split(u' '))
                QTest::newRow(qPrintable(code)) << code << i;
        }
    }
    // clang-format on

    void directEntryTable()
    {
        QFETCH(QString, code);
        QFETCH(int, index);
        const DirectRow &want = directRows[index];
        const FixFormat *row = fixFormat(code);
        QVERIFY(row);
        QCOMPARE(row->sheet, QLatin1String(want.sheet));
        // The same row can open differently for the two callers: tblFluidCytology1 sends no Right
        // arrow from result entry but sends one from here.
        const SheetOpening &direct = row->opening(SheetCaller::DirectEntry);
        QCOMPARE(direct.instance == SheetInstance::New ? "new" : "shared", want.window);
        QCOMPARE(direct.trimName, want.trim);
        QVERIFY(direct.rightArrow); // every sheet opens on its first box
        QString settings = QLatin1String(want.settings);
        // Seven codes share this row and the last digit gives the type, except that 5 opens as
        // type 0: tblPCRHepaBCTB5 expects F(0) and tblPCRHepaBCTB6 expects F(6).
        if (settings == u"F(*)") {
            const QString digit = code.right(1);
            settings = QStringLiteral("F(%1)").arg(digit == u"5" ? QStringLiteral("0") : digit);
        } else if (settings == u"G(*)") {
            settings = code == u"tblSemen3" ? QStringLiteral("G(true)") : QStringLiteral("G(false)");
        }
        QCOMPARE(letters(direct.settings), settings);
    }

    void directEntryOpensEveryCode()
    {
        int codes = 0;
        // Counts codes and not rows, since one row can hold several, as the PCR row does with
        // seven.
        for (const DirectRow &row : directRows)
            codes += int(QString::fromLatin1(row.codes).split(u' ').size());
        QCOMPARE(codes, 59);
    }

    // clang-format off
    void bloodCountSectionByLayoutNumber_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("section");
        // Layout 0 takes the bare name; 1 to 5 add their digit to it.
        QTest::newRow("0") << 0 << "A6Cbc";
        QTest::newRow("1") << 1 << "A6Cbc1";
        QTest::newRow("2") << 2 << "A6Cbc2";
        QTest::newRow("3") << 3 << "A6Cbc3";
        QTest::newRow("4") << 4 << "A6Cbc4";
        QTest::newRow("5") << 5 << "A6Cbc5";
        // Numbers on either side of 0 to 5 give an empty section and are not moved to the nearest
        // layout.
        QTest::newRow("6") << 6 << "";
        QTest::newRow("-1") << -1 << "";
    }
    // clang-format on

    void bloodCountSectionByLayoutNumber()
    {
        QFETCH(int, layout);
        QFETCH(QString, section);
        QCOMPARE(bloodCountSection(layout), section);
    }

    // clang-format off
    void codeLookUp_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << "tblLFT" << "tblLFT";
        // Blanks are ignored at the ends only; the row "blank inside" finds nothing.
        QTest::newRow("blanks around") << "  tblCbc  " << "tblCbc";
        QTest::newRow("trailing blank") << "tblSemen3 " << "tblSemen3";
        QTest::newRow("capitals") << "TBLLFT" << "";
        QTest::newRow("other case") << "tblcbc" << "";
        QTest::newRow("blank inside") << "tbl Cbc" << "";
        // The whole code has to match: a known code with something after it is not enough.
        QTest::newRow("longer") << "tblCbcX" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "   " << "";
    }
    // clang-format on

    void codeLookUp()
    {
        QFETCH(QString, code);
        QFETCH(QString, found);
        const FixFormat *row = fixFormat(code);
        // No match is turned into an empty string, so the rows can write it as an empty text in
        // the found column.
        QCOMPARE(row ? row->code : QString(), found);
    }

    // clang-format off
    void theSheetOpensOverTheOwnerWithItsCaptionAndSerial_data()
    {
        QTest::addColumn<SheetCaller>("caller");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shownSerial");
        const auto entry = SheetCaller::ResultEntry;
        const auto direct = SheetCaller::DirectEntry;
        QTest::newRow("result entry") << entry << "tblUrine" << "Urine R/E" << "17" << "FUrine"
                                      << "Urine R/E  For Patinet Id: B102.  (Dazu Dare)" << "17";
        QTest::newRow("result entry trims the name")
            << entry << " tblUrine " << "  Urine R/E " << "17" << "FUrine"
            << "Urine R/E  For Patinet Id: B102.  (Dazu Dare)" << "17";
        // The two callers part here: result entry shows the serial as it was given, blank and
        // zeros included, while the last row has direct entry turn "0017" into 17.
        QTest::newRow("result entry keeps the serial's text")
            << entry << "tblCbc" << "CBC" << " 0017" << "FCbc" << "CBC  For Patinet Id: B102.  (Dazu Dare)" << " 0017";
        // Trimming follows the code: tblUrine keeps the name's blanks and tblCulture drops them.
        // The blank at the end of the name and the caption's own two make the three before "For".
        QTest::newRow("direct entry keeps the name") << direct << "tblUrine" << " Urine R/E " << "17" << "FUrine"
                                                     << " Urine R/E   For Patinet Id: B102.  (Dazu Dare)" << "17";
        QTest::newRow("direct entry trims the name") << direct << "tblCulture" << " Urine R/E " << "17" << "FCulture"
                                                     << "Urine R/E  For Patinet Id: B102.  (Dazu Dare)" << "17";
        QTest::newRow("direct entry writes the serial as a number")
            << direct << "tblCbcDLC" << "CBC" << "0017" << "FCbc" << "CBC  For Patinet Id: B102.  (Dazu Dare)" << "17";
    }
    // clang-format on

    void theSheetOpensOverTheOwnerWithItsCaptionAndSerial()
    {
        QFETCH(SheetCaller, caller);
        QFETCH(QString, code);
        QFETCH(QString, testName);
        QFETCH(QString, serial);
        QFETCH(QString, sheet);
        QFETCH(QString, caption);
        QFETCH(QString, shownSerial);
        bool opened = false;
        const auto seen = open(caller, request(code, testName, serial), &opened);
        QVERIFY(seen);
        QVERIFY(opened);
        QCOMPARE(seen->sheet, sheet);
        QCOMPARE(seen->parent, &owner);
        QVERIFY(seen->modal);
        QCOMPARE(seen->caption, caption);
        QCOMPARE(seen->serial, shownSerial);
        // The opener has to have destroyed the sheet by the time it returns, not just hidden it.
        QCOMPARE(StubSheet::alive, 0);
    }

    void theLabNumberAndNameAreTakenAsTheyStand()
    {
        SheetRequest req = request(QStringLiteral("tblGTT"), QStringLiteral("GTT"));
        // Trimming stops at the test name. The blanks of this value stay, which gives two after
        // the colon in the caption and one before the full stop.
        req.labNo = QStringLiteral(" A012 ");
        req.patientName = QStringLiteral("Test Patient ");
        const auto seen = open(SheetCaller::ResultEntry, req);
        QVERIFY(seen);
        QCOMPARE(seen->caption, QStringLiteral("GTT  For Patinet Id:  A012 .  (Test Patient )"));
    }

    // clang-format off
    void settingsOfTheCode_data()
    {
        QTest::addColumn<SheetCaller>("caller");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("field0Before");
        QTest::addColumn<QString>("field1Before");
        QTest::addColumn<QString>("field0");
        QTest::addColumn<QString>("field1");
        QTest::addColumn<QList<int>>("locked");
        QTest::addColumn<QList<int>>("disabledCaptions");
        QTest::addColumn<QList<int>>("notAvailable");
        QTest::addColumn<QString>("caption1");
        QTest::addColumn<QVariant>("hides");      // invalid: never set
        QTest::addColumn<QVariant>("morphology"); // invalid: never set
        QTest::addColumn<QString>("testType");

        const auto entry = SheetCaller::ResultEntry;
        const auto direct = SheetCaller::DirectEntry;
        // The text an untouched field 0 starts with. The specimen setting D replaces it and leaves
        // another text, such as "Ascitic", alone; B and C overwrite whatever is there.
        const QString slip = QStringLiteral("Default From Slip...");
        // Seventy characters, so the cut to 60 shows: it falls inside "Culture" and leaves
        // "Cultur" at the end.
        const QString seventy = QStringLiteral("Pleural Fluid Examination For Cells Protein Sugar And Culture Smear")
                                + QStringLiteral("XYZ");
        const QVariant unset;
        const QList<int> none;
        // Fills the first three columns and returns the row, so the caller streams the other
        // eleven in column order. The return type is spelt out because a plain lambda would return
        // the row by value, and QTestData cannot be copied.
        const auto row = [](const char *tag, SheetCaller caller, const char *code, const QString &name) -> QTestData & {
            return QTest::newRow(tag) << caller << QString::fromLatin1(code) << name;
        };

        // Nothing beyond caption and serial.
        row("plain", entry, "tblUrine", "Urine R/E") << slip << "" << slip << "" << none << none << none << "Field 1"
                                                     << unset << unset << "";
        // A: the blood count's locks.
        row("A empty", entry, "tblCbc", "CBC") << slip << "" << slip << "" << none << none << none << "Field 1"
                                               << QVariant("") << unset << "";
        row("A all four", entry, "tblCbcDLC", "DLC") << slip << "" << slip << "" << none << none << none << "Field 1"
                                                     << QVariant("H0 H1 H2 H3") << unset << "";
        row("A direct", direct, "tblCbcH2H3", "CBC") << slip << "" << slip << "" << none << none << none << "Field 1"
                                                     << QVariant("H2 H3") << unset << "";
        // B: the INR closed, and the control time 30 from either window.
        row("B", entry, "TagtblProTimeNoINR", "PT") << slip << "" << "30" << "" << QList<int>{2} << QList<int>{2}
                                                    << none << "Field 1" << unset << unset << "";
        // Field 0 starts with "12" here and still ends as 30. The closed INR is field 2, which is
        // why 2 is in both the locked and the disabled list.
        row("B direct", direct, "TagtblProTimeNoINR", "PT") << "12" << "" << "30" << "" << QList<int>{2}
                                                            << QList<int>{2} << none << "Field 1" << unset << unset
                                                            << "";
        row("B not for tblProTime", entry, "tblProTime", "PT") << "12" << "" << "12" << "" << none << none << none
                                                               << "Field 1" << unset << unset << "";
        // C: the patient's lines.
        row("C", entry, "tblBlood", "Blood Group") << slip << "x" << "Khan" << "Dazu Dare" << none << none << none
                                                   << "Field 1" << unset << unset << "";
        row("C direct", direct, "vtblBlood", "Blood Group") << slip << "" << "Khan" << "Dazu Dare" << none << none
                                                            << none << "Field 1" << unset << unset << "";
        // D: the specimen from the test name.
        row("D 60 of the trimmed name", entry, "tblFluidCytology", "  " + seventy)
            << slip << "" << seventy.left(60) << "" << none << none << none << "Field 1" << unset << unset << "";
        // The name is trimmed first and cut to 30 characters afterwards, so the blank after
        // "Protein", the thirtieth, stays at the end.
        row("D 30", entry, "tblMilkAnalysis", " Milk Analysis For Fat Protein Lactose ")
            << slip << "" << "Milk Analysis For Fat Protein " << "" << none << none << none << "Field 1" << unset
            << unset << "";
        row("D keeps other text", entry, "tblFluidCytology", "Fluid") << "Ascitic" << "" << "Ascitic" << "" << none
                                                                      << none << none << "Field 1" << unset << unset
                                                                      << "";
        // Direct entry does not trim for this code, so the two leading blanks count among the 60
        // and 58 characters of the name are left.
        row("D direct keeps the blanks", direct, "tblFluidCytology1", "  " + seventy)
            << slip << "" << QString("  " + seventy).left(60) << "" << none << none << none << "Field 1" << unset << unset
            << "";
        // E: the field without cytology.
        row("E 15", entry, "TagFluidOnly", "Fluid") << slip << "" << "Fluid" << "" << QList<int>{15}
                                                    << QList<int>{15} << QList<int>{15} << "Field 1" << unset << unset
                                                    << "";
        // The field stands in three lists at once, since it is locked, its caption is disabled and
        // its box carries the marks that finish looks for.
        row("E 6 direct", direct, "TagFluidOnly1", "Fluid") << slip << "" << "Fluid" << "" << QList<int>{6}
                                                            << QList<int>{6} << QList<int>{6} << "Field 1" << unset
                                                            << unset << "";
        row("E not for tblFluidCytology", entry, "tblFluidCytology", "Fluid")
            << slip << "" << "Fluid" << "" << none << none << none << "Field 1" << unset << unset << "";
        // F: the PCR type; type 2 takes the test name into an empty field 1.
        row("F 5 is 0", entry, "tblPCRHepaBCTB5", "HCV PCR") << "" << "" << "" << "" << none << none << none
                                                             << "Field 1" << unset << unset << "0";
        // The name goes to field 1 and not to field 0, trimmed and cut to 60 characters like a
        // specimen.
        row("F 2 fills field 1", entry, "tblPCRHepaBCTB2", "  " + seventy)
            << "" << "" << "" << seventy.left(60) << none << none << none << "Field 1" << unset << unset << "2";
        row("F 2 keeps field 1", entry, "tblPCRHepaBCTB2", "HBV PCR") << "" << "Blood" << "" << "Blood" << none
                                                                       << none << none << "Field 1" << unset << unset
                                                                       << "2";
        row("F 3 leaves field 1", entry, "tblPCRHepaBCTB3", "TB PCR") << "" << "" << "" << "" << none << none << none
                                                                      << "Field 1" << unset << unset << "3";
        row("F direct", direct, "tblPCRHepaBCTB6", "PCR") << "" << "" << "" << "" << none << none << none << "Field 1"
                                                          << unset << unset << "6";
        // G: the morphology flag, by the trimmed code.
        row("G false", entry, "tblSemen1", "Semen") << slip << "" << slip << "" << none << none << none << "Field 1"
                                                    << unset << QVariant(false) << "";
        row("G true", entry, "tblSemen3", "Semen") << slip << "" << slip << "" << none << none << none << "Field 1"
                                                   << unset << QVariant(true) << "";
        row("G true with a blank", entry, "tblSemen3 ", "Semen") << slip << "" << slip << "" << none << none << none
                                                                 << "Field 1" << unset << QVariant(true) << "";
        row("G direct with a blank", direct, " tblSemen3 ", "Semen") << slip << "" << slip << "" << none << none
                                                                     << none << "Field 1" << unset << QVariant(true)
                                                                     << "";
        // H: the volume caption.
        row("H", entry, "tblVolumeTag", "VMA") << slip << "" << slip << "" << none << none << none << "V M A " << unset
                                               << unset << "";
        // tblVolume and tblVolumeTag open the same sheet, FVolume, so the code alone decides
        // whether the caption changes.
        row("H not for tblVolume", direct, "tblVolume", "Volume") << slip << "" << slip << "" << none << none << none
                                                                  << "Field 1" << unset << unset << "";
    }
    // clang-format on

    void settingsOfTheCode()
    {
        QFETCH(SheetCaller, caller);
        QFETCH(QString, code);
        QFETCH(QString, testName);
        QFETCH(QString, field0Before);
        QFETCH(QString, field1Before);
        // Takes the place of the default from init and has to be set before the call below,
        // because the stub reads it while it is being built.
        StubSheet::initialTexts = {{0, field0Before}, {1, field1Before}};

        const auto seen = open(caller, request(code, testName));
        QVERIFY(seen);
        // QTEST fetches the expected value from the named column itself, so these columns need no
        // QFETCH.
        QTEST(seen->fields.value(0), "field0");
        QTEST(seen->fields.value(1), "field1");
        QTEST(seen->locked, "locked");
        QTEST(seen->disabledCaptions, "disabledCaptions");
        QTEST(seen->notAvailable, "notAvailable");
        QTEST(seen->caption1, "caption1");
        QFETCH(QVariant, hides);
        // A property that was not written becomes an invalid variant, which is how the rows write
        // "unset"; one written with an empty text becomes a valid variant that holds it.
        QCOMPARE(seen->hides ? QVariant(*seen->hides) : QVariant(), hides);
        QFETCH(QVariant, morphology);
        QCOMPARE(seen->morphology ? QVariant(*seen->morphology) : QVariant(), morphology);
        QTEST(seen->testType, "testType");
    }

    // clang-format off
    void theRightArrowReachesTheSheet_data()
    {
        QTest::addColumn<SheetCaller>("caller");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("reached");
        const auto entry = SheetCaller::ResultEntry;
        const auto direct = SheetCaller::DirectEntry;
        // The key goes to whatever has the focus when the sheet opens. The stub has its button
        // before the boxes, so the press is expected there and not on field 0.
        const QStringList save{QStringLiteral("cmdSave")};
        QTest::newRow("result entry") << entry << "tblUrine" << save;
        QTest::newRow("result entry, new window") << entry << "tblCulture" << save;
        // This code and the next are the two marked "no keystroke" in entryRows; the empty list
        // shows that no press reached a child of the sheet.
        QTest::newRow("result entry, fluid 1") << entry << "tblFluidCytology1" << QStringList();
        QTest::newRow("result entry, fluid only 1") << entry << "TagFluidOnly1" << QStringList();
        QTest::newRow("direct entry, marked") << direct << "tblGTT" << save;
        QTest::newRow("direct entry, new window") << direct << "tblWidal0" << save;
        QTest::newRow("direct entry, shared window") << direct << "tblUrine" << save;
        QTest::newRow("direct entry, blood count") << direct << "tblCbcDLC" << save;
    }
    // clang-format on

    void theRightArrowReachesTheSheet()
    {
        QFETCH(SheetCaller, caller);
        QFETCH(QString, code);
        const auto seen = open(caller, request(code));
        QVERIFY(seen);
        QTEST(seen->rightArrowsAt, "reached");
    }

    // clang-format off
    void nothingOpensForAnUnknownCode_data()
    {
        QTest::addColumn<SheetCaller>("caller");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("serial");
        const auto entry = SheetCaller::ResultEntry;
        const auto direct = SheetCaller::DirectEntry;
        QTest::newRow("open format") << entry << "" << "17";
        QTest::newRow("other case") << entry << "TBLLFT" << "17";
        QTest::newRow("unknown") << direct << "tblNothing" << "17";
        // The code is a known one here, so it is the serial that stops the opening: direct entry
        // reads it as a number, and both an empty text and " 0 " count as 0.
        QTest::newRow("direct, serial 0") << direct << "tblUrine" << "0";
        QTest::newRow("direct, no serial") << direct << "tblUrine" << "";
        QTest::newRow("direct, serial 0 with blanks") << direct << "tblCulture" << " 0 ";
    }
    // clang-format on

    void nothingOpensForAnUnknownCode()
    {
        QFETCH(SheetCaller, caller);
        QFETCH(QString, code);
        QFETCH(QString, serial);
        ui::BoxGuard boxes;
        // Starts as the opposite of what is expected, so the check below cannot pass on a value
        // that was left alone.
        bool opened = true;
        QVERIFY(!open(caller, request(code, QStringLiteral("Test"), serial), &opened));
        QVERIFY(!opened);
        // An unknown code or a zero serial is passed over in silence, unlike a known code whose
        // sheet is not registered, which brings up a message.
        QVERIFY(boxes.requests().isEmpty());
        QCOMPARE(StubSheet::alive, 0);
    }

    void aSheetNotBuiltYetIsNamedInAMessage()
    {
        ResultSheets::instance().unregisterSheet(QStringLiteral("FGTT"));
        // A failed QVERIFY or QCOMPARE returns from the test at once, so the stub is put back by a
        // guard and not by a last statement; later tests open FGTT again.
        const auto back = qScopeGuard([] { registerStub(QStringLiteral("FGTT")); });
        ui::BoxGuard boxes;
        bool opened = true;
        QVERIFY(!open(SheetCaller::ResultEntry, request(QStringLiteral(" tblGTT")), &opened));
        QVERIFY(!opened);
        QCOMPARE(boxes.requests().size(), 1);
        const ui::BoxRequest &box = boxes.requests().first();
        QCOMPARE(box.text, QStringLiteral("The result sheet FGTT is not available in this version."));
        QCOMPARE(box.icon, ui::Icon::Information);
        QCOMPARE(box.title, QStringLiteral("Korvi Vemo"));
    }

    // clang-format off
    void closingGivesTheKeyboardToTheResultGrid_data()
    {
        QTest::addColumn<bool>("directLab");
        QTest::addColumn<QString>("window");
        QTest::newRow("result entry") << false << "frmEntResultsFixFormat";
        QTest::newRow("direct entry") << true << "frmEntTestDirect";
    }
    // clang-format on

    void closingGivesTheKeyboardToTheResultGrid()
    {
        QFETCH(bool, directLab);
        QFETCH(QString, window);
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        auto &registry = ui::WindowRegistry::instance();
        registry.setMdiArea(area);
        // The registry and gDirectLab outlive the test, while the area belongs to the local main
        // window. The guard is declared after that window, so it runs before the window is
        // destroyed and the registry is not left with a dangling pointer.
        const auto restore = qScopeGuard([&registry] {
            registry.setMdiArea(nullptr);
            gDirectLab = false;
        });
        const QStringList windows{QStringLiteral("frmEntResultsFixFormat"), QStringLiteral("frmEntTestDirect")};
        for (const QString &name : windows) {
            registry.registerWindow(name, [](QWidget *parent) -> QWidget * {
                auto *w = new QWidget(parent);
                auto *layout = new QVBoxLayout(w);
                // Gives the window something besides the grid that can hold the focus, so that a
                // move to the grid can be seen.
                auto *box = new QLineEdit(w);
                box->setObjectName(QStringLiteral("txtRsFields_2"));
                auto *grid = new QTableWidget(2, 2, w);
                grid->setObjectName(QStringLiteral("grdTestResults"));
                layout->addWidget(box);
                layout->addWidget(grid);
                return w;
            });
        }
        main.show();
        for (const QString &name : windows) {
            QVERIFY(registry.show(name));
            // Both windows start with the focus on the line box; the check at the end would prove
            // nothing if a grid had it already.
            registry.find(name)->findChild<QLineEdit *>()->setFocus();
        }
        // The flag alone decides which window gets the keyboard back: both rows open the sheet as
        // result entry, even the one that expects the direct entry window.
        gDirectLab = directLab;

        QVERIFY(open(SheetCaller::ResultEntry, request(QStringLiteral("tblUrine")), &main));
        for (const QString &name : windows) {
            QWidget *w = registry.find(name);
            // focusWidget gives a window's own focus child even while another window is active, so
            // both can be asked. Two booleans are compared: the grid must have the focus in the
            // named window and must not have it in the other.
            QCOMPARE(w->focusWidget() == w->findChild<QTableWidget *>(), name == window);
        }
    }

    void aSheetWithoutTheMemberIsAnError()
    {
        // Takes the stub's place under FSemen1. tblSemen1 sets the morphology flag to false, and
        // BareSheet has no such property, so even a false value has to be reported and not
        // dropped.
        ResultSheets::instance().registerSheet<BareSheet>(QStringLiteral("FSemen1"));
        const auto back = qScopeGuard([] { registerStub(QStringLiteral("FSemen1")); });
        QVERIFY_THROWS_EXCEPTION(
            Error, openFixFormatSheet(SheetCaller::ResultEntry, request(QStringLiteral("tblSemen1")), &owner));
        // The exception must not leave the sheet behind as a child of the owner, which would keep
        // it alive as long as the owner itself.
        QVERIFY(owner.findChildren<ResultSheet *>().isEmpty());
    }
};

LAB_TEST_MAIN(tst_FixFormats)
#include "tst_fixformats.moc"
