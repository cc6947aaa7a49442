/*
 * Describes the patient visits, their booked tests, the audit copies of both, the referring
 * consultants, and the views that the slips, result windows and reports read. ViewBuilder writes a
 * view's SQLite and PostgreSQL text side by side from one list of columns, whose definitions it
 * looks up in the catalogue. That lookup sets the order: a table must be added before a view that
 * shows it, and the test, customer, shift, employee and expense tables must be there before
 * defineReceptionTables runs. The definitions only fill the catalogue; the numbered steps create
 * the tables and views when they are later run on a connection.
 */
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/tables/tables.h"

namespace lab::db {

namespace {

// The copy of a row keeps every value of the row and adds none of its own:
// a Null stays Null in the copy (Yes/No columns are never Null).
Column copyColumn(Column column)
{
    // The audit table has an automatic key of its own, and the copied number must stay the one of
    // the original row, so it becomes an ordinary number.
    if (column.type == ColumnType::AutoNumber)
        column.type = ColumnType::Long;
    // A default would fill in what the original lacked. Result, for instance, defaults to "..." in
    // the booked tests; without this line a copy could claim a pending result where the row had
    // none.
    if (column.type != ColumnType::YesNo)
        column.defaultValue = QVariant();
    // The copy has to accept whatever the row held, so an audit insert is not refused for a Null.
    column.notNull = false;
    return column;
}

// An audit table: its own key, the `leading` columns, then the columns of
// `source` from position `from` on.
Table auditTable(const QString &name, const QString &key, const QList<Column> &leading, const Table &source, int from)
{
    // Only columns are taken over. Indexes, foreign keys and checks of the source are not, so
    // callers set the indexes they need on the result.
    Table audit;
    audit.name = name;
    audit.columns << autoNumber(key) << leading;
    // Copies are filled by position, so the source's order is kept from `from` on. With one key
    // and no leading columns, source column i lands at i + 1; with one leading column and `from`
    // 2, it lands at i again.
    for (int i = from; i < source.columns.size(); ++i)
        audit.columns << copyColumn(source.columns[i]);
    audit.primaryKey = key;
    return audit;
}

// A view's select list and column definitions, built from one list so that
// names, order and types cannot drift apart. Every column has a plain name.
class ViewBuilder
{
public:
    // The catalogue is held by reference and must outlive the builder, which the callers use
    // within a single expression.
    ViewBuilder(const Catalogue &catalogue, const QString &name)
        : m_catalogue(catalogue)
    {
        m_view.name = name;
    }

    // Columns of a table, shown under their own names and definitions.
    ViewBuilder &columns(const QString &table, const QString &alias, const QStringList &names)
    {
        // Names are added in the order given, and a later call continues the list. That is why
        // callers switch back and forth between aliases: the calls together spell the view's
        // column order.
        for (const QString &name : names) {
            const Column *c = m_catalogue.column(table, name);
            // A misspelt name, or a table not yet added to the catalogue, ends the program here
            // with both names, rather than failing later as broken SQL in a database.
            if (!c)
                qFatal("No column %s.%s is defined", qPrintable(table), qPrintable(name));
            Column definition = *c;
            // A view does not number rows itself, so it shows an automatic key as a plain number.
            // The change is made on the local copy; the table's definition keeps its type.
            if (definition.type == ColumnType::AutoNumber)
                definition.type = ColumnType::Long;
            // The empty third argument means that the same expression serves both dialects.
            add(definition, alias + QLatin1Char('.') + quoteIdentifier(name), {});
        }
        return *this;
    }

    // Adds a column whose value is an expression. The definition supplies its name and type, so
    // the expression comes without AS. `postgres` is given only where the dialects differ, as with
    // dates; left empty, the SQLite text is used for both.
    ViewBuilder &computed(const Column &definition, const QString &sqlite, const QString &postgres = {})
    {
        add(definition, sqlite, postgres);
        return *this;
    }

    // Ends the chain. The text passed in is the whole rest of the statement, so it may hold WHERE,
    // GROUP BY, ORDER BY or a UNION with further selects. `select` replaces the opening word,
    // which is how "SELECT DISTINCT " gets in; it needs its trailing space. The finished view is
    // returned by value and is not yet in the catalogue.
    View from(const QString &sqlite, const QString &postgres = {}, const QString &select = QStringLiteral("SELECT "))
    {
        m_view.sqliteSql = select + m_sqlite.join(QStringLiteral(", ")) + QLatin1Char(' ') + sqlite;
        m_view.postgresSql = select + m_postgres.join(QStringLiteral(", ")) + QLatin1Char(' ')
                           + (postgres.isEmpty() ? sqlite : postgres);
        return m_view;
    }

private:
    // The one place where the lists grow, each by one entry, so position n means the same column
    // in both SQL texts and in the definitions. A Rate column under alias d becomes d."Rate" AS
    // "Rate" in both.
    void add(const Column &definition, const QString &sqlite, const QString &postgres)
    {
        const QString as = QStringLiteral(" AS ") + quoteIdentifier(definition.name);
        m_sqlite << sqlite + as;
        m_postgres << (postgres.isEmpty() ? sqlite : postgres) + as;
        m_view.columns << definition;
    }

    const Catalogue &m_catalogue;
    View m_view;
    QStringList m_sqlite, m_postgres;
};

// Table names used again and again below, as lookup keys for ViewBuilder and in the steps.
const QString E = QStringLiteral("PatientEntry");
const QString D = QStringLiteral("PatEntDetail");
const QString T = QStringLiteral("Tests");
const QString C = QStringLiteral("TestCategory");

// These fragments fix the aliases d, e, t and c, and the columns() calls must use the same ones.
// The inner join leaves out a booked test whose visit is missing.
const QString booked = QStringLiteral(R"(FROM "PatEntDetail" d JOIN "PatientEntry" e ON e."EntrySerial" = d."EntrySerial")");
// A left join, so a booked test stays listed after its catalogue row is gone; the t columns are
// then Null, while the name and rate stored with the booking remain.
const QString withTest = QStringLiteral(R"( LEFT JOIN "Tests" t ON t."TestId" = d."TestId")");
// Refers to t, so it can only follow withTest.
const QString withCategory = QStringLiteral(R"( LEFT JOIN "TestCategory" c ON c."CategoryId" = t."CategoryId")");
// Null when either part is Null, so a result without a unit shows alone.
const QString resultWithValue = QStringLiteral(R"(d."Result" || ' ' || t."Value")");
// Yes is -1 and No is 0. The answer comes from the document itself, not from the stored
// IsObjectPresent column, so it cannot disagree with what is there.
const QString documentStored = QStringLiteral(R"(CASE WHEN d."DetailedResult" IS NOT NULL THEN -1 ELSE 0 END)");
// Within a category the tests keep the order in which they were numbered.
const QString byCategory = QStringLiteral(R"( ORDER BY t."CategoryId", d."DetailSerial")");

// Splits on single spaces. A doubled or trailing space would give an empty name, which
// ViewBuilder::columns then rejects by ending the program.
QStringList names(const char *list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '));
}

// Adds the views of the slips, result entry and result reports. In vDiscountsReasons the UNION
// drops reasons that both tables share, and a Null reason fails the TRIM comparison, so it needs
// no test of its own. ResultWithValue is 43 characters long because it joins a Result of up to 30,
// one space and a Value of up to 12; widen it when either of those grows.
void defineViews(Catalogue &catalogue)
{
    // Reasons given before, at the counter and at recoveries, for the
    // discount-reason lists; "??.." marks a recovery without one.
    catalogue.addView(ViewBuilder(catalogue, QStringLiteral("vDiscountsReasons"))
                          .columns(E, QStringLiteral("e"), names("DiscountReason"))
                          .from(QStringLiteral(R"(FROM "PatientEntry" e WHERE TRIM(e."DiscountReason") <> '' )"
                                               R"(AND e."DiscountReason" <> '??..' )"
                                               R"(UNION SELECT r."DiscountReason" FROM "Recovery" r )"
                                               R"(WHERE TRIM(r."DiscountReason") <> '' AND r."DiscountReason" <> '??..' )"
                                               R"(ORDER BY 1)"),
                                {}, QStringLiteral("SELECT DISTINCT ")));

    // One row per calendar year with visits: an entry of 5 March 2021 gives the number 2021,
    // however many others that year has. strftime returns text, so the cast is what makes years
    // sort and compare as numbers in SQLite. Entries without a date are left out, or they would
    // add a Null year.
    catalogue.addView(ViewBuilder(catalogue, QStringLiteral("vPatientTestYears"))
                          .computed(longCol(QStringLiteral("TestYear")),
                                    QStringLiteral(R"(CAST(strftime('%Y', e."EntryDate") AS INTEGER))"),
                                    QStringLiteral(R"(CAST(EXTRACT(YEAR FROM e."EntryDate") AS INTEGER))"))
                          .from(QStringLiteral(R"(FROM "PatientEntry" e WHERE e."EntryDate" IS NOT NULL ORDER BY 1)"), {},
                                QStringLiteral("SELECT DISTINCT ")));

    // The slips: one row per booked test with the entry on every row.
    catalogue.addView(
        ViewBuilder(catalogue, QStringLiteral("vTestEntryWithDetails"))
            .columns(E, QStringLiteral("e"),
                     names("EntrySerial PatientNo LabRegisterNo PatientName FName Age Male Phone EntryDate ReportDateTime"))
            .columns(QStringLiteral("Customers"), QStringLiteral("k"), names("Title"))
            .columns(E, QStringLiteral("e"), names("ReferedBy"))
            .columns(D, QStringLiteral("d"), names("TestId TestName Rate"))
            .columns(T, QStringLiteral("t"), names("TestNotes"))
            .columns(E, QStringLiteral("e"),
                     names("AmountTotal Paid DueBalance OtherCharges DiscAmount DiscountGivenBy DiscountReason"))
            .columns(D, QStringLiteral("d"), names("DetailSerial")) // for callers that order the rows
            .from(booked + QStringLiteral(R"( LEFT JOIN "Customers" k ON k."CustomerId" = e."CustomerId")") + withTest
                  + QStringLiteral(R"( ORDER BY d."DetailSerial")")));

    // Result entry: the booked tests with their catalogue rows.
    catalogue.addView(ViewBuilder(catalogue, QStringLiteral("vTestResults"))
                          .columns(D, QStringLiteral("d"), names("EntrySerial DetailSerial TestId SampleDue TestName Result"))
                          .columns(T, QStringLiteral("t"), names("Value"))
                          .columns(D, QStringLiteral("d"), names("AbnormalResult"))
                          .columns(T, QStringLiteral("t"), names("TestDetailFileName FixFormatFrom"))
                          .columns(D, QStringLiteral("d"), names("OLEPrintHeight Remarks"))
                          .from(QStringLiteral(R"(FROM "PatEntDetail" d)") + withTest
                                + QStringLiteral(R"( ORDER BY d."DetailSerial")")));

    // The fixed-format report groups on the category, so its rows come
    // category by category.
    catalogue.addView(
        ViewBuilder(catalogue, QStringLiteral("vFixFormatTestResult"))
            .columns(E, QStringLiteral("e"),
                     names("EntrySerial PatientNo PatientName FName Age Male Phone EntryDate ReportDateTime LabRegisterNo "
                           "ReferedBy AmountTotal DiscAmount DoctorRemarks"))
            .columns(C, QStringLiteral("c"), names("CategoryId CategoryName"))
            .columns(D, QStringLiteral("d"), names("DetailSerial TestName Result"))
            .columns(T, QStringLiteral("t"), names("Value"))
            .computed(text(QStringLiteral("ResultWithValue"), 43), resultWithValue)
            .columns(D, QStringLiteral("d"), names("AbnormalResult"))
            .columns(T, QStringLiteral("t"), names("Normals"))
            .columns(D, QStringLiteral("d"), names("Remarks"))
            .columns(T, QStringLiteral("t"), names("FixFormatFrom HideHeadingResult"))
            .from(booked + withTest + withCategory + byCategory));

    // The open-format documents are written through this view to the booked
    // test; a test has a document once one is stored.
    View documents =
        ViewBuilder(catalogue, QStringLiteral("vTestResultsReport"))
            .columns(D, QStringLiteral("d"), names("EntrySerial DetailSerial DetailedResult OLEPrintHeight OLEPrintWidth"))
            .computed(yesNo(QStringLiteral("IsObjectPresent")), documentStored)
            .columns(D, QStringLiteral("d"), names("SampleDue"))
            .columns(E, QStringLiteral("e"), names("PatientName FName Age Male Phone PatientNo EntryDate ReportDateTime"))
            .columns(C, QStringLiteral("c"), names("CategoryId CategoryName"))
            .columns(D, QStringLiteral("d"), names("TestName Result"))
            .columns(T, QStringLiteral("t"), names("Value"))
            .computed(text(QStringLiteral("ResultWithValue"), 43), resultWithValue)
            .columns(T, QStringLiteral("t"), names("Normals"))
            .columns(D, QStringLiteral("d"), names("AbnormalResult"))
            .computed(yesNo(QStringLiteral("ObjectPresent")), documentStored)
            .from(booked + withTest + withCategory + byCategory);
    // The view joins four tables, so a write needs to know which one it is meant for. It goes to
    // the booked test, found by DetailSerial, and for that the view must keep showing
    // DetailSerial.
    documents.baseTable = D;
    documents.key = QStringLiteral("DetailSerial");
    catalogue.addView(documents);
}


// The cash, expenses and recoveries reports: expense vouchers by shift and
// account, the chart of accounts by head, and the day's collections (the
// counter's slips and the recoveries of dues) by shift and day.
void defineCashReportViews(Catalogue &catalogue)
{
    // Templates with the column still open as %1. Both give the day as a date-time: 14:30 on 5
    // March becomes 00:00 on 5 March, so a slip and a recovery of the same day group together.
    const QString day = QStringLiteral(R"(datetime(%1, 'start of day'))");
    const QString pgDay = QStringLiteral(R"(date_trunc('day', %1))");
    // Shared by the expense view and the cash view, so the day has the same name and type in both.
    Column repDate = dateTime(QStringLiteral("RepDate"));
    // A voucher is listed even when its shift, account or employee is missing, as the three joins
    // are left joins; the names are then Null. ExpenseSerial ends the sort, so vouchers of one
    // shift, account and moment keep a fixed order.
    catalogue.addView(ViewBuilder(catalogue, QStringLiteral("vDailyExpenses"))
                          .columns(QStringLiteral("DailyExpenses"), QStringLiteral("x"), names("ExpenseSerial ShiftId"))
                          .columns(QStringLiteral("Shifts"), QStringLiteral("s"), names("ShiftName"))
                          .columns(QStringLiteral("DailyExpenses"), QStringLiteral("x"), names("AccountId"))
                          .columns(QStringLiteral("Expenses"), QStringLiteral("a"), names("AccountName"))
                          .computed(repDate, day.arg(QStringLiteral(R"(x."Date")")), pgDay.arg(QStringLiteral(R"(x."Date")")))
                          .columns(QStringLiteral("DailyExpenses"), QStringLiteral("x"), names("Amount Narration"))
                          .columns(QStringLiteral("Employees"), QStringLiteral("m"), names("Name"))
                          .from(QStringLiteral(R"(FROM "DailyExpenses" x LEFT JOIN "Shifts" s ON s."ShiftId" = x."ShiftId" )"
                                               R"(LEFT JOIN "Expenses" a ON a."AccountId" = x."AccountId" )"
                                               R"(LEFT JOIN "Employees" m ON m."EmployeeId" = x."EmployeeId" )"
                                               R"(ORDER BY x."ShiftId", x."AccountId", x."Date", x."ExpenseSerial")")));

    // Starts from the accounts, so a head without accounts does not appear, while an account
    // without its head does.
    catalogue.addView(ViewBuilder(catalogue, QStringLiteral("vExpenses"))
                          .columns(QStringLiteral("Expenses"), QStringLiteral("a"), names("HeadId"))
                          .columns(QStringLiteral("ExpensesHead"), QStringLiteral("h"), names("HeadName"))
                          .columns(QStringLiteral("Expenses"), QStringLiteral("a"), names("AccountId AccountName"))
                          .from(QStringLiteral(R"(FROM "Expenses" a LEFT JOIN "ExpensesHead" h ON h."HeadId" = a."HeadId" )"
                                               R"(ORDER BY a."HeadId", a."AccountId")")));

    // A slip's row carries the visit's amounts; a recovery's row only what
    // it took (its discount and payment), so the shift's totals of amounts
    // and dues stay those of the day's slips while Paid is all the cash.
    View cash;
    // Put together by hand, because this view sorts and joins over a union of two selects, while
    // ViewBuilder writes a single select list.
    cash.name = QStringLiteral("vDailyCashCollections");
    // PatientEntry must be in the catalogue by now; the pointer is not checked.
    const Table *entries = catalogue.table(E);
    // Returns a copy, so the renaming and the change of type below leave the table's own
    // definition as it is.
    const auto col = [entries](const char *name) { return *entries->column(QString::fromLatin1(name)); };
    Column serial = col("EntrySerial");
    // The number is not automatic here: a visit's serial comes back on each of its recovery rows.
    serial.type = ColumnType::Long;
    Column customer = col("CustomerId");
    Column edits = col("EditedBy");
    edits.name = QStringLiteral("Edits");
    // These fifteen columns must stand in the order of the outer select below, as nothing else
    // ties the two together.
    cash.columns = {serial, col("ShiftId"), *catalogue.column(u"Shifts", u"ShiftName"), repDate, col("PatientNo"),
                    col("LabRegisterNo"), text(QStringLiteral("Type"), 10), customer, col("AmountTotal"),
                    col("OtherCharges"), col("DiscAmount"), col("DiscountReason"), col("Paid"), col("DueBalance"), edits};
    // The two halves of the union match by position and take their names from the first. Take a
    // visit of 1000 with 600 paid, then a recovery of 350 paid and 50 discount: the rows carry
    // totals 1000 and 0, and payments 600 and 350, so sums give 1000 billed and 950 received.
    // RowKind puts a day's slips before its recoveries. It and RowSerial order the rows and are
    // not shown, which is why the outer select lists its columns.
    const QString select =
        QStringLiteral(R"(SELECT "EntrySerial", u."ShiftId" AS "ShiftId", s."ShiftName" AS "ShiftName", "RepDate", )"
                       R"("PatientNo", "LabRegisterNo", "Type", "CustomerId", "AmountTotal", "OtherCharges", )"
                       R"("DiscAmount", "DiscountReason", "Paid", "DueBalance", "Edits" FROM ()"
                       R"(SELECT e."EntrySerial" AS "EntrySerial", e."ShiftId" AS "ShiftId", %1 AS "RepDate", )"
                       R"(e."PatientNo" AS "PatientNo", e."LabRegisterNo" AS "LabRegisterNo", 'Slip' AS "Type", )"
                       R"(e."CustomerId" AS "CustomerId", e."AmountTotal" AS "AmountTotal", )"
                       R"(e."OtherCharges" AS "OtherCharges", e."DiscAmount" AS "DiscAmount", )"
                       R"(e."DiscountReason" AS "DiscountReason", e."Paid" AS "Paid", e."DueBalance" AS "DueBalance", )"
                       R"(e."EditedBy" AS "Edits", 0 AS "RowKind", e."EntrySerial" AS "RowSerial" FROM "PatientEntry" e )"
                       R"(UNION ALL SELECT r."EntrySerial", r."ShiftId", %2, p."PatientNo", NULL, 'Recv', 0, 0, 0, )"
                       R"(r."DiscAmount", r."DiscountReason", r."Paid", 0, r."EditedBy", 1, r."RecoverySerial" )"
                       R"(FROM "Recovery" r JOIN "PatientEntry" p ON p."EntrySerial" = r."EntrySerial") u )"
                       R"(LEFT JOIN "Shifts" s ON s."ShiftId" = u."ShiftId" )"
                       R"(ORDER BY u."ShiftId", "RepDate", "RowKind", "RowSerial")");
    // %1 is the day of the visit and %2 the day of the payment, so money recovered later counts on
    // the day it came in, and under the shift stored with the recovery.
    cash.sqliteSql = select.arg(day.arg(QStringLiteral(R"(e."EntryDate")")), day.arg(QStringLiteral(R"(r."PaymentDate")")));
    cash.postgresSql =
        select.arg(pgDay.arg(QStringLiteral(R"(e."EntryDate")")), pgDay.arg(QStringLiteral(R"(r."PaymentDate")")));
    catalogue.addView(cash);
}

// The audit copies of modified entries, one row per test row of a copy,
// beside the entry as it is now. EditDateTime is when the copy was taken;
// copies kept before that time was recorded fall back on the entry's date.
void defineEditAuditViews(Catalogue &catalogue)
{
    // Names of the two audit tables, as lookup keys for the builder; the SQL below spells them out
    // again.
    const QString A = QStringLiteral("AuditPatientEntry");
    const QString AD = QStringLiteral("AuditPatEntDetail");
    // Takes the time of the copy, or the entry's date where that time is Null. AuditDateTime is
    // also shown as it is, so a reader can tell the two cases apart.
    const QString when = QStringLiteral(R"(COALESCE(a."AuditDateTime", a."EntryDate"))");
    catalogue.addView(
        ViewBuilder(catalogue, QStringLiteral("vEditAudits"))
            .columns(A, QStringLiteral("a"),
                     names("AuditEntrySerial EntrySerial EntryDate PatientNo PatientName Age ReportDateTime Paid "
                           "EmployeeId AuditDateTime"))
            .computed(dateTime(QStringLiteral("EditDateTime")), when)
            .columns(AD, QStringLiteral("ad"), names("AuditDetailSerial TestId TestName Result"))
            .from(QStringLiteral(R"(FROM "AuditPatientEntry" a )"
                                 R"(JOIN "AuditPatEntDetail" ad ON ad."AuditEntrySerial" = a."AuditEntrySerial")")));

    // The second view is built on the first and looks up its columns under this name, so
    // vEditAudits must already have been added.
    const QString V = QStringLiteral("vEditAudits");
    // Copy and present entry both have an EntryDate and a Paid. The copy's are renamed here; in
    // the report plain EntryDate is the present entry's, and so is EditedBy.
    Column auditEntryDate = *catalogue.column(V, u"EntryDate");
    auditEntryDate.name = QStringLiteral("AuditEntryDate");
    Column paidOld = *catalogue.column(V, u"Paid");
    paidOld.name = QStringLiteral("PaidOld");
    // The definition comes from the live table, since the value is what the entry holds now. A
    // copy with 500 paid of an entry now at 700 shows PaidOld 500 and PaidNow 700.
    Column paidNow = *catalogue.column(E, u"Paid");
    paidNow.name = QStringLiteral("PaidNow");
    paidNow.notNull = false; // Null when the entry was deleted since
    // A deleted entry keeps its copies in the report, without its present state.
    catalogue.addView(ViewBuilder(catalogue, QStringLiteral("vEditAuditsReport"))
                          .computed(auditEntryDate, QStringLiteral(R"(v."EntryDate")"))
                          .columns(V, QStringLiteral("v"), names("EntrySerial AuditEntrySerial"))
                          .columns(E, QStringLiteral("e"), names("EditedBy"))
                          .columns(V, QStringLiteral("v"), names("PatientNo PatientName Age"))
                          .columns(E, QStringLiteral("e"), names("EntryDate"))
                          .columns(V, QStringLiteral("v"), names("ReportDateTime"))
                          .computed(paidOld, QStringLiteral(R"(v."Paid")"))
                          .computed(paidNow, QStringLiteral(R"(e."Paid")"))
                          .columns(V, QStringLiteral("v"), names("TestId TestName Result"))
                          .columns(QStringLiteral("Employees"), QStringLiteral("m"), names("Name"))
                          .columns(V, QStringLiteral("v"), names("EditDateTime AuditDetailSerial"))
                          .from(QStringLiteral(
                              R"(FROM "vEditAudits" v LEFT JOIN "PatientEntry" e ON e."EntrySerial" = v."EntrySerial" )"
                              R"(LEFT JOIN "Employees" m ON m."EmployeeId" = v."EmployeeId")")));
}
} // namespace

// Works in a fixed order: the tables, then the audit tables derived from them, then the views that
// look up both, with the steps in between. Moving a view above a table it shows ends the program
// in ViewBuilder.
void defineReceptionTables(Catalogue &catalogue)
{
    // Referring consultants. The database numbers a new one, so two
    // workstations adding at once never take the same id; 0 ("SELF No
    // Referal") and imported referrers are written with their own ids.
    Table consultants;
    consultants.name = QStringLiteral("Consultant");
    consultants.columns = {
        autoNumber(QStringLiteral("ConsultantId")),
        text(QStringLiteral("Name"), 50),
        text(QStringLiteral("Notes"), 255),
    };
    consultants.primaryKey = QStringLiteral("ConsultantId");
    catalogue.addTable(consultants);

    // One row per patient visit. The reception windows bind box i to column
    // i, and the audit copy repeats the columns one position further on.
    Table entries;
    entries.name = E;
    // Positions matter more than names here: EntrySerial is 0, EntryDate 1, and so on to
    // DoctorRemarks at 22. A column put in the middle would shift the windows' boxes and the audit
    // copy alike. CustomerId defaults to 0, the counter patient.
    entries.columns = {
        autoNumber(QStringLiteral("EntrySerial")),
        dateTime(QStringLiteral("EntryDate")),
        text(QStringLiteral("PatientNo"), 10),
        text(QStringLiteral("PatientName"), 50),
        text(QStringLiteral("FName"), 50),
        text(QStringLiteral("Age"), 6),
        yesNo(QStringLiteral("Male")),
        text(QStringLiteral("Phone"), 50),
        dateTime(QStringLiteral("ReportDateTime")),
        longCol(QStringLiteral("CustomerId"), 0),
        money(QStringLiteral("AmountTotal")),
        text(QStringLiteral("ReferedBy"), 50),
        money(QStringLiteral("Paid")),
        money(QStringLiteral("DiscAmount")),
        money(QStringLiteral("OtherCharges")),
        money(QStringLiteral("DueBalance")),
        text(QStringLiteral("LabRegisterNo"), 50),
        text(QStringLiteral("DiscountGivenBy"), 50),
        text(QStringLiteral("DiscountReason"), 50),
        longCol(QStringLiteral("ShiftId")),
        longCol(QStringLiteral("EmployeeId")),
        memo(QStringLiteral("EditedBy")),
        memo(QStringLiteral("DoctorRemarks")),
    };
    entries.primaryKey = QStringLiteral("EntrySerial");
    // Three separate indexes, one each for a period, a patient and a register number. The report
    // views show EntryDate as stored beside the day, so that a filter can use the first.
    entries.indexes = {{QStringLiteral("EntryDate")}, {QStringLiteral("PatientNo")}, {QStringLiteral("LabRegisterNo")}};
    catalogue.addTable(entries);

    // One row per booked test: the booking columns, then those of result
    // entry and of the open-format documents. The audit copy relies on the
    // order from TestId on.
    Table details;
    details.name = D;
    // A newly booked test gets the result "...", and vPendingTests looks for exactly that text, so
    // the two must change together. TestName and Rate are kept with the booking, so a later change
    // of the catalogue leaves old slips as they were.
    details.columns = {
        autoNumber(QStringLiteral("DetailSerial")),
        longCol(QStringLiteral("EntrySerial")),
        longCol(QStringLiteral("TestId")),
        text(QStringLiteral("TestName"), 60),
        money(QStringLiteral("Rate")),
        text(QStringLiteral("Remarks"), 255),
        text(QStringLiteral("Result"), 30, QStringLiteral("...")),
        text(QStringLiteral("AbnormalResult"), 20),
        yesNo(QStringLiteral("SampleDue")),
        doubleCol(QStringLiteral("OLEPrintHeight")),
        doubleCol(QStringLiteral("OLEPrintWidth")),
        yesNo(QStringLiteral("IsObjectPresent")),
        ole(QStringLiteral("DetailedResult")),
        memo(QStringLiteral("EditedBy")),
    };
    details.primaryKey = QStringLiteral("DetailSerial");
    // Finds the tests of one visit; the views join the two tables on this column.
    details.indexes = {{QStringLiteral("EntrySerial")}};
    catalogue.addTable(details);

    // Copies from position 0, so the entry's own EntrySerial is kept as a plain number beside the
    // new key. One entry can have many copies.
    Table auditEntries = auditTable(QStringLiteral("AuditPatientEntry"), QStringLiteral("AuditEntrySerial"), {}, entries, 0);
    // When the copy was taken, that is when the entry was modified. Last, so
    // the copy by position fills the entry's columns as before; Null in
    // copies taken before it was kept.
    auditEntries.columns << dateTime(QStringLiteral("AuditDateTime"));
    // EntrySerial finds the copies of one entry, AuditDateTime those of a period.
    auditEntries.indexes = {{QStringLiteral("EntrySerial")}, {QStringLiteral("AuditDateTime")}};
    catalogue.addTable(auditEntries);

    // Skips DetailSerial and EntrySerial, and links the row to its audit entry instead. Two
    // columns replace two, so TestId is at position 2 in both tables and those after it line up as
    // well.
    Table auditDetails = auditTable(QStringLiteral("AuditPatEntDetail"), QStringLiteral("AuditDetailSerial"),
                                    {longCol(QStringLiteral("AuditEntrySerial"))}, details, 2);
    // Finds the test rows of one copy, which is how vEditAudits joins them.
    auditDetails.indexes = {{QStringLiteral("AuditEntrySerial")}};
    catalogue.addTable(auditDetails);

    // Runs after the tables above have been added, because the views look up columns of
    // PatientEntry and PatEntDetail.
    defineViews(catalogue);

    catalogue.addStep({2, QStringLiteral("test catalogue, consultants, patient entries, booked tests and audit copies"),
                       [](Connection &c) {
                           // TestCategory precedes Tests, whose foreign key refers to it. The
                           // views follow in a call of their own, when the tables they read exist.
                           ensureTables(c, {QStringLiteral("TestCategory"), QStringLiteral("Tests"),
                                            QStringLiteral("TestsHotKeys"), QStringLiteral("Consultant"), E, D,
                                            QStringLiteral("AuditPatientEntry"), QStringLiteral("AuditPatEntDetail")});
                           // The reasons' view reads the recoveries: their step makes it.
                           ensureViews(c, {QStringLiteral("vPatientTestYears"),
                                           QStringLiteral("vTestEntryWithDetails"), QStringLiteral("vTestResults"),
                                           QStringLiteral("vFixFormatTestResult"), QStringLiteral("vTestResultsReport")});
                       }});
    // The key is already declared automatic in the definition above; this step brings a stored
    // Consultant table in line with it.
    catalogue.addStep({3, QStringLiteral("referrers numbered by the database"),
                       [](Connection &c) { makeKeyAutomatic(c, QStringLiteral("Consultant")); }});

    // Needs PatientEntry and the expense tables in the catalogue; the call after it needs the two
    // audit tables.
    defineCashReportViews(catalogue);
    defineEditAuditViews(catalogue);
    catalogue.addStep({27, QStringLiteral("the time of each audit copy and the views of the audit of edited entries"),
                       [](Connection &c) {
                           // The column goes in before the views, because vEditAudits reads it.
                           ensureColumns(c, QStringLiteral("AuditPatientEntry"), {QStringLiteral("AuditDateTime")});
                           // vEditAudits is named first, since vEditAuditsReport selects from it.
                           ensureViews(c, {QStringLiteral("vEditAudits"), QStringLiteral("vEditAuditsReport")});
                       }});
    catalogue.addStep({23, QStringLiteral("the cash, expenses and recoveries reports' views"), [](Connection &c) {
                           // The expense tables and Recovery, which these views read, are made by
                           // steps 5 and 8, so this step needs a higher number than those.
                           ensureViews(c, {QStringLiteral("vDailyExpenses"), QStringLiteral("vExpenses"),
                                           QStringLiteral("vDailyCashCollections")});
                       }});

    // The day's tests as the management reports read them: a date-only column
    // is the day at midnight, so a period compares as it does on the stored
    // dates; the reports filter on the stored date itself, which is indexed.
    {
        // Gives the same day twice, first in SQLite's words and second in PostgreSQL's, in the
        // order in which computed() takes them.
        const auto dayOf = [](const char *column) {
            const QString c = QString::fromLatin1(column);
            return std::pair{QStringLiteral("datetime(%1, 'start of day')").arg(c),
                             QStringLiteral("date_trunc('day', %1)").arg(c)};
        };
        const auto entryDay = dayOf(R"(e."EntryDate")");
        const auto reportDay = dayOf(R"(e."ReportDateTime")");
        // Hangs on e alone, so it can stand before or after withTest. A visit without a known
        // shift keeps its rows.
        const QString withShift = QStringLiteral(R"( LEFT JOIN "Shifts" s ON s."ShiftId" = e."ShiftId")");

        // One row per booked test, with the entry and report times both as stored and as days. The
        // view sets no order; DetailSerial is there for readers that want one.
        catalogue.addView(ViewBuilder(catalogue, QStringLiteral("vDailyTestEntries2"))
                              .columns(E, QStringLiteral("e"), names("ShiftId"))
                              .columns(QStringLiteral("Shifts"), QStringLiteral("s"), names("ShiftName"))
                              .columns(E, QStringLiteral("e"), names("EntrySerial EntryDate"))
                              .computed(dateTime(QStringLiteral("RepEntryDate")), entryDay.first, entryDay.second)
                              .columns(E, QStringLiteral("e"), names("ReportDateTime"))
                              .computed(dateTime(QStringLiteral("RepReportDate")), reportDay.first, reportDay.second)
                              .columns(E, QStringLiteral("e"), names("PatientNo LabRegisterNo PatientName"))
                              .columns(D, QStringLiteral("d"), names("TestId TestName"))
                              .columns(T, QStringLiteral("t"), names("TestNotes LookForNote"))
                              .columns(D, QStringLiteral("d"), names("DetailSerial"))
                              .from(booked + withShift + withTest));

        // A test is pending while its result is still the "..." it was booked with. An emptied or
        // Null result does not match, so such a test is not listed.
        catalogue.addView(
            ViewBuilder(catalogue, QStringLiteral("vPendingTests"))
                .computed(dateTime(QStringLiteral("RepEntryDate")), entryDay.first, entryDay.second)
                .columns(E, QStringLiteral("e"), names("EntrySerial EntryDate ReportDateTime PatientNo PatientName"))
                .columns(D, QStringLiteral("d"), names("TestId TestName SampleDue"))
                .columns(E, QStringLiteral("e"), names("ShiftId EmployeeId"))
                .columns(T, QStringLiteral("t"), names("LookForNote"))
                .columns(D, QStringLiteral("d"), names("DetailSerial"))
                .from(booked + withTest + QStringLiteral(R"( WHERE d."Result" = '...')")));

        // One row per visit: the booked tests are not joined, as they would repeat the amounts for
        // each test. DueAtTime is worked out from the visit's own figures, so 1000 in tests less
        // 100 discount less 600 paid plus 50 other charges gives 350. DueBalance, beside it, is
        // the stored value.
        catalogue.addView(
            ViewBuilder(catalogue, QStringLiteral("vDailyTestsCollections"))
                .columns(E, QStringLiteral("e"), names("ShiftId"))
                .columns(QStringLiteral("Shifts"), QStringLiteral("s"), names("ShiftName"))
                .computed(dateTime(QStringLiteral("RepDate")), entryDay.first, entryDay.second)
                .columns(
                    E, QStringLiteral("e"),
                    names(
                        "CustomerId PatientNo AmountTotal OtherCharges DiscAmount DiscountGivenBy DiscountReason Paid"))
                .computed(money(QStringLiteral("DueAtTime")),
                          QStringLiteral(R"(e."AmountTotal" - e."DiscAmount" - e."Paid" + e."OtherCharges")"))
                .columns(E, QStringLiteral("e"), names("DueBalance EntrySerial EntryDate"))
                .from(QStringLiteral(R"(FROM "PatientEntry" e)") + withShift));

        // The smallest of these views: the visit, its day and the test, read from the booking
        // alone, so a test removed from the catalogue still counts.
        catalogue.addView(ViewBuilder(catalogue, QStringLiteral("vDailyTestEntries1"))
                              .columns(E, QStringLiteral("e"), names("EntrySerial EntryDate"))
                              .computed(dateTime(QStringLiteral("RepEntryDate")), entryDay.first, entryDay.second)
                              .columns(D, QStringLiteral("d"), names("TestId TestName SampleDue"))
                              .from(booked));

        // One row per visit and category of its tests.
        catalogue.addView(
            ViewBuilder(catalogue, QStringLiteral("vDailyTestEntries4"))
                .columns(C, QStringLiteral("c"), names("CategoryName"))
                .columns(E, QStringLiteral("e"), names("EntrySerial"))
                .computed(longCol(QStringLiteral("CountOfTestId")), QStringLiteral(R"(COUNT(d."TestId"))"))
                .computed(dateTime(QStringLiteral("RepEntryDate")), entryDay.first, entryDay.second)
                .columns(E, QStringLiteral("e"), names("EntryDate"))
                .columns(T, QStringLiteral("t"), names("CategoryId"))
                .from(booked + withTest + withCategory
                      + QStringLiteral(R"( GROUP BY e."EntrySerial", e."EntryDate", t."CategoryId", )"
                                       R"(c."CategoryName")")));

        // One row per booked test, without grouping, so a reader can count by category or by test.
        // CategoryId is taken from TestCategory and is Null when the category's row is missing;
        // vDailyTestEntries4 takes it from Tests and would still show the code.
        catalogue.addView(ViewBuilder(catalogue, QStringLiteral("vDailyTestEntries3"))
                              .columns(C, QStringLiteral("c"), names("CategoryId CategoryName"))
                              .columns(D, QStringLiteral("d"), names("TestId TestName"))
                              .computed(dateTime(QStringLiteral("RepEntryDate")), entryDay.first, entryDay.second)
                              .columns(E, QStringLiteral("e"), names("EntryDate"))
                              .from(booked + withTest + withCategory));

        catalogue.addStep({24, QStringLiteral("the views of the test entries, pending tests, advances and test counts"),
                           [](Connection &c) {
                               // The tables behind these views come from step 2 and the Shifts
                               // table, so they exist by the time this step runs.
                               ensureViews(
                                   c, {QStringLiteral("vDailyTestEntries2"), QStringLiteral("vPendingTests"),
                                       QStringLiteral("vDailyTestsCollections"), QStringLiteral("vDailyTestEntries1"),
                                       QStringLiteral("vDailyTestEntries4"), QStringLiteral("vDailyTestEntries3")});
                           }});
    }

    // The customers' booked tests, one row per test with its visit, shift
    // and customer. A visit whose customer is gone keeps its rows (the
    // reports add up every booked rate); counter patients' rows, customer 0,
    // are left to the reports to exclude.
    {
        // TestName and Rate are those stored with the booking, so the reports add up what was
        // charged and not today's price. Alias k is the customer here; in the consultant views
        // further down k is the consultant and the customer is u.
        catalogue.addView(
            ViewBuilder(catalogue, QStringLiteral("vDailyCustomersTests"))
                .computed(dateTime(QStringLiteral("RepDate")),
                          QStringLiteral(R"(datetime(e."EntryDate", 'start of day'))"),
                          QStringLiteral(R"(date_trunc('day', e."EntryDate"))"))
                .columns(E, QStringLiteral("e"), names("ShiftId"))
                .columns(QStringLiteral("Shifts"), QStringLiteral("s"), names("ShiftName"))
                .columns(E, QStringLiteral("e"), names("CustomerId EntryDate EntrySerial"))
                .columns(D, QStringLiteral("d"), names("DetailSerial"))
                .columns(E, QStringLiteral("e"), names("PatientNo PatientName LabRegisterNo ReportDateTime"))
                .columns(D, QStringLiteral("d"), names("TestName Rate"))
                .columns(QStringLiteral("Customers"), QStringLiteral("k"), names("Title Doctor Address City"))
                .from(booked
                      + QStringLiteral(R"( LEFT JOIN "Shifts" s ON s."ShiftId" = e."ShiftId")"
                                       R"( LEFT JOIN "Customers" k ON k."CustomerId" = e."CustomerId")")));
        // A step of its own, as the view depends on no other view.
        catalogue.addStep({25, QStringLiteral("the customers' tests view"),
                           [](Connection &c) { ensureViews(c, {QStringLiteral("vDailyCustomersTests")}); }});
    }

    // The booked tests with their shift, consultant, customer and category,
    // as the consultant, tag and customer amount reports read them. Counter
    // patients and entries without a consultant keep their rows (left
    // joins). ReferedBy is text: only a plain number there names a
    // consultant; anything else joins none, never an error.
    {
        // The pattern after NOT GLOB matches text with a character other than a digit in it. " 12
        // " therefore gives 12, while "Dr 12", an empty text and a number of ten digits give Null,
        // as the CASE has no ELSE. A Null key equals no ConsultantId. Without the test SQLite
        // would cast "12 Main" to 12 and credit the wrong consultant.
        const QString consultantKey = QStringLiteral(
            R"(CASE WHEN TRIM(e."ReferedBy") <> '' AND LENGTH(TRIM(e."ReferedBy")) <= 9 )"
            R"(AND TRIM(e."ReferedBy") NOT GLOB '*[^0-9]*' THEN CAST(TRIM(e."ReferedBy") AS INTEGER) END)");
        // The same rule as a regular expression. PostgreSQL raises an error when it casts other
        // text to a number, so the CASE has to test first. Nine digits are at most 999,999,999,
        // which fits an integer; a tenth could pass its limit of 2,147,483,647.
        const QString consultantKeyPg = QStringLiteral(
            R"(CASE WHEN e."ReferedBy" ~ '^ *[0-9]{1,9} *$' THEN CAST(TRIM(e."ReferedBy") AS integer) END)");
        // The %1 stays open, to be filled with the key expression of each dialect when the view is
        // finished.
        const QString withConsultant = QStringLiteral(R"( LEFT JOIN "Consultant" k ON k."ConsultantId" = %1)");
        const QString entryDaySqlite = QStringLiteral(R"(datetime(e."EntryDate", 'start of day'))");
        const QString entryDayPg = QStringLiteral(R"(date_trunc('day', e."EntryDate"))");
        // Still holds that %1, so it must go through arg() before use. The customer is u, because
        // k is already the consultant. The joins after `booked` are left joins on a single key, so
        // a booked test gives one row, whatever is missing.
        const QString joined = booked + QStringLiteral(R"( LEFT JOIN "Shifts" s ON s."ShiftId" = e."ShiftId")")
                               + withConsultant
                               + QStringLiteral(R"( LEFT JOIN "Customers" u ON u."CustomerId" = e."CustomerId")")
                               + withTest + withCategory;

        // The consultant's and customer's columns are written out under chosen names, Notes
        // becoming ConsultantNotes. Their lengths are therefore repeated by hand and must follow
        // the Consultant and Customers tables. ConsultantId comes from the joined row, so it is
        // Null where ReferedBy names nobody.
        catalogue.addView(
            ViewBuilder(catalogue, QStringLiteral("vDailyPatientsJoined"))
                .computed(dateTime(QStringLiteral("RepDate")), entryDaySqlite, entryDayPg)
                .columns(E, QStringLiteral("e"), names("ShiftId"))
                .columns(QStringLiteral("Shifts"), QStringLiteral("s"), names("ShiftName"))
                .computed(longCol(QStringLiteral("ConsultantId")), QStringLiteral(R"(k."ConsultantId")"))
                .computed(text(QStringLiteral("Name"), 50), QStringLiteral(R"(k."Name")"))
                .computed(text(QStringLiteral("ConsultantNotes"), 255), QStringLiteral(R"(k."Notes")"))
                .columns(E, QStringLiteral("e"), names("EntrySerial EntryDate CustomerId"))
                .computed(text(QStringLiteral("Title"), 50), QStringLiteral(R"(u."Title")"))
                .columns(D, QStringLiteral("d"), names("DetailSerial"))
                .columns(E, QStringLiteral("e"), names("PatientNo PatientName FName LabRegisterNo ReportDateTime"))
                .columns(D, QStringLiteral("d"), names("TestId TestName"))
                .columns(C, QStringLiteral("c"), names("CategoryId CategoryName"))
                .columns(D, QStringLiteral("d"), names("Rate"))
                .from(joined.arg(consultantKey), joined.arg(consultantKeyPg)));

        // Discounts on the entries of each consultant: given at the counter
        // (DiscA, on the entry's day) and at later recoveries (DiscB, on the
        // payment's day). Two row kinds, never joined, so an entry's discount
        // counts once however many recoveries it has.
        const QString discounts = QStringLiteral(
            R"(FROM "PatientEntry" e JOIN "Consultant" k ON k."ConsultantId" = %1 WHERE e."DiscAmount" <> 0 )"
            R"(UNION ALL SELECT k."ConsultantId", %2, 0, r."DiscAmount" FROM "Recovery" r )"
            R"(JOIN "PatientEntry" e ON e."EntrySerial" = r."EntrySerial" )"
            R"(JOIN "Consultant" k ON k."ConsultantId" = %1 WHERE r."DiscAmount" <> 0)");
        // The four columns added here are the first half of the union; the second half, in
        // `discounts`, must give the same four in the same order. An entry with 100 off at the
        // counter and recoveries with 30 and 20 off gives the rows (100, 0), (0, 30) and (0, 20),
        // so the sums are 100 and 50. Joined instead, the 100 would appear twice. Entries that
        // name no known consultant are left out by the inner joins.
        catalogue.addView(
            ViewBuilder(catalogue, QStringLiteral("vConsultantDiscounts"))
                .computed(longCol(QStringLiteral("ConsultantId")), QStringLiteral(R"(k."ConsultantId")"))
                .computed(dateTime(QStringLiteral("RepDate")), entryDaySqlite, entryDayPg)
                .computed(money(QStringLiteral("DiscA")), QStringLiteral(R"(e."DiscAmount")"))
                .computed(money(QStringLiteral("DiscB")), QStringLiteral("0"))
                .from(discounts.arg(consultantKey, QStringLiteral(R"(datetime(r."PaymentDate", 'start of day'))")),
                      discounts.arg(consultantKeyPg, QStringLiteral(R"(date_trunc('day', r."PaymentDate"))"))));

        catalogue.addStep(
            {26, QStringLiteral("the views of the consultant, tag and customer amount reports"), [](Connection &c) {
                 // vConsultantDiscounts reads Recovery, which step 5 makes, and both views read
                 // the tables of step 2, so this step has to come after those.
                 ensureViews(c, {QStringLiteral("vDailyPatientsJoined"), QStringLiteral("vConsultantDiscounts")});
             }});
    }
}

} // namespace lab::db
