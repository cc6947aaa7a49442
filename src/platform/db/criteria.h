#pragma once

#include "platform/db/values.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace lab::db {

// A condition on a recordset's rows, for Find and Filter. It is evaluated in
// memory, never sent to SQL. Text written in the program ("ShiftId=3",
// "CategoryId='ABC'", "TestId<>5 And TestId<>7", "Name like '*text*'") is
// parsed; anything a user typed is passed as a typed value through compare()
// or like(), so no typed text can change what the condition means.
//
// Text compares without case. In like patterns "*" and "%" match any run of
// characters. A comparison with a Null field is false, except "= Null" and
// "<> Null".
class Criteria
{
public:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like, Contains };

    Criteria(); // matches every row
    static Criteria parse(QStringView text); // lab::Error BadArguments when malformed
    static Criteria compare(const QString &field, Op op, const QVariant &value);
    static Criteria equals(const QString &field, const QVariant &value);
    static Criteria like(const QString &field, const QString &pattern);
    // The field's text holds `text` anywhere, every character taken as itself.
    static Criteria contains(const QString &field, const QString &text);

    Criteria operator&&(const Criteria &other) const;
    Criteria operator||(const Criteria &other) const;

    bool isEmpty() const { return !m_root; }
    QString toString() const;

    struct Node;

private:
    explicit Criteria(std::shared_ptr<const Node> root);
    std::shared_ptr<const Node> m_root;
    friend class CompiledCriteria;
};

// A row's values as Find and Filter read them, one field at a time.
class RowCells
{
public:
    virtual CellView cell(int field) const = 0;

protected:
    ~RowCells() = default;
};

// Criteria bound to a recordset's fields: names resolved and values converted
// once, so rows are tested quickly.
class CompiledCriteria
{
public:
    CompiledCriteria() = default;
    CompiledCriteria(const Criteria &criteria, const QList<FieldInfo> &fields);
    ~CompiledCriteria();
    CompiledCriteria(CompiledCriteria &&) noexcept;
    CompiledCriteria &operator=(CompiledCriteria &&) noexcept;

    bool matches(const RowCells &row) const;

    struct Test;

private:
    std::unique_ptr<Test> m_root;
};

// Like-pattern match, "*" and "%" for any run, without case.
bool likeMatch(QStringView text, QStringView pattern);

} // namespace lab::db
