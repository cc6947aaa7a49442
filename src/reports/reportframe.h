#pragma once

// What the test reports' layouts share around their own bands.

class QString;

namespace lab::report {
class Report;
class Section;
} // namespace lab::report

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
// The laboratory's heading with its address, then the report's title
// (Label26) at the left and the period ("Date From:", "To", lblDateFrom,
// lblDateTo) at the right, in a report header as tall as they need.
void addLabTitleAndPeriod(report::Report &layout, const QString &title);

// The laboratory's heading printed on lists handed out: its name, three
// address lines and the list's heading lblStdClass, centred in `band` from
// `top`; returns the heading's bottom. fillLabHeading puts in the texts.
int addListHeading(report::Section *band, int top);
// lblLabName and lblAdd1 to lblAdd3 from the settings, lblStdClass `heading`.
void fillLabHeading(report::Report &layout, const QString &heading);
// A list's heading: its title, two blanks and the working date.
QString datedHeading(const QString &title);

} // namespace lab::reports
