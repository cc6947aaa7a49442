/*
 * Sets up the shared party editor for suppliers. One function fills in the table, columns,
 * captions and colour that the PartyEditor base is built from, and the constructor then loads the
 * form. The override words the refusal to delete a supplier still named in other tables.
 */
#include "accounts/frmentsuppliers.h"

namespace lab::accounts {

namespace {

PartyWords supplierWords()
{
    PartyWords w;
    w.windowName = QStringLiteral("frmEntSuppliers");
    w.caption = QStringLiteral("Suppliers");
    w.table = QStringLiteral("Suppliers");
    w.keyColumn = QStringLiteral("SupplierId");
    w.keyCaption = QStringLiteral("Supplier Id:");
    w.keyLength = 6;
    w.treeName = QStringLiteral("TVSupplier");
    w.nodePrefix = QStringLiteral("KeySuppL");
    w.nameColumn = QStringLiteral("Company");
    w.nameCaption = QStringLiteral("Company:");
    w.nameColour = QColor(255, 255, 192);
    w.contactColumn = QStringLiteral("ContactPerson");
    w.contactCaption = QStringLiteral("Contact:");
    w.notesCaption = QStringLiteral("Notes/ Remarks:");
    w.frameCaption = QStringLiteral("Supplier's Data");
    w.noun = QStringLiteral("Supplier");
    // The purchase reports and the stock register name the supplier of each
    // purchase.
    w.referredBy = {{QStringLiteral("Purchases"), QStringLiteral("SupplierId")},
                    {QStringLiteral("ItemsRegister"), QStringLiteral("SupplierId")}};
    return w;
}

} // namespace

frmEntSuppliers::frmEntSuppliers(QWidget *parent)
    : PartyEditor(supplierWords(), parent)
{
    // Called in this constructor's body, where the object is already a frmEntSuppliers, so virtual
    // calls made during loading reach the override below.
    Form_Load();
}

QString frmEntSuppliers::referredMessage(const QList<qint64> &counts) const
{
    // The counts are read by position, in the order of referredBy: 0 for Purchases, 1 for
    // ItemsRegister. A position the list lacks reads as 0.
    return QStringLiteral("The Supplier %1 is named by %2 purchase(s) and %3 row(s) of the stock register and cannot "
                          "be deleted.")
        .arg(recordset().text(u"SupplierId"))
        .arg(counts.value(0))
        .arg(counts.value(1));
}

} // namespace lab::accounts
