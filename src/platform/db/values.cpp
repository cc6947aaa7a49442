/*
 * Turns loosely typed values into the one form a column's type stores, and stored values back into
 * the text a window shows. coerce settles Null and blank text first, then hands the value to the
 * converter for the field's type, which returns a QVariant of that type or throws lab::Error with
 * the field's name in the message. valueText goes the other way and also supplies the value quoted
 * in those messages. sameShownValues builds on it to compare rows, while toVariant gives a
 * CellView a QVariant of its own. No state is kept between calls.
 */
#include "platform/db/values.h"

#include "platform/text/characters.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <QDateTime>

#include <cmath>
#include <limits>
#include <optional>

namespace lab::db {

using lab::text::Currency;

FieldInfo fieldInfoFor(const QString &name, const Column &column)
{
    // baseColumn starts at -1, so the field counts as not written until that member is set.
    return FieldInfo{name, column.type, column.definedSize(), -1};
}

bool isNullValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool sameShownValues(const QVariantList &a, const QVariantList &b)
{
    // Rows of different length differ, and the check keeps the loop below from reading past the
    // end of b.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Null and an empty text both show as "", so the text alone would call them equal; the
        // Null test keeps them apart. Types are not compared: the number 5 and the text "5" count
        // as the same.
        if (isNullValue(a[i]) != isNullValue(b[i]) || valueText(a[i]) != valueText(b[i]))
            return false;
    }
    return true;
}

QVariant toVariant(const CellView &cell)
{
    switch (cell.kind) {
    case CellView::Kind::Null:
        return QVariant();
    case CellView::Kind::Whole:
        // The cell carries 64 bits and the result an int, so a Whole cell must hold a number
        // within the int range, as toWhole ensures for values that pass through coerce.
        return QVariant(int(cell.number));
    case CellView::Kind::Double:
        return QVariant(cell.real);
    case CellView::Kind::Money:
        return QVariant::fromValue(Currency::fromRaw(cell.number));
    case CellView::Kind::Flag:
        return QVariant(cell.number != 0);
    case CellView::Kind::Date:
        // The milliseconds are a wall-clock time counted as if in UTC. Reading them in local time
        // would shift the hour, and near midnight the day.
        return QVariant(QDateTime::fromMSecsSinceEpoch(cell.number, Qt::UTC));
    case CellView::Kind::Text:
        // The characters are copied, so the result stays valid after the text the view points into
        // is gone.
        return QVariant(cell.text.toString());
    case CellView::Kind::Other:
        // The pointer is followed without a check: a cell of kind Other must have it set, to a
        // QVariant that is still alive.
        return *cell.other;
    }
    return QVariant();
}

// Each phrase completes the sentence built in mismatch, "... is not a whole number, as the field
// ... needs", so it carries its own article.
static const char *typeName(ColumnType type)
{
    switch (type) {
    case ColumnType::AutoNumber:
    case ColumnType::Long:
    case ColumnType::Integer:
    case ColumnType::Byte:
        return "a whole number";
    case ColumnType::Double:
        return "a number";
    case ColumnType::Currency:
        return "an amount";
    case ColumnType::YesNo:
        return "Yes or No";
    case ColumnType::DateTime:
        return "a day/month/year date";
    case ColumnType::Text:
    case ColumnType::Memo:
        return "text";
    case ColumnType::Ole:
        return "a document";
    }
    return "a value";
}

// Never returns, which the converters rely on: they read an optional right after the test that
// calls this.
[[noreturn]] static void mismatch(const QVariant &value, const FieldInfo &field)
{
    throw lab::Error(ErrorCode::TypeMismatch,
                     QStringLiteral("Type mismatch: \"%1\" is not %2, as the field %3 needs.")
                         .arg(valueText(value), QString::fromLatin1(typeName(field.type)), field.name));
}

[[noreturn]] static void overflow(const QVariant &value, const FieldInfo &field)
{
    throw lab::Error(ErrorCode::Overflow,
                     QStringLiteral("Overflow: %1 is too large for the field %2.").arg(valueText(value), field.name));
}

// A byte array counts as text here, so the converters for numbers, money and dates read its bytes
// as characters.
static bool isTextVariant(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray
        || v.typeId() == QMetaType::QChar;
}

// Currency is a registered type whose id is known only at run time, so it cannot be a case label.
// That is why the converters test for it outside their switches.
static bool isCurrencyVariant(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Currency>();
}

static QVariant toWhole(const QVariant &value, const FieldInfo &field)
{
    qint64 n = 0;
    if (isTextVariant(value)) {
        const auto parsed = lab::text::parseWhole(value.toString());
        if (!parsed)
            mismatch(value, field);
        n = *parsed;
    } else if (isCurrencyVariant(value)) {
        // Rounding comes before the division, which would otherwise drop the fraction: 2.75
        // becomes 3.00 and then 3, where dividing alone would give 2.
        n = value.value<Currency>().roundTo(0).raw() / Currency::Scale;
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            n = value.toBool() ? -1 : 0;
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = value.toDouble();
            // Tested before rounding, because converting NaN, an infinity or a huge double to a
            // 64-bit integer is undefined. Up to 9.0e15 a double still holds each whole number
            // exactly.
            if (!std::isfinite(d) || std::fabs(d) > 9.0e15)
                overflow(value, field);
            n = lab::text::roundHalfEven(d);
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::SChar:
            n = value.toLongLong();
            break;
        default:
            mismatch(value, field);
        }
    }
    // Long and AutoNumber share the 32-bit range; Integer and Byte narrow it. 70000 therefore fits
    // a Long but overflows an Integer, whose highest value is 32767. Since each range lies within
    // an int, the cast at the end loses nothing.
    qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    if (field.type == ColumnType::Integer) {
        lo = std::numeric_limits<qint16>::min();
        hi = std::numeric_limits<qint16>::max();
    } else if (field.type == ColumnType::Byte) {
        lo = 0;
        hi = 255;
    }
    if (n < lo || n > hi)
        overflow(value, field);
    return QVariant(int(n));
}

static QVariant toDouble(const QVariant &value, const FieldInfo &field)
{
    if (isTextVariant(value)) {
        const auto parsed = lab::text::parseDouble(value.toString());
        if (!parsed)
            mismatch(value, field);
        return *parsed;
    }
    if (isCurrencyVariant(value))
        return value.value<Currency>().toDouble();
    // Must come before the general conversion, which would turn True into 1.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    bool ok = false;
    const double d = value.toDouble(&ok);
    // Dates are refused by type, whatever the conversion reports, so a date never ends up as a
    // bare number.
    if (!ok || value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        mismatch(value, field);
    return d;
}

// PostgreSQL's NUMERIC(19,4) keeps every amount, SQLite only those it
// keeps exactly: both engines take the latter.
static QVariant storable(Currency amount, const QVariant &value, const FieldInfo &field)
{
    // Applied to each amount on its way out of toCurrency, including one that was already a
    // Currency, so the limit does not depend on how the amount was given.
    if (amount.significantDigits() > Currency::StoredDigits)
        throw lab::Error(ErrorCode::Overflow,
                         QStringLiteral("Overflow: %1 has more than the %2 digits an amount of the field %3 keeps.")
                             .arg(valueText(value))
                             .arg(Currency::StoredDigits)
                             .arg(field.name));
    return QVariant::fromValue(amount);
}

static QVariant toCurrency(const QVariant &value, const FieldInfo &field)
{
    if (isCurrencyVariant(value))
        return storable(value.value<Currency>(), value, field);
    // Two kinds of failure are kept apart: an amount left empty means the value does not read as
    // money, while a lab::Error thrown during conversion is reported as an overflow of this field.
    std::optional<Currency> amount;
    try {
        if (isTextVariant(value)) {
            amount = Currency::parse(value.toString());
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
                amount = Currency::fromLong(value.toBool() ? -1 : 0);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                amount = Currency::fromDouble(value.toDouble());
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                amount = Currency::fromLong(value.toLongLong());
                break;
            default:
                break;
            }
        }
    } catch (const lab::Error &) {
        overflow(value, field);
    }
    // Stands outside the try block because mismatch throws lab::Error too; inside, it would be
    // caught and reported as an overflow.
    if (!amount)
        mismatch(value, field);
    return storable(*amount, value, field);
}

static QVariant toYesNo(const QVariant &value, const FieldInfo &field)
{
    if (value.typeId() == QMetaType::Bool)
        return value;
    if (isTextVariant(value)) {
        // The words are tried first, in any letter case, then the text is read as a number: " yes
        // " and "-1" give True, "0" gives False.
        const QString t = value.toString().trimmed();
        for (const char *yes : {"True", "Yes", "On"})
            if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
                return true;
        for (const char *no : {"False", "No", "Off"})
            if (t.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
                return false;
        const auto number = lab::text::parseDouble(t);
        if (!number)
            mismatch(value, field);
        return *number != 0.0;
    }
    if (isCurrencyVariant(value))
        return !value.value<Currency>().isZero();
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        mismatch(value, field);
    // Any number but zero is True, so 0.5 is not rounded away to False.
    return d != 0.0;
}

static QVariant toDateTime(const QVariant &value, const FieldInfo &field)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return lab::text::wallClock(value.toDateTime());
    case QMetaType::QDate:
        return lab::text::wallClock(value.toDate());
    default:
        break;
    }
    if (isTextVariant(value)) {
        if (auto dt = lab::text::parseDateTime(value.toString()))
            return *dt;
    }
    // Reached by text that is not a date and by types that are neither text nor date, so a plain
    // number is refused rather than taken as a day count.
    mismatch(value, field);
}

QVariant coerce(const QVariant &value, const FieldInfo &field)
{
    if (isNullValue(value))
        return QVariant();
    // An emptied box thus clears a number or date field instead of failing to convert. A text
    // field keeps its blanks, since "" and Null are different values there.
    if (!isTextType(field.type) && isTextVariant(value) && value.toString().trimmed().isEmpty())
        return QVariant();

    switch (field.type) {
    case ColumnType::AutoNumber:
    case ColumnType::Long:
    case ColumnType::Integer:
    case ColumnType::Byte:
        return toWhole(value, field);
    case ColumnType::Double:
        return toDouble(value, field);
    case ColumnType::Currency:
        return toCurrency(value, field);
    case ColumnType::YesNo:
        return toYesNo(value, field);
    case ColumnType::DateTime:
        return toDateTime(value, field);
    case ColumnType::Text:
    case ColumnType::Memo: {
        // Control characters would be cut at or refused by PostgreSQL and kept by SQLite.
        const QString s = lab::text::withoutControls(isTextVariant(value) ? value.toString() : valueText(value), true);
        // The length is measured after control characters are removed, so they do not use up room.
        // A defined size of zero or less sets no limit, and a Memo is not measured at all.
        if (field.type == ColumnType::Text && field.definedSize > 0
            && lab::text::characterCount(s) > field.definedSize)
            throw lab::Error(ErrorCode::ValueDoesNotFit,
                             QStringLiteral("The text is too long for the field %1, which holds at most %2 characters.")
                                 .arg(field.name)
                                 .arg(field.definedSize));
        return s;
    }
    case ColumnType::Ole:
        if (value.typeId() != QMetaType::QByteArray)
            mismatch(value, field);
        return value;
    }
    return value;
}

QString valueText(const QVariant &value)
{
    if (isNullValue(value))
        return QString();
    if (isCurrencyVariant(value))
        return value.value<Currency>().toString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
        return lab::text::formatDateTime(value.toDateTime());
    case QMetaType::QDate:
        return lab::text::formatDate(value.toDate());
    case QMetaType::Double:
    case QMetaType::Float:
    {
        // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 shows as 0.3, and
        // sameShownValues then finds it equal to 0.3. Very large numbers get a capital E, as in
        // 1E+20.
        QString s = QString::number(value.toDouble(), 'g', 15);
        s.replace(QLatin1Char('e'), QLatin1Char('E'));
        return s;
    }
    default:
        return value.toString();
    }
}

} // namespace lab::db
