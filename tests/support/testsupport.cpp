#include "testsupport.h"

#include <QStandardPaths>

namespace lab::test {

void isolateUserFolders()
{
    QStandardPaths::setTestModeEnabled(true);
}

} // namespace lab::test
