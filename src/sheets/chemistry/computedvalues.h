#pragma once

#include "platform/text/currency.h"

#include <QString>

namespace lab {
class ResultSheet;
}

// What the liver and protein sheets compute from the boxes typed.
namespace lab::chemistry {

// The whole text as a fixed-point amount where it is a plain number; a
// text the key filter lets through while it is typed ("", ".", "1/2",
// "1.2.3") counts by its leading number, so no keystroke fails.
text::Currency wholeFixed4(const QString &text);

// Indirect bilirubin, box `indirect`: total less direct, each as a whole
// fixed-point amount, while the direct value's leading number is not 0;
// "0.0" otherwise, and "Err?" beyond the range (showComputed). Its
// background turns red below 0, white otherwise.
void showIndirectBilirubin(ResultSheet &sheet, int total, int direct, int indirect);

} // namespace lab::chemistry
