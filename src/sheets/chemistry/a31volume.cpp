/*
 * Fills the shared volume section with the protein's name and range, once.
 */
#include "sheets/chemistry/a31volume.h"

#include "sheets/chemistry/volumesection.h"

namespace lab::chemistry {

const SectionLayout &A31Volume()
{
    static const SectionLayout layout = volumeSection("A31Volume", "Protein", "40 - 150 mg/dl");
    return layout;
}

} // namespace lab::chemistry
