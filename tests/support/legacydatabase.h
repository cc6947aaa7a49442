#pragma once

// Writes a small file in the older desktop-database format (4 KB pages, text
// in UCS-2), from the published description of that format: a header page, a
// page of usage maps, the system catalogue's definition and rows, and one
// table's definition and rows. Only what a reader needs to find the table and
// read its rows is written; nothing is compressed, indexed or encrypted.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <numeric>

namespace lab::test {

namespace legacy {

inline constexpr int PageSize = 4096;
enum ColumnType : char { Int = 0x03, Long = 0x04, Text = 0x0a, Ole = 0x0b };

struct Column
{
    const char *name;
    ColumnType type;
    int size; // bytes
};

inline void put16(QByteArray &b, int at, int v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}

inline void put32(QByteArray &b, int at, quint32 v)
{
    put16(b, at, int(v & 0xffff));
    put16(b, at + 2, int(v >> 16));
}

inline QByteArray ucs2(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

inline bool isFixed(ColumnType type)
{
    return type == Int || type == Long;
}

// The header page. The block after 0x18 is stored masked with a stream
// cipher (RC4, key C7 DA 39 6B); the stream itself unmasks to zeros: no
// database key, so no page is encrypted.
inline QByteArray headerPage()
{
    QByteArray page(PageSize, '\0');
    page[1] = 1;
    page.replace(4, 15, "Standard Jet DB");
    page[0x14] = 1; // the 4.0 version of the format
    const std::array<unsigned char, 4> key{0xC7, 0xDA, 0x39, 0x6B};
    std::array<unsigned char, 256> s;
    std::iota(s.begin(), s.end(), 0);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % key.size()]) & 0xff;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < 128; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        page[0x18 + n] = char(s[(s[i] + s[j]) & 0xff]);
    }
    return page;
}

// A page of rows: rows are stored from the end of the page backwards.
inline QByteArray rowPage(quint32 owner, const QList<QByteArray> &rows)
{
    QByteArray page(PageSize, '\0');
    page[0] = 0x01;
    page[1] = 0x01;
    put32(page, 4, owner);
    put16(page, 12, int(rows.size()));
    int end = PageSize;
    for (int r = 0; r < rows.size(); ++r) {
        const int start = end - int(rows[r].size());
        page.replace(start, rows[r].size(), rows[r]);
        put16(page, 14 + 2 * r, start);
        end = start;
    }
    put16(page, 2, end - (14 + 2 * int(rows.size())));
    return page;
}

// A usage map held in a row: type 0, first page 0, one bit per page.
inline QByteArray usageMap(int page)
{
    QByteArray map(64, '\0');
    if (page > 0)
        map[5 + page / 8] = char(1 << (page % 8));
    return map;
}

// A table's definition page; its maps are rows `mapRow` and `mapRow` + 1 of
// page 1.
inline QByteArray definitionPage(const QList<Column> &columns, int rows, int mapRow)
{
    QByteArray page(PageSize, '\0');
    page[0] = 0x02;
    page[1] = 0x01;
    put32(page, 16, quint32(rows));
    page[40] = 0x4e;
    int varColumns = 0;
    for (const Column &c : columns)
        varColumns += isFixed(c.type) ? 0 : 1;
    put16(page, 41, int(columns.size()));
    put16(page, 43, varColumns);
    put16(page, 45, int(columns.size()));
    put32(page, 55, (1u << 8) | quint32(mapRow));
    put32(page, 59, (1u << 8) | quint32(mapRow + 1));
    int at = 63;
    int fixedOffset = 0;
    int varNumber = 0;
    for (int i = 0; i < columns.size(); ++i, at += 25) {
        const Column &c = columns[i];
        page[at] = c.type;
        put16(page, at + 5, i);
        put16(page, at + 9, i);
        if (c.type == Text)
            put16(page, at + 11, 0x409);
        page[at + 15] = char(isFixed(c.type) ? 0x03 : 0x02);
        if (isFixed(c.type)) {
            put16(page, at + 21, fixedOffset);
            fixedOffset += c.size;
        } else {
            put16(page, at + 7, varNumber++);
        }
        put16(page, at + 23, c.size);
    }
    for (const Column &c : columns) {
        const QByteArray name = ucs2(QString::fromLatin1(c.name));
        QByteArray entry(2, '\0');
        put16(entry, 0, int(name.size()));
        entry += name;
        page.replace(at, entry.size(), entry);
        at += int(entry.size());
    }
    put32(page, 8, quint32(at - 8));
    put16(page, 2, PageSize - at - 8);
    return page;
}

// One row: the column count, fixed values, variable values, the end of
// data, the variable columns' offsets (last first), their count and the
// mask of columns that are not Null.
inline QByteArray row(const QList<Column> &columns, const QVariantList &values)
{
    QByteArray fixed;
    QByteArray variable;
    QList<int> offsets;
    int mask = 0;
    int varColumns = 0;
    for (const Column &c : columns)
        varColumns += isFixed(c.type) ? 0 : 1;
    int fixedSize = 0;
    for (const Column &c : columns)
        fixedSize += isFixed(c.type) ? c.size : 0;
    fixed.fill('\0', fixedSize);
    int fixedAt = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant &v = values[i];
        if (!v.isNull())
            mask |= 1 << i;
        if (isFixed(columns[i].type)) {
            if (columns[i].type == Long)
                put32(fixed, fixedAt, quint32(v.toInt()));
            else
                put16(fixed, fixedAt, v.toInt());
            fixedAt += columns[i].size;
        } else {
            offsets << 2 + fixedSize + int(variable.size());
            if (!v.isNull())
                variable += ucs2(v.toString());
        }
    }
    QByteArray r(2, '\0');
    put16(r, 0, int(columns.size()));
    r += fixed + variable;
    QByteArray tail(4 + 2 * varColumns, '\0');
    put16(tail, 0, int(r.size())); // the end of data
    for (int i = 0; i < varColumns; ++i)
        put16(tail, 2 + 2 * i, offsets[varColumns - 1 - i]);
    put16(tail, 2 + 2 * varColumns, varColumns);
    r += tail;
    r += char(mask & 0xff);
    return r;
}

} // namespace legacy

// Writes `file` holding the table `name` with `columns` and `rows` (one value
// per column; a Null value is a missing one). The rows must fit one page.
inline bool writeLegacyDatabase(const QString &file, const QString &name, const QList<legacy::Column> &columns,
                                const QList<QVariantList> &rows)
{
    using namespace legacy;
    const QList<Column> catalogue = {
        {"Id", Long, 4}, {"Name", Text, 510}, {"Type", Int, 2}, {"Flags", Long, 4}, {"LvProp", Ole, 0}};
    const int catalogueDefinition = 2, catalogueRows = 3, tableDefinition = 4, tableRows = 5;

    QList<QByteArray> stored;
    for (const QVariantList &r : rows)
        stored << row(columns, r);

    QByteArray bytes = headerPage();
    bytes += rowPage(0, {usageMap(catalogueRows), usageMap(0), usageMap(tableRows), usageMap(0)});
    bytes += definitionPage(catalogue, 1, 0);
    bytes += rowPage(catalogueDefinition, {row(catalogue, {tableDefinition, name, 1, 0, QVariant()})});
    bytes += definitionPage(columns, int(rows.size()), 2);
    bytes += rowPage(tableDefinition, stored);

    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

} // namespace lab::test
