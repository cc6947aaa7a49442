/*
 * Turns a score typed into the result box of the vHer2Neu sheet into its verdict and printed
 * description. The constructor gives ResultSheet three boxes, and boxChanged() looks the typed
 * text up in a fixed table, then overwrites the first two boxes from the matching entry.
 */
#include "sheets/histology/fher2neu.h"

#include <QAbstractButton>

namespace lab::histology {

namespace {

// One line of the lookup: the code is compared with the typed text, the verdict replaces it, and
// the description goes to the comments.
struct Score
{
    const char *code;
    const char *verdict;
    const char *description;
};

// The laboratory's wording of each score, as it prints.
const Score Scores[] = {
    {"0", "Negative", "Score 0\r\n(no staining observed or membrane staining in less than 10% of tumor cells)"},
    {"1", "Negative",
     "Score 1+\r\n(faint/barely perceptible incomplete membrane staining detected in more\r\nthan 10% of tumor cells)"},
    {"2", "Positive", "Score 2+\r\n(week to moderate complete membrane staining in more than 10% of tumor cells)"},
    {"3", "Positive", "Score 3+\r\n(strong complete membrane staining in more than 10% of tumor cells)"},
};

SheetDescription her2neu()
{
    SheetDescription d;
    d.table = QStringLiteral("vHer2Neu");
    SheetBox result;
    result.caption = QStringLiteral("Result");
    result.hint = QStringLiteral("Score: 0,1 => Negative. 2,3 => Positive.");
    SheetBox comments;
    comments.caption = QStringLiteral("Comments");
    comments.multiLine = true;
    comments.lines = 3;
    SheetBox remarks;
    remarks.caption = QStringLiteral("Remarks");
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 3;
    remarks.fontPoints = 12;
    // boxChanged() addresses the result as 0 and the comments as 1, so these two must stay first
    // and in this order.
    d.boxes = {result, comments, remarks};
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.hints = true;
    return d;
}

} // namespace

FHer2Neu::FHer2Neu(QWidget *parent)
    : ResultSheet(her2neu(), parent)
{
}

// Writing the verdict may bring another call for box 0, which ends by itself, as neither
// "Negative" nor "Positive" is a code.
void FHer2Neu::boxChanged(int i)
{
    // A stored row is shown with the focus on the save button: it is never rewritten.
    if (i != 0 || qobject_cast<QAbstractButton *>(focusWidget()))
        return;
    // Blanks around the score are ignored, but the rest must match exactly: " 2 " gives "Positive"
    // and the "Score 2+" text, while "2+" matches nothing and stays as typed. A match replaces
    // whatever the comments held.
    const QString typed = fieldText(0).trimmed();
    for (const Score &score : Scores) {
        if (typed == QLatin1String(score.code)) {
            setFieldText(0, QString::fromLatin1(score.verdict));
            setFieldText(1, QString::fromLatin1(score.description));
            return;
        }
    }
}

} // namespace lab::histology
