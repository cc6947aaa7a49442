#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

namespace lab::helpdb {

// A list the laboratory keeps (codes and their texts), replaced whole by the
// same table of a help database (see helpdatabase.h).
struct HelpImport
{
    QString table;        // its name in the file and in the laboratory's database
    QStringList columns;  // what is copied, in this order
    QString codes;        // what the messages call its rows: "Histo Codes"
    QString failureTitle; // the error box's title
    // A file row (the values of `columns`) as it is stored; none: as read.
    std::function<QVariantList(const QVariantList &)> stored = {};
};

// Replaces every row of the list by the file's rows, once the operator has
// confirmed the two counts, in one transaction: a failure leaves the old
// rows whole. A file with no rows is refused, as it would leave the list
// empty. `window` shows the wait pointer meanwhile; it may be null.
void importHelpTable(const HelpImport &import, const QString &file, QWidget *window);

} // namespace lab::helpdb
