#pragma once

#include "platform/db/schema.h"

#include <QString>
#include <QVariant>

namespace lab::db {

// What a recordset knows of one of its fields.
struct FieldInfo
{
    QString name;
    ColumnType type = ColumnType::Text;
    int definedSize = 0;
    int baseColumn = -1; // index of the column in the table rows are written to; -1: not written
};

FieldInfo fieldInfoFor(const QString &name, const Column &column);

// Converts a value assigned to a field into the field's type, as the data
// layer always did: text to numbers, money, dates (day/month/year) and Yes/No.
// Blank text given to a field that is not text becomes Null. A value that does
// not convert raises lab::Error (type mismatch, overflow, too long).
QVariant coerce(const QVariant &value, const FieldInfo &field);

// A value as text, as a window shows it in a box: money and numbers without
// grouping, dates day/month/year, Yes/No as "True"/"False", Null as "".
QString valueText(const QVariant &value);

bool isNullValue(const QVariant &value);

// Whether two rows hold the same values as a window shows them, Null apart
// from an empty text: how a save compares what it loaded with what is
// stored now.
bool sameShownValues(const QVariantList &a, const QVariantList &b);

// One stored value seen where it lies, without a QVariant of its own: whole
// numbers, Yes/No (0/1), money (Currency's raw units) and dates (the
// wall-clock time's milliseconds, read as UTC) in `number`; a Double in
// `real`; text in `text`; anything else in `other`.
struct CellView
{
    enum class Kind : quint8 { Null, Whole, Double, Money, Flag, Date, Text, Other };
    Kind kind = Kind::Null;
    qint64 number = 0;
    double real = 0;
    QStringView text;
    const QVariant *other = nullptr;
};

QVariant toVariant(const CellView &cell);

} // namespace lab::db
