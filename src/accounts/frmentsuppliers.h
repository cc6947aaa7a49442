#pragma once

#include "accounts/frmentcustomers.h"

namespace lab::accounts {

// The firms the laboratory buys its kits and reagents from.
class frmEntSuppliers : public PartyEditor
{
    Q_OBJECT

public:
    explicit frmEntSuppliers(QWidget *parent = nullptr);

protected:
    QString referredMessage(const QList<qint64> &counts) const override;
};

} // namespace lab::accounts
