/*
 * Joins the session's globals, read anew at each call, with the given time, which passes through
 * wallClock before it is formatted.
 */
#include "common/auditline.h"

#include "common/globals.h"
#include "platform/text/dates.h"

namespace lab {

QString AuditLine(const QDateTime &at)
{
    return QStringLiteral("ShiftId=") + QString::number(gActiveShiftId) + QStringLiteral(",EmployeeId=")
        + gEmployeeId.toString() + QStringLiteral(",EmployeeName=") + gUserName.toString()
        + QStringLiteral(",EditsDateTime=") + text::formatDateTime(text::wallClock(at)) + QStringLiteral(";\r\n");
}

} // namespace lab
