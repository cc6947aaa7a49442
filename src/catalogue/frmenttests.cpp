/*
 * Edits the tests in a tree grouped by category, with a second tab for each test's hot keys.
 * RecordEditor does the common work from a spec of the table and its boxes. The overrides add this
 * window's own rules, above all that a test is saved with a category known to the tree. Loading
 * puts the categories in the tree first, then the tests under them. When a save is refused for
 * want of a category, editing starts again with the typed texts in place. Boxes are addressed by
 * their position in the spec's field list.
 */
#include "catalogue/frmenttests.h"

#include "catalogue/cataloguestore.h"
#include "common/globals.h"
#include "platform/db/dialect.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lab::catalogue {

namespace {

// A category's node key is this prefix and the trimmed id; the prefix alone is the key of the node
// for tests without a known category. Test nodes start with KeyTests, so the prefix also tells the
// two kinds apart.
const QString CategoryPrefix = QStringLiteral("KeyCateg");

// Positions in the field list of testsSpec. The gaps at 3, 5 and 6 are Value, ResultMin and
// ResultMax, which no code here addresses by name. Moving a field in the list changes these
// numbers.
enum Box {
    BoxTestId = 0,
    BoxName = 1,
    BoxRate = 2,
    BoxNormals = 4,
    BoxHidePrice = 7,
    BoxLookForNote = 8,
    BoxFormatFile = 9,
    BoxCategory = 10,
    BoxHideResult = 11,
    BoxNotes = 12,
    BoxSample = 13,
    BoxPerformed = 14,
    BoxReport = 15,
};

RecordEditorSpec testsSpec()
{
    RecordEditorSpec spec;
    spec.windowName = QStringLiteral("frmEntTests");
    spec.caption = QStringLiteral("Tests");
    spec.table = QStringLiteral("Tests");
    spec.keyColumn = QStringLiteral("TestId");
    spec.query = QStringLiteral(R"(SELECT * FROM "Tests" ORDER BY "TestId")");
    spec.treeName = QStringLiteral("TVTestCategory");
    spec.nodePrefix = QStringLiteral("KeyTests");
    spec.labelColumn = QStringLiteral("TestName");
    spec.frameCaption = QStringLiteral("Test's Data");
    spec.numericKey = true;
    spec.noun = QStringLiteral("Test");
    spec.keyCaption = QStringLiteral("TestId");
    spec.showingCaption = QStringLiteral("Test");

    // Sixteen fields in one column would not fit a work area: two columns,
    // the long texts side by side below them.
    using widgets::FieldDef;
    using Kind = widgets::FieldKind;
    using From = widgets::HelpListSource::From;
    const auto field = [](const char *column, const char *caption, Kind kind = Kind::Line, int size = 0) {
        return FieldDef(QString::fromLatin1(column), QString::fromUtf8(caption), kind, size);
    };
    const auto helpList = [&](const char *column, const char *caption, const char *list) {
        return field(column, caption, Kind::HelpList)
            .named({}, QString::fromLatin1(list))
            .helpFrom(From::OwnColumn);
    };
    // The order of this list gives the box index, while at() gives the row and column on the form.
    // The two differ: Normals is box 4 but stands in row 7.
    spec.fields = {
        field("TestId", "Test Id:", Kind::Line, 9).at(0, 0),
        field("TestName", "Test Name:").at(1, 0).coloured(QColor(255, 224, 192)),
        field("Rate", "Rate:", Kind::Money).at(1, 1),
        field("Value", "Unit/ Value:").at(2, 0),
        field("Normals", "N\nO\nR\nM\nA\nL", Kind::MultiLine, 17000).at(7, 0).tall(100),
        field("ResultMin", "Results Ranges:-  From:", Kind::Line, 10).at(3, 0),
        field("ResultMax", "To:", Kind::Line, 10).at(4, 0),
        field("HidePrice", "Hide Test Price in Price List:", Kind::YesNo).at(5, 0).named(QStringLiteral("chkHidePrice")),
        helpList("LookForNote", "Look For Note:", "cboHelpLookUpNote").at(2, 1).capitals(),
        field("TestDetailFileName", "Select Result Format File:", Kind::FilePath)
            .at(6, 1)
            .named({}, QStringLiteral("cmdFormatFile"))
            .labelNamed(QStringLiteral("lblTestFileRemark"))
            .files(QStringLiteral("MS Excel Sheet (*.xls);;MS Word Doc (*.doc);;All Files (*)")),
        // Never typed: the category is chosen in the tree or from the list.
        field("CategoryId", "CategoryId:", Kind::HelpList)
            .at(0, 1)
            .named({}, QStringLiteral("cboCategory"))
            .with(widgets::FieldFlag::NeverEnabled),
        field("HideHeadingResult", "Hide Result/Normal In Report:", Kind::YesNo)
            .at(6, 0)
            .named(QStringLiteral("chkHideRsltNorm")),
        field("TestNotes", "Test's Notes:", Kind::MultiLine).at(7, 1).tall(100),
        helpList("Sample", "Sample:", "cboHelpSample").at(3, 1),
        helpList("Performed", "Performed:", "cboHelpPerformed").at(4, 1),
        helpList("Report", "Report:", "cboHelpReport").at(5, 1),
    };
    return spec;
}

} // namespace

frmEntTests::frmEntTests(QWidget *parent)
    : RecordEditor(testsSpec(), parent)
{
    chkHidePrice = qobject_cast<QCheckBox *>(txtRsFields[BoxHidePrice]);
    chkHideRsltNorm = qobject_cast<QCheckBox *>(txtRsFields[BoxHideResult]);
    cboHelpLookUpNote = field(BoxLookForNote)->helpList();
    cboHelpSample = field(BoxSample)->helpList();
    cboHelpPerformed = field(BoxPerformed)->helpList();
    cboHelpReport = field(BoxReport)->helpList();
    cboCategory = field(BoxCategory)->helpList();
    cmdFormatFile = qobject_cast<QPushButton *>(field(BoxFormatFile)->fileButton());
    lblTestFileRemark = Labels[BoxFormatFile];
    // Given as a function, so the title can be worded from the boxes when it is wanted. Test 12
    // named Glucose gives "Format For TestId: 12 = Glucose".
    field(BoxFormatFile)->setFileDialogTitle([this]() -> QString {
        return QStringLiteral("Format For TestId: ") + boxText(BoxTestId) + QStringLiteral(" = ") + boxText(BoxName);
    });
    buildHotKeysTab();
    resize(1000, 600);

    // Showing a record also refreshes the hot-key grid, so its rows and columns are made ready
    // before Form_Load. The query takes the hot keys of all tests at once, sorted by test.
    trap(QStringLiteral("Form Load Error"), [&] {
        m_hotKeys.open(gCnn,
                       QStringLiteral(R"(SELECT "HotKeyId", "TestId", "HotKey", "HotKeyText" )"
                                      R"(FROM "TestsHotKeys" ORDER BY "TestId", "HotKey")"),
                       {}, db::LockType::Optimistic);
        SetupHotKeysGrid();
    });
    // Called from this constructor and not the base's, because only here do virtual calls reach
    // this class's LoadTreeView and ShowCurrentRecord.
    Form_Load();
    // Only the manager sees rates; the hidden box still takes part in every save.
    txtRsFields[BoxRate]->setVisible(isTrue(gIsManager));
}

frmEntTests::~frmEntTests() = default;

void frmEntTests::buildHotKeysTab()
{
    TabStripTests = new QTabBar(this);
    TabStripTests->setObjectName(QStringLiteral("TabStripTests"));
    TabStripTests->setTabData(TabStripTests->addTab(QStringLiteral("Test's Data")), QStringLiteral("KeyTestData"));
    TabStripTests->setTabData(TabStripTests->addTab(QStringLiteral("Test Hot Keys")), QStringLiteral("KeyTestHotKeys"));
    TabStripTests->setExpanding(false);

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    grdTestHotKeys = new widgets::EditGrid(Frame3);
    grdTestHotKeys->setObjectName(QStringLiteral("grdTestHotKeys"));
    auto *layout = new QVBoxLayout(Frame3);
    layout->setContentsMargins(3, 13, 0, 0);
    layout->addWidget(grdTestHotKeys);

    // Both frames take the same place; the tab decides which one shows.
    dataArea()->insertWidget(0, TabStripTests);
    dataArea()->addWidget(Frame3);
    // The tab bar made its first tab current when it was added, before the signal below was
    // connected, so the starting state is set by hand.
    Frame3->hide();
    connect(TabStripTests, &QTabBar::currentChanged, this, [this](int index) {
        Frame2->setVisible(index == 0);
        Frame3->setVisible(index == 1);
    });
}

QString frmEntTests::testNodeText(const QString &id, const QString &name) const
{
    // A test without a name still needs a label to be chosen by.
    return name.trimmed().isEmpty() ? id : name;
}

// Finds the node a test belongs under and may add one to the tree, so a call is not a mere lookup.
QTreeWidgetItem *frmEntTests::categoryNode(const QString &categoryId)
{
    // A blank id leaves the bare prefix, which is already the key of the Uncategorised node.
    if (QTreeWidgetItem *item = node(CategoryPrefix + categoryId.trimmed()))
        return item;
    // A test whose category is missing still loads, under a node of its own.
    if (QTreeWidgetItem *item = node(CategoryPrefix))
        return item;
    // Made at first need; later calls find it by the bare prefix above.
    QTreeWidgetItem *item = addNode(nullptr, CategoryPrefix, QStringLiteral("Uncategorised"), 1);
    item->setExpanded(true);
    return item;
}

// The tree serves as the list of valid categories. The blank id has to be ruled out first: its key
// would be the bare prefix, and the Uncategorised node would pass for a category.
bool frmEntTests::isKnownCategory(const QString &categoryId) const
{
    return !categoryId.trimmed().isEmpty() && node(CategoryPrefix + categoryId.trimmed());
}

// Returns true when the category is missing and the user has been told, in which case the caller
// must not go on to save.
bool frmEntTests::saidCategoryMissing()
{
    if (isKnownCategory(boxText(BoxCategory)))
        return false;
    // Every list and report groups tests by category: a test without one would
    // be listed nowhere.
    ui::msgBox(QStringLiteral("Every test belongs to a category: choose one from the list beside \"CategoryId:\", "
                              "then save again."),
               ui::Style::Exclamation);
    return true;
}

void frmEntTests::addAgainKeepingTheTexts()
{
    // The texts are taken before the add starts again, because starting one presets boxes; cmdAdd
    // writes "=" into the notes, for instance. Putting them back afterwards overwrites those
    // presets.
    QStringList typed;
    for (int i = 0; i < txtRsFields.size(); ++i)
        typed << boxText(i);
    TevCoolBar1->ClickButton(1);
    for (int i = 0; i < typed.size(); ++i)
        setBoxText(i, typed[i]);
}

void frmEntTests::followCategoryInTree()
{
    // A test given another category moves under it.
    db::Recordset &rs = recordset();
    if (!hasCurrentRow())
        return;
    // Goes by the record and not by the boxes, so the node ends up where the record's category
    // says.
    QTreeWidgetItem *item = node(nodeKey(rs.value(u"TestId")));
    QTreeWidgetItem *parent = categoryNode(rs.text(u"CategoryId"));
    if (!item || !item->parent() || item->parent() == parent)
        return;
    // Taking the current item out makes the tree choose another one, and that signal would look
    // like a choice made by the user. Signals stay blocked during the move, and the moved item is
    // made current again afterwards.
    const QSignalBlocker quiet(tree);
    const bool current = tree->currentItem() == item;
    item->parent()->removeChild(item);
    parent->addChild(item);
    if (current)
        selectNodeQuietly(item);
}

// ---- the family's procedures ---------------------------------------------

void frmEntTests::LoadTreeView()
{
    trap(QStringLiteral("Tree View Load Error"), [&] {
        clearTree();
        // Categories come first: their nodes must be there when categoryNode looks for the parent
        // of each test below.
        m_categories.open(gCnn, QStringLiteral(R"(SELECT * FROM "TestCategory" ORDER BY "CategoryId")"));
        QStringList texts, ids;
        // The two lists run in step. Category 3 named Hormones gives "3:Hormones" in texts and "3"
        // in ids.
        for (; !m_categories.eof(); m_categories.moveNext()) {
            const QString id = m_categories.text(u"CategoryId");
            texts << id + QLatin1Char(':') + m_categories.text(u"CategoryName");
            ids << id.trimmed();
            addNode(nullptr, CategoryPrefix + id.trimmed(), texts.last(), 1);
        }
        field(BoxCategory)->setHelpItems(texts, ids);
        db::Recordset &rs = recordset();
        rs.open(gCnn, query(), {}, db::LockType::Optimistic);
        for (; !rs.eof(); rs.moveNext()) {
            // A test whose category has no node is not skipped; categoryNode puts it under
            // Uncategorised, where it can be given another one.
            const QVariant id = rs.value(u"TestId");
            addNode(categoryNode(rs.text(u"CategoryId")), nodeKey(id),
                    testNodeText(db::valueText(id), rs.text(u"TestName")), 2);
        }
        // The loop has left the cursor behind the last row.
        rs.moveFirst();
        tree->expandAll();
    });
}

void frmEntTests::ShowCurrentRecord()
{
    RecordEditor::ShowCurrentRecord();
    if (!hasCurrentRow())
        return;
    trap(QStringLiteral("Field Refresh Error"), [&] {
        // The label follows the text of the file box. An empty box and a text in angle brackets,
        // such as <abc>, both get a caption that speaks of F2 and remarks; other text is captioned
        // as a result format file.
        const QString file = boxText(BoxFormatFile);
        if (file.isEmpty())
            lblTestFileRemark->setText(QStringLiteral("Format File,F2=Remarks:"));
        else if (file.startsWith(QLatin1Char('<')) && file.endsWith(QLatin1Char('>')))
            lblTestFileRemark->setText(QStringLiteral("Test F2 = Remarks:"));
        else
            lblTestFileRemark->setText(QStringLiteral("Result Format File:"));
    });
    // Has a trap of its own, so an error here is reported under the grid's title and not as a
    // field error.
    trap(QStringLiteral("Refresh Grid Failed(Found Recs)"), [&] { RefreshHotKeysGrid(); });
}

void frmEntTests::nodeChosen(QTreeWidgetItem *chosen)
{
    const QString key = chosen->data(0, Qt::UserRole).toString();
    if (key.startsWith(CategoryPrefix)) {
        // The category chosen is the one a test added next belongs to.
        clearBoxes();
        setPanelText(QString());
        // The node key KeyCateg12 gives the category 12. The Uncategorised node gives an empty
        // text, which saidCategoryMissing refuses when a save is tried.
        setBoxText(BoxCategory, key.mid(CategoryPrefix.size()));
        return;
    }
    const QString id = keyOfNode(chosen);
    db::Recordset &rs = recordset();
    if (rs.eof() && hasRows())
        rs.moveFirst();
    // Choosing the node of the test already in the boxes does not load it again.
    if (boxText(BoxTestId) == id)
        return;
    findKey(id);
    ShowCurrentRecord();
}

// ---- commands ------------------------------------------------------------

void frmEntTests::cmdAdd()
{
    // Read before the base command, which may empty the boxes; this is how a category chosen in
    // the tree reaches the new test.
    const QString category = boxText(BoxCategory);
    RecordEditor::cmdAdd();
    trap(QStringLiteral("Field Prepare Add Error"), [&] {
        setBoxText(BoxCategory, category);
        // A new test shows its price. Its result headings are printed unless it
        // copies a test whose fields are kept (not emptied).
        field(BoxHidePrice)->setValue(false);
        setBoxText(BoxNotes, QStringLiteral("="));
    });
}

void frmEntTests::cmdSaveNew()
{
    // Checked before the base command, so nothing is written for a test without a known category.
    if (saidCategoryMissing()) {
        addAgainKeepingTheTexts();
        return;
    }
    // The toolbar's mode afterwards tells how the save went. If it is not back in Browse, as when
    // duplicateKey has started the add again, the boxes are left alone and keep what was typed.
    RecordEditor::cmdSaveNew();
    // The saved test shows at once, locked, with its (empty) hot keys.
    if (TevCoolBar1->mode() == widgets::EditorMode::Browse)
        ShowCurrentRecord();
}

// The name in the message comes from the current row, so the recordset must stand on the test that
// already has this key. It is read before the add is started again.
void frmEntTests::duplicateKey()
{
    ui::msgBox(boxText(BoxTestId) + QStringLiteral(": is given to Test: ") + recordset().text(u"TestName"),
               ui::Style::Critical);
    addAgainKeepingTheTexts();
}

void frmEntTests::cmdSaveEdit()
{
    // Boxes that show no test are the family's refusal; a test shown without
    // a category is this window's.
    const bool showsTheTest =
        hasCurrentRow() && boxText(BoxTestId).trimmed() == recordset().text(u"TestId").trimmed();
    // The order of the two tests matters: saidCategoryMissing shows a message, which must not
    // appear when the boxes show no test.
    if (showsTheTest && saidCategoryMissing()) {
        TevCoolBar1->ClickButton(2); // editing again, the typed texts in place
        return;
    }
    RecordEditor::cmdSaveEdit();
    // Follows the save because it reads the category from the record; before it, the old category
    // would still be found there.
    trap(QStringLiteral("Update/Edit Error"), [&] { followCategoryInTree(); });
}

void frmEntTests::cmdSearch()
{
    RecordEditor::cmdSearch();
    // The boxes already show the test found, so its node is selected without setting off another
    // load. A test that is not in the tree leaves the selection as it is.
    if (QTreeWidgetItem *item = node(nodeKey(boxText(BoxTestId)))) {
        tree->setFocus();
        selectNodeQuietly(item);
    }
}

QString frmEntTests::savedLabel() const
{
    return testNodeText(boxText(BoxTestId).trimmed(), boxText(BoxName));
}

// cmdSaveNew lets through only a category the tree knows, so a test saved that way finds its node
// and does not land under Uncategorised.
QTreeWidgetItem *frmEntTests::addSavedNode(const QVariant &key)
{
    return addNode(categoryNode(boxText(BoxCategory)), nodeKey(key), savedLabel(), 2);
}

QVariant frmEntTests::editedValue(int boxIndex) const
{
    // A blank box stores no value at all.
    return boxText(boxIndex).trimmed().isEmpty() ? QVariant() : RecordEditor::editedValue(boxIndex);
}

void frmEntTests::beforeUpdate()
{
    // Line breaks typed at the end of the normal ranges are not stored.
    db::Recordset &rs = recordset();
    // The box index is used here as a column index as well. That holds as long as Normals is the
    // fifth column of the table, since the query selects all columns in table order.
    if (rs.isNull(BoxNormals))
        return;
    QString normals = rs.text(BoxNormals);
    const qsizetype length = normals.size();
    // Takes off one line end at a time, with or without its carriage return: "4-6\r\n\n" becomes
    // "4-6". Line breaks inside the text stay, and so does a carriage return that no line feed
    // follows.
    while (normals.endsWith(QLatin1Char('\n'))) {
        normals.chop(1);
        if (normals.endsWith(QLatin1Char('\r')))
            normals.chop(1);
    }
    // The column is set only when something was cut off.
    if (normals.size() != length)
        rs.setValue(BoxNormals, normals);
}

bool frmEntTests::deleteRecord()
{
    db::Recordset &rs = recordset();
    const QVariant id = rs.value(u"TestId");
    {
        // The count and both deletions share one transaction, so a failure at the second deletion
        // does not leave a test stripped of its hot keys.
        db::Transaction transaction(gCnn);
        // Reports and results still name a test that was booked.
        const int booked = bookingsOfTest(gCnn, id);
        if (booked > 0) {
            // Ended before the message box, which waits for the user and would otherwise keep the
            // transaction open all that time.
            transaction.rollback();
            ui::msgBox(QStringLiteral("The Test %1 (%2) is booked in %3 patient entries and cannot be deleted.")
                           .arg(rs.text(u"TestId"), rs.text(u"TestName"))
                           .arg(booked),
                       ui::Style::Exclamation, QStringLiteral("Deletion Error"));
            return false;
        }
        // The hot keys go first, since they name the test by its TestId and would be left pointing
        // at nothing.
        deleteHotKeysOfTest(gCnn, id);
        rs.deleteCurrent();
        transaction.commit();
    }
    // The grid and the hot-key rows in hand must not bring the deleted rows back.
    grdTestHotKeys->setRows(0);
    m_hotKeys.requery();
    return true;
}

} // namespace lab::catalogue
