#pragma once

#include <QString>

class QWidget;

namespace lab::microbiology {

// Replaces the second culture sheet's medicine list (tblCultureHelp2) by the
// rows of the same table in a help database, once the operator has
// confirmed the two counts, in one transaction. The display order is the
// leading number of the file's value (0 when it has none).
void ImportCultureCodes(const QString &file, QWidget *sheet);

} // namespace lab::microbiology
