#include "sheets/microbiology/fpcrhepabctb.h"

#include "platform/text/numbers.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace lab::microbiology {

namespace {

struct Layout
{
    const char *type;
    const char *sample;
    bool sampleLocked;
    const char *resultHint;
    const char *sampleHint;
};

// By layout number; a number without a row (5 among them) changes nothing.
// The real-time method 1 reports HBV DNA, as its printed principle does.
const Layout *layoutOf(double number)
{
    static const Layout layouts[] = {
        {"0", "Sample Showing No Specific C Fragment", false, "0 = HCV RNA NOT Detected , 1 = HCV RNA Detected", ""},
        {"1", "Showing No B Fragment", false, "0 = HBV DNA NOT Detected , 1 = HBV DNA Detected", ""},
        {"2", "", false, "0 = MTB DNA NOT Detected , 1 = MTB DNA Detected", ""},
        {"3", "<H1> Method 1", true, "0 = HBV DNA NOT Detected , 1 = HBV DNA Detected", ""},
        {"4", "<H2> Method 2", true, "0 = HCV RNA NOT Detected , 1 = HCV RNA Detected", ""},
        {"6", "RIF Resistance NOT Detected", false,
         "0 = MTB NOT Detected , 1 = MTB Detected LOW, 2 = MTB Detected HIGH ",
         "0 = RIF Resistance NOT Detected , 1/2 = RIF Resistance DETECTED "},
    };
    for (const Layout &l : layouts)
        if (text::val(QString::fromLatin1(l.type)) == number)
            return &l;
    return nullptr;
}

// A code typed alone into a box, by layout: what the box becomes, what the
// sample box becomes (null: unchanged) and whether the focus goes on to it.
struct Code
{
    const char *type;
    int box;
    const char *code;
    const char *text;
    const char *sample;
    bool toSample;
};

const Code codes[] = {
    {"0", 0, "0", "HCV RNA NOT Detected", "Sample Showing No Specific C Fragment", true},
    {"0", 0, "1", "HCV RNA Detected", "Sample Showing Specific C Fragment", true},
    {"1", 0, "0", "HBV DNA NOT Detected", "Showing No B Fragment", true},
    {"1", 0, "1", "HBV DNA Detected", "Showing B Fragment", true},
    {"2", 0, "0", "MTB DNA NOT Detected", nullptr, true},
    {"2", 0, "1", "MTB DNA Detected", nullptr, true},
    {"3", 0, "0", "HBV DNA NOT Detected", nullptr, false},
    {"3", 0, "1", "HBV DNA Detected", nullptr, false},
    {"4", 0, "0", "HCV RNA NOT Detected", nullptr, false},
    {"4", 0, "1", "HCV RNA Detected", nullptr, false},
    {"6", 0, "0", "MTB NOT Detected", nullptr, false},
    {"6", 0, "1", "MTB Detected LOW", nullptr, false},
    {"6", 0, "2", "MTB Detected HIGH", nullptr, false},
    {"6", 1, "0", "RIF Resistance NOT Detected ", nullptr, false},
    {"6", 1, "1", "RIF Resistance DETECTED", nullptr, false},
    {"6", 1, "2", "RIF Resistance DETECTED", nullptr, false},
};

SheetDescription pcr()
{
    SheetDescription d;
    d.table = QStringLiteral("tblPCRHepaBCTB");
    SheetBox result;
    result.prompt = QStringLiteral("Enter Result ...");
    SheetBox sample;
    SheetBox remarks;
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 6;
    remarks.fontPoints = 12;
    d.boxes = {result, sample, remarks};
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.hints = true;
    d.sizeTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    d.displayTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    return d;
}

} // namespace

FPCRHepaBCTB::FPCRHepaBCTB(QWidget *parent)
    : ResultSheet(pcr(), parent)
{
    txtTestType = new QLineEdit(this);
    txtTestType->setObjectName(QStringLiteral("txtTestType"));
    txtTestType->hide();
    connect(txtTestType, &QLineEdit::textChanged, this, &FPCRHepaBCTB::layoutChanged);
    QFont remarksFont = testField(2)->font();
    remarksFont.setBold(true);
    testField(2)->setFont(remarksFont);
    for (int i = 0; i < 2; ++i) {
        QFont bold = testField(i)->font();
        bold.setBold(true);
        testField(i)->setFont(bold);
        testField(i)->setMinimumWidth(testField(i)->fontMetrics().averageCharWidth() * 60);
    }
}

void FPCRHepaBCTB::layoutChanged()
{
    const Layout *l = layoutOf(text::val(txtTestType->text()));
    if (!l)
        return;
    setFieldText(0, description().boxes[0].prompt);
    setFieldText(1, QString::fromLatin1(l->sample));
    setFieldLocked(1, l->sampleLocked);
    testField(0)->setProperty("Tag", QString::fromLatin1(l->resultHint));
    testField(1)->setProperty("Tag", QString::fromLatin1(l->sampleHint));
}

// A code alone in the result (or, for the rifampicin test, the sample) box
// becomes its text. A stored row is shown as it was saved: its values are
// never rewritten while it is read.
void FPCRHepaBCTB::boxChanged(int i)
{
    if (i > 1 || firstFocusPending())
        return;
    const QString typed = fieldText(i).trimmed();
    const QString type = txtTestType->text();
    for (const Code &c : codes) {
        if (c.box != i || type != QLatin1String(c.type) || typed != QLatin1String(c.code))
            continue;
        setFieldText(i, QString::fromLatin1(c.text));
        if (c.sample)
            setFieldText(1, QString::fromLatin1(c.sample));
        if (c.toSample)
            testField(1)->setFocus(Qt::OtherFocusReason);
        return;
    }
}

bool FPCRHepaBCTB::boxKey(int i, QKeyEvent *event)
{
    // F5 or Ctrl+W moves on from any box (the base does so from the remarks).
    const bool leave = event->key() == Qt::Key_F5 || (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier);
    if (!leave || isMultiLine(i))
        return false;
    moveFocus(i, SheetFocus::NextBox);
    return true;
}

} // namespace lab::microbiology
