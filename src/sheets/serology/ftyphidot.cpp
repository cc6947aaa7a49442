/*
 * Turns two antibody digits into Negative or Positive labels and a suggested conclusion, while the
 * conclusion box accepts its own one-key codes. The description built by typhidot() fixes the box
 * order, and boxChanged() does the rest: a change in the conclusion box may expand a code and then
 * moves the focus on, while a change in either antibody box rereads both and rewrites the
 * conclusion if the pair has one.
 */
#include "sheets/serology/ftyphidot.h"

#include "platform/text/numbers.h"

#include <QLabel>

namespace lab::serology {

namespace {

// Box indexes: they must follow the order of d.boxes in typhidot().
enum { IgM, IgG, Conclusion };

// The conclusion box's height once a code has filled it (1000 twips).
constexpr int TallConclusion = 67;

const QString relapseText = QStringLiteral(
    "Implication for the presence of IgG antibodies include relapse,"
    " re-infection, previous infection (in such case current fever may"
    " not due to typhoid). Hence interpretation should be made along with"
    " the clinical symptoms, to diagnose typhoid for the patient.");

SheetBox antibody()
{
    SheetBox box;
    box.maxLength = 1;
    box.keys = QStringLiteral("01");
    box.initialText = QStringLiteral("0");
    box.unit = QStringLiteral("Neg/Pos");
    box.hint = QStringLiteral("0 = Negative , 1 = Positive");
    return box;
}

SheetDescription typhidot()
{
    SheetDescription d;
    d.table = QStringLiteral("tblTyphidot");
    d.hints = true;
    SheetBox conclusion;
    // The limit is for typing: the standard texts the codes write are kept whole.
    conclusion.maxLength = 255;
    conclusion.keys = QStringLiteral("01");
    conclusion.hint = QStringLiteral(
        "0 = Probably not typhoid fever; 1 = IgG Positive: Implication for the presence....");
    d.boxes = {antibody(), antibody(), conclusion};
    return d;
}

} // namespace

FTyphidot::FTyphidot(QWidget *parent)
    : ResultSheet(typhidot(), parent)
{
    lblValue[IgM]->setObjectName(QStringLiteral("lbl1"));
    lblValue[IgG]->setObjectName(QStringLiteral("lbl2"));
    resize(792, 360);
}

QString FTyphidot::conclusionFor(int igm, int igg)
{
    if (igg == 1 && igm == 1)
        return QStringLiteral("Acute Typhoid Fever. (Middle stage)");
    if (igg == 0 && igm == 1)
        return QStringLiteral("Acute Typhoid Fever.");
    if (igg == 1 && igm == 0)
        return QStringLiteral("Negative. Correlate with H/O Patient. (Previouse Infection/Relapse)");
    if (igg == 0 && igm == 0)
        return QStringLiteral("Negative.");
    return {};
}

void FTyphidot::boxChanged(int i)
{
    if (i == Conclusion) {
        const QString code = fieldText(Conclusion).trimmed();
        // Only a lone digit is a code, so longer text that contains a 0 or 1 stays as typed.
        if (code == u"1" || code == u"0") {
            testField(Conclusion)->setFixedHeight(TallConclusion);
            setFieldText(Conclusion, code == u"1" ? relapseText : QStringLiteral("Probably not typhoid fever"));
        }
        moveFocus(Conclusion, SheetFocus::SaveButton);
        return;
    }
    // Both boxes are read whichever one changed, since the conclusion depends on the pair.
    const double igm = text::val(fieldText(IgM));
    const double igg = text::val(fieldText(IgG));
    lblValue[IgM]->setText(igm == 0 ? QStringLiteral("Negative") : QStringLiteral("Positive"));
    lblValue[IgG]->setText(igg == 0 ? QStringLiteral("Negative") : QStringLiteral("Positive"));
    // The casts drop fractions, so 0.5 would pass as 0 and conclude "Negative." beside a Positive
    // label. The whole-number test below prevents that, and a pair such as 2 and 0 has no
    // conclusion, so the box keeps its text.
    const QString conclusion = conclusionFor(int(igm), int(igg));
    if (!conclusion.isEmpty() && igm == int(igm) && igg == int(igg))
        setFieldText(Conclusion, conclusion);
}

} // namespace lab::serology
