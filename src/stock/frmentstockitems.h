#pragma once

#include "common/recordeditor.h"

#include <QHash>

class QGroupBox;
class QLabel;
class QTabBar;

namespace lab::widgets {
class EditGrid;
}

namespace lab::stock {

// The kits and reagents tests consume, under their types: an item's units,
// its stock and average rate (which only the posting writes), its re-order
// level, and on the second tab how much of it each test consumes.
class frmEntStockItems : public RecordEditor
{
    Q_OBJECT

public:
    explicit frmEntStockItems(QWidget *parent = nullptr);
    ~frmEntStockItems() override;

    enum Box { BoxId, BoxName, BoxBigUnit, BoxMultiplier, BoxSmallUnit, BoxRate, BoxQty, BoxReOrder, BoxType };
    enum UsageColumn { ColSerial, ColTestId, ColTestName, ColConsumption, ColDelete };

    QTabBar *TabStripTests = nullptr;
    QGroupBox *Frame3 = nullptr;
    widgets::EditGrid *grdItemUseInTests = nullptr;
    QLabel *lblUnitDescribed = nullptr;
    QLabel *lblSmallUnit = nullptr;
    QLabel *lblValueStock = nullptr;
    QLabel *lblReOrder = nullptr;

    // The item whose usage rows the grid holds; empty when none.
    QString usageItem() const { return m_usageItem; }

protected:
    void LoadTreeView() override;
    void ShowCurrentRecord() override;
    void nodeChosen(QTreeWidgetItem *node) override;

    void cmdAdd() override;
    void cmdSaveNew() override;
    void cmdSearch() override;

    void duplicateKey() override;
    QTreeWidgetItem *addSavedNode(const QVariant &key) override;
    QVariant editedValue(int box) const override;
    bool deleteRecord() override;
    QString referredMessage(const QList<qint64> &counts) const override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLabels();
    void buildUsageTab();
    void boxChanged(int box);
    bool saidTypeMissing();

    // The usage grid.
    void SetUpItemUseGrid();
    void FillItemUseGrid();
    void SaveItemUseInTests();
    void usageFocusGained();
    void usageKeyPress(QChar &key);
    void usageCellEdited(int row, int column);
    void usageCellClicked(int row, int column);
    void usageListRequested(int row, int column);
    void appendUsageRow();

    db::Recordset m_types;
    QList<std::pair<qint64, QString>> m_tests; // by name, for the choice list
    QHash<qint64, QString> m_testNames;
    bool m_testListFilled = false;
    QString m_usageItem;
};

} // namespace lab::stock
