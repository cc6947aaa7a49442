/*
 * Reuses the shared three-value layout under another name and unit; no value is converted.
 */
#include "sheets/chemistry/a3electro2.h"

#include "sheets/chemistry/a3electro1.h"

namespace lab::chemistry {

const SectionLayout &A3ELectro2()
{
    static const SectionLayout layout = threeElectrolytes("A3ELectro2", "mmol/L");
    return layout;
}

} // namespace lab::chemistry
