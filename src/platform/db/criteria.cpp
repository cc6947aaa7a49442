/*
 * Holds a filter condition for rows as a tree, which is put together in code, read from text or
 * written back as text, and then tested against rows. Nodes are not changed once they belong to a
 * condition, so combined conditions share their subtrees instead of copying them. Before rows are
 * tested the tree is compiled against a list of fields: names become column positions and each
 * literal is converted once to a form that suits its column. The compiled tests then run per row,
 * comparing cells directly where the types agree and through a QVariant otherwise. A condition
 * without a root is empty and matches every row.
 */
#include "platform/db/criteria.h"

#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"

#include <QDateTime>

namespace lab::db {

using lab::text::Currency;

// One node of the tree. A Compare node uses field, op and value; And and Or nodes use only left
// and right, and both are then set, since the code that walks the tree follows them without a
// check.
struct Criteria::Node
{
    enum class Kind { Compare, And, Or } kind = Kind::Compare;
    QString field;
    Op op = Op::Equal;
    QVariant value;      // Null literal: invalid
    bool dateLiteral = false; // written between # signs
    std::shared_ptr<const Node> left, right;
};

Criteria::Criteria() = default;

// Takes a finished tree. A null root is allowed and stands for the empty condition.
Criteria::Criteria(std::shared_ptr<const Node> root)
    : m_root(std::move(root))
{
}

// Makes a tree of a single leaf. Neither the field name nor the type of the value is checked here;
// that happens when the condition is compiled against real fields.
Criteria Criteria::compare(const QString &field, Op op, const QVariant &value)
{
    auto node = std::make_shared<Node>();
    node->field = field;
    node->op = op;
    node->value = value;
    return Criteria(node);
}

// An invalid value asks for rows where the field is null, unlike SQL, where "= NULL" matches
// nothing.
Criteria Criteria::equals(const QString &field, const QVariant &value)
{
    return compare(field, Op::Equal, value);
}

// The pattern has to cover the whole text, ignoring case; * and % each stand for any run of
// characters, even none (see likeMatch).
Criteria Criteria::like(const QString &field, const QString &pattern)
{
    return compare(field, Op::Like, pattern);
}

// Looks for the text anywhere in the field, ignoring case. Wildcards have no meaning here, so
// "50%" finds a literal percent sign.
Criteria Criteria::contains(const QString &field, const QString &text)
{
    return compare(field, Op::Contains, text);
}

// Joins two trees under a new node. An empty side drops out and the other is returned as it is, so
// a filter can be built up in a loop from an empty Criteria. This holds for Or as well: empty || x
// is x, although the empty condition by itself matches every row.
static Criteria combine(std::shared_ptr<const Criteria::Node> a, std::shared_ptr<const Criteria::Node> b,
                        Criteria::Node::Kind kind, Criteria (*make)(std::shared_ptr<const Criteria::Node>))
{
    if (!a)
        return make(b);
    if (!b)
        return make(a);
    auto node = std::make_shared<Criteria::Node>();
    node->kind = kind;
    node->left = std::move(a);
    node->right = std::move(b);
    return make(node);
}

Criteria Criteria::operator&&(const Criteria &other) const
{
    return combine(m_root, other.m_root, Node::Kind::And, [](std::shared_ptr<const Node> n) { return Criteria(n); });
}

Criteria Criteria::operator||(const Criteria &other) const
{
    return combine(m_root, other.m_root, Node::Kind::Or, [](std::shared_ptr<const Node> n) { return Criteria(n); });
}

// The word operators carry their own blanks, because nodeText puts field, operator and value
// together without any: "Id=5", but "Name like 'A*'".
static QString opText(Criteria::Op op)
{
    switch (op) {
    case Criteria::Op::Equal: return QStringLiteral("=");
    case Criteria::Op::NotEqual: return QStringLiteral("<>");
    case Criteria::Op::Less: return QStringLiteral("<");
    case Criteria::Op::LessEqual: return QStringLiteral("<=");
    case Criteria::Op::Greater: return QStringLiteral(">");
    case Criteria::Op::GreaterEqual: return QStringLiteral(">=");
    case Criteria::Op::Like: return QStringLiteral(" like ");
    case Criteria::Op::Contains: return QStringLiteral(" contains ");
    }
    return {};
}

// Writes a subtree by recursion. Every And and Or gets its own parentheses, so the grouping does
// not depend on precedence when the text is read again: (A=1 or B=2) and C=3 becomes "((A=1 Or
// B=2) And C=3)".
static QString nodeText(const Criteria::Node &n)
{
    using Kind = Criteria::Node::Kind;
    if (n.kind != Kind::Compare) {
        const QString joiner = n.kind == Kind::And ? QStringLiteral(" And ") : QStringLiteral(" Or ");
        return QLatin1Char('(') + nodeText(*n.left) + joiner + nodeText(*n.right) + QLatin1Char(')');
    }
    QString value;
    if (isNullValue(n.value)) {
        value = QStringLiteral("Null");
    } else if (n.value.typeId() == QMetaType::QString) {
        // Apostrophes are doubled, as parseValue expects: O'Brien is written 'O''Brien'. Left
        // single, the apostrophe would end the text after the O.
        QString s = n.value.toString();
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        value = QLatin1Char('\'') + s + QLatin1Char('\'');
    } else {
        value = valueText(n.value);
    }
    return n.field + opText(n.op) + value;
}

// The empty condition gives an empty string, which parse() turns back into the empty condition.
QString Criteria::toString() const
{
    return m_root ? nodeText(*m_root) : QString();
}

// ---- parsing -------------------------------------------------------------

namespace {

// A recursive descent parser with one method per level of precedence: parseOr calls parseAnd,
// which calls parseFactor, which goes back to parseOr for parentheses. m_pos only moves forward,
// and an error leaves by exception. The text is held as a view, so it must outlive the parser.
class Parser
{
public:
    explicit Parser(QStringView text)
        : m_text(text)
    {
    }

    // A condition that ends before the text does is an error: "A=1 B=2" fails at the B rather than
    // dropping the second comparison.
    std::shared_ptr<const Criteria::Node> parseAll()
    {
        auto node = parseOr();
        skipBlanks();
        if (m_pos != m_text.size())
            fail(QStringLiteral("unexpected text"));
        return node;
    }

private:
    // Reports the place where reading stopped, counted from 1 for the user.
    [[noreturn]] void fail(const QString &why) const
    {
        throw lab::Error(ErrorCode::BadArguments,
                         QStringLiteral("The condition \"%1\" cannot be read (%2 at position %3).")
                             .arg(m_text.toString(), why)
                             .arg(m_pos + 1));
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // Takes the word only if it stands alone, in any case: "orders" is not read as "or" followed
    // by "ders". Without a match only blanks have been skipped, so the caller can go on to try
    // something else.
    bool keyword(QLatin1String word)
    {
        skipBlanks();
        const qsizetype end = m_pos + word.size();
        if (end > m_text.size() || m_text.mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        if (end < m_text.size() && (m_text[end].isLetterOrNumber() || m_text[end] == QLatin1Char('_')))
            return false;
        m_pos = end;
        return true;
    }

    std::shared_ptr<const Criteria::Node> join(std::shared_ptr<const Criteria::Node> a,
                                               std::shared_ptr<const Criteria::Node> b, Criteria::Node::Kind kind)
    {
        auto node = std::make_shared<Criteria::Node>();
        node->kind = kind;
        node->left = std::move(a);
        node->right = std::move(b);
        return node;
    }

    // The loosest level: "A=1 or B=2 and C=3" is read as A=1 or (B=2 and C=3), because parseAnd
    // has already taken both sides of the "and". Repeated words group to the left.
    std::shared_ptr<const Criteria::Node> parseOr()
    {
        auto node = parseAnd();
        while (keyword(QLatin1String("or")))
            node = join(node, parseAnd(), Criteria::Node::Kind::Or);
        return node;
    }

    std::shared_ptr<const Criteria::Node> parseAnd()
    {
        auto node = parseFactor();
        while (keyword(QLatin1String("and")))
            node = join(node, parseFactor(), Criteria::Node::Kind::And);
        return node;
    }

    // Reads a condition in parentheses or a single comparison. Inside parentheses reading starts
    // again at parseOr, so an "or" in there binds before an "and" outside.
    std::shared_ptr<const Criteria::Node> parseFactor()
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('(')) {
            ++m_pos;
            auto node = parseOr();
            skipBlanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != QLatin1Char(')'))
                fail(QStringLiteral("missing )"));
            ++m_pos;
            return node;
        }
        auto node = std::make_shared<Criteria::Node>();
        node->field = parseField();
        node->op = parseOp();
        parseValue(*node);
        return node;
    }

    // Reads a plain name of letters, digits and underscores, or one in brackets, which may hold
    // blanks and other signs. After a dot the loop starts over and replaces the name, so "[Order
    // Details].Qty" gives Qty.
    QString parseField()
    {
        skipBlanks();
        QString name;
        for (;;) {
            if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('[')) {
                const qsizetype close = m_text.indexOf(QLatin1Char(']'), m_pos);
                if (close < 0)
                    fail(QStringLiteral("missing ]"));
                name = m_text.mid(m_pos + 1, close - m_pos - 1).toString();
                m_pos = close + 1;
            } else {
                const qsizetype start = m_pos;
                while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_')))
                    ++m_pos;
                // Nothing was taken, as in "=5" or after a trailing dot.
                if (start == m_pos)
                    fail(QStringLiteral("a field name is expected"));
                name = m_text.mid(start, m_pos - start).toString();
            }
            // "Table.Column": the recordset knows its columns by the plain name.
            if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('.')) {
                ++m_pos;
                continue;
            }
            return name;
        }
    }

    Criteria::Op parseOp()
    {
        skipBlanks();
        if (keyword(QLatin1String("like")))
            return Criteria::Op::Like;
        // Tries a sign at the current position and moves past it only on a match. Blanks are not
        // skipped, so "< =" is not read as "<=".
        auto next = [&](QLatin1String s) {
            if (m_text.mid(m_pos).startsWith(s)) {
                m_pos += s.size();
                return true;
            }
            return false;
        };
        // The signs of two characters must be tried before those of one. Otherwise "<=5" would be
        // read as "<" and leave "=5", which is no value.
        if (next(QLatin1String("<>")))
            return Criteria::Op::NotEqual;
        if (next(QLatin1String("<=")))
            return Criteria::Op::LessEqual;
        if (next(QLatin1String(">=")))
            return Criteria::Op::GreaterEqual;
        if (next(QLatin1String("=")))
            return Criteria::Op::Equal;
        if (next(QLatin1String("<")))
            return Criteria::Op::Less;
        if (next(QLatin1String(">")))
            return Criteria::Op::Greater;
        fail(QStringLiteral("a comparison is expected"));
    }

    // Reads the literal without knowing the field's type: quoted text and dates between # signs
    // stay strings, and numbers become doubles. compileNode converts them once the column is
    // known.
    void parseValue(Criteria::Node &node)
    {
        skipBlanks();
        if (m_pos >= m_text.size())
            fail(QStringLiteral("a value is expected"));
        // The opening sign is kept because only the same sign closes the text: "it's" in double
        // quotes needs no doubling.
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#')) {
            QString value;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(QStringLiteral("unclosed text"));
                if (m_text[m_pos] == c) {
                    // A doubled delimiter stands for itself inside quotes.
                    if (c != QLatin1Char('#') && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == c) {
                        value += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                value += m_text[m_pos++];
            }
            node.value = value;
            node.dateLiteral = c == QLatin1Char('#');
            return;
        }
        if (keyword(QLatin1String("null"))) {
            // An invalid QVariant is the null literal, so "Field = null" finds the rows where the
            // field is empty.
            node.value = QVariant();
            return;
        }
        if (keyword(QLatin1String("true"))) {
            node.value = true;
            return;
        }
        if (keyword(QLatin1String("false"))) {
            node.value = false;
            return;
        }
        const qsizetype start = m_pos;
        if (c == QLatin1Char('-') || c == QLatin1Char('+'))
            ++m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.')))
            ++m_pos;
        bool ok = false;
        const double number = m_text.mid(start, m_pos - start).toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("a value is expected"));
        node.value = number;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace

// Blank text is no error but the empty condition; anything else must parse completely or it
// throws.
Criteria Criteria::parse(QStringView text)
{
    if (text.trimmed().isEmpty())
        return Criteria();
    return Criteria(Parser(text).parseAll());
}

// ---- evaluation ------------------------------------------------------------

bool likeMatch(QStringView text, QStringView pattern)
{
    // Split the pattern at its wildcards; the pieces must appear in order,
    // the first at the start and the last at the end unless a wildcard
    // stands there.
    auto isWild = [](QChar c) { return c == QLatin1Char('*') || c == QLatin1Char('%'); };
    // p walks the pattern and t counts the characters of the text already used. For "ab*cd*ef" on
    // "abXcdYef", "ab" sets t to 2, "cd" is found at 3 and sets it to 5, and "ef" closes the text
    // at 8. An empty pattern matches only empty text, while "*" matches anything.
    qsizetype p = 0, t = 0;
    bool anchored = true;
    while (p < pattern.size()) {
        if (isWild(pattern[p])) {
            anchored = false;
            ++p;
            continue;
        }
        qsizetype end = p;
        while (end < pattern.size() && !isWild(pattern[end]))
            ++end;
        const QStringView piece = pattern.mid(p, end - p);
        const bool last = end == pattern.size();
        // Only a piece with no wildcard before it comes here. A pattern without wildcards is one
        // such piece, and the check at the end then asks that nothing is left over: "abc" does not
        // match "abcd".
        if (anchored) {
            if (!text.mid(t).startsWith(piece, Qt::CaseInsensitive))
                return false;
            t += piece.size();
        } else if (last) {
            // The last piece must fit into the text not used yet, so pieces cannot overlap:
            // "ab*ba" does not match "aba", where one character remains after "ab".
            if (text.size() - t < piece.size() || !text.mid(t).endsWith(piece, Qt::CaseInsensitive))
                return false;
            t = text.size();
        } else {
            // The first place found is enough, since it leaves the most text for the pieces that
            // follow.
            const qsizetype at = text.indexOf(piece, t, Qt::CaseInsensitive);
            if (at < 0)
                return false;
            t = at + piece.size();
        }
        anchored = false;
        p = end;
    }
    // A pattern ending in a piece must reach the end of the text.
    return t == text.size() || (!pattern.isEmpty() && isWild(pattern.back()));
}

// A node made ready for testing. For a Compare node, value tells which of the literal members
// counts; text serves Text, Pattern and Contains alike. Each node owns its children, as compiled
// trees are not shared.
struct CompiledCriteria::Test
{
    enum class Kind { And, Or, Compare } kind = Kind::Compare;
    enum class Value { Null, Text, Number, Money, Flag, Date, Pattern, Contains } value = Value::Null;
    std::unique_ptr<Test> left, right;
    int field = -1;
    Criteria::Op op = Criteria::Op::Equal;
    QString text;
    double number = 0;
    // The raw integer of a Currency, so amounts are compared exactly and not as doubles.
    qint64 money = 0;
    bool flag = false;
    QDateTime date;

    // Applies op to two values of one type. Like and Contains have no order, and compileNode gives
    // them value kinds that do not come through here.
    template<typename T>
    bool ordered(const T &a, const T &b) const
    {
        switch (op) {
        case Criteria::Op::Equal: return a == b;
        case Criteria::Op::NotEqual: return a != b;
        case Criteria::Op::Less: return a < b;
        case Criteria::Op::LessEqual: return a <= b;
        case Criteria::Op::Greater: return a > b;
        case Criteria::Op::GreaterEqual: return a >= b;
        case Criteria::Op::Like:
        case Criteria::Op::Contains: return false;
        }
        return false;
    }

    // Tests a subtree against a row; And and Or skip the right side when the left decides. A
    // comparison settles nulls first, then tries the cell's own type without building a QVariant,
    // and falls back to the QVariant overload for any pairing left.
    bool matches(const RowCells &row) const
    {
        switch (kind) {
        case Kind::And:
            return left->matches(row) && right->matches(row);
        case Kind::Or:
            return left->matches(row) || right->matches(row);
        case Kind::Compare:
            break;
        }
        const CellView cell = row.cell(field);
        // A null can also arrive wrapped in a QVariant, so the cell's kind alone does not tell.
        const bool null = cell.kind == CellView::Kind::Null || (cell.other && isNullValue(*cell.other));
        // Against the null literal only = and <> can hold; "Field < null" matches no row.
        if (value == Value::Null)
            return op == Criteria::Op::Equal ? null : (op == Criteria::Op::NotEqual && !null);
        // A null cell fails every comparison with a value, as in SQL. That includes <>: "A <> 5"
        // leaves out the rows where A is null.
        if (null)
            return false;
        if (cell.kind == CellView::Kind::Text) {
            switch (value) {
            case Value::Pattern: return likeMatch(cell.text, text);
            case Value::Contains: return cell.text.contains(text, Qt::CaseInsensitive);
            // compare() gives a negative number, zero or a positive one, and testing that against
            // 0 with the same operator gives the answer: "abc" < "abd" becomes -1 < 0.
            case Value::Text: return ordered(cell.text.compare(text, Qt::CaseInsensitive), 0);
            default: break;
            }
        }
        switch (value) {
        case Value::Number:
            if (cell.kind == CellView::Kind::Whole)
                return ordered(double(cell.number), number);
            if (cell.kind == CellView::Kind::Double)
                return ordered(cell.real, number);
            break;
        case Value::Money:
            if (cell.kind == CellView::Kind::Money)
                return ordered(cell.number, money);
            break;
        case Value::Flag:
            if (cell.kind == CellView::Kind::Flag)
                return ordered(cell.number != 0, flag);
            break;
        case Value::Date:
            // Milliseconds since the epoch are compared directly only for a literal in UTC; with
            // another time spec both sides are compared as QDateTime below.
            if (cell.kind == CellView::Kind::Date && date.timeSpec() == Qt::UTC)
                return ordered(cell.number, date.toMSecsSinceEpoch());
            break;
        default:
            break;
        }
        return matches(toVariant(cell));
    }

    // The slower comparison, which converts the cell's value to the kind of the literal. It relies
    // on the row overload having dealt with nulls, so the Null case is not a real test here.
    bool matches(const QVariant &v) const
    {
        switch (value) {
        case Value::Pattern:
            // Values that are not text are compared in their written form, which lets like and
            // contains work on number and date columns too.
            return likeMatch(v.typeId() == QMetaType::QString ? v.toString() : valueText(v), text);
        case Value::Contains:
            return (v.typeId() == QMetaType::QString ? v.toString() : valueText(v)).contains(text, Qt::CaseInsensitive);
        case Value::Text: {
            const int c = (v.typeId() == QMetaType::QString ? v.toString() : valueText(v))
                              .compare(text, Qt::CaseInsensitive);
            return ordered(c, 0);
        }
        case Value::Number:
            return ordered(v.toDouble(), number);
        case Value::Money: {
            // A Currency gives its raw integer directly; another type goes through double and is
            // brought to the same scale first.
            const qint64 raw = v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().raw()
                                                                               : Currency::fromDouble(v.toDouble()).raw();
            return ordered(raw, money);
        }
        case Value::Flag:
            return ordered(v.toBool(), flag);
        case Value::Date:
            return ordered(v.toDateTime(), date);
        case Value::Null:
            break;
        }
        return false;
    }
};

// Builds the test for a subtree, in the same shape. Unknown fields and comparisons that cannot be
// made throw here, before a row is looked at.
static std::unique_ptr<CompiledCriteria::Test> compileNode(const Criteria::Node &node, const QList<FieldInfo> &fields)
{
    using Test = CompiledCriteria::Test;
    auto test = std::make_unique<Test>();
    if (node.kind != Criteria::Node::Kind::Compare) {
        test->kind = node.kind == Criteria::Node::Kind::And ? Test::Kind::And : Test::Kind::Or;
        test->left = compileNode(*node.left, fields);
        test->right = compileNode(*node.right, fields);
        return test;
    }
    // Names are compared without regard to case. The loop does not stop at a match, so of several
    // fields with the same name the last is used.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(node.field, Qt::CaseInsensitive) == 0)
            test->field = i;
    if (test->field < 0)
        throw lab::Error(ErrorCode::ItemNotFound,
                         QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                        "ordinal: %1.")
                             .arg(node.field));
    test->op = node.op;
    const FieldInfo &field = fields[test->field];
    // Null comes before the operator and the column type, so it works for every type: a document
    // column can be tested for null, though = with a value throws further down.
    if (isNullValue(node.value)) {
        test->value = Test::Value::Null;
        return test;
    }
    // Contains and Like are settled before the column type is looked at, so the literal stays text
    // and is not converted to a number or a date.
    if (node.op == Criteria::Op::Contains) {
        test->value = Test::Value::Contains;
        test->text = valueText(node.value);
        return test;
    }
    if (node.op == Criteria::Op::Like) {
        test->value = Test::Value::Pattern;
        test->text = valueText(node.value);
        return test;
    }
    switch (field.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        test->value = Test::Value::Text;
        test->text = valueText(node.value);
        break;
    case ColumnType::Currency:
        test->value = Test::Value::Money;
        test->money = coerce(node.value, field).value<Currency>().raw();
        break;
    case ColumnType::YesNo:
        test->value = Test::Value::Flag;
        test->flag = coerce(node.value, field).toBool();
        break;
    case ColumnType::DateTime:
        test->value = Test::Value::Date;
        test->date = coerce(node.value, field).toDateTime();
        break;
    case ColumnType::Ole:
        throw lab::Error(ErrorCode::BadArguments,
                         QStringLiteral("The field %1 holds a document and cannot be compared.").arg(field.name));
    default: {
        // Compare numbers as numbers, without rounding the value to the
        // field's type: "TestId = 5.5" matches nothing.
        FieldInfo asDouble = field;
        asDouble.type = ColumnType::Double;
        const QVariant converted = coerce(node.value, asDouble);
        // A literal that converts to null is treated like the null literal: = then finds the empty
        // fields.
        if (isNullValue(converted)) {
            test->value = Test::Value::Null;
        } else {
            test->value = Test::Value::Number;
            test->number = converted.toDouble();
        }
        break;
    }
    }
    return test;
}

// The tests keep positions in this list of fields, so the rows given to matches() must have their
// columns in the same order. Literals are copied into the tests, and the Criteria need not be
// kept.
CompiledCriteria::CompiledCriteria(const Criteria &criteria, const QList<FieldInfo> &fields)
{
    if (criteria.m_root)
        m_root = compileNode(*criteria.m_root, fields);
}

// Defaulted here, below the definition of Test, because destroying a Test takes its complete type.
CompiledCriteria::~CompiledCriteria() = default;
CompiledCriteria::CompiledCriteria(CompiledCriteria &&) noexcept = default;
CompiledCriteria &CompiledCriteria::operator=(CompiledCriteria &&) noexcept = default;

// Without a root there is nothing to fail, so the empty condition lets every row through.
bool CompiledCriteria::matches(const RowCells &row) const
{
    return !m_root || m_root->matches(row);
}

} // namespace lab::db
