/*
 * Lays out a printed section in which two results each sit on a row with a leader of dashes, a
 * unit and two normal ranges. The layout is built on the first call, and later calls return the
 * same object. It carries wholeSodium as its only extra step, which rewrites the sodium text and
 * leaves potassium alone.
 */
#include "sheets/chemistry/a3electro.h"

#include "platform/report/controls.h"
#include "platform/text/numbers.h"

#include <QByteArray>

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

namespace {

// Sodium to the nearest whole number, halves to the even one (140.5 prints
// 140); a value that is no number prints as stored.
void wholeSodium(PrintedSection &s)
{
    // The pointer is used without a test, so the layout must keep a field named txtSodiumNa. Only
    // a numeric text is replaced: 141.5 becomes 142.
    report::Field *sodium = s.field(u"txtSodiumNa");
    const QString stored = report::Field::formatValue(sodium->value(), QString());
    if (text::isNumeric(stored))
        sodium->setText(QString::number(text::roundHalfEven(text::val(stored))));
}

} // namespace

// The method line exactly fills the gap between the rows: sodium ends at 285 + 270 = 555, the line
// is 165 high, and potassium starts at 720.
const SectionLayout &A3ELectro()
{
    // Static, because l points into this buffer and goes into a layout that outlives the call.
    static const QByteArray leader = QByteArray(76, '-') + ':';
    const char *const l = leader.constData();

    // clang-format off
    static const SectionLayout layout{
        "A3ELectro", "tblElectro", 1005,
        {
            {L, "lblAgeHeading", "Age:1Day - 4 weeks", 8550, 15, 1800, 255, 9, Bold},

            {F, "txtSodiumNa", "SodiumNa", 4590, 285, 1245, 270, 10, Bold},
            {L, "lblSodium1", "Sodium (Na+)", 30, 285, 1500, 270},
            {L, "lblSodium2", l, 1530, 285, 3030, 270, 8},
            {L, "lblSodium3", "meq/l", 5850, 285, 900, 270, 9},
            {L, "lblSodium4", "135  -- 145 meq /l", 6750, 285, 1800, 270, 9},
            {L, "lblSodium5", "132  -- 147 meq /l", 8550, 285, 1800, 270, 9},

            {L, "lblMethod", "Method By ION Selective Electrode", 1530, 555, 3030, 165, 7, Italic},

            {F, "txtPotasium", "Potasium", 4590, 720, 1245, 270, 10, Bold},
            {L, "lblPotasium1", "Potassium (K+)", 30, 720, 1500, 270},
            {L, "lblPotasium2", l, 1530, 720, 3030, 270, 8},
            {L, "lblPotasium3", "meq/l", 5850, 720, 900, 270, 9},
            {L, "lblPotasium4", "3.5  --  5.5  meq /l", 6750, 720, 1800, 270, 9},
            {L, "lblPotasium5", "3.2  --  6.2  meq /l", 8550, 720, 1800, 270, 9},
        },
        {
            {"txtSodiumNa", {"lblSodium1", "lblSodium2", "lblSodium3", "lblSodium4", "lblSodium5"}, "txtSodiumNa"},
            {"txtPotasium", {"lblPotasium1", "lblPotasium2", "lblPotasium3", "lblPotasium4", "lblPotasium5"}, "txtPotasium"},
        },
        {wholeSodium},
    };
    // clang-format on
    return layout;
}

} // namespace lab::chemistry
