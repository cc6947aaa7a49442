#include "results/register.h"

#include "common/recoveryhandover.h"
#include "platform/ui/windowregistry.h"
#include "results/arpatientresultsff.h"
#include "results/frmarpatientresultsff.h"
#include "results/frmentresultsfixformat.h"

namespace lab::results {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmEntResultsFixFormat>(QStringLiteral("frmEntResultsFixFormat"));
    registry.registerWindow<frmARPatientResultsFF>(QStringLiteral("frmARPatientResultsFF"));
    // The report the recovery window releases once a handed-over visit's dues are paid.
    setReportRelease(RecoveryCaller::FixFormat, sendFixFormatResults);
}

} // namespace lab::results
