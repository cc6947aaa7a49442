/*
 * Builds the customers window from a set of words: customerWords names the table, columns and
 * captions, partySpec turns them into the specification RecordEditor works from, and PartyEditor
 * adds what accounts with an amount need. A window for another kind of party would supply its own
 * PartyWords and reuse the rest. The window's constructor calls Form_Load once its bases are
 * built.
 */
#include "accounts/frmentcustomers.h"

#include "common/globals.h"
#include "platform/db/rowwrite.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/fieldeditor.h"

namespace lab::accounts {

namespace {

RecordEditorSpec partySpec(const PartyWords &words)
{
    RecordEditorSpec spec;
    spec.windowName = words.windowName;
    spec.caption = words.caption;
    spec.table = words.table;
    spec.keyColumn = words.keyColumn;
    spec.treeName = words.treeName;
    spec.nodePrefix = words.nodePrefix;
    spec.labelColumn = words.nameColumn;
    spec.frameCaption = words.frameCaption;
    spec.numericKey = true;
    spec.noun = words.noun;
    spec.keyCaption = words.keyColumn;
    spec.referredBy = words.referredBy;

    using widgets::FieldDef;
    using Kind = widgets::FieldKind;
    // For columns whose name and caption are the same for every party, so they are not part of
    // PartyWords.
    const auto line = [](const char *column, const char *caption) {
        return FieldDef(QString::fromLatin1(column), QString::fromLatin1(caption));
    };
    // cmdAdd reaches the amount through BoxAmount, so moving or inserting a field here means
    // checking that constant too.
    spec.fields = {
        FieldDef(words.keyColumn, words.keyCaption, Kind::Line, words.keyLength),
        FieldDef(words.nameColumn, words.nameCaption).coloured(words.nameColour).with(widgets::FieldFlag::Required),
        FieldDef(words.contactColumn, words.contactCaption),
        line("Address", "Address:"),
        line("City", "City:"),
        line("Phone", "Phone:"),
        line("Mobile", "Mobile:"),
        // Kept with the account and written back as shown, never typed.
        FieldDef(QStringLiteral("Amount"), QStringLiteral("Amount:"), Kind::Money)
            .with(widgets::FieldFlag::NeverEnabled),
        FieldDef(QStringLiteral("Notes"), words.notesCaption, Kind::MultiLine, 500).tall(90),
    };
    return spec;
}

PartyWords customerWords()
{
    PartyWords w;
    w.windowName = QStringLiteral("frmEntCustomers");
    w.caption = QStringLiteral("Customers");
    w.table = QStringLiteral("Customers");
    w.keyColumn = QStringLiteral("CustomerId");
    w.keyCaption = QStringLiteral("Customer Id:");
    w.keyLength = 3;
    w.treeName = QStringLiteral("TVCustomer");
    w.nodePrefix = QStringLiteral("KeyCusto");
    w.nameColumn = QStringLiteral("Title");
    w.nameCaption = QStringLiteral("Title:");
    w.nameColour = QColor(192, 255, 192);
    w.contactColumn = QStringLiteral("Doctor");
    w.contactCaption = QStringLiteral("Doctor:");
    w.notesCaption = QStringLiteral("Notes- Remarks");
    w.frameCaption = QStringLiteral("Customer's Data");
    w.noun = QStringLiteral("Customer");
    // A visit of a customer may be delivered with dues outstanding; once the
    // customer is gone its unpaid visits would suddenly be held back.
    w.referredBy = {{QStringLiteral("PatientEntry"), QStringLiteral("CustomerId")}};
    return w;
}

} // namespace

PartyEditor::PartyEditor(const PartyWords &words, QWidget *parent)
    : RecordEditor(partySpec(words), parent)
{
}

void PartyEditor::cmdAdd()
{
    // The base step runs first, so that whatever it leaves in the amount box is cleared
    // afterwards.
    RecordEditor::cmdAdd();
    // The amount is never typed: a new account starts from the table's
    // default, not from the one shown before.
    field(BoxAmount)->clear();
}

frmEntCustomers::frmEntCustomers(QWidget *parent)
    : PartyEditor(customerWords(), parent)
{
    // Called here and not in a base constructor, where virtual calls would not yet reach the
    // overrides of this class.
    Form_Load();
}

// The count at index 0 belongs to the first pair in referredBy, the visits by CustomerId; another
// pair added there needs its own count in this text. An empty list reads as 0. Customer 7 with 3
// visits gives "The Customer 7 is given to 3 visit(s) and cannot be deleted."
QString frmEntCustomers::referredMessage(const QList<qint64> &counts) const
{
    return QStringLiteral("The Customer %1 is given to %2 visit(s) and cannot be deleted.")
        .arg(recordset().text(u"CustomerId"))
        .arg(counts.value(0));
}

} // namespace lab::accounts
