/*
 * Ties the three stock window classes to the names the window registry keeps them under, all in
 * one call.
 */
#include "stock/register.h"

#include "platform/ui/windowregistry.h"
#include "stock/frmentpurchases.h"
#include "stock/frmentstockitems.h"
#include "stock/frmstkpost.h"

namespace lab::stock {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmEntStockItems>(QStringLiteral("frmEntStockItems"));
    registry.registerWindow<frmEntPurchases>(QStringLiteral("frmEntPurchases"));
    registry.registerWindow<frmStkPost>(QStringLiteral("frmStkPost"));
}

} // namespace lab::stock
