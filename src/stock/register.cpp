#include "stock/register.h"

#include "platform/ui/windowregistry.h"

namespace lab::stock {

void registerWindows()
{
}

} // namespace lab::stock
