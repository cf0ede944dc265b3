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
    // The longest macro read: the mouse's 128-byte block plays at most 61 events, so more steps
    // than this are damage; the first ones are kept.
    static constexpr int maxSteps = 1024;
    // The largest library loaded: a button's function code holds a macro's list position in one
    // byte. Further names of the name list are left out.
    static constexpr int maxMacros = 256;
    // The profile slots whose "macro" group follows renames and is searched for uses.
    static constexpr int referencingProfiles = 6;
    // The profile slots and button positions whose macro slot numbers follow a deletion.
    static constexpr int renumberedProfiles = 5;
    static constexpr int renumberedButtons = 7;

    // A macro's file as far as it could be read.
    struct Contents {
        // The readable action strings in the order of their keys, at most maxSteps.
        QStringList steps;
        QString repeat;
        // The steps are not the file's whole macro: too many steps, unreadable steps, or a
        // total that disagrees with them. Written back, the macro would lose steps.
        bool damaged = false;
    };

    // A row of the editor's macro list.
    struct Entry {
        QString name;
        int index = 0;
        int type = 0;
    };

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
    // The file's steps, with a debug line when it is damaged; nothing for a missing file.
    Contents read(const QString &name) const;
    // The first maxMacros of names (a debug line when there are more), each file read once,
    // ordered by number; equal numbers keep the order of names.
    QList<Entry> entries(const QStringList &names) const;
    QVariant type(const QString &name) const;
    QVariant index(const QString &name) const;
    // False, with a debug line, when the file is missing or cannot be written; a failed write
    // leaves the file as it was.
    bool setIndex(const QString &name, const QVariant &macroIndex) const;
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
