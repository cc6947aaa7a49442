#include "accounts/frmentemployees.h"

#include "accounts/accountsstore.h"
#include "common/globals.h"
#include "common/passwords.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/fieldeditor.h"

#include <QComboBox>
#include <QTreeWidget>

namespace lab::accounts {

namespace {

const QString ShiftPrefix = QStringLiteral("KeyShift");

enum EmployeeBox {
    EmployeeBoxId = 0,
    EmployeeBoxName = 1,
    EmployeeBoxHired = 2,
    EmployeeBoxShift = 3,
    EmployeeBoxPassword = 4,
    EmployeeBoxLeft = 5
};

RecordEditorSpec employeesSpec()
{
    RecordEditorSpec spec;
    spec.windowName = QStringLiteral("frmEntEmployees");
    spec.caption = QStringLiteral("Employees");
    spec.table = QStringLiteral("Employees");
    spec.keyColumn = QStringLiteral("EmployeeId");
    spec.query = QStringLiteral(R"(SELECT * FROM "Employees" ORDER BY "EmployeeId")");
    spec.treeName = QStringLiteral("TVEmployeeShifts");
    spec.nodePrefix = QStringLiteral("KeyEmployee");
    spec.labelColumn = QStringLiteral("Name");
    spec.frameCaption = QStringLiteral("Employee's Data");
    spec.numericKey = true;
    spec.autoKey = true;
    spec.noun = QStringLiteral("Employee");
    spec.keyCaption = QStringLiteral("EmployeeID");
    spec.searchEndTitle = QStringLiteral("Korvi Vemo");
    // Visits, recoveries and vouchers keep naming who entered them.
    spec.referredBy = {{QStringLiteral("PatientEntry"), QStringLiteral("EmployeeId")},
                       {QStringLiteral("Recovery"), QStringLiteral("EmployeeId")},
                       {QStringLiteral("DailyExpenses"), QStringLiteral("EmployeeId")}};
    spec.askBeforeRefusing = true;
    using widgets::FieldDef;
    using Kind = widgets::FieldKind;
    // Shown from the top: the shift, then the employee.
    spec.fields = {
        FieldDef(QStringLiteral("EmployeeId"), QStringLiteral("Employee ID:"), Kind::Line, 9).at(1),
        FieldDef(QStringLiteral("Name"), QStringLiteral("Operator Name:")).at(2).coloured(Qt::white),
        FieldDef(QStringLiteral("DateHired"), QStringLiteral("Date Hired:"), Kind::Date, 10).at(3),
        FieldDef(QStringLiteral("ShiftId"), QStringLiteral("Shift ID:"), Kind::WholeNumber).at(0),
        // The login's boxes take 20 characters: a longer password could not be typed there.
        FieldDef(QStringLiteral("Password"), QStringLiteral("Password:"), Kind::Password, 20).at(4),
        FieldDef(QStringLiteral("DateLeft"), QStringLiteral("Date Left:"), Kind::Date, 10).at(5),
    };
    return spec;
}

} // namespace

frmEntEmployees::frmEntEmployees(QWidget *parent)
    : RecordEditor(employeesSpec(), parent)
{
    Form_Load();
}

frmEntEmployees::~frmEntEmployees() = default;

void frmEntEmployees::LoadTreeView()
{
    trap(QStringLiteral("Tree View Load Error"), [&] {
        clearTree();
        openShiftsInOrder(m_shifts, gCnn);
        addGroupNodes(m_shifts, ShiftPrefix, QStringLiteral("ShiftId"), QStringLiteral("ShiftName"));
        db::Recordset &rs = recordset();
        rs.open(gCnn, query(), {}, lockType());
        const int idField = rowField(QStringLiteral("EmployeeId"));
        const int nameField = rowField(QStringLiteral("Name"));
        const int shiftField = rowField(QStringLiteral("ShiftId"));
        // An employee without a known shift logs in to any shift; it stands
        // at the top of the tree rather than out of it.
        for (; !rs.eof(); rs.moveNext())
            addNode(groupNode(ShiftPrefix, rs.text(shiftField)), nodeKey(rs.value(idField)), rs.text(nameField), 2);
        rs.moveFirst();
    });
}

void frmEntEmployees::RefreshOptions()
{
    RecordEditor::RefreshOptions();
    // A search would show the matched value in the status bar.
    const int password = CboFieldsOfSearch->findText(QStringLiteral("Password"), Qt::MatchFixedString);
    if (password >= 0)
        CboFieldsOfSearch->removeItem(password);
}

void frmEntEmployees::nodeChosen(QTreeWidgetItem *chosen)
{
    // A shift: the one an employee added next belongs to.
    if (chooseGroupNode(chosen, ShiftPrefix, EmployeeBoxShift))
        return;
    const QString id = keyOfNode(chosen);
    db::Recordset &rs = recordset();
    if (rs.eof() && hasRows())
        rs.moveFirst();
    if (boxText(EmployeeBoxId) == id)
        return;
    findKey(id);
    ShowCurrentRecord();
}

void frmEntEmployees::cmdAdd()
{
    // The shift and the leaving date shown stay for the new employee.
    const QString shift = boxText(EmployeeBoxShift);
    const QString left = boxText(EmployeeBoxLeft);
    RecordEditor::cmdAdd();
    setBoxText(EmployeeBoxShift, shift);
    setBoxText(EmployeeBoxLeft, left);
}

void frmEntEmployees::cmdSaveNew()
{
    if (!boxText(EmployeeBoxShift).trimmed().isEmpty() && !groupNode(ShiftPrefix, boxText(EmployeeBoxShift))) {
        // Saved under a shift that does not exist, the employee would be
        // stored while the window says the save failed.
        ui::msgBox(QStringLiteral("There is no Shift %1: type the number of a shift of the tree, or click the shift.")
                       .arg(boxText(EmployeeBoxShift).trimmed()),
                   ui::Style::Exclamation, QStringLiteral("Add Save Error"));
        addAgainKeepingTheTexts();
        return;
    }
    RecordEditor::cmdSaveNew();
    // The saved employee shows at once, locked, with the number it was given.
    if (TevCoolBar1->mode() == widgets::EditorMode::Browse)
        ShowCurrentRecord();
}

void frmEntEmployees::cmdSearch()
{
    RecordEditor::cmdSearch();
    selectShownNode();
}

QTreeWidgetItem *frmEntEmployees::addSavedNode(const QVariant &key)
{
    QTreeWidgetItem *item = addNode(groupNode(ShiftPrefix, boxText(EmployeeBoxShift)), nodeKey(key), savedLabel(), 2);
    if (item->parent())
        item->parent()->setExpanded(true);
    return item;
}

QVariant frmEntEmployees::editedValue(int box) const
{
    if (boxText(box).trimmed().isEmpty())
        // A password is never shown: a blank box keeps the stored one. Any
        // other blank box stores Null.
        return box == EmployeeBoxPassword ? recordset().value(u"Password") : QVariant();
    return RecordEditor::editedValue(box);
}

void frmEntEmployees::beforeUpdate()
{
    // Only the hash is stored, as the login's password change stores it.
    const QString typed = boxText(EmployeeBoxPassword);
    if (!typed.trimmed().isEmpty())
        recordset().setValue(u"Password", hashPassword(typed));
}

QString frmEntEmployees::referredMessage(const QList<qint64> &counts) const
{
    return QStringLiteral("%1 has entered %2 visit(s), recoverie(s) or expense voucher(s) and cannot be "
                          "deleted. Type the day the employee left into \"Date Left:\" instead.")
        .arg(recordset().text(u"Name"))
        .arg(counts.value(0) + counts.value(1) + counts.value(2));
}

} // namespace lab::accounts
