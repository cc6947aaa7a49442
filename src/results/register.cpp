/*
 * Puts the result entry and report windows into the window registry under their names, and tells
 * the recovery window which function sends the report for each kind of result entry.
 */
#include "results/register.h"

#include "common/recoveryhandover.h"
#include "platform/ui/windowregistry.h"
#include "results/arpatientresultsff.h"
#include "results/arpatientresultsof.h"
#include "results/frmarpatientresultsff.h"
#include "results/frmarpatientresultsof.h"
#include "results/frmentresultsfixformat.h"
#include "results/frmentresultsopenformat.h"

namespace lab::results {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    // The text is the key the window is registered under and is separate from the class name, so
    // renaming a class does not change it.
    registry.registerWindow<frmEntResultsFixFormat>(QStringLiteral("frmEntResultsFixFormat"));
    registry.registerWindow<frmARPatientResultsFF>(QStringLiteral("frmARPatientResultsFF"));
    registry.registerWindow<frmEntResultsOpenFormat>(QStringLiteral("frmEntResultsOpenFormat"));
    registry.registerWindow<frmARPatientResultsOF>(QStringLiteral("frmARPatientResultsOF"));
    // The reports the recovery window releases once a handed-over visit's dues are paid.
    setReportRelease(RecoveryCaller::FixFormat, sendFixFormatResults);
    // Each caller has its own sender, so an open-format visit is not released through the
    // fixed-format report.
    setReportRelease(RecoveryCaller::OpenFormat, sendOpenFormatResults);
}

} // namespace lab::results
