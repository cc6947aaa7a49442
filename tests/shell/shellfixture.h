#pragma once

#include "common/globals.h"
#include "common/passwords.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/text/dates.h"
#include "shell/frmmainmdi.h"
#include "shell/startup.h"
#include "workstation.h"

#include <QApplication>
#include <QPointer>

#include <memory>

// A new laboratory database with the shared connection open on it, its
// settings loaded, the shell's windows known and a main window to hold them.
class ShellFixture
{
public:
    std::unique_ptr<lab::test::Workstation> station;
    lab::test::TempDatabase *db = nullptr;
    QPointer<lab::shell::frmMainMDI> main;

    void setUp()
    {
        station = std::make_unique<lab::test::Workstation>();
        db = &station->database();
        db->connection().close(); // one workstation, one connection
        lab::shell::registerShellWindows();
        main = new lab::shell::frmMainMDI;
        main->show();
    }

    void tearDown()
    {
        station.reset();
        db = nullptr;
    }

    lab::db::Connection &cnn() { return lab::gCnn; }

    void setSysValue(const QString &column, const QVariant &value)
    {
        cnn().execute(QStringLiteral("UPDATE SysValues SET %1 = ?").arg(column), {value});
    }

    QVariant sysValue(const QString &column)
    {
        return cnn().scalar(QStringLiteral("SELECT %1 FROM SysValues").arg(column));
    }

    void setWorkingDate(QDate date)
    {
        setSysValue(QStringLiteral("EntryDate"), lab::text::isoDateTime(date.startOfDay()));
        lab::gEntryDate = date;
    }

    // Returns the new employee's EmployeeId.
    int addEmployee(const QString &name, const QVariant &storedPassword, const QVariant &shiftId = {},
                    bool manager = false)
    {
        return cnn()
            .insert(QStringLiteral("INSERT INTO Employees (Name, Password, ShiftId, Manager) VALUES (?, ?, ?, ?)"),
                    {name, storedPassword, shiftId, manager ? -1 : 0}, QStringLiteral("EmployeeId"))
            .toInt();
    }

    // Every stored password is a hash, or not set at all.
    bool noClearPasswords()
    {
        QVariantList stored{sysValue(QStringLiteral("ManagerPassword"))};
        for (const QVariantList &row : cnn().query(QStringLiteral("SELECT Password FROM Employees")).rows)
            stored << row.value(0);
        for (const QVariant &value : stored)
            if (lab::passwordIsSet(value) && !value.toString().startsWith(QLatin1String("pbkdf2-sha256$")))
                return false;
        return true;
    }
};
