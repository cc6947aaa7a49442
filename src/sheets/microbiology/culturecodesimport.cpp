/*
 * Describes the medicine list's table, columns and messages for the shared import, with a function
 * that converts each row read from the file. Code and name become text, the order a whole number,
 * and an order too large for its column throws.
 */
#include "sheets/microbiology/culturecodesimport.h"

#include "common/helpimport.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <limits>

namespace lab::microbiology {

namespace {

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A display order kept as a whole number, as the column holds it.
qint64 orderOf(const QVariant &value)
{
    const double order = text::val(textOf(value));
    // The bounds are those that still round into 32 bits: 2147483647.5 would round up out of
    // range, while -2147483648.5 rounds to the even -2147483648. Written as a negation, the test
    // also refuses NaN.
    if (!(order >= std::numeric_limits<qint32>::min() - 0.5 && order < std::numeric_limits<qint32>::max() + 0.5))
        throw lab::Error(ErrorCode::Overflow, QStringLiteral("Overflow"));
    return text::roundHalfEven(order);
}

} // namespace

void ImportCultureCodes(const QString &file, QWidget *sheet)
{
    static const helpdb::HelpImport codes{
        QStringLiteral("tblCultureHelp2"),
        {QStringLiteral("MediCode"), QStringLiteral("MedicineName"), QStringLiteral("dOrder")},
        QStringLiteral("Culture Codes"),
        QStringLiteral("Import Of New Culture Code Failed"),
        [](const QVariantList &row) -> QVariantList {
            // The values must stay in the order of the column names above.
            return {textOf(row.value(0)), textOf(row.value(1)), orderOf(row.value(2))};
        }};
    helpdb::importHelpTable(codes, file, sheet);
}

} // namespace lab::microbiology
