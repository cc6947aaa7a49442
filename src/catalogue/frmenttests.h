#pragma once

#include "common/recordeditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace lab::widgets {
class EditGrid;
}

namespace lab::catalogue {

// The test catalogue: tests hang under their categories; a test's rate,
// unit, normal ranges, result format file and printing switches are edited
// on the first tab, its hot-key result texts in the grid of the second.
class frmEntTests : public RecordEditor
{
    Q_OBJECT

public:
    explicit frmEntTests(QWidget *parent = nullptr);
    ~frmEntTests() override;

    enum HotKeyColumn { ColHotKeyId, ColTestId, ColHotKey, ColDescription, ColDelete };

    QTabBar *TabStripTests = nullptr;
    QGroupBox *Frame3 = nullptr;
    widgets::EditGrid *grdTestHotKeys = nullptr;
    QCheckBox *chkHidePrice = nullptr;
    QCheckBox *chkHideRsltNorm = nullptr;
    QComboBox *cboHelpLookUpNote = nullptr;
    QComboBox *cboHelpSample = nullptr;
    QComboBox *cboHelpPerformed = nullptr;
    QComboBox *cboHelpReport = nullptr;
    QComboBox *cboCategory = nullptr; // picks field 10 while adding or editing
    QPushButton *cmdFormatFile = nullptr;
    QLabel *lblTestFileRemark = nullptr;

protected:
    void LoadTreeView() override;
    void ShowCurrentRecord() override;
    void nodeChosen(QTreeWidgetItem *node) override;

    void cmdAdd() override;
    void cmdSaveNew() override;
    void cmdSaveEdit() override;
    void cmdSearch() override;

    void duplicateKey() override;
    QString savedLabel() const override;
    QTreeWidgetItem *addSavedNode(const QVariant &key) override;
    QVariant editedValue(int box) const override;
    void beforeUpdate() override;
    bool deleteRecord() override;

private:
    void buildHotKeysTab();
    QTreeWidgetItem *categoryNode(const QString &categoryId);
    bool isKnownCategory(const QString &categoryId) const;
    bool saidCategoryMissing(); // says so when box 10 names no category of the tree
    void addAgainKeepingTheTexts();
    void followCategoryInTree();
    QString testNodeText(const QString &id, const QString &name) const;

    // The hot-key grid.
    void SetupHotKeysGrid();
    void RefreshHotKeysGrid();
    void SaveHotKeysGrid();
    void hotKeysFocusGained();
    void hotKeysKeyPress(QChar &key);
    void hotKeysCellEdited(int row, int column);
    void hotKeysCellClicked(int row, int column);
    void appendHotKeyRow();

    db::Recordset m_categories;
    db::Recordset m_hotKeys;
};

} // namespace lab::catalogue
