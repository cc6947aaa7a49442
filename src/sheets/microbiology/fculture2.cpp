#include "sheets/microbiology/fculture2.h"

#include "common/globals.h"
#include "platform/ui/filedialog.h"
#include "sheets/microbiology/culturecodesimport.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lab::microbiology {

namespace {

constexpr int SmearBox = 1;
constexpr int Culture2TypeBox = 3;
constexpr int OrganismBox = 4;
constexpr int FirstName = 5;
constexpr int FirstReaction = 25;
constexpr int Medicines = 20;
constexpr int LastInFrame = 44;
constexpr int Culture2RemarksBox = 45;

SheetDescription culture2()
{
    SheetDescription d;
    d.table = QStringLiteral("tblCulture2");
    d.boxes << cultureBox(QStringLiteral("Sample:"), QStringLiteral("Urine"))
            << cultureNotes(QStringLiteral("Smear:"), 2)
            << cultureBox(QStringLiteral("Culture:"), QStringLiteral("No growth seen after 48 hours at 37'C."));
    SheetBox type = cultureBox(QStringLiteral("Type:"), QStringLiteral("1"));
    type.maxLength = 1;
    d.boxes << type << cultureBox(QStringLiteral("Organism Name(s):"));
    for (int k = 1; k <= Medicines; ++k)
        d.boxes << cultureBox(QString::number(k) + QLatin1Char('.'));
    for (int k = 1; k <= Medicines; ++k)
        d.boxes << cultureBox(QString());
    d.boxes << cultureNotes(QStringLiteral("Remarks:"), 4);
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    return d;
}

CultureRules culture2Rules()
{
    return {Culture2TypeBox,
            OrganismBox,
            LastInFrame,
            FirstName,
            FirstName + Medicines - 1,
            QStringLiteral("tblCultureHelp2"),
            QStringLiteral("dOrder"),
            MedicinePicker::Mode::Reactions,
            QStringLiteral("Type Valid Values= 1  &  2.")};
}

QLabel *boldLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

FCulture2::FCulture2(QWidget *parent)
    : CultureSheet(culture2(), culture2Rules(), parent)
{
    arrange();
    // Outside the frame: it is moved over the frame when it opens.
    addPicker(this);
    cmdImportCultureCodes->setVisible(gIsManager.toBool());
}

// Sample, smear and culture at the top, the type beside the culture; below
// them the import button and the frame of the organism and the medicine
// table (names and their letters, ten rows of two); the remark at the foot.
void FCulture2::arrange()
{
    auto *outer = static_cast<QVBoxLayout *>(layout());
    auto *top = static_cast<QGridLayout *>(outer->itemAt(0)->layout());
    for (int i = Culture2TypeBox; i < fieldCount(); ++i) {
        top->removeWidget(testField(i));
        top->removeWidget(fieldCaption(i));
    }
    top->addWidget(fieldCaption(Culture2TypeBox), 2, 2, Qt::AlignRight);
    top->addWidget(testField(Culture2TypeBox), 2, 3, Qt::AlignLeft);
    const int letter = testField(Culture2TypeBox)->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 3;
    testField(Culture2TypeBox)->setFixedWidth(letter);
    testField(2)->setMinimumWidth(testField(2)->fontMetrics().averageCharWidth() * 50);
    testField(0)->setMinimumWidth(testField(0)->fontMetrics().averageCharWidth() * 30);

    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(fieldCaption(OrganismBox), 0, 0, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(testField(OrganismBox), 0, 1, 1, 6);
    testField(OrganismBox)->setFixedHeight(testField(OrganismBox)->sizeHint().height() * 2);
    grid->addWidget(boldLabel(QStringLiteral("Medicine Name(s):"), "lblMedicines", Frame1), 1, 0, 1, 7);
    for (int k = 0; k < Medicines; ++k) {
        const int row = 2 + k % 10;
        const int column = k < 10 ? 0 : 4;
        grid->addWidget(fieldCaption(FirstName + k), row, column, Qt::AlignRight);
        grid->addWidget(testField(FirstName + k), row, column + 1);
        grid->addWidget(testField(FirstReaction + k), row, column + 2);
        testField(FirstReaction + k)->setFixedWidth(letter);
        fieldCaption(FirstReaction + k)->hide(); // the letters have no caption
    }
    grid->setColumnMinimumWidth(3, letter);
    grid->addWidget(boldLabel(QStringLiteral("S = Sensitive , R = Resistane , I = Intermediate"), "lblLegend", Frame1),
                    12, 0, 1, 7);

    cmdImportCultureCodes = new QPushButton(QStringLiteral("Get New Codes ..."), this);
    cmdImportCultureCodes->setObjectName(QStringLiteral("cmdImportCultureCodes"));
    cmdImportCultureCodes->setAutoDefault(false);
    connect(cmdImportCultureCodes, &QPushButton::clicked, this, [this] {
        // The file is told by its contents, so any name may be chosen.
        const QString file =
            ui::openFileName(this, QStringLiteral("Select New Culture Codes File"), QString(),
                             QStringLiteral("MS Access (CultureHelpData) (*.mdb *.MDB);;All files (*)"));
        if (!file.isEmpty())
            ImportCultureCodes(file, this);
    });
    auto *middle = new QHBoxLayout;
    middle->addWidget(cmdImportCultureCodes, 0, Qt::AlignTop);
    middle->addWidget(Frame1, 1);
    outer->insertLayout(1, middle);

    auto *foot = new QGridLayout;
    foot->addWidget(fieldCaption(Culture2RemarksBox), 0, 0, Qt::AlignTop | Qt::AlignRight);
    foot->addWidget(testField(Culture2RemarksBox), 0, 1);
    outer->insertLayout(2, foot);

    restoreTabOrder();
    setTabOrder(testField(Culture2RemarksBox), cmdImportCultureCodes);
}

void FCulture2::openPicker(int i)
{
    grdMediCodes->setTag(QString::number(i));
    if (i >= FirstName && i <= LastInFrame) {
        grdMediCodes->setCaption(QStringLiteral("Medicine For ") + fieldText(OrganismBox));
        grdMediCodes->setGeometry(Frame1->geometry());
    } else if (!m_pickerPlaced) {
        // Opened first from a box outside the table: where the table stands.
        grdMediCodes->setGeometry(Frame1->geometry());
    }
    m_pickerPlaced = true;
    grdMediCodes->open(true);
}

// The letters taken sensitive first, then resistant, then intermediate,
// each in the list's order, fill the names and their letters from the
// first row of the table; what is left below keeps its text. The letters
// stay in the picker for its next opening.
void FCulture2::pickerClosed()
{
    const MedicinePicker &grid = *grdMediCodes;
    int n = 0;
    for (const QString &letter : {QStringLiteral("S"), QStringLiteral("R"), QStringLiteral("I")}) {
        for (int r = 0; r < grid.rowCount() && n < Medicines; ++r) {
            if (grid.cellText(r, MedicinePicker::Select) != letter)
                continue;
            setFieldText(FirstName + n, grid.cellText(r, MedicinePicker::Name));
            setFieldText(FirstReaction + n, letter);
            ++n;
        }
    }
    // With the table closed the focus goes back where F1 was pressed.
    testField(Frame1->isHidden() ? grid.tag().toInt() : FirstName)->setFocus(Qt::OtherFocusReason);
}

} // namespace lab::microbiology
