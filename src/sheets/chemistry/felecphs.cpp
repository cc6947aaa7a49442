/*
 * Runs a sheet of three percentage bands between two free texts, with a locked box for the
 * counting error. Each band change leads to a new sum and error text through m_bands, which holds
 * the positions of the bands. A key or the entry into the last band can fill in a remainder, and
 * the text set that way is checked like a typed one.
 */
#include "sheets/chemistry/felecphs.h"

#include "platform/text/numbers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>

namespace lab::chemistry {

namespace {

// These are positions in d.boxes. The three bands must stay next to each other, because isBand
// tests only the first and the last.
enum ElectrophoresisBox { BandReport, HbA, HA2, HbF, CountError, BandRemarks };

const QString Opening = QStringLiteral("HB ELECTROPHORESIS ON CELLOGEL AND FURTHER QUANTITATION OF\r\n"
                                       "THE BAND SHOWS:\r\n");

SheetBox text(const QString &initial)
{
    SheetBox box;
    box.multiLine = true;
    box.maxLength = 786;
    box.lines = 4;
    box.initialText = initial;
    return box;
}

SheetBox band()
{
    SheetBox box;
    box.keys = QString::fromLatin1(NumericKeys);
    box.initialText = QStringLiteral("0");
    box.unit = QStringLiteral("%");
    box.hint = QStringLiteral("B = To Calculate the Remaining %");
    box.onLeave = numberWithPointOnLeave();
    box.alignment = Qt::AlignRight;
    return box;
}

SheetDescription electrophoresis()
{
    SheetDescription d;
    d.table = QStringLiteral("tblElectroPhoresis");
    SheetBox countError;
    countError.keys = QString::fromLatin1(NumericKeys);
    countError.locked = true;
    countError.tabStop = false;
    d.boxes = {text(Opening), band(), band(), band(), countError, text(QString())};
    // Every caption is 20 characters: the name, then a leader of dashes to the colon.
    d.captionWidth = 19;
    d.captionFill = QLatin1Char('-');
    d.hints = true;
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    return d;
}

bool isBand(int i)
{
    return i >= HbA && i <= HbF;
}

} // namespace

FElecPhs::FElecPhs(QWidget *parent)
    : ResultSheet(electrophoresis(), parent)
    , m_bands({HbA, HA2, HbF}, PercentGroup::Arithmetic::Fixed4, true)
{
    lblValue[HbF]->setObjectName(QStringLiteral("lblMotilitySum"));
    // CountError must stay a single-line box: the cast gives null for any other widget, and the
    // result is used at once.
    auto *error = qobject_cast<QLineEdit *>(testField(CountError));
    error->setAlignment(Qt::AlignCenter);
    QFont bold = error->font();
    bold.setBold(true);
    error->setFont(bold);
    QPalette colours = error->palette();
    colours.setColor(QPalette::Text, QColor(128, 0, 0));
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    error->setPalette(colours);
    QFont remarks = testField(BandRemarks)->font();
    remarks.setBold(true);
    testField(BandRemarks)->setFont(remarks);
}

void FElecPhs::CalcRemaining(int txtIndex)
{
    m_bands.CalcRemaining(*this, txtIndex);
}

void FElecPhs::boxChanged(int i)
{
    // Setting CountError below may report a change of its own, which ends here because that box is
    // no band.
    if (!isBand(i))
        return;
    QLabel *total = lblValue[HbF];
    total->setText(m_bands.sumText(*this) + u'%');
    const QString error = m_bands.countingError(*this);
    if (fieldText(CountError) != error)
        setFieldText(CountError, error);
    // The sum is shown only while there is an error. Bands of 90, 3 and 2 leave 95 beside HbF,
    // while 95, 3 and 2 make 100 and leave the bare sign.
    if (error.isEmpty())
        total->setText(QStringLiteral("%"));
}

bool FElecPhs::boxKey(int i, QKeyEvent *event)
{
    // The count error box passes this test, so Backspace is answered there too, but "B" is not, as
    // isBand leaves that box out.
    if (i < HbA || i > CountError)
        return false;
    if (event->key() == Qt::Key_Backspace)
        return true;
    if (isBand(i) && event->text().compare(u"B", Qt::CaseInsensitive) == 0) {
        CalcRemaining(i);
        return true;
    }
    return false;
}

void FElecPhs::boxEntered(int i)
{
    if (i != HbF)
        return;
    // A band beyond the number range: nothing to fill.
    const auto others = withinRange([this] { return leadingFixed4(fieldText(HbA)) + leadingFixed4(fieldText(HA2)); });
    const text::Currency hundred = text::Currency::fromLong(100);
    // The range result must be tested before it is read. With 95 and 3 an HbF of 0 becomes 2; with
    // both others at 0, or together at 100 or more, it is left alone.
    if (others && text::val(fieldText(HbF)) == 0 && *others > text::Currency() && *others < hundred)
        setFieldText(HbF, (hundred - *others).toString());
}

} // namespace lab::chemistry
