/*
 * Builds the parts that reports share: page margins, laboratory headings, a page count footer and
 * a title with its period. Some headings get their captions from a separate call to
 * fillLabHeading, others from a handler that runs as the header is about to print. The print width
 * should be set first, since the visible headings read it to size their labels. Functions that
 * return a number give the height at which the caller can go on placing controls.
 */
#include "reports/reportframe.h"

#include "common/globals.h"
#include "platform/report/report.h"
#include "platform/text/dates.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;

void setManagementPage(report::Report &layout)
{
    report::PageSettings &page = layout.pageSettings();
    // The margins and the print width together take 720 + 10440 + 720 = 11880 of the page's width.
    page.leftMargin = page.rightMargin = 720;
    page.topMargin = page.bottomMargin = 720;
    layout.setPrintWidth(10440);
}

void addHiddenLabHeading(report::Report &layout)
{
    // The four labels lie on top of one another, which does not matter while they are hidden. They
    // let code that looks up these names find a control.
    layout.ReportHeader->add({
        {L, "lblLabName", "", 0, 0, 10440, 360, 14, Bold | Hidden},
        {L, "lblAdd1", "", 0, 0, 10440, 270, 9, Hidden},
        {L, "lblAdd2", "", 0, 0, 10440, 270, 9, Hidden},
        {L, "lblAdd3", "", 0, 0, 10440, 270, 9, Hidden},
    });
}

void addPageCountFooter(report::Report &layout)
{
    layout.PageFooter->setHeight(360);
    // 7920 + 2520 = 10440, so the box ends at the right edge of the width set in
    // setManagementPage.
    report::Field *page = layout.PageFooter->addField(QStringLiteral("txtPageNo"), {}, 7920, 60, 2520, 270);
    page->setPageText(QStringLiteral("Page: %1 Of %2"));
    page->setAlignment(report::TextAlign::Right);
}

int addListHeading(report::Section *band, int top)
{
    // The band must already belong to a report whose print width is final; a later change would
    // not reach these labels.
    const int width = band->report()->printWidth();
    band->add({
        {L, "lblLabName", "", 0, top, width, 480, 20, Bold | Center, report::Colours::Black, "Comic Sans MS"},
        {L, "lblAdd1", "", 0, top + 480, width, 240, 9, Center, report::Colours::Black, "Fixedsys"},
        {L, "lblAdd2", "", 0, top + 720, width, 240, 9, Center, report::Colours::Black, "Fixedsys"},
        {L, "lblAdd3", "", 0, top + 960, width, 240, 9, Center, report::Colours::Black, "Fixedsys"},
        {L, "lblStdClass", "", 0, top + 1260, width, 375, 14, Bold | Underline | Center, report::Colours::Black,
         "Times New Roman"},
    });
    // The last label starts at top + 1260 and is 375 high, so with top at 200 the next control can
    // start at 1835. The band's own height is not set here.
    return top + 1635;
}

void fillLabHeading(report::Report &layout, const QString &heading)
{
    // Needs the five labels that addListHeading makes, so call it after that. The captions are set
    // at once, not at print time.
    layout.label(u"lblLabName")->setCaption(gLabName.toString());
    layout.label(u"lblAdd1")->setCaption(gAddressLine1.toString());
    layout.label(u"lblAdd2")->setCaption(gAddressLine2.toString());
    layout.label(u"lblAdd3")->setCaption(gAddressLine3);
    layout.label(u"lblStdClass")->setCaption(heading);
}

QString datedHeading(const QString &title)
{
    // The date is the program's entry date, not the computer's clock.
    return title + QStringLiteral("  ") + text::formatDate(gEntryDate);
}

int addLabHeading(report::Report &layout, bool address)
{
    const int width = layout.printWidth();
    layout.ReportHeader->add({{L, "lblLabName", "", 0, 0, width, 360, 14, Bold | Center}});
    if (!address) {
        // The name is read when the header prints, so a change made after the layout was built
        // still shows. The handler holds the layout by reference, so the layout must outlive it.
        layout.ReportHeader->onBeforePrint([&layout] { layout.label(u"lblLabName")->setCaption(gLabName.toString()); });
        return 360;
    }
    layout.ReportHeader->add({
        {L, "lblAdd1", "", 0, 360, width, 240, 9, Center},
        {L, "lblAdd2", "", 0, 600, width, 240, 9, Center},
        {L, "lblAdd3", "", 0, 840, width, 240, 9, Center},
    });
    layout.ReportHeader->onBeforePrint([&layout] {
        layout.label(u"lblLabName")->setCaption(gLabName.toString());
        layout.label(u"lblAdd1")->setCaption(gAddressLine1.toString());
        layout.label(u"lblAdd2")->setCaption(gAddressLine2.toString());
        layout.label(u"lblAdd3")->setCaption(gAddressLine3);
    });
    // The third address line starts at 840 and is 240 high, which makes 1080.
    return 1080;
}

void addLabTitleAndPeriod(report::Report &layout, const QString &title)
{
    const int top = addLabHeading(layout);
    // With the address lines top is 1080: the title starts at 1200, the dates at 1470, and the
    // header is 1860 high. The two "//" captions are placeholders until the report's owner fills
    // them.
    layout.ReportHeader->setHeight(top + 780);
    layout.ReportHeader->add({
        {L, "Label26", "", 0, top + 120, 6300, 400, 14, Bold | Italic, report::Colours::Black, "Times New Roman"},
        {L, "Label24", "Date From:", 7380, top + 120, 1440, 240, 8, Bold},
        {L, "Label25", "To", 8880, top + 120, 1440, 240, 8, Bold},
        {L, "lblDateFrom", "//", 7380, top + 390, 1440, 240, 8},
        {L, "lblDateTo", "//", 8880, top + 390, 1440, 240, 8},
    });
    layout.label(u"Label26")->setCaption(title);
}

} // namespace lab::reports
