/*
 * Shows stored patient visits as a tree of years and visits, with the chosen visit's particulars
 * and booked tests beside it. The constructor adds its controls, loads the customers and then runs
 * Form_Load(). LoadTreeView() asks for a start date and opens the recordset that tree, boxes and
 * refresh share; without a valid date it is not opened, and a refresh then does nothing. A choice
 * in the tree goes through nodeChosen() to findKey() and ShowCurrentRecord(), which fills the
 * boxes and the test grid. Customer name and due colour follow their boxes through textChanged
 * signals.
 */
#include "reception/frmentpatient.h"

#include "common/globals.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/entryboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>

namespace lab::reception {

namespace {

// nodeChosen() tells a year from a visit by this start of the node key, so it must differ from the
// KeyTests prefix of the visit nodes.
const QString YearPrefix = QStringLiteral("KeyYears");

RecordEditorSpec patientSpec()
{
    RecordEditorSpec spec;
    spec.windowName = QStringLiteral("frmEntPatient");
    spec.caption = QStringLiteral("Patient Entry");
    spec.table = QStringLiteral("PatientEntry");
    spec.keyColumn = QStringLiteral("EntrySerial");
    // The placeholder takes the date typed in LoadTreeView(). Ascending order puts the latest
    // visit on the last row, which RefreshPatientTree() relies on when it shows the last row.
    spec.query =
        QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE "EntryDate" >= ? ORDER BY "EntryDate", "PatientNo")");
    spec.treeName = QStringLiteral("TVPatientTests");
    spec.nodePrefix = QStringLiteral("KeyTests");
    spec.labelColumn = QStringLiteral("PatientNo");
    spec.frameCaption = QStringLiteral("Patient's Data");
    spec.keyCaption = QStringLiteral("EntrySerial");
    spec.showingCaption = QStringLiteral("Test");
    spec.searchEndTitle = QStringLiteral("Korvi Vemo");
    spec.readOnly = true;
    spec.commandMenu = false; // Ctrl+D stays the main window's key that opens this window

    // Particulars in two columns, the booked tests below them (row 6), the
    // amounts under the tests.
    using widgets::FieldDef;
    using Kind = widgets::FieldKind;
    const auto field = [](const char *column, const char *caption, int size = 0) {
        return FieldDef(QString::fromLatin1(column), QString::fromLatin1(caption), Kind::Line, size);
    };
    // The position in this list is the box index that enum Box names: CustomerId is entry 9 for
    // BoxCustomer, DueBalance entry 15 for BoxDue. Inserting or moving a field means changing the
    // enum too.
    spec.fields = {
        field("EntrySerial", "Entry Serial:", 8).at(0, 0),
        field("EntryDate", "Entry Date:", 22).at(1, 0),
        field("PatientNo", "Lab No:").at(2, 0),
        field("PatientName", "Name:").at(3, 0),
        field("FName", "").at(4, 0),
        field("Age", "Age:", 6).at(5, 0),
        // Shown by chkMale.
        field("Male", "Sex:", 5).at(5, 1).with(widgets::FieldFlag::Hidden),
        field("Phone", "Phone:").at(1, 1),
        field("ReportDateTime", "Report Date Time:", 22).at(2, 1),
        field("CustomerId", "Customer Id:", 3).at(3, 1),
        field("AmountTotal", "Amount Total:").at(7, 0),
        field("ReferedBy", "Refered By:").at(4, 1),
        field("Paid", "Paid:").at(7, 1),
        field("DiscAmount", "Disc Amount:").at(8, 0),
        field("OtherCharges", "").at(8, 1),
        field("DueBalance", "Due:").at(9, 0),
    };
    return spec;
}

// A control that only shows what the boxes hold: it takes no clicks and no
// focus, and reads as plainly as the boxes do.
void showOnly(QWidget *w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
}

} // namespace

frmEntPatient::frmEntPatient(QWidget *parent)
    : RecordEditor(patientSpec(), parent)
{
    // ShowCurrentRecord() writes to chkMale and grdTestDetails, which are null until this call, so
    // it has to come before Form_Load().
    buildDetails();
    // Room for a visit's node text and for the boxes' dates and times.
    tree->setMinimumWidth(290);
    resize(1180, 660);
    trap(QStringLiteral("Form Load Error"), [&] {
        // The list is in place before the first visit is shown, which looks its customer up.
        m_customers = counterCustomers(gCnn);
        for (const CounterCustomer &c : std::as_const(m_customers))
            cboHelpCustomers->addItem(c.title + QStringLiteral(": ") + c.doctor, c.customerId);
        // textChanged fires only when the text changes, so a customer box that stays empty gives
        // no signal; this call sets the first state.
        lookUpCustomer();
    });
    // Called from this constructor because virtual calls made in the base constructor would not
    // yet reach this class's LoadTreeView() and ShowCurrentRecord().
    Form_Load();
}

frmEntPatient::~frmEntPatient() = default;

void frmEntPatient::buildDetails()
{
    auto *grid = static_cast<QGridLayout *>(Frame2->layout());

    chkMale = new QCheckBox(QStringLiteral("Female"), Frame2);
    chkMale->setObjectName(QStringLiteral("chkMale"));
    showOnly(chkMale);
    auto *sexCaption = new QLabel(QStringLiteral("Sex:"), Frame2);
    grid->addWidget(sexCaption, 0, 3);
    grid->addWidget(chkMale, 0, 4);
    // toggled fires only on a change, so the caption given at construction has to match the
    // unchecked state, Female.
    connect(chkMale, &QCheckBox::toggled, this,
            [this](bool male) { chkMale->setText(male ? QStringLiteral("Male") : QStringLiteral("Female")); });

    cboHelpCustomers = new QComboBox(Frame2);
    cboHelpCustomers->setObjectName(QStringLiteral("cboHelpCustomers"));
    cboHelpCustomers->setEditable(true);
    cboHelpCustomers->setInsertPolicy(QComboBox::NoInsert);
    cboHelpCustomers->lineEdit()->setReadOnly(true);
    cboHelpCustomers->setMinimumContentsLength(18);
    showOnly(cboHelpCustomers);
    grid->addWidget(cboHelpCustomers, 3, 5);

    grdTestDetails = new widgets::EditGrid(Frame2);
    grdTestDetails->setObjectName(QStringLiteral("grdTestDetails"));
    grdTestDetails->setMinimumHeight(140);
    grid->addWidget(grdTestDetails, 6, 0, 1, 6);
    // Spare height goes to the tests grid in row 6 and none to row 10.
    grid->setRowStretch(6, 1);
    grid->setRowStretch(10, 0);
    setUpLinesGrid();

    Command1 = new QPushButton(QStringLiteral("&Refresh"), Frame2);
    Command1->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(Command1, 9, 4);
    connect(Command1, &QPushButton::clicked, this, &frmEntPatient::RefreshPatientTree);

    // The casts here are unchecked: the boxes at BoxCustomer and BoxDue must stay line edits, so a
    // change of their field kind has to be matched here.
    connect(static_cast<QLineEdit *>(txtRsFields[BoxCustomer]), &QLineEdit::textChanged, this,
            &frmEntPatient::lookUpCustomer);
    connect(static_cast<QLineEdit *>(txtRsFields[BoxDue]), &QLineEdit::textChanged, this,
            &frmEntPatient::showDueColour);
    // Only the program fills these.
    txtRsFields[BoxDate]->setEnabled(false);
    txtRsFields[BoxLabNo]->setEnabled(false);
    // Sets the colour for the still unchanged Due box, which has sent no signal yet. Later a text
    // of 0 gives white, while 50 or -50 gives yellow.
    showDueColour();
}

void frmEntPatient::setUpLinesGrid()
{
    widgets::EditGrid *g = grdTestDetails;
    g->setColumns(5);
    // The captions stand in the order of enum LineColumn; row -1 is the heading row.
    const char *captions[] = {"DetailSerial", "EntrySerial", "TestId", "TestName", "Rate"};
    for (int c = 0; c < 5; ++c)
        g->setText(-1, c, QString::fromLatin1(captions[c]));
    g->setColumnHidden(ColDetailSerial, true);
    g->setColumnHidden(ColEntrySerial, true);
    // Widths are given in twips, 1440 to the inch, and turned into pixels for the current screen.
    // At 96 dpi a pixel is 15 twips, so 3500 becomes 233 pixels and 1000 becomes 66, fractions
    // being cut off.
    const double twips = ui::twipsPerPixelX(ui::screenOf(this));
    g->setColumnWidth(ColTestName, int(3500 / twips));
    g->setColumnWidth(ColRate, int(1000 / twips));
    g->setColumnAlignment(ColRate, Qt::AlignRight | Qt::AlignVCenter);
    g->setAllowEdit(false);
    g->setCaption(QStringLiteral("Test Entries"));
}

// ---- the family's procedures ---------------------------------------------

QTreeWidgetItem *frmEntPatient::yearNode(int year)
{
    // The year 2024 gets the key KeyYears2024, so asking for the same year again finds the node
    // instead of adding a second one.
    const QString key = YearPrefix + QString::number(year);
    if (QTreeWidgetItem *item = node(key))
        return item;
    // Also a year that began after the window was opened.
    return addNode(nullptr, key, QStringLiteral("Test File Year:") + QString::number(year), 1);
}

// Walks from the current row to the end and leaves the recordset there. A caller that wants the
// whole set moves to the first row before the call, and to a real row after it.
void frmEntPatient::addEntryNodes()
{
    db::Recordset &rs = recordset();
    // Column positions are looked up once, not for each of the many rows.
    const int serialField = rowField(QStringLiteral("EntrySerial"));
    const int dateField = rowField(QStringLiteral("EntryDate"));
    const int labNoField = rowField(QStringLiteral("PatientNo"));
    // A year's new nodes are built apart and added together: a year takes
    // tens of thousands, which the tree would otherwise take one by one.
    // Years in order: a year not yet in the tree gets its node after the others.
    QMap<int, QList<QTreeWidgetItem *>> years;
    // What was built goes into the tree also when a row fails.
    const auto add = qScopeGuard([&] {
        // Runs when the function is left, also by an exception. The guard is declared after the
        // map and so destroyed before it, which keeps the map alive here. QMap hands out its keys
        // in ascending order.
        for (auto y = years.cbegin(); y != years.cend(); ++y) {
            QTreeWidgetItem *parent = yearNode(y.key());
            addNodes(parent, y.value());
            parent->setExpanded(true);
        }
    });
    for (; !rs.eof(); rs.moveNext()) {
        // A visit that already has a node is passed over, so a refresh can walk the whole set
        // again and add only the new ones. The text of an existing node is not rebuilt.
        const QString key = nodeKey(rs.value(serialField));
        if (node(key))
            continue;
        const QVariant date = rs.value(dateField);
        const QString text = rs.text(labNoField) + QStringLiteral(": {") + db::valueText(date) + QLatin1Char('}');
        // A visit dated 5 March 2024 is collected under 2024 and later hung below KeyYears2024.
        years[date.toDateTime().date().year()] << makeNode(key, text, 2);
    }
}

void frmEntPatient::LoadTreeView()
{
    trap(QStringLiteral("Tree View Load Error"), [&] {
        clearTree();
        // These years do not depend on the date asked for next, so a year wholly before that date
        // keeps a node without visits.
        for (int year : visitYears(gCnn))
            yearNode(year);
        const QString answer = ui::inputBox(QStringLiteral("Please Enter Onward Date For Tests"),
                                            QStringLiteral("Date Range"), text::formatDate(gEntryDate), QPoint(0, 0));
        const std::optional<QDate> onward = text::parseDate(answer);
        // The throw skips the open below, so the year nodes stand without visits.
        if (!onward)
            throw Error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
        // A refresh reads again from the same date.
        db::Recordset &rs = recordset();
        rs.open(gCnn, query(), {text::wallClock(*onward)}, lockType());
        addEntryNodes();
        // addEntryNodes() has run past the last row; this makes the first visit the current one.
        rs.moveFirst();
    });
}

void frmEntPatient::ShowCurrentRecord()
{
    // The base class goes first and handles the boxes; the sex check box and the booked tests are
    // this window's additions.
    RecordEditor::ShowCurrentRecord();
    trap(QStringLiteral("Field Refresh Error"), [&] {
        if (!hasCurrentRow()) {
            showLines({});
            return;
        }
        chkMale->setChecked(isTrue(recordset().value(u"Male")));
        showLines(recordset().value(u"EntrySerial"));
    });
}

void frmEntPatient::showLines(const QVariant &entrySerial)
{
    widgets::EditGrid *g = grdTestDetails;
    // A null serial means no visit, and callers pass an empty QVariant to clear the grid.
    if (db::isNullValue(entrySerial)) {
        g->setRows(0);
        return;
    }
    // The lines are read before the grid is touched, so a failing read does not leave it half
    // filled. Going through zero rows then drops the earlier visit's rows instead of reusing them.
    const QList<BookedLine> lines = storedLines(gCnn, entrySerial.toInt());
    g->setRows(0);
    g->setRows(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const BookedLine &l = lines[r];
        g->setText(r, ColDetailSerial, db::valueText(l.detailSerial));
        g->setText(r, ColEntrySerial, db::valueText(entrySerial));
        g->setText(r, ColTestId, QString::number(l.testId));
        g->setText(r, ColTestName, l.testName);
        g->setText(r, ColRate, l.rate.toString());
    }
}

void frmEntPatient::nodeChosen(QTreeWidgetItem *chosen)
{
    if (chosen->data(0, Qt::UserRole).toString().startsWith(YearPrefix)) {
        // A year shows no visit; the visit shown last stays current.
        clearBoxes();
        setPanelText(QString());
        showLines({});
        return;
    }
    const QString serial = keyOfNode(chosen);
    db::Recordset &rs = recordset();
    // A walk through the rows can leave the recordset past the end, so it is put back on a row
    // first.
    if (rs.eof() && hasRows())
        rs.moveFirst();
    // Choosing the visit already shown costs no new read. After a year was chosen the boxes are
    // empty, so the same visit, say 512, no longer matches and is shown again.
    if (boxText(BoxSerial) == serial)
        return;
    findKey(serial);
    ShowCurrentRecord();
}

void frmEntPatient::cmdSearch()
{
    // The serial is read from the box afterwards, so the tree follows whichever visit the search
    // left on show. If that visit has no node, the selection stays as it was.
    RecordEditor::cmdSearch();
    if (QTreeWidgetItem *item = node(nodeKey(boxText(BoxSerial)))) {
        tree->setFocus();
        selectNodeQuietly(item);
    }
}

void frmEntPatient::RefreshPatientTree()
{
    trap(QStringLiteral("Tree View Load Error"), [&] {
        db::Recordset &rs = recordset();
        if (!rs.isOpen())
            return; // no onward date was given
        rs.requery();
        // addEntryNodes() starts at the current row, so the walk has to begin at the first one.
        rs.moveFirst();
        addEntryNodes();
        // The walk ended past the last row; stepping back shows the latest visit by date and lab
        // number.
        rs.moveLast();
        ShowCurrentRecord();
        // The shown row has a node because addEntryNodes() has just gone through the whole set;
        // with no rows there is nothing to select.
        if (hasCurrentRow())
            selectNodeQuietly(node(nodeKey(rs.value(u"EntrySerial"))));
    });
}

// Shift is masked out, so R and Shift+R both refresh, while Ctrl+R and Alt+R are passed on.
ui::Keyboard::KeyAction frmEntPatient::keyPressed(QWidget *, QKeyEvent *key)
{
    // R refreshes from anywhere; the boxes are never open for typing.
    if (key->key() == Qt::Key_R && (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        RefreshPatientTree();
        return ui::Keyboard::KeyAction::Consume;
    }
    return ui::Keyboard::KeyAction::Continue;
}

// ---- what the boxes show beside them -------------------------------------

void frmEntPatient::lookUpCustomer()
{
    // Runs on each change of the customer box, so the combo follows it without a call from
    // ShowCurrentRecord().
    showCustomer(cboHelpCustomers, m_customers, boxText(BoxCustomer));
}

void frmEntPatient::showDueColour()
{
    // Any balance left, owed or owing, stands out.
    field(BoxDue)->setBackground(text::val(boxText(BoxDue)) != 0 ? QColor(255, 255, 0) : QColor(255, 255, 255));
}

} // namespace lab::reception
