#include "macrolibrary.h"

#include "macroname.h"
#include "profilefile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <array>

using profile::Key;

namespace {

// More steps than the mouse's 128-byte macro can hold; a larger total is damage.
constexpr int maxSteps = 1024;
constexpr int macroKind = 9;

// The function codes that buttons 0 to 6 get back when their macro is deleted.
constexpr std::array<std::array<int, 4>, MacroLibrary::renumberedButtons> defaultCodes = {{
    {1, 0, 0xF0, 0}, // left button
    {1, 0, 0xF1, 0}, // right button
    {1, 0, 0xF2, 0}, // middle button
    {1, 0, 0xF4, 0}, // forward
    {1, 0, 0xF3, 0}, // back
    {7, 0, 1, 0},    // DPI up
    {7, 0, 2, 0},    // DPI down
}};

QVariant intOrZero(const QVariant &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? QVariant(number) : QVariant(0);
}

// Writes the file now; a write that failed is reported instead of passing for a saved macro.
bool written(QSettings &file, const char *operation)
{
    file.sync();
    if (file.status() == QSettings::NoError)
        return true;
    qDebug().noquote()
        << QStringLiteral("%1: cannot write %2").arg(QLatin1String(operation), file.fileName());
    return false;
}

} // namespace

QString MacroLibrary::filePath(const QString &name) const
{
    if (!macroname::isSafe(name))
        return {};
    return folder_ + name + QStringLiteral(".bin");
}

bool MacroLibrary::exists(const QString &name) const
{
    const QString path = filePath(name);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool MacroLibrary::create(const QString &name, const QVariant &macroIndex) const
{
    if (!macroname::check(name, "createMacroIni"))
        return false;
    QSettings file(filePath(name), QSettings::IniFormat);
    file.setValue(QStringLiteral("config/index"), macroIndex.toUInt());
    file.setValue(QStringLiteral("config/total"), 0);
    file.setValue(QStringLiteral("config/repeat"), 1);
    file.setValue(QStringLiteral("config/did"), -1);
    return written(file, "createMacroIni");
}

bool MacroLibrary::save(const QString &name, const QStringList &macros,
                        const QVariant &repeat) const
{
    if (!macroname::check(name, "saveMacroIni") || !exists(name))
        return false;
    QSettings file(filePath(name), QSettings::IniFormat);
    file.remove(QStringLiteral("macro"));
    file.setValue(QStringLiteral("config/total"), int(macros.size()));
    file.setValue(QStringLiteral("config/repeat"), repeat);
    for (int i = 0; i < macros.size(); ++i)
        file.setValue(QStringLiteral("macro/%1").arg(i), macros[i]);
    return written(file, "saveMacroIni");
}

QStringList MacroLibrary::load(const QString &name) const
{
    if (!macroname::check(name, "loadMacroIni") || !exists(name))
        return {};
    const QSettings file(filePath(name), QSettings::IniFormat);
    const int total =
        std::clamp(file.value(QStringLiteral("config/total"), 0).toInt(), 0, maxSteps);
    QStringList steps;
    for (int i = 0; i < total; ++i)
        steps.append(file.value(QStringLiteral("macro/%1").arg(i), QStringLiteral("0")).toString());
    steps.append(file.value(QStringLiteral("config/repeat"), QStringLiteral("0")).toString());
    return steps;
}

QVariant MacroLibrary::type(const QString &name) const
{
    if (!macroname::check(name, "loadMacroType") || !exists(name))
        return 0;
    return intOrZero(QSettings(filePath(name), QSettings::IniFormat).value("config/did"));
}

QVariant MacroLibrary::index(const QString &name) const
{
    if (!macroname::check(name, "loadMacroIndex") || !exists(name))
        return 0;
    return intOrZero(QSettings(filePath(name), QSettings::IniFormat).value("config/index"));
}

void MacroLibrary::setIndex(const QString &name, const QVariant &macroIndex) const
{
    if (!macroname::check(name, "setMacroIndex") || !exists(name))
        return;
    QSettings(filePath(name), QSettings::IniFormat).setValue("config/index", macroIndex);
}

bool MacroLibrary::rename(const QString &oldName, const QString &newName,
                          const QList<QSettings *> &profiles) const
{
    if (!macroname::check(oldName, "modifyMacroName") ||
        !macroname::check(newName, "modifyMacroName") || !exists(oldName))
        return false;
    // The profiles follow only a rename that happened, so they never name another macro.
    if (!QFile::rename(filePath(oldName), filePath(newName)))
        return false;
    for (int p = 0; p < referencingProfiles && p < profiles.size(); ++p) {
        ProfileFile profile(*profiles[p]);
        for (const QString &button : profile.storedIndexes(Key::MacroName)) {
            if (profile.value(Key::MacroName, button.toInt()).toString() == oldName)
                profile.setValue(Key::MacroName, newName, button.toInt());
        }
    }
    return true;
}

bool MacroLibrary::remove(const QString &name) const
{
    if (!macroname::check(name, "deleteMacroIni") || !exists(name))
        return false;
    return QFile::remove(filePath(name));
}

QStringList MacroLibrary::usage(const QString &name, const QList<QSettings *> &profiles) const
{
    QStringList uses{QStringLiteral("Name")};
    if (!macroname::check(name, "isMacroUse"))
        return uses;
    for (int p = 0; p < referencingProfiles && p < profiles.size(); ++p) {
        const ProfileFile profile(*profiles[p]);
        for (const QString &button : profile.storedIndexes(Key::MacroName)) {
            if (profile.value(Key::MacroName, button.toInt()).toString() == name)
                uses.append(button);
        }
    }
    return uses;
}

void MacroLibrary::renumber(int macroIndex, const QList<QSettings *> &profiles,
                            int currentProfile) const
{
    for (int p = 0; p < renumberedProfiles && p < profiles.size(); ++p) {
        if (p == currentProfile)
            continue;
        ProfileFile profile(*profiles[p]);
        for (int n = 0; n < renumberedButtons; ++n) {
            const QVariantList entry = profile.list(Key::KeyDefine553, n);
            // An entry too short for a function code is no macro reference.
            if (entry.size() < 4)
                continue;
            std::array<int, 4> code;
            for (int i = 0; i < 4; ++i)
                code[static_cast<std::size_t>(i)] = entry[i].toInt() & 0xFF;
            if (code[0] != macroKind)
                continue;
            if (code[2] == macroIndex)
                code = defaultCodes[static_cast<std::size_t>(n)];
            else if (code[2] > macroIndex)
                --code[2];
            profile.setValue(Key::KeyDefine553, QVariantList{code[0], code[1], code[2], code[3]},
                             n);
        }
    }
}
