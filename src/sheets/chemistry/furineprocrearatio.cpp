/*
 * Supplies the table, two differing units and the FixedQuotient method; UrineRatioSheet does the
 * rest.
 */
#include "sheets/chemistry/furineprocrearatio.h"

namespace lab::chemistry {

FUrineProCreaRatio::FUrineProCreaRatio(QWidget *parent)
    : UrineRatioSheet(QStringLiteral("tblUrineProCreaRatio"), QStringLiteral("mg/L"), QStringLiteral("mmol/L"),
                      Ratio::FixedQuotient, parent)
{
}

} // namespace lab::chemistry
