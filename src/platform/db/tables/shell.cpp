/*
 * Describes the laboratory's base tables to the catalogue: a schema version table, a settings
 * table held to one row, and the work shifts. Each definition is built as a local Table, with its
 * columns, key, checks and first rows, and then handed to the catalogue. Step 1 names these tables
 * again, with two more, and ensures them on a connection. The stock views and steps read the
 * posting marks kept in the settings row.
 */
#include "platform/db/schema.h"
#include "platform/db/tables/tables.h"

#include <QDate>

namespace lab::db {

// The seed date comes from the clock on each call, so the definition built here differs from one
// day to the next.
void defineShellTables(Catalogue &catalogue)
{
    catalogue.addTable({QStringLiteral("SchemaVersion"), {longCol(QStringLiteral("Version"))}, {}, {}, {}, {}, {}});

    // The laboratory's one settings row, read and written by column name.
    // The last column only keeps it one row.
    Table sysValues;
    sysValues.name = QStringLiteral("SysValues");
    // Seed values carry no column names and match this list by position: the 22nd, A001, is
    // PatientNo. A column added, moved or dropped here needs the same change in the seed row.
    sysValues.columns = {
        text(QStringLiteral("LabName"), 255),
        text(QStringLiteral("AddressLine1"), 255),
        text(QStringLiteral("AddressLine2"), 255),
        text(QStringLiteral("AddressLine3"), 255),
        dateTime(QStringLiteral("EntryDate")),
        longCol(QStringLiteral("ActiveShiftId")),
        longCol(QStringLiteral("TopMargin"), 0),
        yesNo(QStringLiteral("PrintOnLetterPad")),
        byteCol(QStringLiteral("PatientSlipStyle"), 0),
        yesNo(QStringLiteral("StockControl")),
        text(QStringLiteral("DsnNewFixFormat"), 255),
        yesNo(QStringLiteral("ForceBackupOnShiftChange")),
        yesNo(QStringLiteral("DirectLab")),
        text(QStringLiteral("ConsultantName"), 255),
        byteCol(QStringLiteral("SlipSerialType"), 0),
        byteCol(QStringLiteral("ResultHeadBoxShape"), 0),
        byteCol(QStringLiteral("ResultHeadBoxLineStyle"), 0),
        byteCol(QStringLiteral("ResultHeadBoxHeight"), 0),
        byteCol(QStringLiteral("ResultHeadBoxWidth"), 0),
        text(QStringLiteral("RunManagerName"), 50),
        caseSensitive(text(QStringLiteral("ManagerPassword"), 255)),
        text(QStringLiteral("PatientNo"), 10),
        yesNo(QStringLiteral("FieldLocked")),
        longCol(QStringLiteral("LastPurchaseId"), 0),
        longCol(QStringLiteral("LastEntrySerial"), 0),
        longCol(QStringLiteral("SysValuesId"), 1),
        // The heading of the customers' rate list (price list 5).
        notNull(text(QStringLiteral("RateListHeading"), 255, QStringLiteral("Rate List Effective from  05-09-2016"))),
    };
    sysValues.primaryKey = QStringLiteral("SysValuesId");
    // With the key unique and fixed at 1, a second row is refused. vNonPostedInAndOut cross joins
    // this table, so two rows would list each unposted purchase twice and an empty table would
    // hide them all.
    sysValues.checks = {QStringLiteral(R"("SysValuesId" = 1)")};
    // A new laboratory: empty heading, working date of the day the database
    // was made, the morning shift, the first lettered lab number, and no
    // manager password yet (the first login asks for one).
    sysValues.seedRows = {{
        QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QDate::currentDate().startOfDay(), 1, 0, false, 0, false,
        QString::fromLatin1("dbMicrosoft"), false, false, QStringLiteral(""), 0, 0, 0, 0, 0,
        QStringLiteral("Manager"), QVariant(), QStringLiteral("A001"), false, 0, 0, 1,
        QStringLiteral("Rate List Effective from  05-09-2016"),
    }};
    catalogue.addTable(sysValues);

    Table shifts;
    shifts.name = QStringLiteral("Shifts");
    shifts.columns = {longCol(QStringLiteral("ShiftId")), text(QStringLiteral("ShiftName"), 50)};
    shifts.primaryKey = QStringLiteral("ShiftId");
    // The settings row starts with ActiveShiftId 1, which is Morning here; no foreign key links
    // the two, so keep them in step.
    shifts.seedRows = {
        {1, QStringLiteral("Morning")},
        {2, QStringLiteral("Evening")},
        {3, QStringLiteral("Night")},
    };
    catalogue.addTable(shifts);

    catalogue.addStep({1, QStringLiteral("settings, shifts, employees and customers"), [](Connection &c) {
                           // Employees and Customers are not defined in this function, so their
                           // definitions must come from elsewhere before the step runs.
                           ensureTables(c, {QStringLiteral("SchemaVersion"), QStringLiteral("SysValues"),
                                            QStringLiteral("Shifts"), QStringLiteral("Employees"),
                                            QStringLiteral("Customers")});
                       }});
}

} // namespace lab::db
