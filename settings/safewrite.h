// Writing a settings file so that a failed write leaves the previous file whole: the new
// content goes to a temporary file beside the target, which replaces the target by a rename
// only once it is complete. A failure is written to the debug output as
// "<what>: cannot write <file>: <reason>" and returned, so the caller can tell the user.
#pragma once

#include <QByteArray>
#include <QString>

class QSettings;

namespace safewrite {

// Makes content the whole of path.
bool writeFile(const QString &path, const QByteArray &content, const char *what);

// Makes target a byte copy of source; false when source cannot be read.
bool copyFile(const QString &source, const QString &target, const char *what);

// Writes the pending changes of settings (and of any other object open on its file) now,
// through a temporary file; the result is this write's, whatever failed before.
bool sync(QSettings &settings, const char *what);

} // namespace safewrite
