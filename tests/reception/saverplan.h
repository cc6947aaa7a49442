#pragma once

// What visit n of workstation w holds, for the saving processes and the
// tests that check what they saved.

#include "reception/entrysave.h"

namespace lab::test {

struct VisitPlan
{
    lab::reception::EntryFields fields;
    QList<lab::reception::EntryLine> lines;
};

inline int linesFor(int workstation, int visit)
{
    return 1 + (workstation * 31 + visit) % 8;
}

inline QString registerNoFor(int workstation, int visit)
{
    return QStringLiteral("%1-%2").arg(workstation).arg(visit);
}

inline VisitPlan planVisit(int workstation, int visit)
{
    VisitPlan plan;
    lab::text::Currency total;
    for (int i = 1; i <= linesFor(workstation, visit); ++i) {
        const auto rate = lab::text::Currency::fromLong(100 * i + visit % 7);
        plan.lines << lab::reception::EntryLine{i, QStringLiteral("Test %1").arg(i), rate, {}};
        total += rate;
    }
    plan.fields.patientName = QStringLiteral("Patient %1").arg(registerNoFor(workstation, visit));
    plan.fields.labRegisterNo = registerNoFor(workstation, visit);
    plan.fields.amountTotal = total;
    plan.fields.paid = total;
    return plan;
}

} // namespace lab::test
