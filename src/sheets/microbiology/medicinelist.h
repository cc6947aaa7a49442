#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lab::microbiology {

struct Medicine
{
    QString code;
    QString name;
};

// A medicine list as a culture sheet keeps it while it is open: read once
// from the laboratory's list, in that list's order.
class MedicineList
{
public:
    MedicineList() = default;
    explicit MedicineList(QList<Medicine> rows) : m_rows(std::move(rows)) {}

    // The list kept in `table`, by `order` (a code orders without regard to
    // letter case; another column puts rows without a value first and
    // equal values by code). A list that cannot be read is empty: the sheet stays
    // usable, with nothing to pick or look up.
    static MedicineList read(const QString &table, const QString &order);

    const QList<Medicine> &rows() const { return m_rows; }

    // The name of the first medicine whose code is `typed` with the blanks
    // around it removed, in any letter case; none when no code is.
    std::optional<QString> nameOf(const QString &typed) const;

private:
    QList<Medicine> m_rows;
};

} // namespace lab::microbiology
