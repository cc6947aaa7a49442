#pragma once

#include "testsupport.h"

#include <QString>

#include <memory>

namespace lab::test {

// One workstation on a new laboratory database: the process-wide values
// reset, the shared connection open on a fresh database, the settings row
// loaded and the record-editor options set, as start-up leaves them. Tear
// down closes every window and forgets it all again.
class Workstation
{
public:
    Workstation();
    ~Workstation();
    Workstation(const Workstation &) = delete;
    Workstation &operator=(const Workstation &) = delete;

    TempDatabase &database() { return *m_db; }

    // The login state the login window leaves behind.
    void logInAsManager(const QString &name = QStringLiteral("Manager"));
    void logInAsOperator(int employeeId, const QString &name);

private:
    std::unique_ptr<TempDatabase> m_db;
};

} // namespace lab::test
