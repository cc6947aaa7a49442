#include "reports/register.h"

#include "platform/ui/windowregistry.h"

namespace lab::reports {

void registerWindows()
{
}

} // namespace lab::reports
