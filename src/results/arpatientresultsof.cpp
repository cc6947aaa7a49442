/*
 * Lays out a visit's tests as a banded report in which a row is either a plain result line or a
 * stored document scaled to the page. The constructor places the controls and hooks up the format
 * handlers; sendOpenFormatResults pairs a new layout with the visit's rows and hands both to
 * report::sendReport. For each row Detail_Format puts the controls back where DetailDesign has
 * them, then picks one of the two forms by the row's kept size. One row tells the next whether the
 * headings over plain lines still stand, and ActiveReport_ReportStart resets that. Positions are
 * in twips, 1440 to the inch.
 */
#include "results/arpatientresultsof.h"

#include "common/globals.h"
#include "common/patientreport.h"
#include "platform/db/recordset.h"
#include "platform/db/values.h"
#include "platform/report/preview.h"
#include "results/resultdocument.h"

#include <algorithm>

namespace lab::results {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

namespace {

// Where the detail row's controls stand as designed; every row starts from
// these, so what one row moves never carries into the next.
struct Placed
{
    const char16_t *name;
    int left, top, width, height;
};
// The same places are given again where the constructor fills Detail, and this table wins because
// Detail_Format applies it on every row. Change both together, and add here any further control
// that Detail_Format starts to move.
constexpr Placed DetailDesign[] = {
    {u"ShapeOleAround", 180, 0, 9900, 375},  {u"txtTestName", 210, 60, 4410, 270},
    {u"OLE1", 180, 360, 9900, 1005},         {u"txtResultWithValue", 4680, 60, 2340, 270},
    {u"txtNormals", 7110, 60, 2790, 270},    {u"lblResult", 4680, 0, 1080, 180},
    {u"lblNormal", 7110, 0, 1080, 180},
};
// Picked by position, so OLE1 must stay third in the table. documentRoom takes its left and top as
// the document's offset within the row.
constexpr const Placed &DocumentDesign = DetailDesign[2];

} // namespace

ARPatientResultsOF::ARPatientResultsOF()
    : Report(QStringLiteral("ARPatientResultsOF"))
{
    setCaption(QStringLiteral("Patient's Result Report"));
    report::PageSettings &page = pageSettings();
    page.leftMargin = page.rightMargin = 720;
    page.topMargin = page.bottomMargin = 720;
    setPrintWidth(11040);

    ReportHeader->setHeight(2820);
    ReportHeader->add({
        {L, "lblLabName", "Lab Name", 90, 360, 5400, 360, 11.25, Bold, Black, "Comic Sans MS"},
        {L, "lblAdd1", "Address Lines", 90, 720, 5400, 270, 9, Plain, Black, "Fixedsys"},
        {L, "lblAdd2", "Address Lines", 90, 990, 5400, 270, 9, Plain, Black, "Fixedsys"},
        {L, "lblAdd3", "Address Lines", 90, 1260, 5400, 270, 9, Plain, Black, "Fixedsys"},
        {S, "BoxHeader", "", 180, 1650, 9900, 1170},
        {L, "Label6", "Name:", 270, 1710, 600, 270, 8.25, Bold},
        {F, "txtPatientName", "PatientName", 870, 1710, 3990, 270, 9},
        {F, "txtFName", "FName", 4950, 1710, 3870, 270, 9},
        {L, "Label7", "Age:", 270, 1980, 465, 270, 8.25, Bold},
        {F, "txtAge", "Age", 735, 1980, 525, 270, 9},
        {L, "Label12", "Years     Sex:", 1260, 1980, 1110, 270, 8.25, Bold},
        {F, "txtMale", "Male", 2370, 1980, 900, 270, 9},
        {L, "lblPhone", "Phone:", 4410, 1980, 1140, 270, 8.25, Bold},
        {F, "txtPhone", "Phone", 5550, 1980, 1500, 270, 9},
        {L, "Label13", "LAB NO:", 7125, 1980, 735, 270, 8.25, Bold},
        {F, "txtPatientNo", "PatientNo", 7860, 1980, 1500, 270, 9, Bold},
        {L, "Label8", "Entry Date & Time:", 270, 2250, 1710, 225, 8.25, Bold},
        {F, "txtEntryDate", "EntryDate", 1980, 2250, 2400, 225, 9},
        {L, "Label9", "Report Date & Time:", 270, 2475, 1710, 270, 8.25, Bold},
        {F, "txtReportDateTime", "ReportDateTime", 1980, 2475, 2400, 270, 9},
        {L, "Label18", "TECHNICIAN:", 7125, 2250, 1500, 270, 8.25, Bold},
    });

    PageHeader->setHeight(0);

    const Group categories =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("CategoryId"));
    categories.header->setHeight(450);
    categories.header->add({F, "txtCategoryName", "CategoryName", 4635, 0, 4950, 450, 12, Bold});
    categories.footer->setHeight(30);
    categories.footer->add({Ln, "Line1", "", 180, 0, 10080, 0});

    // Designed as tall as a plain row; a document makes its row as tall as
    // the document's kept size needs.
    Detail->setHeight(375);
    // The hidden fields print nothing; they bring row values to Detail_Format, which reads
    // txtResult, txtValue, the two OLEPrint sizes and txtDetailedResult by name.
    Detail->add({
        {S, "ShapeOleAround", "", 180, 0, 9900, 375, 10, FollowsBand},
        {F, "txtTestName", "TestName", 210, 60, 4410, 270, 9, Bold},
        {Pic, "OLE1", "", 180, 360, 9900, 1005, 10, Hidden},
        {F, "txtResultWithValue", "ResultWithValue", 4680, 60, 2340, 270, 9, Bold},
        {F, "txtNormals", "Normals", 7110, 60, 2790, 270, 9},
        {F, "txtAbnormalResult", "AbnormalResult", 10140, 0, 900, 360, 8},
        {L, "lblResult", "Result", 4680, 0, 1080, 180, 9, Bold | Hidden},
        {L, "lblNormal", "Normal", 7110, 0, 1080, 180, 9, Bold | Hidden},
        {Ln, "UperLineForBottom", "", 180, 0, 10080, 0, 10, Hidden},
        {F, "txtResult", "Result", 8160, 60, 600, 270, 9, Hidden},
        {F, "txtValue", "Value", 8820, 60, 600, 270, 9, Hidden},
        {F, "txtOLEPrintHeight", "OLEPrintHeight", 0, 0, 600, 270, 9, Hidden},
        {F, "txtOLEPrintWidth", "OLEPrintWidth", 600, 0, 600, 270, 9, Hidden},
        {F, "txtObjectPresent", "ObjectPresent", 1200, 0, 600, 270, 9, Hidden},
        {F, "txtDetailedResult", "DetailedResult", 1800, 0, 600, 270, 9, Hidden},
    });
    // Stretch fills whatever box the picture is given, so Detail_Format has to scale height and
    // width by the same factor or the document is distorted.
    picture(u"OLE1")->setSizeMode(report::SizeMode::Stretch);
    field(u"txtNormals")->setCanGrow(true);

    PageFooter->setHeight(270);
    PageFooter->add({
        {L, "LBLPage", "Page:", 90, 0, 540, 270, 8.25, Bold},
        {F, "txtPageFrom", "", 630, 0, 540, 270, 8.25, Bold},
        {L, "LBLPageOf", "Of", 1170, 0, 270, 270, 8.25, Bold},
        {F, "txtPageTo", "", 1440, 0, 540, 270, 8.25, Bold},
    });
    field(u"txtPageFrom")->setPageText(QStringLiteral("%1"));
    field(u"txtPageTo")->setPageText(QStringLiteral("%2"));

    ReportFooter->setHeight(1800);
    ReportFooter->add({L, "Label19", "Consultant Pathologist", 7200, 1440, 2880, 270, 8.25, Bold});

    ReportHeader->onFormat([this] { ReportHeader_Format(); });
    Detail->onFormat([this] { Detail_Format(); });
}

// Without this reset, a second run of the same layout could begin with the headings counted as
// shown, and its first plain row would print without them.
void ARPatientResultsOF::ActiveReport_ReportStart()
{
    m_headingsShown = false;
    m_headingsBottom = 0;
}

void ARPatientResultsOF::ReportHeader_Format()
{
    setHeaderCaptions(*this);
    quietly([this] { phoneLineRule(field(u"txtPhone"), label(u"lblPhone")); });
    quietly([this] { sexTextRule(field(u"txtMale")); });
}

// On paper 12240 twips wide the margins leave 10800, less than the print width of 11040, so a
// document starting at 180 gets 10620. Its top of 360 comes off the room in the same way: 5000
// twips left give it 4640.
QSizeF ARPatientResultsOF::documentRoom(double room) const
{
    const report::PageSettings &page = pageSettings();
    const double printable =
        std::min<double>(printWidth(), page.paperTwips().width() - page.leftMargin - page.rightMargin);
    return {printable - DocumentDesign.left, room - DocumentDesign.top};
}

// Paper 15840 twips high gives 15840 - 720 - 720 - 0 - 270 = 14130. The report header is not taken
// off, though it uses part of the first page; Detail_Format also asks roomLeftOnPage() for that
// reason.
double ARPatientResultsOF::pageBody() const
{
    const report::PageSettings &page = pageSettings();
    return page.paperTwips().height() - page.topMargin - page.bottomMargin - PageHeader->height()
           - PageFooter->height();
}

// The layout is built only for the page settings its constructor makes; no rows are opened and
// nothing is run.
QSizeF largestOpenFormatDocument()
{
    const ARPatientResultsOF layout;
    return layout.documentRoom(layout.pageBody());
}

void ARPatientResultsOF::Detail_Format()
{
    // A document row may have set Before, which would otherwise push the rows after it to new
    // pages too.
    Detail->setNewPage(report::NewPage::None);
    for (const Placed &p : DetailDesign)
        control(p.name)->setGeometry(p.left, p.top, p.width, p.height);
    report::Picture *document = picture(u"OLE1");
    // Emptied before the load below, so that a row whose document gives no image ends with a null
    // picture and stays hidden instead of showing the previous row's.
    document->setVisible(false);
    document->setPicture({});

    quietly([this] {
        // Falls back to the two parts joined without a space: "Positive" and " 8 " give
        // "Positive8".
        report::Field *withValue = field(u"txtResultWithValue");
        if (withValue->text().trimmed().isEmpty())
            withValue->setText(field(u"txtResult")->text().trimmed() + field(u"txtValue")->text().trimmed());
    });
    const double height = numericValue(field(u"txtOLEPrintHeight")->text());
    const double width = numericValue(field(u"txtOLEPrintWidth")->text());
    report::Shape *box = shape(u"ShapeOleAround");
    report::Label *result = label(u"lblResult");
    report::Label *normal = label(u"lblNormal");

    // The kept size alone decides the form; the object-present field is not looked at. The scaling
    // below divides by both sizes, so neither may be zero in this branch.
    if (keptSizeShowsDocument(height, width)) {
        // The rule closes off a run of plain lines, so it shows only when the row before was one.
        // Clearing the flag then makes the next plain row print its headings again.
        line(u"UperLineForBottom")->setVisible(m_headingsShown);
        m_headingsShown = false;
        result->setHeight(0);
        result->setVisible(false);
        normal->setHeight(0);
        normal->setVisible(false);
        // At its kept size when the page holds it; else made smaller,
        // keeping its shape, to what is left of the page, or to the next
        // page when that would leave it less than a third of one.
        const double body = pageBody();
        const double room = std::min(roomLeftOnPage(), body);
        QSizeF most = documentRoom(room);
        // Height is judged after any shrinking to the page's width. With a body of 14130, a
        // document 6000 high and 9000 wide is too tall for 5000 twips of room, but stays because
        // 5000 is over a third (4710); with 4000 left it moves to the next page and prints at full
        // size.
        const bool tooTall = height * std::min(1.0, most.width() / width) > most.height();
        if (tooTall && room < body / 3) {
            Detail->setNewPage(report::NewPage::Before);
            most = documentRoom(body);
        }
        // The smallest ratio wins and 1.0 stops enlargement. In 4640 twips of height, a document
        // 6000 high gets a scale of about 0.773, so a width of 9000 becomes about 6960.
        const double scale = std::min({1.0, most.width() / width, most.height() / height});
        if (scale < 1) {
            document->setHeight(int(height * scale));
            document->setWidth(int(width * scale));
        } else {
            document->setHeight(int(height + 0.5));
            document->setWidth(int(width + 0.5));
        }
        quietly([&] {
            const QVariant bytes = field(u"txtDetailedResult")->value();
            document->setPicture(ResultDocument::fromStored(bytes.toByteArray()).image(200));
        });
        document->setVisible(!document->picture().isNull());
        box->setGeometry(document->left(), document->top(), document->width(), document->height());
        return;
    }

    line(u"UperLineForBottom")->setVisible(false);
    // Headings come once per run of plain rows. A new category does not reset the flag, so only a
    // document row or a new run brings them back.
    const bool headings = !m_headingsShown;
    m_headingsShown = true;
    result->setHeight(headings ? 250 : 0);
    result->setVisible(headings);
    normal->setHeight(result->height());
    normal->setVisible(headings);
    report::Field *normals = field(u"txtNormals");
    if (!headings) {
        box->setGeometry(180, 0, box->width(), normals->top() + normals->height() + 50);
    } else {
        // With headings, the texts move down by 250, from 60 to 310, and the box starts at 250.
        // Its height is 310 - 250 + 270 + 50 = 380, the same as in a row without headings.
        m_headingsBottom = result->top() + result->height();
        box->setTop(m_headingsBottom);
        for (const char16_t *name : {u"txtTestName", u"txtResultWithValue", u"txtNormals"})
            control(name)->setTop(control(name)->top() + m_headingsBottom);
        box->setHeight(normals->top() - m_headingsBottom + normals->height() + 50);
    }
    box->setWidth(normals->left() + normals->width());
    document->setWidth(0);
    document->setHeight(0);
}

// Both conditions also drop rows where the column is null, since a comparison with null is not
// true in SQL. The single placeholder takes the visit's serial.
QString openFormatRowsSql()
{
    // A view's own order does not bind a query over it: the groups need
    // each category's rows together.
    return QStringLiteral(R"(SELECT * FROM "vTestResultsReport" WHERE "IsObjectPresent" <> 0 AND "SampleDue" = 0 )"
                          R"(AND "EntrySerial" = ? ORDER BY "CategoryId", "DetailSerial")");
}

std::shared_ptr<db::Recordset> openOpenFormatRows(qint32 entrySerial)
{
    auto rows = std::make_shared<db::Recordset>();
    rows->open(gCnn, openFormatRowsSql(), {entrySerial});
    return rows;
}

// Neither the dues nor missing results are checked here; a caller that needs those checks has to
// make them first.
void sendOpenFormatResults(qint32 entrySerial, bool print)
{
    report::sendReport(std::make_unique<ARPatientResultsOF>(), openOpenFormatRows(entrySerial), print);
}

} // namespace lab::results
