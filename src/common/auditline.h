#pragma once

#include <QDateTime>
#include <QString>

namespace lab {

// The line a modification appends to a row's EditedBy: who changed it, in
// which shift and when, ending with its own line break:
// "ShiftId=2,EmployeeId=7,EmployeeName=Op,EditsDateTime=15/03/2024 9:05:03 AM;\r\n".
// The shift, employee and name are the logged-in ones.
QString AuditLine(const QDateTime &at = QDateTime::currentDateTime());

} // namespace lab
