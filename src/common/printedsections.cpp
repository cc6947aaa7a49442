// Placeholder until the printed-section registry lands.
#include "common/printedsections.h"
#include "platform/report/report.h"
namespace lab {
PrintedSections &PrintedSections::instance() { static PrintedSections s; return s; }
void PrintedSections::registerSection(const QString &, Factory) {}
bool SetFixFormatSubReport(report::SubReport *, const QString &, double) { return false; }
} // namespace lab
