/*
 * Table-driven checks of the date routines in lab::text: reading day-first and ISO text,
 * formatting with default and given patterns, and the ISO storage form. Qt Test runs a slot once
 * for every row built by the slot of the same name ending in _data, and QFETCH picks up the
 * columns by name and type, so the two must agree. A null QDate or invalid QDateTime in a row
 * means the text must be refused. Formatting and storage tests also read their output back, tying
 * the readers and writers together.
 */
#include "platform/text/dates.h"
#include "testmain.h"

#include <QTest>

using namespace lab::text;

class TestDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseDateReadsDayFirst_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");   // null: not a date
        const QDate march5(2024, 3, 5);
        QTest::newRow("d/m/yyyy") << "5/3/2024" << march5;
        QTest::newRow("dd/mm/yyyy") << "05/03/2024" << march5;
        QTest::newRow("dashes") << "5-3-2024" << march5;
        QTest::newRow("points") << "5.3.2024" << march5;
        QTest::newRow("blanks around") << "  05/03/2024\t" << march5;
        QTest::newRow("iso") << "2024-03-05" << march5;
        QTest::newRow("year 24") << "05/03/24" << march5;
        // Two-digit years split between 29 and 30: 00 to 29 land in 2000 to 2029, and 30 to 99
        // land in 1930 to 1999. The rows on both sides of the split and at both ends pin that
        // window.
        QTest::newRow("year 00") << "1/1/00" << QDate(2000, 1, 1);
        QTest::newRow("year 29") << "1/1/29" << QDate(2029, 1, 1);
        QTest::newRow("year 30") << "1/1/30" << QDate(1930, 1, 1);
        QTest::newRow("year 99") << "31/12/99" << QDate(1999, 12, 31);
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        // Well-formed text that names no real day is refused rather than rolled over, so
        // 31/02/2024 must not turn into 2 March.
        QTest::newRow("31 February") << "31/02/2024" << QDate();
        QTest::newRow("29 February, no leap") << "29/02/2023" << QDate();
        // Day and month are not swapped when the month is out of range: 12/13/2024 is refused, not
        // read as 13 December.
        QTest::newRow("month 13") << "12/13/2024" << QDate();
        QTest::newRow("day 0") << "0/3/2024" << QDate();
        QTest::newRow("iso 30 February") << "2024-02-30" << QDate();
        QTest::newRow("three-digit year") << "5/3/202" << QDate();
        QTest::newRow("three-digit day") << "105/3/2024" << QDate();
        QTest::newRow("mixed separators") << "5/3-2024" << QDate();
        QTest::newRow("iso with slashes") << "2024/03/05" << QDate();
        QTest::newRow("no year") << "5/3" << QDate();
        QTest::newRow("with time") << "05/03/2024 10:00" << QDate();
        QTest::newRow("letters") << "a5/3/2024" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void parseDateReadsDayFirst()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const auto d = parseDate(text);
        // The null date doubles as the refusal marker, so this compares acceptance first. QCOMPARE
        // returns from the slot on a mismatch, and the value is dereferenced only when there is
        // one.
        QCOMPARE(d.has_value(), date.isValid());
        if (d)
            QCOMPARE(*d, date);
    }

    void parseDateTimeReadsDateAndOptionalTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("dateTime");   // invalid: not accepted
        const QDate march5(2024, 3, 5);
        // Builds the expected value on 5 March 2024 with seconds defaulting to 0, so a row without
        // seconds in its text also states that they are read as zero.
        const auto at = [&](int h, int m, int s = 0) { return QDateTime(march5, QTime(h, m, s)); };
        QTest::newRow("date alone") << "05/03/2024" << at(0, 0);
        QTest::newRow("h:mm") << "05/03/2024 9:05" << at(9, 5);
        QTest::newRow("h:mm:ss") << "5/3/2024 14:30:15" << at(14, 30, 15);
        QTest::newRow("PM") << "05/03/2024 9:05:03 PM" << at(21, 5, 3);
        QTest::newRow("pm lower case") << "5/3/24 11:59:59 pm" << at(23, 59, 59);
        QTest::newRow("AM without blank") << "05/03/2024 9:05AM" << at(9, 5);
        // On the twelve-hour clock 12 AM is hour 0 and 12:30 PM stays 12:30, while other PM hours
        // gain 12, as 9:05:03 PM gives 21:05:03.
        QTest::newRow("midnight AM") << "05/03/2024 12:00 AM" << at(0, 0);
        QTest::newRow("noon PM") << "05/03/2024 12:30 PM" << at(12, 30);
        QTest::newRow("iso blank") << "2024-03-05 14:30:00" << at(14, 30);
        QTest::newRow("iso T") << "2024-03-05T14:30:00" << at(14, 30);
        QTest::newRow("time alone") << "10:00" << QDateTime();
        QTest::newRow("hour 25") << "05/03/2024 25:00" << QDateTime();
        // With a suffix the hour must fit the twelve-hour clock, so 13:00 PM is refused although
        // 13:00 is a valid time by itself.
        QTest::newRow("13 PM") << "05/03/2024 13:00 PM" << QDateTime();
        QTest::newRow("minute 60") << "05/03/2024 10:60" << QDateTime();
        QTest::newRow("hour alone") << "05/03/2024 10" << QDateTime();
        // The T separator belongs to the ISO form only; after a day-first date the time must
        // follow a blank.
        QTest::newRow("T after day first") << "05/03/2024T10:00" << QDateTime();
        QTest::newRow("unknown suffix") << "05/03/2024 10:00 XM" << QDateTime();
        QTest::newRow("bad date") << "31/02/2024 10:00" << QDateTime();
    }
    void parseDateTimeReadsDateAndOptionalTime()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, dateTime);
        const auto dt = parseDateTime(text);
        QCOMPARE(dt.has_value(), dateTime.isValid());
        if (dt)
            QCOMPARE(*dt, dateTime);
    }

    void formatsDayFirstWithLongTime_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("text");
        const QDate march5(2024, 3, 5);
        QTest::newRow("morning") << QDateTime(march5, QTime(9, 5, 3)) << "05/03/2024 9:05:03 AM";
        QTest::newRow("after midnight") << QDateTime(march5, QTime(0, 0, 1))
                                        << "05/03/2024 12:00:01 AM";
        QTest::newRow("noon") << QDateTime(march5, QTime(12, 0)) << "05/03/2024 12:00:00 PM";
        QTest::newRow("evening") << QDateTime(march5, QTime(23, 59, 59)) << "05/03/2024 11:59:59 PM";
        // A time of exactly 00:00:00 is left out of the text, whereas one second later it prints
        // as 12:00:01 AM. Reading the bare date back gives midnight again, so nothing is lost.
        QTest::newRow("midnight has no time") << QDateTime(march5, QTime(0, 0)) << "05/03/2024";
        QTest::newRow("invalid") << QDateTime() << "";
    }
    void formatsDayFirstWithLongTime()
    {
        QCOMPARE(formatTime(QTime(9, 5, 3)), QStringLiteral("9:05:03 AM"));
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, text);
        QCOMPARE(formatDateTime(dateTime), text);
        // The default date form dd/mm/yyyy takes ten characters, so the first ten of the full text
        // must equal the date alone. For the invalid row both sides are empty.
        QCOMPARE(formatDate(dateTime.date()), text.left(10));
        // The invalid row formats to empty text, which has no value to read back, so only valid
        // rows make the round trip.
        if (dateTime.isValid())
            QCOMPARE(parseDateTime(text), dateTime);
    }

    void formatsPatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("dd/mm/yyyy") << "dd/mm/yyyy" << "05/03/2024";
        QTest::newRow("upper case") << "dd/MM/yyyy" << "05/03/2024";
        QTest::newRow("d/m/yy") << "d/m/yy" << "5/3/24";
        QTest::newRow("d-mmm-yy") << "d-mmm-yy" << "5-Mar-24";
        QTest::newRow("mmmm") << "mmmm" << "March";
        QTest::newRow("mmmm yyyy") << "mmmm yyyy" << "March 2024";
        QTest::newRow("day names") << "ddd dddd" << "Tue Tuesday";
        QTest::newRow("hh:nn") << "hh:nn" << "14:07";
        // mm means the month unless it follows an hour, where it means minutes. The next row uses
        // both in one pattern: the first mm gives 03 and the one after hh gives 07.
        QTest::newRow("mm after hour is minutes") << "hh:mm" << "14:07";
        QTest::newRow("month then minutes") << "dd/mm/yyyy hh:mm:ss" << "05/03/2024 14:07:09";
        QTest::newRow("twelve-hour") << "h:nn AM/PM" << "2:07 PM";
        QTest::newRow("literal text") << "[dd] @ hh" << "[05] @ 14";
    }
    void formatsPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9));
        QCOMPARE(formatDateTime(dt, pattern), text);
        // Patterns without an hour need only the date, so formatDate must give the same text for
        // them. Each row that prints minutes or seconds also has an h and is left out here.
        if (!pattern.contains(u'h'))
            QCOMPARE(formatDate(dt.date(), pattern), text);
    }

    void storageFormRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("dateTime");   // invalid: not accepted
        const QDate march5(2024, 3, 5);
        QTest::newRow("date and time") << "2024-03-05 09:05:03" << QDateTime(march5, QTime(9, 5, 3));
        QTest::newRow("T") << "2024-03-05T09:05:03" << QDateTime(march5, QTime(9, 5, 3));
        QTest::newRow("bare date") << "2024-03-05" << QDateTime(march5, QTime(0, 0));
        // The storage reader is stricter than parseDateTime: it wants fully padded fields, and a
        // time, if present, must include seconds. Day-first text is refused too.
        QTest::newRow("short fields") << "2024-3-5" << QDateTime();
        QTest::newRow("30 February") << "2024-02-30" << QDateTime();
        QTest::newRow("hour 24") << "2024-03-05 24:00:00" << QDateTime();
        QTest::newRow("no seconds") << "2024-03-05 09:05" << QDateTime();
        QTest::newRow("day first") << "05/03/2024" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void storageFormRoundTrips()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, dateTime);
        const auto dt = fromIsoDateTime(text);
        QCOMPARE(dt.has_value(), dateTime.isValid());
        if (!dt)
            return;
        QCOMPARE(*dt, dateTime);
        // Writing and rereading must return the same moment for each accepted spelling, including
        // the T form and the bare date, which comes back as midnight.
        QCOMPARE(fromIsoDateTime(isoDateTime(*dt)), dateTime);
    }

    void storageFormOfInvalidIsEmpty()
    {
        QCOMPARE(isoDateTime(QDateTime()), QString());
        QCOMPARE(isoDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 3))),
                 QStringLiteral("2024-03-05 09:05:03"));
    }
};

// The class carries Q_OBJECT inside a .cpp file, so its moc output has to be included after the
// class definition.
LAB_TEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
