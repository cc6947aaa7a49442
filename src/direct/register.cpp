#include "direct/register.h"

#include "platform/ui/windowregistry.h"

namespace lab::direct {

void registerWindows()
{
}

} // namespace lab::direct
