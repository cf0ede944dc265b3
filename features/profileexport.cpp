/*
 * write builds the export in a temporary file beside the target: a copy of the profile with its
 * export group cleared, then the listed macro names and each macro's loaded steps added. Only
 * after a clean sync is that file renamed over the target. Every failure returns false with a
 * debug line, and the temporary file goes with its QTemporaryFile object unless the rename
 * succeeded.
 */
#include "profileexport.h"

#include "macrolibrary.h"
#include "profilefile.h"
#include "safewrite.h"

#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QTemporaryFile>
#include <cstdio>

namespace profileexport {

bool write(const QString &profilePath, const QString &file, const QStringList &macroNames)
{
    // Created in the target's own folder, so the final rename stays within one file system.
    QTemporaryFile partial(file + QStringLiteral(".XXXXXX"));
    if (!partial.open()) {
        qDebug().noquote() << "profile export: cannot write beside" << file;
        return false;
    }
    // Closed so that the copy and QSettings can open the file by name; the object still owns it
    // and removes it on any early return.
    partial.close();
    if (!safewrite::copyFile(profilePath, partial.fileName(), "profile export"))
        return false;
    {
        QSettings exported(partial.fileName(), QSettings::IniFormat);
        // Drops whatever the copied profile held in the export group, so an export with no macro
        // names carries none.
        exported.remove(QLatin1String(profile::exportGroup));
        if (!macroNames.isEmpty()) {
            ProfileFile carried(exported);
            carried.setValue(profile::Key::ExportedMacroNames, macroNames);
            const MacroLibrary macros;
            for (int i = 0; i < macroNames.size(); ++i)
                carried.setValue(profile::Key::ExportedMacro, macros.load(macroNames[i]), i);
        }
        exported.sync();
        if (exported.status() != QSettings::NoError) {
            qDebug().noquote() << "profile export: cannot write" << file;
            return false;
        }
    }
    // The settings object has gone out of scope by here, so nothing of it writes the temporary
    // file after the rename.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(file).constData()) != 0) {
        qDebug().noquote() << "profile export: cannot replace" << file;
        return false;
    }
    // Set only after a successful rename, so the object no longer removes the file now held under
    // the target's name.
    partial.setAutoRemove(false);
    return true;
}

} // namespace profileexport
