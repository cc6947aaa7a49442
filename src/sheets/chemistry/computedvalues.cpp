/*
 * Turns typed texts into fixed-point amounts and keeps the indirect bilirubin box in step with
 * them, for the sheets that call it on each change.
 */
#include "sheets/chemistry/computedvalues.h"

#include "common/resultsheet.h"
#include "common/resultsheetnumbers.h"
#include "platform/text/numbers.h"

#include <QPalette>
#include <QWidget>

namespace lab::chemistry {

text::Currency wholeFixed4(const QString &text)
{
    if (const auto whole = text::Currency::parse(text))
        return *whole;
    // For "1/2" this gives 1.
    return leadingFixed4(text);
}

void showIndirectBilirubin(ResultSheet &sheet, int total, int direct, int indirect)
{
    // With total 1.2 and direct 0.4 the box gets 0.8.
    showComputed(sheet, indirect, [&] {
        if (text::val(sheet.fieldText(direct)) == 0)
            return QStringLiteral("0.0");
        return (wholeFixed4(sheet.fieldText(total)) - wholeFixed4(sheet.fieldText(direct))).toString();
    });
    // The colour is chosen from the box's new text, so this must follow showComputed.
    QWidget *box = sheet.testField(indirect);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, text::val(sheet.fieldText(indirect)) < 0 ? QColor(Qt::red) : QColor(Qt::white));
    box->setPalette(palette);
}

} // namespace lab::chemistry
