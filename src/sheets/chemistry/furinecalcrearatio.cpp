/*
 * Supplies the table, units and fixed-point creatinine method; UrineRatioSheet builds the boxes
 * and computes the ratio.
 */
#include "sheets/chemistry/furinecalcrearatio.h"

namespace lab::chemistry {

FUrineCalCreaRatio::FUrineCalCreaRatio(QWidget *parent)
    : UrineRatioSheet(QStringLiteral("tblUrineCalCreaRatio"), QStringLiteral("mg/dl"), QStringLiteral("mg/dl"),
                      Ratio::OverFixedCreatinine, parent)
{
}

} // namespace lab::chemistry
