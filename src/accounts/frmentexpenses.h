#pragma once

#include "common/recordeditor.h"

namespace lab::accounts {

// The expense accounts, each under one of the heads the database comes with.
// A click on a head chooses the head of the next account added.
class frmEntExpenses : public RecordEditor
{
    Q_OBJECT

public:
    explicit frmEntExpenses(QWidget *parent = nullptr);
    ~frmEntExpenses() override;

protected:
    void LoadTreeView() override;
    void nodeChosen(QTreeWidgetItem *node) override;

    void cmdAdd() override;
    void cmdSaveNew() override;
    void cmdSearch() override;

    void duplicateKey() override;
    QString savedLabel() const override;
    QTreeWidgetItem *addSavedNode(const QVariant &key) override;
    QVariant editedValue(int box) const override;
    QString referredMessage(const QList<qint64> &counts) const override;

private:
    db::Recordset m_heads;
};

} // namespace lab::accounts
