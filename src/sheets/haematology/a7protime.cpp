/*
 * Lays out the prothrombin time section and adjusts it to the stored values. The table places two
 * time rows, the INR and the remarks; the rules then close up a zero INR, treat the remarks,
 * replace the time fields by labels and reword an INR typed with a point at its end. That closing
 * point is the shared sign for "more than" in the times and the INR alike.
 */
#include "sheets/haematology/a7protime.h"

#include "platform/report/controls.h"
#include "platform/text/numbers.h"

#include <QByteArray>

#include <cmath>

namespace lab::haematology {

using namespace report::Look;
using namespace report::Kinds;
using report::Colours::Black;

namespace {

const QString moreThan = QStringLiteral(" More Than ");

// Only a point at the very end counts: "120." is more than 120, "12.5" is a plain number.
bool typedAsMoreThan(const QString &stored)
{
    return stored.endsWith(u'.');
}

// A time prints through its label, moved onto its field: the number it
// begins with in its shortest form and " Seconds".
void timeAsLabel(PrintedSection &s, const QString &fieldName, const QString &labelName)
{
    report::Field *field = s.field(fieldName);
    report::Label *time = s.label(labelName);
    // Read with an empty format, so that the closing point is still there to be tested.
    const QString stored = report::Field::formatValue(field->value(), QString());
    field->setVisible(false);
    // The label is laid out after the field, at 5250, and comes to 4500 + 100 = 4600, where the
    // hidden field leaves room.
    time->setLeft(field->left() + 100);
    // "14.50" gives "14.5 Seconds", and "120." gives " More Than 120 Seconds".
    time->setCaption((typedAsMoreThan(stored) ? moreThan : QString()) + text::shortestText(text::val(stored))
                     + QStringLiteral(" Seconds"));
}

void timesAsLabels(PrintedSection &s)
{
    timeAsLabel(s, QStringLiteral("txtControl"), QStringLiteral("lblControlTime"));
    timeAsLabel(s, QStringLiteral("txtPatient"), QStringLiteral("lblPatientTime"));
}

// An INR typed with a point at its end prints as " More Than " and its number.
void inrMoreThan(PrintedSection &s)
{
    report::Field *inr = s.field(QStringLiteral("txtINR"));
    const QString stored = report::Field::formatValue(inr->value(), QString());
    // Without the closing point the field is left alone and prints in its "0.00" format: 1.2 as
    // 1.20. With it the sign is dropped and the number takes its shortest form.
    if (typedAsMoreThan(stored))
        inr->setText(moreThan + text::shortestText(std::fabs(text::val(stored))));
}

} // namespace

const SectionLayout &A7ProTime()
{
    // The layout keeps bare pointers into these two texts, so they are static too and stand before
    // it. The INR's leader is longer because its field begins further right, at 4995 and not 4500.
    static const QByteArray leader = QByteArray(70, '-') + ':';
    static const QByteArray longLeader = QByteArray(82, '-') + ':';
    const char *const l = leader.constData();
    const char *const ll = longLeader.constData();

    // clang-format off
    static const SectionLayout layout{
        "A7ProTime", "tblProTime", 1170,
        {
            {L, "Label2", "Control", 30, 60, 1500, 270, 10, Bold},
            {L, "Label17", l, 1530, 60, 2940, 270, 8},
            {F, "txtControl", "Control", 4500, 60, 720, 270, 10, Bold},
            {L, "lblControlTime", "Seconds", 5250, 60, 2700, 270, 10, Bold},

            {L, "Label1", "Patient", 30, 330, 1500, 270, 10, Bold},
            {L, "Label18", l, 1530, 330, 2940, 270, 8},
            {F, "txtPatient", "Patient", 4500, 330, 720, 270, 10, Bold},
            {L, "lblPatientTime", "Seconds", 5250, 330, 2700, 270, 10, Bold},

            {L, "lblINR1", "INR", 30, 600, 1500, 270, 10, Bold},
            {L, "lblINR2", ll, 1530, 600, 3435, 270, 8},
            {F, "txtINR", "INR", 4995, 600, 4725, 270, 10, Bold, Black, "Arial", "0.00"},

            {L, "lblRemarks", "Remarks:", 30, 885, 1080, 270, 10, Bold},
            {F, "txtRemarks", "Remarks", 1140, 885, 9053, 270, 10, Plain, Black, "Courier New"},
        },
        {
            {"txtControl", {"Label2", "Label17", "lblControlTime"}, "Label2"},
            {"txtPatient", {"Label1", "Label18", "lblPatientTime"}, "Label1"},
            {"txtINR", {"lblINR1", "lblINR2"}, "lblINR1"},
        },
        {
            closeUpRows(isZero, Read::Value, CloseUp::RemarksOnly, {"txtINR"}),
            remarksRule(),
            timesAsLabels,
            inrMoreThan,
        },
    };
    // clang-format on
    return layout;
}

} // namespace lab::haematology
