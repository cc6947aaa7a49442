#pragma once

namespace lab::test {
// Points the user's settings and data folders at a private temporary tree,
// so no test reads or writes the real user's files.
void isolateUserFolders();
}
