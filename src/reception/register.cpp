/*
 * Enters four reception windows in the one shared window registry, each under a text key spelled
 * like its class. The keys are separate literals, so renaming a class does not change the key it
 * is found by.
 */
#include "reception/register.h"

#include "platform/ui/windowregistry.h"
#include "reception/frmarlabreceipt.h"
#include "reception/frmentpatcounter1.h"
#include "reception/frmentpatcounter2.h"
#include "reception/frmentpatient.h"

namespace lab::reception {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmARLabReceipt>(QStringLiteral("frmARLabReceipt"));
    registry.registerWindow<frmEntPatCounter1>(QStringLiteral("frmEntPatCounter1"));
    registry.registerWindow<frmEntPatCounter2>(QStringLiteral("frmEntPatCounter2"));
    registry.registerWindow<frmEntPatient>(QStringLiteral("frmEntPatient"));
}

} // namespace lab::reception
