/*
 * Passes 3 to the shared description, so chloride is included.
 */
#include "sheets/chemistry/felectro1.h"

#include "sheets/chemistry/felectro.h"

namespace lab::chemistry {

FElectro1::FElectro1(QWidget *parent)
    : ResultSheet(electrolytes(3), parent)
{
}

} // namespace lab::chemistry
