/*
 * Builds the blood-film sheet from two multi-line boxes and adds a row for fetching and storing
 * report formats. The stored formats are read once, while the sheet is built, into m_formats and
 * the list. A fetch copies the chosen format's two texts from that memory into the boxes, while a
 * store writes the boxes' texts to the database and leaves the list as it was. m_chosen links the
 * list to the fetch button and is cleared as soon as the operator types into the list.
 */
#include "sheets/haematology/frbcmorphology.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"
#include "platform/db/values.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lab::haematology {

namespace {

// These are the places of the two boxes in the d.boxes list below and must follow its order.
constexpr int MorphologyReport = 0;
constexpr int MorphologyRemarks = 1;

const QString programTitle = QStringLiteral("Korvi Vemo");
const QString formatTitle = QStringLiteral("Report Format Failed. Please Try Again.");

SheetDescription rbcMorphology()
{
    SheetDescription d;
    d.table = QStringLiteral("tblRbcMorphology");
    SheetBox report;
    report.multiLine = true;
    report.maxLength = 1786;
    report.lines = 16;
    report.hint = QStringLiteral("1. Hypochromasia:  ++ ...");
    report.templateText = FRbcMorphology::templateA();
    // The text itself must be the key: "0 " is typing, not a code.
    report.codes = {{QStringLiteral("0"), FRbcMorphology::templateA(), SheetFocus::Stay, true, false},
                    {QStringLiteral("1"), FRbcMorphology::templateB(), SheetFocus::Stay, true, false}};
    SheetBox remarks;
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 3;
    d.boxes = {report, remarks};
    d.hints = true;
    d.sizeTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    d.displayTitle = d.sizeTitle;
    return d;
}

// A database null becomes an empty text, so a format stored without remarks can still be listed
// and fetched.
QString shown(const QVariant &value)
{
    return db::isNullValue(value) ? QString() : db::valueText(value);
}

} // namespace

// The text is made on the first call and shared afterwards. It needs no object, which matters
// because the sheet's description asks for it before the base class is constructed. The 15 entries
// give 14 line breaks, with none after the last heading.
const QString &FRbcMorphology::templateA()
{
    // clang-format off
    static const QString text = QStringList{"R.B.C. MORPHOLOGY:-", "", "LEUKOCYTES:-", "", "GRANULOCYTES:-", "",
                                            "LYMPHOCYTES:-", "", "MONOCYTES:-", "", "PLATELETS:-", "",
                                            "RETICULOCYTES:-", "", "ABNORMAL CELLS:-"}
                                    .join(QStringLiteral("\r\n"));
    // clang-format on
    return text;
}

// Spaces do the aligning: the first value starts after 16 characters and the second finding after
// 26. "Hypochromasia:" is 14 characters, plus 2 spaces, "++" and 8 spaces, which makes 26. A
// longer value must take away as many spaces. The empty last entry makes the text end with a line
// break.
const QString &FRbcMorphology::templateB()
{
    // The second finding of each line starts in one column in a fixed-pitch font.
    static const QString text = QStringList{QStringLiteral("Hypochromasia:  ++        Microcytosis:   ++"),
                                            QStringLiteral("Macrocytosis:   Nil       Anisocytosis:   +"),
                                            QStringLiteral("Poikilocytosis: \u00b1         FragmentedRBCs: Nil"),
                                            QStringLiteral("Spherocytosis:  Nil       Polycytosis:    Nil"),
                                            QStringLiteral("Target Cells:   +         Nucleated RBCs: Nil/100WBCs"),
                                            QString(),
                                            QStringLiteral("The platelets are adequate in number. No immature WBC/RBC"),
                                            QStringLiteral("is seen. No atypical or blast cell is seen."),
                                            QString()}
                                    .join(QStringLiteral("\r\n"));
    return text;
}

FRbcMorphology::FRbcMorphology(QWidget *parent)
    : ResultSheet(rbcMorphology(), parent)
{
    setObjectName(QStringLiteral("FRbcMorphology"));
    cboDefaultReports = new QComboBox(this);
    cboDefaultReports->setObjectName(QStringLiteral("cboDefaultReports"));
    // The list is editable so that "<NEW>" can be typed. NoInsert keeps Enter from adding the
    // typed text as an entry, which would have no serial and no format behind it.
    cboDefaultReports->setEditable(true);
    cboDefaultReports->setInsertPolicy(QComboBox::NoInsert);
    cboDefaultReports->setMinimumContentsLength(40);
    cmdGetReport = new QPushButton(QStringLiteral("&Get Format"), this);
    cmdGetReport->setObjectName(QStringLiteral("cmdGetReport"));
    cmdGetReport->setToolTip(QStringLiteral("First Select Some Default Format the Click here"));
    cmdSaveAsDefault = new QPushButton(QStringLiteral("Save &New Format"), this);
    cmdSaveAsDefault->setObjectName(QStringLiteral("cmdSaveAsDefault"));
    cmdSaveAsDefault->setToolTip(QStringLiteral("This Report Will Be Saved New Default Report Format"));
    // In a dialog, Enter can press an auto-default button; switching that off keeps Enter in a box
    // from fetching or storing a format.
    for (QPushButton *button : {cmdGetReport, cmdSaveAsDefault})
        button->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addWidget(cboDefaultReports, 1);
    row->addWidget(cmdGetReport);
    row->addWidget(cmdSaveAsDefault);
    // The cast relies on the base class having given the sheet a QVBoxLayout with at least one
    // item; the row becomes its second item.
    static_cast<QVBoxLayout *>(layout())->insertLayout(1, row);
    setTabOrder(testField(MorphologyRemarks), cboDefaultReports);
    setTabOrder(cboDefaultReports, cmdGetReport);
    setTabOrder(cmdGetReport, cmdSaveAsDefault);

    connect(cboDefaultReports, &QComboBox::currentIndexChanged, this, [this](int index) { m_chosen = index; });
    // textEdited comes only from the operator's typing, not from text set by choosing an entry, so
    // a choice is not wiped by its own display.
    connect(cboDefaultReports->lineEdit(), &QLineEdit::textEdited, this, [this] { m_chosen = -1; });
    connect(cmdGetReport, &QPushButton::clicked, this, &FRbcMorphology::cmdGetReport_Click);
    connect(cmdSaveAsDefault, &QPushButton::clicked, this, &FRbcMorphology::cmdSaveAsDefault_Click);
    loadFormats();
}

void FRbcMorphology::loadFormats()
{
    ui::trap(description().openingTitle, [this] {
        const auto rows = gCnn.query(QStringLiteral(
            R"(SELECT "DefaultSerial", "Report", "Remarks" FROM "tblRbcMorphologyDefaults" ORDER BY "DefaultSerial")"));
        for (const QVariantList &row : rows.rows) {
            const Format format{row.value(0), shown(row.value(1)), shown(row.value(2))};
            m_formats << format;
            // The entry shows the first 40 characters of the report, padded to 40 when shorter.
            // Formats that begin alike look the same here, so the serial goes along as item data
            // to tell them apart.
            cboDefaultReports->addItem(format.report.left(40).leftJustified(40), format.serial);
        }
    });
    // Qt selects the first entry added to an empty list, and the handler then sets m_chosen to 0.
    // Clearing both afterwards makes sure a format is fetched only after a real choice.
    cboDefaultReports->setCurrentIndex(-1);
    m_chosen = -1;
    // With no format stored there is nothing to get, but the first one can still be stored.
    cmdGetReport->setVisible(!m_formats.isEmpty());
}

void FRbcMorphology::cmdGetReport_Click()
{
    if (m_chosen < 0 || m_chosen >= cboDefaultReports->count())
        return;
    if (ui::msgBox(QStringLiteral("Do you want to retrive selected format for this report\r\n")
                       + cboDefaultReports->itemText(m_chosen),
                   ui::Style::YesNo + ui::Style::Question, programTitle)
        != ui::Button::Yes)
        return;
    // The format is found by its serial and not by its place in the list. Both boxes are
    // overwritten, so a format with empty remarks empties the remarks box too; if no serial
    // matches, the sheet stays as it is.
    const QVariant serial = cboDefaultReports->itemData(m_chosen);
    for (const Format &format : std::as_const(m_formats)) {
        if (format.serial == serial) {
            setFieldText(MorphologyReport, format.report);
            setFieldText(MorphologyRemarks, format.remarks);
            return;
        }
    }
}

void FRbcMorphology::cmdSaveAsDefault_Click()
{
    // Capitals do not matter, so "<new>" works as well, but a further character such as a trailing
    // space does not match and the click does nothing.
    if (cboDefaultReports->currentText().toUpper() != QLatin1String("<NEW>"))
        return;
    if (ui::msgBox(QStringLiteral("Do you want to Add Current Report as a new format"),
                   ui::Style::YesNo + ui::Style::Question, programTitle)
        != ui::Button::Yes)
        return;
    const bool added = ui::trap(formatTitle, [this] {
        // An error in the insert skips the commit, and the success message depends on what trap
        // returns. No DefaultSerial is passed, so the table has to supply the one loadFormats()
        // reads.
        db::Transaction transaction(gCnn);
        db::insertRow(gCnn, u"tblRbcMorphologyDefaults",
                      {{QStringLiteral("Report"), fieldText(MorphologyReport)},
                       {QStringLiteral("Remarks"), fieldText(MorphologyRemarks)}});
        transaction.commit();
    });
    if (added)
        ui::msgBox(QStringLiteral("New Format is Added as Default. It will be available on next reload of Form"),
                   ui::Style::Information, programTitle);
}

} // namespace lab::haematology
