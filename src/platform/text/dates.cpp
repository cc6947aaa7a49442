/*
 * Reads and writes dates and times as text, in the day-first form people type and in the ISO form.
 * The readers pass one position along the text: each step moves it past what it took, a failed
 * step ends the whole read with nullopt, and the public functions accept a text only when it was
 * used up. Ranges such as month 13 or minute 75 are left to QDate and QTime, whose validity is
 * tested at the end. Results are built by wallClock, and an invalid value formats as an empty
 * text.
 */
#include "platform/text/dates.h"

#include "platform/text/decimal.h"

namespace lab::text {

using detail::isDigit;

namespace {

const char *const MonthNames[] = {"January", "February", "March",    "April",
                                  "May",     "June",     "July",     "August",
                                  "September", "October", "November", "December"};
const char *const DayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                "Friday", "Saturday", "Sunday"};

// Reads a run of digits at pos; nullopt when it is empty or longer than
// maxDigits. count receives the run's length.
std::optional<int> readNumber(QStringView text, qsizetype &pos, int maxDigits, int *count = nullptr)
{
    int value = 0;
    int digits = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        // A run that is too long is refused, not split, so "123/4/2024" cannot be read as day 12.
        // The limit also keeps value far from overflowing.
        if (++digits > maxDigits)
            return std::nullopt;
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
    }
    if (digits == 0)
        return std::nullopt;
    if (count)
        *count = digits;
    return value;
}

bool expect(QStringView text, qsizetype &pos, QChar c)
{
    // The position moves only on a match, so a caller can try an optional part, as readTime does
    // with the seconds.
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

int twoDigitYear(int yy) { return yy < 30 ? 2000 + yy : 1900 + yy; }

std::optional<QDate> validDate(int y, int m, int d)
{
    const QDate date(y, m, d);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// A date at pos, day first or ISO; iso tells which form was read.
std::optional<QDate> readDate(QStringView text, qsizetype &pos, bool *iso)
{
    int firstDigits = 0;
    const auto first = readNumber(text, pos, 4, &firstDigits);
    if (!first || pos >= text.size())
        return std::nullopt;
    const QChar separator = text[pos];
    if (separator != u'/' && separator != u'-' && separator != u'.')
        return std::nullopt;
    ++pos;
    *iso = firstDigits == 4;
    // Four leading digits decide for year first, and then "-" is the only separator taken:
    // "2024/03/05" is refused. Month and day may still have a single digit here, unlike in
    // fromIsoDateTime.
    if (*iso) {
        if (separator != u'-')
            return std::nullopt;
        const auto month = readNumber(text, pos, 2);
        if (!month || !expect(text, pos, u'-'))
            return std::nullopt;
        const auto day = readNumber(text, pos, 2);
        return day ? validDate(*first, *month, *day) : std::nullopt;
    }
    if (firstDigits > 2)
        return std::nullopt;
    const auto month = readNumber(text, pos, 2);
    // The second separator must repeat the first, so "5/3-2024" is refused.
    if (!month || !expect(text, pos, separator))
        return std::nullopt;
    int yearDigits = 0;
    const auto year = readNumber(text, pos, 4, &yearDigits);
    // A year of one or three digits is refused as ambiguous between the short and the full form.
    if (!year || (yearDigits != 2 && yearDigits != 4))
        return std::nullopt;
    return validDate(yearDigits == 2 ? twoDigitYear(*year) : *year, *month, *first);
}

bool startsWithNoCase(QStringView text, qsizetype pos, QStringView word)
{
    return text.mid(pos).startsWith(word, Qt::CaseInsensitive);
}

// "h:mm", "h:mm:ss", then optionally blanks and AM or PM, up to the end.
std::optional<QTime> readTime(QStringView text, qsizetype pos)
{
    auto hour = readNumber(text, pos, 2);
    if (!hour || !expect(text, pos, u':'))
        return std::nullopt;
    const auto minute = readNumber(text, pos, 2);
    if (!minute)
        return std::nullopt;
    int second = 0;
    if (expect(text, pos, u':')) {
        const auto s = readNumber(text, pos, 2);
        if (!s)
            return std::nullopt;
        second = *s;
    }
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    const bool am = startsWithNoCase(text, pos, u"AM");
    const bool pm = startsWithNoCase(text, pos, u"PM");
    if (am || pm) {
        // With AM or PM the hour is on the 12-hour clock: 1 PM becomes 13, 12 PM stays 12, 12 AM
        // becomes 0, and "13:00 PM" is refused.
        if (*hour > 12)
            return std::nullopt;
        if (pm && *hour < 12)
            *hour += 12;
        if (am && *hour == 12)
            *hour = 0;
        pos += 2;
    }
    // Whatever follows the time makes the whole text invalid.
    if (pos != text.size())
        return std::nullopt;
    const QTime time(*hour, *minute, second);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

QString pad2(int v) { return QString::number(v).rightJustified(2, u'0'); }

QString hour12Text(QTime time, bool twoDigitHour)
{
    // Hours 0 and 12 both show as 12.
    const int h12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return (twoDigitHour ? pad2(h12) : QString::number(h12));
}

qsizetype runLength(QStringView pattern, qsizetype pos)
{
    // Case is ignored, so "Mm" is one run of two. pos must lie inside the pattern.
    const QChar c = pattern[pos].toLower();
    qsizetype end = pos;
    while (end < pattern.size() && pattern[end].toLower() == c)
        ++end;
    return end - pos;
}

} // namespace

QDateTime wallClock(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::UTC);
}

QDateTime wallClock(const QDateTime &dt)
{
    if (!dt.isValid() || dt.timeSpec() == Qt::UTC)
        return dt;
    // Takes the date and time as they read and does not convert the instant: 10:00 at two hours
    // ahead of UTC stays 10:00, where toUTC() would give 8:00.
    return wallClock(dt.date(), dt.time());
}

std::optional<QDate> parseDate(QStringView text)
{
    text = text.trimmed();
    qsizetype pos = 0;
    bool iso = false;
    const auto date = readDate(text, pos, &iso);
    return date && pos == text.size() ? date : std::nullopt;
}

std::optional<QDateTime> parseDateTime(QStringView text)
{
    text = text.trimmed();
    qsizetype pos = 0;
    bool iso = false;
    const auto date = readDate(text, pos, &iso);
    if (!date)
        return std::nullopt;
    // A bare date means midnight. Past this test text[pos] exists, which the lines below rely on.
    if (pos == text.size())
        return wallClock(*date);
    // "T" joins date and time only after an ISO date; a day-first date needs at least one blank.
    if (iso && text[pos] == u'T') {
        ++pos;
    } else {
        if (text[pos] != u' ')
            return std::nullopt;
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
    }
    const auto time = readTime(text, pos);
    return time ? std::optional(wallClock(*date, *time)) : std::nullopt;
}

QString formatDate(QDate date)
{
    if (!date.isValid())
        return {};
    return pad2(date.day()) + u'/' + pad2(date.month()) + u'/'
        + QString::number(date.year()).rightJustified(4, u'0');
}

QString formatTime(QTime time)
{
    if (!time.isValid())
        return {};
    return hour12Text(time, false) + u':' + pad2(time.minute()) + u':' + pad2(time.second())
        + (time.hour() < 12 ? u" AM" : u" PM");
}

QString formatDateTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return {};
    const QTime time = dt.time();
    // Leaving midnight out loses nothing, as parseDateTime reads a bare date back as midnight.
    if (time == QTime(0, 0))
        return formatDate(dt.date());
    return formatDate(dt.date()) + u' ' + formatTime(time);
}

QString formatDate(QDate date, QStringView pattern)
{
    return formatDateTime(wallClock(date), pattern);
}

QString formatDateTime(const QDateTime &dt, QStringView pattern)
{
    if (!dt.isValid())
        return {};
    const QDate date = dt.date();
    const QTime time = dt.time();
    // Looked up before the loop because the marker usually stands after the hour it changes.
    const bool twelveHour = pattern.contains(u"AM/PM", Qt::CaseInsensitive);
    QString out;
    bool afterHour = false;
    for (qsizetype pos = 0; pos < pattern.size();) {
        // Tested before the single letters, or the "M" in the marker would be printed as a month.
        if (startsWithNoCase(pattern, pos, u"AM/PM")) {
            out += time.hour() < 12 ? u"AM" : u"PM";
            pos += 5;
            afterHour = false;
            continue;
        }
        const qsizetype n = runLength(pattern, pos);
        const QChar letter = pattern[pos].toLower();
        bool token = true;
        if (letter == u'd') {
            // Three letters give the short name ("Tue"), four or more the full one: left(-1)
            // returns the whole name. dayOfWeek() counts from 1 for Monday, hence the - 1.
            if (n <= 2)
                out += n == 1 ? QString::number(date.day()) : pad2(date.day());
            else
                out += QLatin1StringView(DayNames[date.dayOfWeek() - 1]).left(n == 3 ? 3 : -1);
        } else if (letter == u'm' && afterHour) {
            out += n == 1 ? QString::number(time.minute()) : pad2(time.minute());
        } else if (letter == u'm') {
            if (n <= 2)
                out += n == 1 ? QString::number(date.month()) : pad2(date.month());
            else
                out += QLatin1StringView(MonthNames[date.month() - 1]).left(n == 3 ? 3 : -1);
        } else if (letter == u'y') {
            // One or two letters give the last two digits of the year, more give all of it.
            out += n <= 2 ? pad2(date.year() % 100) : QString::number(date.year());
        } else if (letter == u'h') {
            if (twelveHour)
                out += hour12Text(time, n > 1);
            else
                out += n == 1 ? QString::number(time.hour()) : pad2(time.hour());
        } else if (letter == u'n') {
            out += n == 1 ? QString::number(time.minute()) : pad2(time.minute());
        } else if (letter == u's') {
            out += n == 1 ? QString::number(time.second()) : pad2(time.second());
        } else {
            out += pattern.mid(pos, n);
            token = false;
        }
        // Copied characters leave the flag alone, so the ":" in "hh:mm" still lets mm mean
        // minutes. Other letters clear it: in "hh:nn mm" the mm is the month again.
        if (token)
            afterHour = letter == u'h';
        pos += n;
    }
    return out;
}

QString isoDateTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return {};
    const QDate d = dt.date();
    const QTime t = dt.time();
    // The year is padded to four digits because fromIsoDateTime relies on fixed positions.
    // Fractions of a second are dropped.
    return QString::number(d.year()).rightJustified(4, u'0') + u'-' + pad2(d.month()) + u'-'
        + pad2(d.day()) + u' ' + pad2(t.hour()) + u':' + pad2(t.minute()) + u':'
        + pad2(t.second());
}

std::optional<QDateTime> fromIsoDateTime(QStringView text)
{
    // fixed widths: "yyyy-MM-dd" then optionally " HH:mm:ss" or "THH:mm:ss"
    auto field = [&](qsizetype pos, qsizetype width) -> std::optional<int> {
        // The text is cut at the end of the field so digits after it do not count, and the
        // position must reach that end: in "2024-3-005" the month field reads one digit, stops at
        // "-" and fails.
        qsizetype p = pos;
        auto v = readNumber(text.left(pos + width), p, int(width));
        return v && p == pos + width ? v : std::nullopt;
    };
    // The length is checked first so the fixed indexes below stay inside the text. Nothing is
    // trimmed, so a blank at either end is refused.
    if (text.size() != 10 && text.size() != 19)
        return std::nullopt;
    const auto y = field(0, 4), mo = field(5, 2), d = field(8, 2);
    if (!y || !mo || !d || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const QDate date(*y, *mo, *d);
    if (!date.isValid())
        return std::nullopt;
    if (text.size() == 10)
        return wallClock(date);
    const auto h = field(11, 2), mi = field(14, 2), s = field(17, 2);
    if ((text[10] != u' ' && text[10] != u'T') || text[13] != u':' || text[16] != u':' || !h || !mi
        || !s)
        return std::nullopt;
    const QTime time(*h, *mi, *s);
    return time.isValid() ? std::optional(wallClock(date, time)) : std::nullopt;
}

} // namespace lab::text
