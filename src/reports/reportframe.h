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

} // namespace lab::reports
