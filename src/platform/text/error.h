#pragma once

#include <QString>
#include <exception>

namespace lab {

// The one error type of the program: a number and a description, as the
// windows show them in their error boxes ("Error No:   " and the number).
// Driver errors carry the driver's number; our own carry the numbers below.
class Error : public std::exception
{
public:
    Error(int number, QString description);

    int number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    int m_number;
    QString m_description;
    QByteArray m_utf8;
};

// Numbers of the errors our own platform layer raises. They keep the numbers
// the original runtime gave the same conditions, so a user's report of an
// error number means the same thing it always did.
namespace ErrorCode {
inline constexpr int Overflow = 6;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int InvalidUse = 94;           // a Null where a value is needed
inline constexpr int BadArguments = 3001;       // malformed criteria, bad arguments
inline constexpr int NoCurrentRecord = 3021;    // BOF or EOF, or the row was deleted
inline constexpr int NotUpdatable = 3251;       // read-only recordset refuses a write
inline constexpr int ItemNotFound = 3265;       // no field of that name or position
inline constexpr int ObjectClosed = 3704;
inline constexpr int DataSource = 3706;         // data source not defined or unusable
inline constexpr int ValueDoesNotFit = -2147217887;
inline constexpr int RowChanged = -2147217864;  // optimistic check failed
} // namespace ErrorCode

} // namespace lab
