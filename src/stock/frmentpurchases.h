#pragma once

#include "common/recordeditor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace lab::stock {

// The purchases of stock items not posted to stock yet, under their
// suppliers. Quantity and rate are typed per small unit; the big unit's
// follow from the item's multiplier; while adding, a total may be typed in
// place of the rate. A purchase is checked before it is stored, and one
// posted meanwhile can no longer be changed or deleted.
class frmEntPurchases : public RecordEditor
{
    Q_OBJECT

public:
    explicit frmEntPurchases(QWidget *parent = nullptr);
    ~frmEntPurchases() override;

    enum Box { BoxId, BoxSupplier, BoxDate, BoxPONo, BoxDescription, BoxItem, BoxBigQty, BoxBigRate, BoxQty, BoxRate };

    QLineEdit *txtCompName = nullptr;
    QPlainTextEdit *txtContactInfo = nullptr;
    QComboBox *cboItems = nullptr;
    QLabel *lblBigUnit = nullptr;
    QLabel *lblSmallUnit = nullptr;
    QLineEdit *txtTotalAmount = nullptr;
    QLabel *lblTotals = nullptr;

protected:
    void LoadTreeView() override;
    void ShowCurrentRecord() override;
    void nodeChosen(QTreeWidgetItem *node) override;

    void cmdAdd() override;
    void cmdSaveNew() override;
    void cmdEdit() override;
    void cmdSaveEdit() override;
    void cmdSearch() override;

    QString savedLabel() const override;
    QTreeWidgetItem *addSavedNode(const QVariant &key) override;
    QVariant editedValue(int box) const override;
    bool deleteRecord() override;

private:
    struct Item
    {
        QString id;
        QString name;
        QString bigUnit;
        QString smallUnit;
        qint64 multiplier = 0;
    };

    void buildCompanions();
    void fillItems();
    void boxChanged(int box);
    void lookUpSupplier();
    void lookUpItem();
    void computeUnits(int box);
    void totalChanged();
    QString refusal() const; // why the boxes cannot be stored, or empty
    bool saidPosted(const QString &title);

    db::Recordset m_suppliers;
    QList<Item> m_items;
    int m_item = -1; // the current item, -1 none
    bool m_computing = false;
};

} // namespace lab::stock
