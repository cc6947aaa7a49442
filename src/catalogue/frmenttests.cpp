#include "catalogue/frmenttests.h"

#include "catalogue/cataloguestore.h"
#include "common/globals.h"
#include "platform/db/dialect.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/editgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace lab::catalogue {

namespace {

const QString CategoryPrefix = QStringLiteral("KeyCateg");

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

RecordEditorSpec::Box box(const char *caption, int maxLength = 0)
{
    RecordEditorSpec::Box b;
    b.caption = QString::fromUtf8(caption);
    b.maxLength = maxLength;
    return b;
}

RecordEditorSpec testsSpec()
{
    RecordEditorSpec spec;
    spec.windowName = QStringLiteral("frmEntTests");
    spec.caption = QStringLiteral("Tests");
    spec.table = QStringLiteral("Tests");
    spec.keyColumn = QStringLiteral("TestId");
    spec.query = QStringLiteral(R"(Select * from "Tests" Order By "TestId")");
    spec.treeName = QStringLiteral("TVTestCategory");
    spec.nodePrefix = QStringLiteral("KeyTests");
    spec.labelColumn = QStringLiteral("TestName");
    spec.frameCaption = QStringLiteral("Test's Data");
    spec.numericKey = true;
    spec.noun = QStringLiteral("Test");
    spec.keyCaption = QStringLiteral("TestId");
    spec.showingCaption = QStringLiteral("Test");

    RecordEditorSpec::Box name = box("Test Name:");
    name.background = QColor(255, 224, 192);
    RecordEditorSpec::Box normals = box("N\nO\nR\nM\nA\nL", 17000);
    normals.multiLine = true;
    // The Yes/No boxes hold "True", "False", "1" or "0"; their check boxes show them.
    RecordEditorSpec::Box hidePrice = box("", 5);
    hidePrice.hidden = true;
    RecordEditorSpec::Box hideResult = hidePrice;
    RecordEditorSpec::Box lookForNote = box("Look For Note:");
    lookForNote.upperCase = true;
    RecordEditorSpec::Box category = box("CategoryId:");
    category.neverEnabled = true;
    RecordEditorSpec::Box notes = box("Test's Notes:");
    notes.multiLine = true;
    spec.boxes = {box("Test Id:", 9),
                  name,
                  box("Rate:"),
                  box("Unit/ Value:"),
                  normals,
                  box("Results Ranges:-  From:", 10),
                  box("To:", 10),
                  hidePrice,
                  lookForNote,
                  box("Select Result Format File:"),
                  category,
                  hideResult,
                  notes,
                  box("Sample:"),
                  box("Performed:"),
                  box("Report:")};
    return spec;
}

// A Yes/No box's text as its check box shows it.
bool isTicked(const QString &text)
{
    const QString t = text.trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text::val(t) != 0;
}

QString realOpenDialog(QWidget *parent, const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

// A drop-down beside its box: the box shows the value, the list only its arrow.
class DropDownButton : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
    }
};

frmEntTests::OpenFileChooser &openFileChooser()
{
    static frmEntTests::OpenFileChooser chooser = realOpenDialog;
    return chooser;
}

} // namespace

frmEntTests::frmEntTests(QWidget *parent)
    : RecordEditor(testsSpec(), parent)
{
    buildCompanions();
    buildHotKeysTab();
    resize(1000, 600);

    trap(QStringLiteral("Form Load Error"), [&] {
        m_hotKeys.open(gCnn,
                       QStringLiteral(R"(Select "HotKeyId", "TestId", "HotKey", "HotKeyText" )"
                                      R"(from "TestsHotKeys" Order By "TestId", "HotKey")"),
                       {}, db::LockType::Optimistic);
        SetupHotKeysGrid();
    });
    Form_Load();
    trap(QStringLiteral("Form Load Error"), [&] {
        // Only the manager sees rates; the hidden box still takes part in every save.
        txtRsFields[BoxRate]->setVisible(isTrue(gIsManager));
        fillHelpLists();
    });
}

frmEntTests::~frmEntTests() = default;

frmEntTests::OpenFileChooser frmEntTests::setOpenFileChooser(OpenFileChooser chooser)
{
    OpenFileChooser previous = openFileChooser();
    openFileChooser() = chooser ? std::move(chooser) : OpenFileChooser(realOpenDialog);
    return previous;
}

void frmEntTests::buildCompanions()
{
    chkHidePrice = new QCheckBox(QStringLiteral("Hide Test Price in Price List:"), Frame2);
    chkHidePrice->setObjectName(QStringLiteral("chkHidePrice"));
    chkHideRsltNorm = new QCheckBox(QStringLiteral("Hide Result/Normal In Report:"), Frame2);
    chkHideRsltNorm->setObjectName(QStringLiteral("chkHideRsltNorm"));
    connect(chkHidePrice, &QCheckBox::toggled, this,
            [this](bool on) { setBoxText(BoxHidePrice, on ? QStringLiteral("1") : QStringLiteral("0")); });
    connect(chkHideRsltNorm, &QCheckBox::toggled, this,
            [this](bool on) { setBoxText(BoxHideResult, on ? QStringLiteral("1") : QStringLiteral("0")); });

    const std::pair<int, const char *> lists[] = {{BoxLookForNote, "cboHelpLookUpNote"},
                                                  {BoxSample, "cboHelpSample"},
                                                  {BoxPerformed, "cboHelpPerformed"},
                                                  {BoxReport, "cboHelpReport"}};
    for (const auto &[boxIndex, name] : lists) {
        auto *list = new QComboBox(Frame2);
        list->setObjectName(QString::fromLatin1(name));
        list->setFixedWidth(list->sizeHint().height() + 8); // the drop-down arrow beside its box
        const int b = boxIndex;
        connect(list, &QComboBox::activated, this, [this, list, b](int i) { setBoxText(b, list->itemText(i)); });
        m_helpLists.append({boxIndex, list});
    }
    cboHelpLookUpNote = m_helpLists[0].second;
    cboHelpSample = m_helpLists[1].second;
    cboHelpPerformed = m_helpLists[2].second;
    cboHelpReport = m_helpLists[3].second;

    // Box 10 is never typed: the category is chosen in the tree or from this list.
    cboCategory = new DropDownButton(Frame2);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboCategory->setFixedWidth(cboCategory->sizeHint().height() + 8);
    connect(cboCategory, &QComboBox::activated, this,
            [this](int i) { setBoxText(BoxCategory, cboCategory->itemData(i).toString()); });
    // The list stands on the box's category, so the arrow keys step on from it.
    connect(qobject_cast<QLineEdit *>(txtRsFields[BoxCategory]), &QLineEdit::textChanged, this,
            [this](const QString &id) {
                const QSignalBlocker quiet(cboCategory);
                cboCategory->setCurrentIndex(cboCategory->findData(id.trimmed()));
            });

    cmdFormatFile = new QPushButton(QStringLiteral("..."), Frame2);
    cmdFormatFile->setObjectName(QStringLiteral("cmdFormatFile"));
    cmdFormatFile->setFixedWidth(cmdFormatFile->sizeHint().height() + 8);
    connect(cmdFormatFile, &QPushButton::clicked, this, &frmEntTests::chooseFormatFile);

    lblTestFileRemark = Labels[BoxFormatFile];
    lblTestFileRemark->setObjectName(QStringLiteral("lblTestFileRemark"));
    Labels[BoxCategory]->setEnabled(false);
    openCompanions(false);
    arrangeBoxes(qobject_cast<QGridLayout *>(Frame2->layout()));
}

void frmEntTests::arrangeBoxes(QGridLayout *grid)
{
    // Sixteen boxes in one column would not fit a work area: two columns,
    // the long texts side by side below them.
    const int left = 0, right = 3;
    struct Placed
    {
        int side, row, column;
        QWidget *widget;
    };
    QList<Placed> placed;
    auto place = [&](QWidget *w, int row, int column, int columnSpan = 1) {
        grid->removeWidget(w);
        grid->addWidget(w, row, column, 1, columnSpan);
        placed.append({column < right ? 0 : 1, row, column, w});
    };
    auto placeBox = [&](int b, int row, int column) {
        place(Labels[b], row, column);
        place(txtRsFields[b], row, column + 1);
    };
    placeBox(BoxTestId, 0, left);
    placeBox(BoxCategory, 0, right);
    place(cboCategory, 0, right + 2);
    placeBox(BoxName, 1, left);
    placeBox(BoxRate, 1, right);
    placeBox(3, 2, left);
    placeBox(BoxLookForNote, 2, right);
    placeBox(5, 3, left);
    placeBox(BoxSample, 3, right);
    placeBox(6, 4, left);
    placeBox(BoxPerformed, 4, right);
    placeBox(BoxHidePrice, 5, left);
    place(chkHidePrice, 5, left, 2);
    placeBox(BoxReport, 5, right);
    placeBox(BoxHideResult, 6, left);
    place(chkHideRsltNorm, 6, left, 2);
    placeBox(BoxFormatFile, 6, right);
    placeBox(BoxNormals, 7, left);
    placeBox(BoxNotes, 7, right);
    place(cboHelpLookUpNote, 2, right + 2);
    place(cboHelpSample, 3, right + 2);
    place(cboHelpPerformed, 4, right + 2);
    place(cboHelpReport, 5, right + 2);
    place(cmdFormatFile, 6, right + 2);
    for (int b : {int(BoxNormals), int(BoxNotes)})
        txtRsFields[b]->setFixedHeight(100);
    grid->setColumnStretch(left + 1, 1);
    grid->setColumnStretch(right + 1, 1);

    // Tab and Enter go as the eye does: down the left column, then down the
    // right one, each box followed by its list or button.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        return std::tie(a.side, a.row, a.column) < std::tie(b.side, b.row, b.column);
    });
    QWidget *previous = nullptr;
    for (const Placed &p : placed) {
        if (!(p.widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, p.widget);
        previous = p.widget;
    }
}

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
    Frame3->hide();
    connect(TabStripTests, &QTabBar::currentChanged, this, [this](int index) {
        Frame2->setVisible(index == 0);
        Frame3->setVisible(index == 1);
    });
}

void frmEntTests::fillHelpLists()
{
    for (const auto &[boxIndex, list] : m_helpLists) {
        const QString column = db::quoteIdentifier(recordset().fieldInfo(boxIndex).name);
        const db::QueryResult result = gCnn.query(
            QStringLiteral(R"(SELECT DISTINCT %1 FROM "Tests" WHERE %1 IS NOT NULL ORDER BY 1)").arg(column));
        const QSignalBlocker quiet(list);
        list->clear();
        for (const QVariantList &row : result.rows)
            list->addItem(db::valueText(row.value(0)));
        list->setCurrentIndex(-1);
    }
}

void frmEntTests::openCompanions(bool open)
{
    cmdFormatFile->setEnabled(open);
    cboCategory->setEnabled(open);
    for (const auto &[boxIndex, list] : m_helpLists)
        list->setEnabled(open);
    chkHidePrice->setEnabled(open);
    chkHideRsltNorm->setEnabled(open);
}

void frmEntTests::showTicksOf(int boxIndex, QCheckBox *check)
{
    const QSignalBlocker quiet(check);
    check->setChecked(isTicked(boxText(boxIndex)));
}

QString frmEntTests::testNodeText(const QString &id, const QString &name) const
{
    // A test without a name still needs a label to be chosen by.
    return name.trimmed().isEmpty() ? id : name;
}

QTreeWidgetItem *frmEntTests::categoryNode(const QString &categoryId)
{
    if (QTreeWidgetItem *item = node(CategoryPrefix + categoryId.trimmed()))
        return item;
    // A test whose category is missing still loads, under a node of its own.
    if (QTreeWidgetItem *item = node(CategoryPrefix))
        return item;
    QTreeWidgetItem *item = addNode(nullptr, CategoryPrefix, QStringLiteral("Uncategorised"), 1);
    item->setExpanded(true);
    return item;
}

bool frmEntTests::isKnownCategory(const QString &categoryId) const
{
    return !categoryId.trimmed().isEmpty() && node(CategoryPrefix + categoryId.trimmed());
}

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
    QStringList typed;
    for (int i = 0; i < txtRsFields.size(); ++i)
        typed << boxText(i);
    TevCoolBar1->ClickButton(1);
    for (int i = 0; i < typed.size(); ++i)
        setBoxText(i, typed[i]);
    showTicksOf(BoxHidePrice, chkHidePrice);
    showTicksOf(BoxHideResult, chkHideRsltNorm);
}

void frmEntTests::followCategoryInTree()
{
    // A test given another category moves under it.
    db::Recordset &rs = recordset();
    if (!hasCurrentRow())
        return;
    QTreeWidgetItem *item = node(nodeKey(rs.value(u"TestId")));
    QTreeWidgetItem *parent = categoryNode(rs.text(u"CategoryId"));
    if (!item || !item->parent() || item->parent() == parent)
        return;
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
        m_categories.open(gCnn, QStringLiteral(R"(Select * from "TestCategory" Order By "CategoryId")"));
        const QSignalBlocker quiet(cboCategory);
        cboCategory->clear();
        for (; !m_categories.eof(); m_categories.moveNext()) {
            const QString id = m_categories.text(u"CategoryId");
            const QString text = id + QLatin1Char(':') + m_categories.text(u"CategoryName");
            addNode(nullptr, CategoryPrefix + id.trimmed(), text, 1);
            cboCategory->addItem(text, id.trimmed());
        }
        cboCategory->setCurrentIndex(cboCategory->findData(boxText(BoxCategory).trimmed()));
        db::Recordset &rs = recordset();
        rs.open(gCnn, query(), {}, db::LockType::Optimistic);
        for (; !rs.eof(); rs.moveNext()) {
            const QVariant id = rs.value(u"TestId");
            addNode(categoryNode(rs.text(u"CategoryId")), nodeKey(id),
                    testNodeText(db::valueText(id), rs.text(u"TestName")), 2);
        }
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
        showTicksOf(BoxHidePrice, chkHidePrice);
        showTicksOf(BoxHideResult, chkHideRsltNorm);
        openCompanions(false);
        const QString file = boxText(BoxFormatFile);
        if (file.isEmpty())
            lblTestFileRemark->setText(QStringLiteral("Format File,F2=Remarks:"));
        else if (file.startsWith(QLatin1Char('<')) && file.endsWith(QLatin1Char('>')))
            lblTestFileRemark->setText(QStringLiteral("Test F2 = Remarks:"));
        else
            lblTestFileRemark->setText(QStringLiteral("Result Format File:"));
    });
    trap(QStringLiteral("Refresh Grid Failed(Found Recs)"), [&] { RefreshHotKeysGrid(); });
}

void frmEntTests::nodeChosen(QTreeWidgetItem *chosen)
{
    const QString key = chosen->data(0, Qt::UserRole).toString();
    if (key.startsWith(CategoryPrefix)) {
        // The category chosen is the one a test added next belongs to.
        clearBoxes();
        setPanelText(QString());
        setBoxText(BoxCategory, key.mid(CategoryPrefix.size()));
        return;
    }
    const QString id = keyOfNode(chosen);
    db::Recordset &rs = recordset();
    if (rs.eof() && hasRows())
        rs.moveFirst();
    if (boxText(BoxTestId) == id)
        return;
    findKey(id);
    ShowCurrentRecord();
}

// ---- commands ------------------------------------------------------------

void frmEntTests::cmdAdd()
{
    const QString category = boxText(BoxCategory);
    RecordEditor::cmdAdd();
    trap(QStringLiteral("Field Prepare Add Error"), [&] {
        setBoxText(BoxCategory, category);
        openCompanions(true);
        // A new test shows its price. Its result headings are printed unless it
        // copies a test whose box is kept (boxes not emptied); an emptied box
        // never takes the tick of the test shown before.
        setBoxText(BoxHidePrice, QStringLiteral("0"));
        if (boxText(BoxHideResult).trimmed().isEmpty())
            setBoxText(BoxHideResult, QStringLiteral("0"));
        showTicksOf(BoxHidePrice, chkHidePrice);
        showTicksOf(BoxHideResult, chkHideRsltNorm);
        setBoxText(BoxNotes, QStringLiteral("="));
    });
}

void frmEntTests::cmdSaveNew()
{
    if (saidCategoryMissing()) {
        addAgainKeepingTheTexts();
        return;
    }
    RecordEditor::cmdSaveNew();
    // The saved test shows at once, locked, with its (empty) hot keys.
    if (TevCoolBar1->mode() == widgets::EditorMode::Browse)
        ShowCurrentRecord();
}

void frmEntTests::duplicateKey()
{
    ui::msgBox(boxText(BoxTestId) + QStringLiteral(": is given to Test: ") + recordset().text(u"TestName"),
               ui::Style::Critical);
    addAgainKeepingTheTexts();
}

void frmEntTests::cmdEdit()
{
    RecordEditor::cmdEdit();
    if (TevCoolBar1->EditMode() && !isBoxLocked(BoxName))
        openCompanions(true);
}

void frmEntTests::cmdSaveEdit()
{
    // Boxes that show no test are the family's refusal; a test shown without
    // a category is this window's.
    const bool showsTheTest =
        hasCurrentRow() && boxText(BoxTestId).trimmed() == recordset().text(u"TestId").trimmed();
    if (showsTheTest && saidCategoryMissing()) {
        TevCoolBar1->ClickButton(2); // editing again, the typed texts in place
        return;
    }
    RecordEditor::cmdSaveEdit();
    trap(QStringLiteral("Update/Edit Error"), [&] { followCategoryInTree(); });
}

void frmEntTests::cmdSearch()
{
    RecordEditor::cmdSearch();
    if (QTreeWidgetItem *item = node(nodeKey(boxText(BoxTestId)))) {
        tree->setFocus();
        selectNodeQuietly(item);
    }
}

QString frmEntTests::savedLabel() const
{
    return testNodeText(boxText(BoxTestId).trimmed(), boxText(BoxName));
}

QTreeWidgetItem *frmEntTests::addSavedNode(const QVariant &key)
{
    return addNode(categoryNode(boxText(BoxCategory)), nodeKey(key), savedLabel(), 2);
}

QVariant frmEntTests::editedValue(int boxIndex) const
{
    // A blank box stores no value at all.
    const QString t = boxText(boxIndex);
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t);
}

void frmEntTests::beforeUpdate()
{
    // Line breaks typed at the end of the normal ranges are not stored.
    db::Recordset &rs = recordset();
    if (rs.isNull(BoxNormals))
        return;
    QString normals = rs.text(BoxNormals);
    const qsizetype length = normals.size();
    while (normals.endsWith(QLatin1Char('\n'))) {
        normals.chop(1);
        if (normals.endsWith(QLatin1Char('\r')))
            normals.chop(1);
    }
    if (normals.size() != length)
        rs.setValue(BoxNormals, normals);
}

bool frmEntTests::deleteRecord()
{
    db::Recordset &rs = recordset();
    const QVariant id = rs.value(u"TestId");
    {
        db::Transaction transaction(gCnn);
        // Reports and results still name a test that was booked.
        const int booked = bookingsOfTest(gCnn, id);
        if (booked > 0) {
            transaction.rollback();
            ui::msgBox(QStringLiteral("The Test %1 (%2) is booked in %3 patient entries and cannot be deleted.")
                           .arg(rs.text(u"TestId"), rs.text(u"TestName"))
                           .arg(booked),
                       ui::Style::Exclamation, QStringLiteral("Deletion Error"));
            return false;
        }
        deleteHotKeysOfTest(gCnn, id);
        rs.deleteCurrent();
        transaction.commit();
    }
    // The grid and the hot-key rows in hand must not bring the deleted rows back.
    grdTestHotKeys->setRows(0);
    m_hotKeys.requery();
    return true;
}

// ---- companions ----------------------------------------------------------

bool frmEntTests::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        for (const auto &[boxIndex, list] : m_helpLists)
            if (watched == txtRsFields[boxIndex])
                helpListLeft(boxIndex);
    }
    return RecordEditor::eventFilter(watched, event);
}

void frmEntTests::helpListLeft(int boxIndex)
{
    QComboBox *list = nullptr;
    for (const auto &[b, l] : m_helpLists)
        if (b == boxIndex)
            list = l;
    // A new text is offered again for as long as the window is open.
    const QString t = boxText(boxIndex);
    if (!t.trimmed().isEmpty() && list->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        list->addItem(t);
    // The list stands beside its box as a drop-down button: it shows no text of its own.
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(-1);
}

void frmEntTests::chooseFormatFile()
{
    const QString title =
        QStringLiteral("Format For TestId: ") + boxText(BoxTestId) + QStringLiteral(" = ") + boxText(BoxName);
    const QString chosen = openFileChooser()(
        this, title, QStringLiteral("MS Excel Sheet (*.xls);;MS Word Doc (*.doc);;All Files (*)"));
    if (chosen.isEmpty())
        return;
    const QString path = QDir::toNativeSeparators(chosen);
    // A path cut to the box's size would name another file.
    if (path.size() > boxMaxLength(BoxFormatFile)) {
        ui::msgBox(QStringLiteral("The path of the chosen file is longer than the %1 characters a format file name "
                                  "may have. Move the file to a shorter folder and choose it again.")
                       .arg(boxMaxLength(BoxFormatFile)),
                   ui::Style::Exclamation);
        return;
    }
    setBoxText(BoxFormatFile, path);
}

} // namespace lab::catalogue
