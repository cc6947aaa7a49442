#pragma once

// Realistic laboratory data for the generator and the benchmarks: the test
// catalogue, consultants, customers and employees, and visits as a busy
// reception counter books them.

#include "reception/entrysave.h"

#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QTime>

namespace lab::db {
class Connection;
}

namespace lab::bench {

inline constexpr int Categories = 15;
inline constexpr int TestsPerCategory = 20;
inline constexpr int Consultants = 200;
inline constexpr int Customers = 50;

// Categories with their tests, hot keys, consultants, customers, two
// employees per shift, and the laboratory's settings. One transaction.
void addReferenceData(db::Connection &connection, QRandomGenerator &random);

struct Visit
{
    reception::EntryContext context;
    QTime time;
    reception::EntryFields fields;
    QList<reception::EntryLine> lines;
};

// Visits of a day: 1 to 8 tests each (most visits book few), a fifth of
// them sent by a customer, most referred by a consultant, some discounted,
// some leaving dues.
class VisitMaker
{
public:
    VisitMaker(db::Connection &connection, quint32 seed);

    // `count` visits of `day`, in the order of their times.
    QList<Visit> day(QDate day, int count);
    Visit one(QDate day, QTime time);

    // A result for a booked open-format test, "..." for a result sheet's.
    QString resultFor(int testId);

private:
    struct Test
    {
        int id;
        QString name;
        lab::text::Currency rate;
        bool fixedFormat;
    };
    QRandomGenerator m_random;
    QList<Test> m_tests;
};

} // namespace lab::bench
