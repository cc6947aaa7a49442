#pragma once

#include "common/recordeditor.h"

class QCheckBox;
class QLabel;

namespace lab::accounts {

// The expense vouchers the logged-in employee enters on the working date in
// the active shift, each under its expense account. With "Ask me to Save"
// ticked, leaving the amount asks to save the voucher and to begin the next.
class frmEntDailyExpenses : public RecordEditor
{
    Q_OBJECT

public:
    explicit frmEntDailyExpenses(QWidget *parent = nullptr);
    ~frmEntDailyExpenses() override;

    QLabel *lblAccountName = nullptr;
    QCheckBox *chkAskSave = nullptr;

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
    void beforeUpdate() override;
    QString deletionKey() const override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lookUpAccount();
    void askToSave();

    db::Recordset m_accounts;
    bool m_adding = false;
    bool m_editing = false;
    bool m_savingEdit = false;
    bool m_stored = false; // save new stored its voucher
};

} // namespace lab::accounts
