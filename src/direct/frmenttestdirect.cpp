/*
 * Lets a user browse one year's patient visits, type new ones and change, delete or print stored
 * ones together with their booked tests. RecordEditor supplies the toolbar, tree, boxes and
 * recordset, and the methods here plug into its commands. A command moves the window between
 * showing and typing: openForTyping opens the boxes, and ShowCurrentRecord closes them again from
 * the recordset's current row. On saving, visitValues and collectLines turn boxes and grid into
 * plain values, the functions of directstore.h write them in one transaction, and the recordset is
 * read again before the tree is brought up to date. The year in gYear bounds the tree, the date
 * picker and the numbering, so it is set before any of them is built.
 */
#include "direct/frmenttestdirect.h"

#include "common/globals.h"
#include "common/recoveryhandover.h"
#include "platform/db/connection.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lab::direct {

using widgets::FieldDef;
using Kind = widgets::FieldKind;
using widgets::FieldFlag;

namespace {

// The positions follow the order of spec.fields in directSpec exactly, since these values index
// txtRsFields, boxText and field. A field added or moved there needs the same change here;
// BoxCount ends the loops over the boxes.
enum Box { BoxSerial = 0, BoxDate, BoxLabNo, BoxName, BoxFName, BoxAge, BoxMale, BoxPhone, BoxReportDate,
           BoxCustomer, BoxTotal, BoxReferedBy, BoxCount };

// Tree keys are a prefix plus a number. December is "CHILDNO112" and visit 12 is "CHILDNO212", so
// the digit that ends the prefix keeps a month from being taken for a visit with the same number.
const QString YearKey = QStringLiteral("CROOTNO0");
const QString MonthKey = QStringLiteral("CHILDNO1");
const QString VisitKey = QStringLiteral("CHILDNO2");
const QString NoCustomer = counterReferrerName();
const QString Title = QStringLiteral("Korvi Vemo");

// Describes the table, its key and its boxes to RecordEditor. Hidden fields still get a box, which
// the code uses as storage: the serial, the total and the ReferedBy number are read back from
// theirs on saving.
RecordEditorSpec directSpec()
{
    RecordEditorSpec spec;
    spec.windowName = QStringLiteral("frmEntTestDirect");
    spec.caption = QStringLiteral("Direct Lab");
    spec.table = QStringLiteral("PatientEntry");
    spec.keyColumn = QStringLiteral("EntrySerial");
    spec.treeName = QStringLiteral("TV");
    // nodeChosen strips this same prefix to get the serial back, so the two must agree.
    spec.nodePrefix = VisitKey;
    spec.labelColumn = QStringLiteral("PatientName");
    spec.frameCaption = QStringLiteral("Patient's Info");
    spec.numericKey = true;
    spec.autoKey = true;
    spec.keyCaption = QStringLiteral("EntrySerial");
    spec.showingCaption = QStringLiteral("PatientNo");
    spec.f9Menu = false;
    spec.fields = {
        FieldDef("EntrySerial", "Serial:", Kind::Line, 8).with(FieldFlag::Hidden),
        FieldDef("EntryDate", "Entry Date:", Kind::Line, 22).with(FieldFlag::NeverEnabled).at(0, 0),
        FieldDef("PatientNo", "Lab No:", Kind::Line, 5).coloured(QColor(0, 0, 192)).at(0, 1),
        FieldDef("PatientName", "First Name:").at(1, 0),
        FieldDef("FName", "Second Name:").at(1, 1),
        FieldDef("Age", "Age:", Kind::Line, 5).at(2, 1),
        FieldDef("Male", "Male", Kind::YesNo).named(QStringLiteral("chkMale")).at(2, 2),
        FieldDef("Phone", "Phone:").at(2, 0),
        FieldDef("ReportDateTime", "Report Date Time:", Kind::Line, 22).with(FieldFlag::Hidden),
        FieldDef("CustomerId", "Refered By:", Kind::Line, 3).at(3, 0),
        FieldDef("AmountTotal", "", Kind::Money).with(FieldFlag::Hidden),
        FieldDef("ReferedBy", "", Kind::Line, 30).with(FieldFlag::Hidden),
    };
    return spec;
}

// Takes 1 to 12 and does not check it: month 1 reads names[0], "Jan". The names are fixed English
// text, whatever the locale.
QString monthName(int month)
{
    static const char *names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QString::fromLatin1(names[month - 1]);
}

// Text made of blanks alone counts as empty and gives a null value. Other text is returned as
// typed, with its outer blanks, because the trimmed copy serves just for the test.
QVariant textOrNull(const QString &text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

// Found by object name among the top-level widgets. The result is null when there is no such
// window, so callers test it.
QMainWindow *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<QMainWindow *>(w); main && w->objectName() == QLatin1String("frmMainMDI"))
            return main;
    return nullptr;
}

} // namespace

frmEntTestDirect::frmEntTestDirect(QWidget *parent)
    : RecordEditor(directSpec(), parent)
{
    ui::Hourglass pointer;
    // The main window's tool band stays hidden while this window is open.
    setCoolBarVisible(false);
    // Falls back to today's year when no valid entry date is set. It comes before
    // buildDirectControls, which takes the picker's limits from it.
    gYear = gEntryDate.isValid() ? gEntryDate.year() : QDate::currentDate().year();
    buildDirectControls();
    // Has a trap of its own, so that a failure here does not keep the grid, the lists and the
    // tests tree below from loading.
    trap(QStringLiteral("Form Load Failed"), [&] { repairCounterReferrer(gCnn); });
    trap(QStringLiteral("Form Load Failed"), [&] {
        // The grid, the tests and the customers are made ready before Form_Load, because showing a
        // visit fills the grid and looks its customer up in the list.
        SetupTestsGrid();
        m_tests.open(gCnn, QStringLiteral(R"(SELECT "CategoryId", "TestId", "TestName", "Value", "FixFormatFrom" )"
                                          R"(FROM "Tests" ORDER BY "TestName", "TestId")"));
        m_hotKeys.open(gCnn, QStringLiteral(R"(SELECT "HotKeyId", "TestId", "HotKeyText" FROM "TestsHotKeys" )"
                                            R"(ORDER BY "TestId", "HotKeyId")"));
        LoadCustomersCombo();
        LoadTestsTree();
    });
    Form_Load();
    // The tree is made to agree with the boxes by selecting the visit they show. When that visit
    // has no node, the year is opened instead so that its months can be seen.
    if (QTreeWidgetItem *shown = node(nodeKey(boxText(BoxSerial))))
        selectNodeQuietly(shown);
    else if (QTreeWidgetItem *year = node(YearKey + QString::number(gYear)))
        year->setExpanded(true);
}

frmEntTestDirect::~frmEntTestDirect() = default;

// The constructor hides the band and closeEvent brings it back. Without a main window or a band of
// that name nothing happens.
void frmEntTestDirect::setCoolBarVisible(bool visible)
{
    if (QMainWindow *main = mainWindow())
        if (auto *band = main->findChild<QToolBar *>(QStringLiteral("CoolBar1")))
            band->setVisible(visible);
}

// Rebuilds the left side and adds the picker, customer list and grid to the widgets RecordEditor
// has made. It must run before SetupTestsGrid, LoadCustomersCombo and LoadTestsTree, which work on
// the widgets created here.
void frmEntTestDirect::buildDirectControls()
{
    TevCoolBar1->showPrintButton(true);
    connect(TevCoolBar1, &widgets::CommandToolbar::command, this, [this](int event) {
        if (event == int(widgets::Command::Print))
            printCommand();
    });

    // The patients tree goes onto the first page of a tab strip, the tests
    // tree onto the second.
    auto *split = qobject_cast<QSplitter *>(tree->parentWidget());
    auto *left = new QWidget(this);
    TabStripOptions = new QTabBar(left);
    TabStripOptions->setObjectName(QStringLiteral("TabStripOptions"));
    TabStripOptions->addTab(QStringLiteral("Patients"));
    TabStripOptions->setTabToolTip(0, QStringLiteral("Patients Record"));
    TabStripOptions->addTab(QStringLiteral("Tests &Help"));
    TabStripOptions->setTabToolTip(1, QStringLiteral("Showing  The Tests"));
    FramePatients = new QFrame(left);
    FramePatients->setObjectName(QStringLiteral("FramePatients"));
    FrameTests = new QFrame(left);
    FrameTests->setObjectName(QStringLiteral("FrameTests"));
    TVTests = new QTreeWidget(FrameTests);
    TVTests->setObjectName(QStringLiteral("TVTests"));
    TVTests->setHeaderHidden(true);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(TabStripOptions);
    leftLayout->addWidget(FramePatients, 1);
    leftLayout->addWidget(FrameTests, 1);
    // The splitter was looked up through the tree's parent earlier, because this call takes the
    // tree out of it and that way to the splitter is then gone.
    if (split)
        split->replaceWidget(0, left);
    auto *patients = new QVBoxLayout(FramePatients);
    patients->setContentsMargins(0, 0, 0, 0);
    patients->addWidget(tree);
    // Qt hides a widget when its parent changes, so the tree has to be shown again in its new
    // frame.
    tree->show();
    auto *tests = new QVBoxLayout(FrameTests);
    tests->setContentsMargins(0, 0, 0, 0);
    tests->addWidget(TVTests);
    // Matches the strip's first state: tab 0 is current and no change signal has come yet to hide
    // the second page.
    FrameTests->hide();
    // Both frames share one layout, and the tab index decides which is visible: 0 shows the
    // patients, 1 the tests.
    connect(TabStripOptions, &QTabBar::currentChanged, this, [this](int index) {
        FramePatients->setVisible(index == 0);
        FrameTests->setVisible(index == 1);
    });
    connect(TVTests, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        trap(QStringLiteral("Tree View(Tests) Click Failed"), [&] { testChosen(item); });
    });

    auto *grid = qobject_cast<QGridLayout *>(Frame2->layout());
    // The picker covers the date box while a visit is added or edited.
    DTPicker1 = new QDateEdit(Frame2);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker1->setCalendarPopup(true);
    // The range keeps a visit inside gYear. For 2024 it runs from 1 January to 31 December 2024,
    // so the date saved agrees with the year passed to saveNewVisit and with the tree, which lists
    // that year alone.
    DTPicker1->setMaximumDate(QDate(gYear, 12, 31));
    DTPicker1->setMinimumDate(QDate(gYear, 1, 1));
    DTPicker1->hide();
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // The picker goes into the very cell of the date box. openForTyping and ShowCurrentRecord then
    // show one of the two and hide the other.
    grid->getItemPosition(grid->indexOf(txtRsFields[BoxDate]), &row, &column, &rowSpan, &columnSpan);
    grid->addWidget(DTPicker1, row, column, rowSpan, columnSpan);
    // The date box follows the picker, so the check of the boxes before a save sees the chosen
    // date although that box is hidden.
    connect(DTPicker1, &QDateEdit::dateChanged, this,
            [this](QDate date) { setBoxText(BoxDate, text::formatDate(date)); });
    cboHelpCustomers = new QComboBox(Frame2);
    cboHelpCustomers->setObjectName(QStringLiteral("cboHelpCustomers"));
    cboHelpCustomers->setEnabled(false);
    grid->getItemPosition(grid->indexOf(txtRsFields[BoxCustomer]), &row, &column, &rowSpan, &columnSpan);
    grid->addWidget(cboHelpCustomers, row, column + 1, 1, 5);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so moving the list
    // from code does not come back through customerPicked.
    connect(cboHelpCustomers, &QComboBox::activated, this, &frmEntTestDirect::customerPicked);
    // A number typed by hand also has to reach the ReferedBy box, hence the true.
    connect(field(BoxCustomer), &widgets::FieldEditor::edited, this, [this] { selectCustomerOfBox(true); });
    if (auto *male = qobject_cast<QCheckBox *>(txtRsFields[BoxMale])) {
        // A click changes the tick but not the caption; setMale puts "Male" or "Female" beside it.
        connect(male, &QCheckBox::toggled, this, [this](bool on) { setMale(on); });
        male->installEventFilter(this);
    }
    txtRsFields[BoxLabNo]->setStyleSheet(QStringLiteral("color: rgb(255, 255, 192);"));

    grdTestResults = new widgets::EditGrid(Frame2);
    grdTestResults->setObjectName(QStringLiteral("grdTestResults"));
    grdTestResults->setMinimumSize(560, 220);
    grid->addWidget(grdTestResults, grid->rowCount(), 0, 1, grid->columnCount());
    // Adding the tests grid has raised rowCount by one. With 4 rows before, the grid went into row
    // 4, the count is now 5, and 5 - 1 names that row as the one that takes the spare height.
    grid->setRowStretch(grid->rowCount() - 1, 1);
    using G = widgets::EditGrid;
    connect(grdTestResults, &G::cellListRequested, this, [this](int r, int c) {
        trap(QStringLiteral("Grid Detail Before Edit Failed"), [&] { gridListRequested(r, c); });
    });
    connect(grdTestResults, &G::cellEdited, this, [this](int r, int c) {
        trap(QStringLiteral("Detail Text Change Failed"), [&] { gridEdited(r, c); });
    });
    connect(grdTestResults, &G::cellClicked, this, [this](int r, int c) {
        // A strike-off needs a real line, so clicks that report a negative row are ignored.
        trap(QStringLiteral("Detail Cell Click Failed"), [&] {
            if (c == ColDelete && r >= 0)
                ToggleRowDeletion(r);
        });
    });
    connect(grdTestResults, &G::keyDown, this, &frmEntTestDirect::gridKeyDown);
    connect(grdTestResults, &G::keyPress, this,
            [this](QChar &key) { trap(QStringLiteral("Detail Key press Failed"), [&] { gridKeyPress(key); }); });
    connect(grdTestResults, &G::keyUp, this, [this](int key, Qt::KeyboardModifiers shift) {
        trap(QStringLiteral("Detail Key Up Failed"), [&] { gridKeyUp(key, shift); });
    });
    connect(grdTestResults, &G::focusGained, this,
            [this] { trap(QStringLiteral("Detail Got Focus Failed"), [&] { gridFocusGained(); }); });
    connect(grdTestResults, &G::focusLost, this, [this] { grdTestResults->setBorderStyle(0); });

    // Enter and Tab go along the lines of the patient's particulars.
    const QList<QWidget *> order = {DTPicker1, txtRsFields[BoxLabNo], txtRsFields[BoxName], txtRsFields[BoxFName],
                                    txtRsFields[BoxAge], txtRsFields[BoxMale], txtRsFields[BoxPhone],
                                    txtRsFields[BoxCustomer], cboHelpCustomers, grdTestResults};
    // setTabOrder links two widgets at a time, so the chain is built from neighbours: first to
    // second, second to third, and so on.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- the visit tree and fields ------------------------------------------------

QString frmEntTestDirect::visitLabel(const QString &name, const QString &labNo, const QVariant &entryDate) const
{
    // Gives "name : 12 (date)", without the time of day. Loading and both saves use it, so a node
    // reads the same however it came about.
    return name + QStringLiteral(" : ") + labNo + QStringLiteral(" (") + text::formatDate(entryDate.toDate())
        + QLatin1Char(')');
}

void frmEntTestDirect::LoadTreeView()
{
    trap(QStringLiteral("Tree View Load Failed"), [&] {
        clearTree();
        // Every visit of the year, whatever its time of day on 31 December.
        recordset().open(gCnn,
                         QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE "EntryDate" >= ? AND "EntryDate" < ? )"
                                        R"(ORDER BY "EntrySerial", "PatientNo")"),
                         {text::wallClock(QDate(gYear, 1, 1)), text::wallClock(QDate(gYear + 1, 1, 1))},
                         db::LockType::ReadOnly);
        // The year and its twelve months are added before the test for an empty year. The first
        // visit saved in such a year thus finds its month node in cmdSaveNew.
        QTreeWidgetItem *year =
            addNode(nullptr, YearKey + QString::number(gYear), QStringLiteral("Entries Year : ") + QString::number(gYear), 2);
        for (int m = 1; m <= 12; ++m)
            addNode(year, MonthKey + QString::number(m), monthName(m), 2);
        db::Recordset &rs = recordset();
        if (rs.recordCount() == 0)
            return;
        // Nodes are gathered by month and added in one batch per month. The hash has no order of
        // its own, which does no harm: the month nodes already stand in place, and within a list
        // the visits keep the query's EntrySerial order.
        QHash<int, QList<QTreeWidgetItem *>> visits;
        // Column positions are looked up once, ahead of the loop, instead of by name for every
        // row.
        const int serial = rowField(QStringLiteral("EntrySerial"));
        const int date = rowField(QStringLiteral("EntryDate"));
        const int name = rowField(QStringLiteral("PatientName"));
        const int labNo = rowField(QStringLiteral("PatientNo"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            visits[rs.value(date).toDate().month()]
                << makeNode(nodeKey(rs.value(serial)), visitLabel(rs.text(name), rs.text(labNo), rs.value(date)), 1);
        for (auto it = visits.cbegin(); it != visits.cend(); ++it)
            addNodes(node(MonthKey + QString::number(it.key())), it.value());
        refreshMonthCounts();
        // Rows are in EntrySerial order, so the last one is the visit with the highest serial, and
        // that becomes the current record.
        rs.moveLast();
    });
}

void frmEntTestDirect::refreshMonthCounts()
{
    // Counts the nodes in the tree, not rows in the database: three visits give "Mar (3)", none
    // gives plain "Mar". It has to be called after visits are added to, moved in or removed from
    // the tree.
    for (int m = 1; m <= 12; ++m) {
        QTreeWidgetItem *month = node(MonthKey + QString::number(m));
        if (!month)
            continue;
        const int count = month->childCount();
        month->setText(0, count ? monthName(m) + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')')
                                : monthName(m));
    }
}

void frmEntTestDirect::ShowCurrentRecord()
{
    trap(QStringLiteral("Field Refresh Failed"), [&] {
        if (!hasRows()) {
            setPanelText(QStringLiteral("No Record to Display"));
            // With no visit to show the boxes are emptied and locked, and the return below skips
            // everything that reads a current row.
            for (int i = 0; i < BoxCount; ++i) {
                setBoxText(i, QString());
                setBoxLocked(i, true);
            }
            setMale(true); // as designed, when no visit sets it
            return;
        }
        RecordEditor::ShowCurrentRecord();
        // Set again after the base class has filled the boxes, because setMale also makes the
        // caption fit the tick.
        setMale(field(BoxMale)->value().toBool());
        // From here the state openForTyping set up is undone: date box back in place of the
        // picker, customer list disabled.
        DTPicker1->hide();
        txtRsFields[BoxDate]->show();
        cboHelpCustomers->setEnabled(false);
        // Showing a visit must not alter it, so the list moves but the ReferedBy box keeps its
        // stored number, even one the list does not know.
        selectCustomerOfBox(false);
        RefreshTestsGrid();
        setPanelText(QStringLiteral("Showing Record For PatientNo: ") + recordset().text(u"PatientNo"));
        if (TabStripOptions->currentIndex() == 1)
            showTab(0);
    });
}

void frmEntTestDirect::RefreshOptions()
{
    trap(QStringLiteral("Option Refresh Failed"), [&] {
        // The search list is filled from the columns of the open recordset, so it follows the
        // table without a list of names here.
        CboFieldsOfSearch->clear();
        for (const db::FieldInfo &f : recordset().fields())
            CboFieldsOfSearch->addItem(f.name);
        CboFieldsOfSearch->setCurrentIndex(0);
        // The rights of the current login: an operator adds, a manager
        // changes and deletes.
        TevCoolBar1->setAllowAdd(gOperatorLoggedIn != 0);
        TevCoolBar1->setAllowEdit(isTrue(gIsManager));
        TevCoolBar1->setAllowDelete(isTrue(gIsManager));
        // The menu is recognised by the object name of either its action or the menu itself.
        QMainWindow *main = mainWindow();
        QAction *files = nullptr;
        if (main)
            for (QAction *a : main->menuBar()->actions())
                if (a->objectName() == QLatin1String("Files") || (a->menu() && a->menu()->objectName() == QLatin1String("Files")))
                    files = a;
        // Stands after the login's rights because it overrides them: an operator loses Add, a
        // manager loses Delete, and a login that is no manager gains Edit. Both conditions must
        // hold, the direct lab setting and a visible Files menu.
        if (gDirectLab && files && files->isVisible()) {
            // Results may be typed, but no visit is added or deleted and no
            // test booked or struck off.
            m_restricted = true;
            TevCoolBar1->setAllowAdd(false);
            TevCoolBar1->setAllowDelete(false);
            TevCoolBar1->setAllowEdit(true);
            grdTestResults->setGridTag(QStringLiteral("No New Line Allowed"));
            grdTestResults->setColumnLocked(ColTestId, true);
            grdTestResults->setColumnLocked(ColTestName, true);
            TVTests->setEnabled(false);
        }
    });
}

void frmEntTestDirect::nodeChosen(QTreeWidgetItem *chosen)
{
    // The node's key is kept in its user data. "CHILDNO257" starts with the visit prefix and
    // leaves serial 57, while year and month nodes fail the test and are ignored.
    const QString key = chosen->data(0, Qt::UserRole).toString();
    if (!hasRows() || !key.startsWith(VisitKey))
        return;
    const QString serial = key.mid(VisitKey.size());
    // The visit is on show already, so there is nothing to load.
    if (serial == boxText(BoxSerial))
        return;
    // The tree can be older than the recordset. A serial that is not found raises an error before
    // ShowCurrentRecord is reached, so the boxes keep the visit they had.
    if (!findKey(serial.toInt()))
        throw Error(ErrorCode::NoCurrentRecord, QStringLiteral("The visit is no longer among this year's."));
    ShowCurrentRecord();
}

void frmEntTestDirect::showTab(int index)
{
    // Changing the index emits currentChanged, whose handler swaps the two frames.
    TabStripOptions->setCurrentIndex(index);
}

void frmEntTestDirect::setMale(bool male)
{
    if (auto *box = qobject_cast<QCheckBox *>(txtRsFields[BoxMale])) {
        // The box's toggled signal is connected to this method, so it is silenced while the tick
        // is set from code.
        const QSignalBlocker quiet(box);
        box->setChecked(male);
        box->setText(male ? QStringLiteral("Male") : QStringLiteral("Female"));
    }
}

void frmEntTestDirect::LoadCustomersCombo()
{
    const auto customers = gCnn.query(
        QStringLiteral(R"(SELECT "CustomerId", "Title", "Doctor" FROM "Customers" ORDER BY "CustomerId")"));
    // Without customers the list stays as it is, and the methods that use it have to cope with an
    // empty one.
    if (customers.rows.isEmpty())
        return;
    cboHelpCustomers->clear();
    // An entry reads "Title:Doctor" and carries the CustomerId as its data, which is what findData
    // searches for.
    for (const auto &row : customers.rows)
        cboHelpCustomers->addItem(db::valueText(row[1]) + QLatin1Char(':') + db::valueText(row[2]), row[0].toInt());
    // Must remain the last entry: selectCustomerOfBox falls back to count - 1 for a number it
    // cannot find.
    cboHelpCustomers->addItem(NoCustomer, 0);
}

// Moves the customer list to the number in the CustomerId box. With `write` set, the number goes
// on to the ReferedBy box too. If 7 is typed and no entry has it, the last entry is chosen and
// customerPicked puts 0 in both boxes.
void frmEntTestDirect::selectCustomerOfBox(bool write)
{
    if (cboHelpCustomers->count() == 0)
        return;
    int index = cboHelpCustomers->findData(int(text::val(boxText(BoxCustomer))));
    const bool known = index >= 0;
    if (!known)
        index = cboHelpCustomers->count() - 1;
    {
        const QSignalBlocker quiet(cboHelpCustomers);
        cboHelpCustomers->setCurrentIndex(index);
    }
    if (!write)
        return;
    // An unknown number falls back to the counter's own patients.
    if (known)
        setBoxText(BoxReferedBy, boxText(BoxCustomer));
    else
        customerPicked(index);
}

// Puts the entry's number into both the CustomerId and the ReferedBy box, so that the two agree
// after a choice. An index below 0 means no entry and changes nothing.
void frmEntTestDirect::customerPicked(int index)
{
    if (index < 0)
        return;
    const QString number = QString::number(cboHelpCustomers->itemData(index).toInt());
    if (boxText(BoxCustomer) != number)
        setBoxText(BoxCustomer, number);
    setBoxText(BoxReferedBy, number);
}

Referrer frmEntTestDirect::referrer() const
{
    // Named by the list entry of the number saved, whatever the list shows.
    const int id = int(text::val(boxText(BoxReferedBy)));
    const int index = cboHelpCustomers->findData(id);
    return {id, index >= 0 ? cboHelpCustomers->itemText(index) : cboHelpCustomers->currentText()};
}

// ---- the record commands ------------------------------------------------------

void frmEntTestDirect::openForTyping(bool adding)
{
    // Unlocks all boxes first and then locks the serial again; the other way round the serial
    // could be typed over.
    lockBoxes(false);
    setBoxLocked(BoxSerial, true);
    txtRsFields[BoxDate]->hide();
    DTPicker1->show();
    // The list is closed in one case alone, adding in the restricted mode that RefreshOptions
    // sets.
    cboHelpCustomers->setEnabled(!m_restricted || !adding);
    grdTestResults->setAllowEdit(true);
}

void frmEntTestDirect::cmdAdd()
{
    trap(QStringLiteral("Field Prepare Add Failed"), [&] {
        setPanelText(QStringLiteral("Add Mode ON"));
        // Set by addAgain after a save that did not go through. The boxes are merely reopened, as
        // the preparation below would wipe what was typed.
        if (m_addingAgain) {
            openForTyping(true);
            return;
        }
        // Serials gathered for deletion belong to an earlier edit; collectLines would otherwise
        // hand them on with this visit.
        m_replaced.clear();
        if (ChkEmptyNew->isChecked()) {
            for (int i = BoxDate; i < BoxCount; ++i)
                setBoxText(i, QString());
            setMale(false);
            // The list shows the referrer of the emptied box, not the last visit's.
            selectCustomerOfBox(false);
            grdTestResults->setRows(0);
        } else {
            // The shown visit is a template: its bookings become new ones,
            // without results, and stay the shown visit's own.
            for (int r = 0; r < grdTestResults->rows(); ++r) {
                // The empty serial is what turns the line into a new booking: collectLines then
                // leaves detailSerial null.
                grdTestResults->setText(r, ColDetailSerial, QString());
                grdTestResults->setText(r, ColEntrySerial, QString());
                if (grdTestResults->text(r, ColFixFormat).isEmpty())
                    grdTestResults->setText(r, ColResult, QString());
            }
        }
        openForTyping(true);
        // Both are placeholders. visitValues passes neither box on for a new visit, and
        // saveNewVisit returns the serial and lab number it was given.
        setBoxText(BoxSerial, QStringLiteral("Auto:"));
        setBoxText(BoxLabNo, QStringLiteral("Auto:"));
        {
            const QSignalBlocker quiet(DTPicker1);
            DTPicker1->setDate(gEntryDate);
        }
        // Written directly because the picker is silenced above, and because dateChanged would not
        // come anyway if the picker already stood on this date.
        setBoxText(BoxDate, text::formatDate(gEntryDate));
        txtRsFields[BoxName]->setFocus();
        showTab(1);
    });
}

// Collects the columns a save writes. A new visit and a change differ in the date's time of day,
// in the lab number and in what an empty box means.
db::ColumnValues frmEntTestDirect::visitValues(bool adding) const
{
    db::ColumnValues values;
    auto put = [&](const QString &column, const QVariant &value) {
        // A new visit leaves an empty box to the column's default; a change
        // writes Null for it.
        if (value.isValid() || !adding)
            values.append({column, value});
    };
    if (adding) {
        // The time of entry is cut to whole seconds: 14:05:09.732 becomes 14:05:09.
        const QTime now = QTime::currentTime();
        values.append({QStringLiteral("EntryDate"), text::wallClock(DTPicker1->date(), QTime(now.hour(), now.minute(), now.second()))});
    } else {
        // A visit left on its day keeps its stored date and time, so saving some other change does
        // not lose the time of entry. A different day is written without the old time.
        const QDateTime stored = recordset().value(u"EntryDate").toDateTime();
        values.append({QStringLiteral("EntryDate"),
                       DTPicker1->date() == stored.date() ? stored : text::wallClock(DTPicker1->date())});
        // Passed for a change alone; a new visit's number is issued inside the save's transaction.
        put(QStringLiteral("PatientNo"), textOrNull(boxText(BoxLabNo)));
    }
    put(QStringLiteral("PatientName"), textOrNull(boxText(BoxName)));
    put(QStringLiteral("FName"), textOrNull(boxText(BoxFName)));
    put(QStringLiteral("Age"), textOrNull(boxText(BoxAge)));
    // Appended without `put`, as a tick box has a value either way.
    values.append({QStringLiteral("Male"), field(BoxMale)->value().toBool()});
    put(QStringLiteral("Phone"), textOrNull(boxText(BoxPhone)));
    // Text that cannot be read as a date counts as an empty box.
    const auto report = text::parseDateTime(boxText(BoxReportDate));
    put(QStringLiteral("ReportDateTime"), report ? QVariant(*report) : QVariant());
    // An empty box and 0 are kept apart: empty means no customer, while 0 is the counter's own
    // patients.
    put(QStringLiteral("CustomerId"),
        boxText(BoxCustomer).trimmed().isEmpty() ? QVariant() : QVariant(int(text::val(boxText(BoxCustomer)))));
    put(QStringLiteral("AmountTotal"), field(BoxTotal)->value());
    put(QStringLiteral("ReferedBy"), textOrNull(boxText(BoxReferedBy)));
    return values;
}

// Sorts the grid's lines into those to store and the serials to delete. `lines` is appended to, so
// callers pass an empty list, while `removed` starts from m_replaced. False means the user
// cancelled; the lists are then half filled and must not be used.
bool frmEntTestDirect::collectLines(QList<DirectLine> &lines, QList<QVariant> &removed)
{
    // Ends the editing of an open cell before the cells are read.
    grdTestResults->endEdit();
    removed = m_replaced;
    for (int r = 0; r < grdTestResults->rows(); ++r) {
        const QString serial = grdTestResults->text(r, ColDetailSerial).trimmed();
        const int state = rowState(r);
        if (state == Marked || state == Invalid) {
            // A line without a serial was not stored yet, so there is nothing to delete and it is
            // simply dropped.
            if (serial.isEmpty() || text::val(serial) == 0)
                continue;
            if (state == Invalid) {
                // A stored booking is deleted only when it was struck off.
                const ui::Button answer =
                    ui::msgBox(QStringLiteral("The booked test in line %1 has no valid test number.\r\n"
                                              "Delete it with its result?").arg(r + 1),
                               ui::Style::YesNoCancel + ui::Style::Question, Title);
                if (answer == ui::Button::Cancel)
                    return false;
                // The booking then goes into neither list: it is not rewritten and not named for
                // deletion.
                if (answer == ui::Button::No)
                    continue;
            }
            removed << QVariant(int(text::val(serial)));
            continue;
        }
        DirectLine line;
        // A serial marks a stored booking to rewrite. Without one, or with 0, detailSerial stays
        // null and the line is added as new.
        if (!serial.isEmpty() && text::val(serial) != 0)
            line.detailSerial = int(text::val(serial));
        line.testId = grdTestResults->text(r, ColTestId);
        line.testName = grdTestResults->text(r, ColTestName);
        line.fixedFormat = !grdTestResults->text(r, ColFixFormat).isEmpty();
        line.result = grdTestResults->text(r, ColResult);
        line.remarks = grdTestResults->text(r, ColRemarks);
        lines << line;
    }
    return true;
}

// Reads the visits again and returns to the given one. If it is gone, the last visit becomes
// current instead, so that there is a row to show; an empty result is left as it is.
void frmEntTestDirect::reopenOn(int entrySerial)
{
    recordset().requery();
    if (!findKey(entrySerial) && hasRows())
        recordset().moveLast();
}

void frmEntTestDirect::cmdSaveNew()
{
    const QString title = QStringLiteral("Add Save Failed");
    // A result of 0 or more is the box that was refused. Nothing has been sent to the database
    // yet, so adding goes on with the typed text.
    if (refusedBox(title, BoxDate) >= 0) {
        addAgain();
        return;
    }
    QList<DirectLine> lines;
    QList<QVariant> removed;
    if (!collectLines(lines, removed)) {
        addAgain();
        return;
    }
    SavedVisit saved;
    // The values are collected inside the trap as well, so an error in reading the boxes ends the
    // same way as a failed save.
    const bool ok = trap(title, [&] { saved = saveNewVisit(gCnn, gYear, visitValues(true), referrer(), lines); });
    if (!ok) {
        // Nothing was written: the visit stays open with what was typed.
        setPanelText(title);
        addAgain();
        return;
    }
    m_replaced.clear();
    m_savedSerials = saved.detailSerials;
    // The visit is stored by now. A separate trap with its own title keeps a failure to display it
    // from being reported as a failed save.
    trap(QStringLiteral("Tree View Load Failed"), [&] {
        reopenOn(saved.entrySerial);
        ShowCurrentRecord();
        const QVariant date = recordset().value(u"EntryDate");
        if (QTreeWidgetItem *month = node(MonthKey + QString::number(date.toDate().month()))) {
            // The label takes the lab number the save returned, since the one issued was not known
            // while typing.
            QTreeWidgetItem *visit = addNode(month, nodeKey(saved.entrySerial),
                                             visitLabel(boxText(BoxName), saved.labNo, date), 1);
            refreshMonthCounts();
            selectNodeQuietly(visit);
        }
        showTab(0);
        tree->setFocus();
    });
}

void frmEntTestDirect::addAgain()
{
    // The chosen date is remembered here and put back into the picker at the end, after add mode
    // has been entered again.
    const QDate date = DTPicker1->date();
    // While the flag is up cmdAdd takes its short way. It must come down again at once, or the
    // next real Add would start without any preparation.
    m_addingAgain = true;
    addAgainKeepingTheTexts();
    m_addingAgain = false;
    const QSignalBlocker quiet(DTPicker1);
    DTPicker1->setDate(date);
}

void frmEntTestDirect::cmdUndoAdd()
{
    setPanelText(QString());
    setBoxText(BoxSerial, QString());
    m_replaced.clear();
    // ShowCurrentRecord needs a current row, so the last visit is taken when the recordset stands
    // on none.
    if (hasRows() && !hasCurrentRow())
        recordset().moveLast();
    ShowCurrentRecord();
}

void frmEntTestDirect::cmdEdit()
{
    trap(QStringLiteral("Field Prepare For Update Failed"), [&] {
        if (!hasRows()) {
            setPanelText(QStringLiteral("There is no Record to Edit"));
            return;
        }
        // The recordset may stand on another row than the one in the boxes. It is moved to the
        // shown serial, because the date below and the values cmdSaveEdit compares are read from
        // the current row.
        if (!hasCurrentRow() || boxText(BoxSerial) != recordset().text(u"EntrySerial"))
            findKey(boxText(BoxSerial).toInt());
        setPanelText(QStringLiteral("Edit Mode ON For EntrySerial:") + recordset().text(u"EntrySerial"));
        m_replaced.clear();
        openForTyping(false);
        m_shownDate = recordset().value(u"EntryDate").toDate();
        {
            const QSignalBlocker quiet(DTPicker1);
            DTPicker1->setDate(m_shownDate);
        }
        grdTestResults->setFocus();
    });
}

void frmEntTestDirect::cmdSaveEdit()
{
    const QString title = QStringLiteral("Update/Edit Failed");
    if (!hasRows()) {
        setPanelText(QStringLiteral("No Edits Saved"));
        return;
    }
    QList<DirectLine> lines;
    QList<QVariant> removed;
    // The grid is collected only when no box was refused, so its question about invalid lines does
    // not appear for a save that cannot go ahead.
    if (refusedBox(title, BoxDate) >= 0 || !collectLines(lines, removed)) {
        // Button 2 is Edit while no visit is open, as in the table of keyPressed, so this press
        // opens the visit for typing again.
        TevCoolBar1->ClickButton(2);
        return;
    }
    const int serial = boxText(BoxSerial).toInt();
    setPanelText(QStringLiteral("Updating Records Please Wait..."));
    const bool ok = trap(title, [&] {
        const db::ColumnValues fields = visitValues(false);
        // Built before reopenOn reads the recordset again, so it holds what the user saw and not
        // what is stored now. saveEditedVisit compares it with the locked row; with fresh values
        // here a change made at another workstation would go unnoticed.
        ShownVisit shown{serial, {}, m_shownBookings};
        // Goes through the columns being saved, so the shown values line up with the new ones.
        for (const auto &field : fields)
            shown.entry.append({field.first, recordset().value(field.first)});
        m_savedSerials = saveEditedVisit(gCnn, shown, fields, referrer(), lines, removed);
    });
    if (!ok) {
        // Unlike a failed add, a failed change gives up what was typed: ShowCurrentRecord fills
        // the boxes from the stored row.
        setPanelText(title);
        // The visit is shown as stored now: another workstation may have changed it.
        trap(title, [&] { reopenOn(serial); });
        return ShowCurrentRecord();
    }
    m_replaced.clear();
    trap(QStringLiteral("Tree View Load Failed"), [&] {
        reopenOn(serial);
        const QVariant date = recordset().value(u"EntryDate");
        // The visit's node follows its name, number and month, keeping its
        // place among the month's visits, which are in the order entered.
        const QString label = visitLabel(recordset().text(u"PatientName"), recordset().text(u"PatientNo"), date);
        QTreeWidgetItem *visit = node(nodeKey(serial));
        if (QTreeWidgetItem *month = node(MonthKey + QString::number(date.toDate().month()))) {
            // The month is unchanged, so a new label is enough and the node stays where it is.
            if (visit && visit->parent() == month) {
                visit->setText(0, label);
            } else {
                removeNode(nodeKey(serial));
                int at = 0;
                // Relies on the month's nodes being in ascending serial order. With 12, 15 and 20
                // there and serial 17 to place, it stops at 2, between 15 and 20.
                while (at < month->childCount() && keyOfNode(month->child(at)).toInt() < serial)
                    ++at;
                visit = addNode(month, nodeKey(serial), label, 1);
                // Taking the node out and putting it back can make the tree report a new current
                // item, so its signals are held until the move is done.
                const QSignalBlocker quiet(tree);
                month->insertChild(at, month->takeChild(month->indexOfChild(visit)));
            }
            refreshMonthCounts();
            selectNodeQuietly(visit);
        } else {
            removeNode(nodeKey(serial));
        }
        ShowCurrentRecord();
    });
}

void frmEntTestDirect::cmdUndoEdit()
{
    setPanelText(QString());
    m_replaced.clear();
    // Nothing was written while typing, so showing the current row again is the whole undo.
    ShowCurrentRecord();
}

void frmEntTestDirect::cmdDelete()
{
    RecordEditor::cmdDelete();
    // Counting the tree again is also right when the deletion was called off, as the numbers then
    // come out the same.
    refreshMonthCounts();
}

bool frmEntTestDirect::deleteRecord()
{
    const int serial = boxText(BoxSerial).toInt();
    // Read before the deletion, since the requery loses the place. Deleting row 3 of 5 leaves 4
    // rows, and two steps from the first reach the new row 3, the visit that followed. Deleting
    // row 5 gives min(5, 4), the new last row.
    const int position = recordset().absolutePosition();
    deleteVisit(gCnn, serial);
    recordset().requery();
    if (recordset().recordCount() > 0) {
        recordset().moveFirst();
        const int target = std::min(position, recordset().recordCount());
        for (int i = 1; i < target; ++i)
            recordset().moveNext();
    }
    return true;
}

void frmEntTestDirect::printCommand()
{
    ui::trap(QStringLiteral("Printing Error"), [&] {
        ui::Hourglass pointer;
        const qint32 serial = qint32(text::val(boxText(BoxSerial)));
        // A box without a number above 0 is refused before the database is asked. The count looks
        // at stored bookings, so lines that are only typed into the grid do not make a report
        // possible.
        if (serial <= 0 || db::countRows(gCnn, u"PatEntDetail", {{QStringLiteral("EntrySerial"), serial}}) == 0)
            throw Error(ErrorCode::NoCurrentRecord, QStringLiteral("The visit has no saved tests to report."));
        releaseReport(RecoveryCaller::FixFormat, serial, false);
    });
}

ui::Keyboard::KeyAction frmEntTestDirect::keyPressed(QWidget *target, QKeyEvent *key)
{
    using KA = ui::Keyboard::KeyAction;
    // Decides which of the two key tables below applies.
    const bool open = TevCoolBar1->AddMode() || TevCoolBar1->EditMode();
    // Saves an open visit. The key is consumed even when none is open, so it goes no further.
    if (key->key() == Qt::Key_F9) {
        if (open)
            TevCoolBar1->ClickButton(2);
        return KA::Consume;
    }
    // On the sex box, F and M set the tick directly. Combinations such as Ctrl+F are left to the
    // commands below.
    if (target == txtRsFields[BoxMale] && key->modifiers() == Qt::NoModifier) {
        if (key->key() == Qt::Key_F || key->key() == Qt::Key_M) {
            setMale(key->key() == Qt::Key_M);
            return KA::Consume;
        }
    }
    // The comparison is exact, so Ctrl+Shift with a letter is not taken as a command.
    if (key->modifiers() != Qt::ControlModifier)
        return KA::Continue;
    int button = 0;
    // A toolbar button changes its meaning with the mode: 1 is Undo and 2 is Save while a visit is
    // open, but Add and Edit otherwise. While one is open, other Ctrl keys pass on to the focused
    // widget.
    if (open) {
        switch (key->key()) {
        case Qt::Key_U:
        case Qt::Key_Z:
            button = 1;
            break;
        case Qt::Key_S:
            button = 2;
            break;
        default:
            return KA::Continue;
        }
    } else {
        switch (key->key()) {
        case Qt::Key_A: button = 1; break;
        case Qt::Key_E: button = 2; break;
        case Qt::Key_F: button = 4; break;
        case Qt::Key_R: button = 5; break;
        case Qt::Key_L: button = 6; break;
        case Qt::Key_B: button = 7; break;
        case Qt::Key_N: button = 8; break;
        case Qt::Key_P: button = 10; break;
        default: return KA::Continue;
        }
    }
    // The toolbar refuses what the login may not do.
    TevCoolBar1->ClickButton(button);
    return KA::Consume;
}

void frmEntTestDirect::showEvent(QShowEvent *event)
{
    RecordEditor::showEvent(event);
    // Applies when the window sits in an MDI frame that is not maximized yet; shown in any other
    // way it keeps its size.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame && !frame->isMaximized())
        frame->showMaximized();
}

void frmEntTestDirect::closeEvent(QCloseEvent *event)
{
    if (TevCoolBar1->AddMode() || TevCoolBar1->EditMode()) {
        const ui::Button answer = ui::msgBox(QStringLiteral("Form Is Being Closed Before Saving Record/Data;\r\n"
                                                            "Do You Want To Save Changes First..."),
                                             ui::Style::YesNoCancel + ui::Style::Question, Title);
        if (answer == ui::Button::Cancel) {
            event->ignore();
            return;
        }
        // Yes presses Save and No presses Undo, with the button numbers keyPressed uses for an
        // open visit.
        TevCoolBar1->ClickButton(answer == ui::Button::Yes ? 2 : 1);
        // The outcome is read from the toolbar's mode: if a visit is still open after the press,
        // the window may not close.
        if (TevCoolBar1->AddMode() || TevCoolBar1->EditMode()) {
            // The save failed: what was typed stays.
            event->ignore();
            return;
        }
    }
    // Reached only when the window really closes. The ignored closes above return earlier and
    // leave the main window's band hidden.
    setCoolBarVisible(true);
    QWidget::closeEvent(event);
}

} // namespace lab::direct
