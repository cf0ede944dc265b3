// Macro names become file names under ./modules/macro/: only names that stay a plain file
// name in that folder are taken.
#pragma once

#include <QString>

namespace macroname {

// The longest name in UTF-8 bytes: with ".bin" and the ".XXXXXX" of the temporary file that the
// settings library writes beside the macro's, it stays within the 255 bytes a file system takes
// for a file name.
inline constexpr int maxBytes = 255 - 11;

// False for an empty name, "." and "..", names holding a slash, a backslash, NUL or another
// control character, and names longer than maxBytes.
bool isSafe(const QString &name);
// isSafe(), with a debug line naming the refusing operation when the name is refused.
bool check(const QString &name, const char *operation);

} // namespace macroname
