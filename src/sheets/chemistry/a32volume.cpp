/*
 * Has the shared volume section built once for V M A.
 */
#include "sheets/chemistry/a32volume.h"

#include "sheets/chemistry/volumesection.h"

namespace lab::chemistry {

const SectionLayout &A32Volume()
{
    static const SectionLayout layout = volumeSection("A32Volume", "V M A", "");
    return layout;
}

} // namespace lab::chemistry
