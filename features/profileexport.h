// An exported profile (.pf): a copy of a profile file with the macros it names carried in the
// group that only an export holds.
#pragma once

#include <QString>
#include <QStringList>

namespace profileexport {

// Writes the profile file at profilePath, with the library's macros of macroNames, to file. The
// export is built beside file and renamed over it once complete, so that a failed export leaves
// file as it was. False, with a debug line, when it cannot be read or written.
bool write(const QString &profilePath, const QString &file, const QStringList &macroNames);

} // namespace profileexport
