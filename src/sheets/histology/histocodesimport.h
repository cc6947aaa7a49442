#pragma once

#include <QString>

class QWidget;

namespace lab::histology {

// Replaces every histology code text (tblHistoTextHelp) by the rows of the
// same table in a help database, once the operator has confirmed the two
// counts: in one transaction, so a failure leaves the old texts whole.
void ImportHistoCodes(const QString &file, QWidget *sheet);

} // namespace lab::histology
