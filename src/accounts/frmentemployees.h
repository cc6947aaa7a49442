#pragma once

#include "common/recordeditor.h"

namespace lab::accounts {

// The laboratory's employees, who are also the operators who log in, in a
// tree under their shifts. A password typed here is stored as the login's
// salted hash and never shown back; an edit that leaves it blank keeps it.
class frmEntEmployees : public RecordEditor
{
    Q_OBJECT

public:
    explicit frmEntEmployees(QWidget *parent = nullptr);
    ~frmEntEmployees() override;

protected:
    void LoadTreeView() override;
    void RefreshOptions() override;
    void nodeChosen(QTreeWidgetItem *node) override;

    void cmdAdd() override;
    void cmdSaveNew() override;
    void cmdSearch() override;

    QTreeWidgetItem *addSavedNode(const QVariant &key) override;
    QVariant editedValue(int box) const override;
    void beforeUpdate() override;
    QString referredMessage(const QList<qint64> &counts) const override;

private:
    db::Recordset m_shifts;
};

} // namespace lab::accounts
