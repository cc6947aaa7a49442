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
    return w;
}

} // namespace

frmEntSuppliers::frmEntSuppliers(QWidget *parent)
    : PartyEditor(supplierWords(), parent)
{
    Form_Load();
}

} // namespace lab::accounts
