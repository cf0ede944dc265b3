// The user's macro library: one INI file per macro under ./modules/macro/, and the references
// that the profiles keep to its macros.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSettings;

class MacroLibrary {
public:
    static constexpr const char *defaultFolder = "./modules/macro/";
    // The profile slots whose "macro" group follows renames and is searched for uses.
    static constexpr int referencingProfiles = 6;
    // The profile slots and button positions whose macro slot numbers follow a deletion.
    static constexpr int renumberedProfiles = 5;
    static constexpr int renumberedButtons = 7;

    explicit MacroLibrary(const QString &folder = QString::fromLatin1(defaultFolder))
        : folder_(folder)
    {
    }

    // The file of a macro; empty for a name that is refused.
    QString filePath(const QString &name) const;
    bool exists(const QString &name) const;

    bool create(const QString &name, const QVariant &macroIndex) const;
    bool save(const QString &name, const QStringList &macros, const QVariant &repeat) const;
    // The action strings followed by the repeat count; empty when the file is missing.
    QStringList load(const QString &name) const;
    QVariant type(const QString &name) const;
    QVariant index(const QString &name) const;
    void setIndex(const QString &name, const QVariant &macroIndex) const;
    // Renames the file, then the references of the first six profiles follow it.
    bool rename(const QString &oldName, const QString &newName,
                const QList<QSettings *> &profiles) const;
    bool remove(const QString &name) const;
    // "Name", then the button positions bound to the macro in the first six profiles.
    QStringList usage(const QString &name, const QList<QSettings *> &profiles) const;
    // After the deletion of the macro at 1-based list position macroIndex: its buttons get
    // their default codes, later slots move down by one (profiles 0 to 4 but the current one).
    void renumber(int macroIndex, const QList<QSettings *> &profiles, int currentProfile) const;

private:
    QString folder_;
};
