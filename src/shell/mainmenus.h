/*
 * Describes the main window's menus and toolbar as constant tables, so that an item is added or
 * moved by editing a row. The menu tree is flat: row order and the level number together give each
 * item its parent. Menu rows, toolbar buttons and the results drop-down share one kind of command
 * string, which either names a window or is one of the Command constants. The same command may
 * stand in several tables, so renaming a window means changing each of them.
 */
#pragma once

// The main window's menu tree and toolbar as data: captions, access letters,
// shortcuts, and the command behind each item.

namespace lab::shell {

// Commands that are not "show this window".
namespace Command {
// The leading "!" keeps these apart from window names, none of which starts with it in the tables
// below, so both kinds can share one field. They are plain C strings: compare their text, since ==
// on two pointers compares addresses.
inline constexpr const char *FixFormatResults = "!FixFormatResults";
inline constexpr const char *Results = "!Results";
inline constexpr const char *Exit = "!Exit";
inline constexpr const char *Close = "!Close";
inline constexpr const char *About = "!About";
inline constexpr const char *TestBookings = "!TestBookings";
inline constexpr const char *TestSummary = "!TestSummary";
} // namespace Command

// Rows are filled by position and four of the five fields are strings, so two swapped values still
// compile. Keep the order level, name, caption, shortcut, command.
struct MenuEntry
{
    // The parent is the nearest row above with a level one lower. "mnuCustomers" (2) thus belongs
    // to "mnuDefine" (1), which belongs to "Files" (0). A level may rise by only one from a row to
    // the next, or the item would have no parent.
    int level;             // 0 a menu of the bar, 1 its item, 2 an item of a submenu
    const char *name;
    // An "&" marks the next character as the access letter, as Qt reads it: "Defi&ne" answers to
    // N. Letters should differ among items of the same menu.
    const char *caption;   // "-" a separator
    // Written in the form QKeySequence reads, such as "Ctrl+S". No shortcut occurs twice in the
    // table; Qt treats one shared by two active actions as ambiguous and triggers neither.
    const char *shortcut;  // "" none
    // Separators leave this empty as well, so an empty command alone does not tell a menu from a
    // separator; the caption does.
    const char *command;   // a window's name, a Command, or "" for a menu
};

// Order matters twice here: it is the order of the items, and it decides which menu an item falls
// under. Moving a level 1 menu means moving its level 2 rows with it, or they join the menu above.
// Separators have a level too and split only the menu they stand in: "mnuSepDefine" at 2 lies
// inside "mnuDefine", while "mnuSep2" at 1 ends that submenu and divides "Files". The last row,
// "Windows", has no rows under it, so the table gives that menu no items.
inline constexpr MenuEntry mainMenus[] = {
    {0, "Files", "&File", "", ""},
    {1, "mnuDefine", "Defi&ne", "", ""},
    {2, "mnuCustomers", "&Customers", "Ctrl+S", "frmEntCustomers"},
    {2, "mnuTestCateg", "Test Cate&gory", "Ctrl+G", "frmEntTestsCategory"},
    {2, "mnuTestS", "&Tests Defined", "Ctrl+T", "frmEntTests"},
    {2, "mnuExpenses", "Expenses &Under Heads", "Ctrl+U", "frmEntExpenses"},
    {2, "mnuSepDefine", "-", "", ""},
    {2, "mnuEmployees", "Employees", "", "frmEntEmployees"},
    {1, "mnuSep2", "-", "", ""},
    {1, "mnuPatientReceptions", "&Patient Test Receptions", "Ctrl+P", "frmEntPatCounter1"},
    {1, "mnuPatientTest", "Patient Data &Modifications", "Ctrl+M", "frmEntPatCounter2"},
    {1, "mnuSep13", "-", "", ""},
    {1, "mnuPatientView", "Patients &Data View", "Ctrl+D", "frmEntPatient"},
    {1, "mnusep14", "-", "", ""},
    {1, "mnuTestResults", "Patient Test Fix Resu&lts", "Ctrl+L", Command::FixFormatResults},
    {1, "mnuTestResultsOF", "Patient Test &Open Format", "Ctrl+O", "frmEntResultsOpenFormat"},
    {1, "mnuSep8", "-", "", ""},
    {1, "mnuPatRecovery", "Patient &Recoveries", "Ctrl+R", "frmEntRecovery"},
    {1, "mnuDailyEntExpenses", "Daily &Expenses", "Ctrl+E", "frmEntDailyExpenses"},
    {1, "mnuSep7", "-", "", ""},
    {1, "Exit", "E&xit", "Ctrl+X", Command::Exit},

    {0, "Reports", "&Reports", "", ""},
    {1, "mnuListings", "&Listings", "", ""},
    {2, "mnuRpCust", "Customers", "", "frmARCustomerList"},
    {2, "mnuRpTests", "Tests", "", "frmARTestList"},
    {2, "mnuPriceList", "Price List", "", "frmARPriceList"},
    {2, "mnuNormals", "Normal List", "", "frmARNormalList"},
    {2, "mnuRpExpenses", "Expenses", "", "frmARExpList"},
    {1, "mnuSep5", "-", "", ""},
    {1, "mnuCashReports", "&Cash", "", ""},
    {2, "mnuDTestCollection", "Daily Test &Advances/Due", "", "frmARDailyTestsAdv"},
    {2, "mnuDailyRecovery", "Daily Test &Recoveries", "", "frmARDailyRecoveries"},
    {2, "mnuDailyCashCollect", "Daily &Cash Collections", "", "frmARDailyCashCollections"},
    {2, "mnuSep6", "-", "", ""},
    {2, "mnuDailyExpenses", "Daily &Expenses", "", "frmARDailyExpenses"},
    {2, "mnuExpSumm", "Expenses Summary", "", "frmARExpSummary"},
    {1, "MnuSep15", "-", "", ""},
    {1, "mnuCustomersTests", "Customer&s Tests", "", ""},
    {2, "mnuDailyCustTest", "&1. Daily Customers Tests", "", "frmARDailyCustomersTests"},
    {2, "mnuCustTestDtoD", "&2. Customer Tests Date Wise", "", "frmARCustomersTestsDtoD"},
    {2, "mnuCustAmountsDtoD", "&3. Customer Tests Amounts", "", "frmARDACustomerAmounts"},
    {1, "mnuSep9", "-", "", ""},
    {1, "mnuTestReports", "&Tests", "", ""},
    {2, "mnuPatSlip", "Patient's &Slip", "", "frmARLabReceipt"},
    {2, "mnuPatResultsOF", "&1. Patient Results", "", "frmARPatientResultsOF"},
    {2, "mnuPatResultsFF", "&2. Patient Results", "", "frmARPatientResultsFF"},
    {2, "mnuSep10", "-", "", ""},
    {2, "mnuDailyTestEnt", "&Daily Tests Entries", "", "frmARDailyTestsEntries"},
    {2, "mnuPendingTests", "&Pending Tests", "", "frmARPendingTests"},
    {2, "mnuSepTests2", "-", "", ""},
    {2, "mnuTestCounts", "Test &Count In Period", "", "frmARTestCount"},
    {2, "mnuTestRatio", "Test &Ratios In Period", "", "frmARTestRateRatio"},
    {2, "mnuCategoryCount", "Patient Count in Category", "", "frmARTestCountInGroup"},
    {2, "mnuSepTests4", "-", "", ""},
    {2, "mnuTestStatement", "Test's Statements", "", "frmARCustomersTestsSTatement"},
    {2, "mnuSepTests3", "-", "", ""},
    {2, "mnuLabActivity", "Search on F. Field", "", "frmARDALabDTD"},

    {0, "mnuMISREP", "&MIS Reports", "", ""},
    {1, "mnuConsultant", "Consultant", "", ""},
    {2, "mnuConsultantDailyActivity", "Test Daily Activity", "", "frmARDACounsultantDTD"},
    {2, "mnuSepCon1", "-", "", ""},
    {2, "mnuConsultantSummary", "Test Summary", "", "frmARDACounsultantSummary"},
    {2, "mnuConsultantAmount", "Test Amounts", "", "frmARDACounsultanAmounts"},

    {0, "mnuStocks", "&Stocks", "", ""},
    {1, "mnuSupplier", "&Suppliers", "", "frmEntSuppliers"},
    {1, "mnuStockItems", "Stocks &Items", "", "frmEntStockItems"},
    {1, "mnuPurchases", "&Purchases", "", "frmEntPurchases"},
    {1, "mnuSep16", "-", "", ""},
    {1, "mnuPostStocks", "Post Stocks", "", "frmStkPost"},
    {1, "mnuSep17", "-", "", ""},
    {1, "mnuStkReports", "Reports", "", ""},
    {2, "mnuSuppPurchases", "Supplier Purchases", "", "frmARPurchasesFromSuppliers"},
    {2, "mnuSupplierStk", "Supplier Stocks/Kit", "", "frmARKitBySupp"},
    {2, "mnuSep18", "-", "", ""},
    {2, "mnuKitRegister", "Kit-Stock Register", "", "frmARStockRegisters"},
    {2, "mnuCurrStk", "Kit Current Stocks", "", "frmARCurrentStocks"},
    {2, "mnuReOrder", "Kit Re-Order Level", "", "frmARReOrdersLevels"},
    {2, "mnuSep19", "-", "", ""},
    {2, "mnuAuditTest", "Audit Tests", "", "frmARAuditTests"},
    {2, "mnuSep20", "-", "", ""},
    {2, "mnuTestBookedDTD", "Test Bookings", "", Command::TestBookings},
    {2, "mnuTestSummaryDTD", "Test Summary", "", Command::TestSummary},

    {0, "Tools", "&Tools", "", ""},
    {1, "mnuOptions", "&Options", "", "frmOptions"},
    {1, "MnuSep12", "-", "", ""},
    {1, "mnuDB", "&Data Base", "", "frmDialogDB"},
    {1, "mnuSep11", "-", "", ""},
    {1, "About", "&About", "", Command::About},

    {0, "Windows", "&Windows", "", ""},
};

// Unlike a menu row this has no level: the toolbar and the drop-down are plain lists, read in
// order. All four fields are strings filled by position, so a swapped pair compiles unnoticed.
struct ToolEntry
{
    // Separators share the empty key, so a search by key can only single out real buttons.
    const char *key;     // "" a separator
    const char *caption;
    const char *tooltip;
    // Takes the same values as MenuEntry::command, so a button and a menu item can lead to the
    // same action.
    const char *command;
};

// The buttons that name a window repeat commands found in mainMenus; "KeyReception", for example,
// opens the same window as "mnuPatientReceptions". Command::Results and Command::Close occur only
// here and have no menu row.
inline constexpr ToolEntry mainToolbar[] = {
    {"KeyCustomers", "Customers", "Customers Data", "frmEntCustomers"},
    {"KeyCategory", "Test Category", "Test Category Data", "frmEntTestsCategory"},
    {"KeyTests", "Tests", "Tests Data", "frmEntTests"},
    {"KeyExpenses", "Expenses", "Expenses Data", "frmEntExpenses"},
    {"KeyPatients", "Patients", "Patients Search", "frmEntPatient"},
    {"KeyReception", "Reception", "Reception Add & Modify", "frmEntPatCounter1"},
    {"KeyResults", "Results", "Patients Results", Command::Results},
    {"", "", "", ""},
    {"cls", "Close", "Close", Command::Close},
    {"", "", "", ""},
};

// Both choices also exist in the "Files" menu, as "mnuTestResultsOF" and "mnuTestResults", with
// the same commands. A change to either command has to be made in both places.
inline constexpr ToolEntry resultsDropDown[] = {
    {"keyOpenResults", "Open Format Results", "", "frmEntResultsOpenFormat"},
    {"keyFixResults", "Fix Formats Results", "", Command::FixFormatResults},
};

// The window a command opens, for commands that open one; empty otherwise.
const char *windowOfCommand(const char *command);

} // namespace lab::shell
