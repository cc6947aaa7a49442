// Placeholder until the dues check lands.
#include "common/duescheck.h"
namespace lab {
bool CheckDuesCleared(qint32 &) { return true; }
void showDuesOutstanding() {}
} // namespace lab
