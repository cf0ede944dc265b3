// Macro names become file names under ./modules/macro/: only names that stay a plain file
// name in that folder are taken.
#pragma once

#include <QString>

namespace macroname {

// False for an empty name, "." and "..", and names holding a slash, a backslash, NUL or
// another control character.
bool isSafe(const QString &name);
// isSafe(), with a debug line naming the refusing operation when the name is refused.
bool check(const QString &name, const char *operation);

} // namespace macroname
