#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

// Dates typed or shown by the program are day/month/year; the database
// keeps them as "yyyy-MM-dd HH:mm:ss". Names of months are English.
//
// Every date is the laboratory's wall-clock time, never an instant: the
// program makes its QDateTimes in UTC, which only carries the date and time
// (local time would make the C library consult the zone for every value and
// move times that fall in a daylight-saving gap).
namespace lab::text {

QDateTime wallClock(QDate date, QTime time = QTime(0, 0));
// The same date and time, whatever time spec `dt` had.
QDateTime wallClock(const QDateTime &dt);

// "d/m/yyyy", "dd/mm/yyyy", "d-m-yyyy", "d.m.yyyy", two-digit years (00-29
// are 20xx, 30-99 are 19xx) and ISO "yyyy-MM-dd"; blanks around allowed.
std::optional<QDate> parseDate(QStringView text);
// A date as above, optionally followed by "h:mm" or "h:mm:ss" and "AM"/"PM";
// also ISO "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-ddTHH:mm:ss".
std::optional<QDateTime> parseDateTime(QStringView text);

QString formatDate(QDate date);              // "dd/MM/yyyy"
QString formatTime(QTime time);              // "9:05:03 AM"
QString formatDateTime(const QDateTime &dt); // date, then the time unless midnight

// Day/month/year pattern letters: d dd m mm mmm mmmm yy yyyy h hh n nn s ss
// and AM/PM; m or mm right after an hour means minutes ("hh:mm"). Any other
// character is copied as it stands.
QString formatDate(QDate date, QStringView pattern);
QString formatDateTime(const QDateTime &dt, QStringView pattern);

QString isoDateTime(const QDateTime &dt);    // "yyyy-MM-dd HH:mm:ss"
// "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss" or a bare "yyyy-MM-dd".
std::optional<QDateTime> fromIsoDateTime(QStringView text);

} // namespace lab::text
