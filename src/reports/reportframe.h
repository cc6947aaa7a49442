#pragma once

// What the test reports' layouts share around their own bands.

namespace lab::report {
class Report;
}

namespace lab::reports {

// A4 upright, half-inch margins, the width between them to print on.
void setManagementPage(report::Report &layout);
// The laboratory's name and address labels, kept hidden in the report header.
void addHiddenLabHeading(report::Report &layout);
// "Page: n Of m" in the page footer.
void addPageCountFooter(report::Report &layout);
// The laboratory's name (and with `address`, its three address lines)
// printed at the top of the report header, filled in when the header
// prints; lblLabName, lblAdd1 to lblAdd3. Returns the height they take.
int addLabHeading(report::Report &layout, bool address = true);

} // namespace lab::reports
