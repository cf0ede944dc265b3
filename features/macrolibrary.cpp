/*
 * Keeps each macro as an INI file named after it, with group config holding index, total, repeat
 * and did, and group macro holding numbered step strings. Every public call checks the name
 * through macroname, and most also require the file to exist, before opening their own QSettings
 * on it; writes go through written(), which syncs and reports a failure. read checks the numbering
 * and the shape of each step and flags damage instead of refusing, and load flattens its result
 * for the editor. rename, usage and renumber walk the profile settings passed in, following or
 * clearing the references these hold to library entries.
 */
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

// Function kind of a code whose third value is a macro slot.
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

// Any value that does not convert to int, a missing key included, becomes 0, so callers always get
// a number.
QVariant intOrZero(const QVariant &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? QVariant(number) : QVariant(0);
}

// A step as the editor reads it: a type digit 0 to 4, a comma, the information. A step written
// without quotes comes back as a list split at its commas.
QString stepText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool isStep(const QString &step)
{
    // A step needs at least its type digit and the comma: "3," passes, while "5,x" and "3" fail.
    return step.size() >= 2 && step.at(0) >= QLatin1Char('0') && step.at(0) <= QLatin1Char('4') &&
           step.at(1) == QLatin1Char(',');
}

// The step numbers of group "macro" in order; false when a key is no step number.
bool stepNumbers(const QStringList &keys, std::vector<int> &numbers)
{
    bool allNumbers = true;
    numbers.reserve(std::size_t(keys.size()));
    for (const QString &key : keys) {
        bool ok = false;
        const int n = key.toInt(&ok);
        // The round trip through QString::number rejects keys that toInt accepts but that are not
        // the number as written, such as 007, along with negative numbers.
        if (ok && n >= 0 && key == QString::number(n))
            numbers.push_back(n);
        else
            allNumbers = false;
    }
    // Sorted as numbers, so steps come back as 0, 1, 2 … 10 whatever order the keys were listed
    // in.
    std::sort(numbers.begin(), numbers.end());
    return allNumbers;
}

// Writes the file now; a write that failed is reported instead of passing for a saved macro.
// The settings library writes a temporary file and renames it over the old one, so a failed
// write leaves the old file whole.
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
    // A refused name gives an empty path, which exists() treats as a missing file, so no path
    // outside the folder is ever formed.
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
    // The file does not have to exist: writing creates it, and for an existing file only these
    // four config keys are reset.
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
    // Unlike create, save never makes a file; a missing macro is refused.
    if (!macroname::check(name, "saveMacroIni") || !exists(name))
        return false;
    QSettings file(filePath(name), QSettings::IniFormat);
    // The whole macro group is cleared first, so a shorter list leaves no stale steps: saving 3
    // steps over 5 drops keys 3 and 4.
    file.remove(QStringLiteral("macro"));
    // The total then equals the number of keys written, which read() checks.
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
    const Contents contents = read(name);
    // The repeat count travels as one extra last element, so two steps give a list of three; a
    // damaged file still yields its readable steps.
    return contents.steps + QStringList{contents.repeat};
}

MacroLibrary::Contents MacroLibrary::read(const QString &name) const
{
    Contents contents;
    if (!macroname::check(name, "loadMacroIni") || !exists(name))
        return contents;
    QSettings file(filePath(name), QSettings::IniFormat);
    // A missing repeat reads as 0.
    contents.repeat = file.value(QStringLiteral("config/repeat"), QStringLiteral("0")).toString();
    // The total is read as text so that a non-numeric total can be reported as written, rather
    // than quietly becoming 0.
    const QString totalText = file.value(QStringLiteral("config/total"), 0).toString();
    bool totalIsNumber = false;
    const int total = totalText.toInt(&totalIsNumber);
    // Keys are relative to the macro group from here on, which is why each step is fetched by its
    // bare number.
    file.beginGroup(QStringLiteral("macro"));
    std::vector<int> numbers;
    QStringList damage;
    if (!stepNumbers(file.childKeys(), numbers))
        damage.append(QStringLiteral("keys that are no step"));
    const int stored = int(numbers.size());
    // The step numbers are distinct, non-negative and sorted, so the last one equalling stored - 1
    // proves they run 0 to total - 1 without gaps: keys 0, 1 and 3 with total 3 fail because the
    // last is 3, not 2.
    if (!totalIsNumber || total != stored || (stored > 0 && numbers.back() != stored - 1))
        damage.append(QStringLiteral("total %1 for %2 steps").arg(totalText).arg(stored));
    if (stored > maxSteps) {
        damage.append(QStringLiteral("more than %1 steps").arg(maxSteps));
        // Only the first maxSteps numbers are kept, which after sorting are the lowest.
        numbers.resize(std::size_t(maxSteps));
    }
    int unreadable = 0;
    for (const int n : numbers) {
        const QString step = stepText(file.value(QString::number(n)));
        // Unreadable steps are skipped and counted, so the later steps keep their order but move
        // up.
        if (isStep(step))
            contents.steps.append(step);
        else
            ++unreadable;
    }
    if (unreadable > 0)
        damage.append(QStringLiteral("%1 unreadable steps").arg(unreadable));
    contents.damaged = !damage.isEmpty();
    if (contents.damaged)
        qDebug().noquote() << QStringLiteral("loadMacroIni: %1 is damaged: %2; %3 steps read")
                                  .arg(file.fileName(), damage.join(QLatin1String(", ")))
                                  .arg(contents.steps.size());
    return contents;
}

QList<MacroLibrary::Entry> MacroLibrary::entries(const QStringList &names) const
{
    if (names.size() > maxMacros)
        qDebug().noquote() << QStringLiteral("loadMacroLibrary: %1 macros listed, the first %2 "
                                             "loaded")
                                  .arg(names.size())
                                  .arg(maxMacros);
    QList<Entry> list;
    // Names past maxMacros are dropped before any file is opened.
    for (const QString &name : names.mid(0, maxMacros)) {
        // A refused or missing name still gets a row with index and type 0, so every name passed
        // in is listed.
        Entry entry{name, 0, 0};
        if (macroname::isSafe(name) && exists(name)) {
            const QSettings file(filePath(name), QSettings::IniFormat);
            entry.index = intOrZero(file.value(QStringLiteral("config/index"))).toInt();
            entry.type = intOrZero(file.value(QStringLiteral("config/did"))).toInt();
        }
        list.append(entry);
    }
    // Equal indexes keep the order of names: indexes 2, 1 and 2 for a, b and c give b, a, c.
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry &a, const Entry &b) { return a.index < b.index; });
    return list;
}

QVariant MacroLibrary::type(const QString &name) const
{
    // A refused or missing name reports type 0, the same as a file without config/did.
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

bool MacroLibrary::setIndex(const QString &name, const QVariant &macroIndex) const
{
    if (!macroname::check(name, "setMacroIndex") || !exists(name))
        return false;
    QSettings file(filePath(name), QSettings::IniFormat);
    // The index is stored as given, without the toUInt conversion that create applies.
    file.setValue(QStringLiteral("config/index"), macroIndex);
    return written(file, "setMacroIndex");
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
    // Only profile slots 0 to 5 are updated, and fewer when fewer settings are passed in.
    for (int p = 0; p < referencingProfiles && p < profiles.size(); ++p) {
        ProfileFile profile(*profiles[p]);
        // Only buttons that already have a macro name stored are compared, so no new entry is ever
        // added.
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
    // Profiles that still name the macro keep that name; the file alone is removed.
    return QFile::remove(filePath(name));
}

QStringList MacroLibrary::usage(const QString &name, const QList<QSettings *> &profiles) const
{
    // The list begins with Name even for a refused or unused name, so an unused macro gives a
    // one-element list.
    QStringList uses{QStringLiteral("Name")};
    if (!macroname::check(name, "isMacroUse"))
        return uses;
    // Whether the file exists is not checked, so the profiles are searched for any accepted name.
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
        // The current profile is left unchanged here.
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
            // For example, with macro 3 deleted, a button on 3 gets its default code, one on 5
            // moves to 4, and one on 2 stays.
            if (code[2] == macroIndex)
                code = defaultCodes[static_cast<std::size_t>(n)];
            else if (code[2] > macroIndex)
                --code[2];
            // Every macro entry is written back, changed or not, as four plain numbers; entries of
            // other kinds are not touched.
            profile.setValue(Key::KeyDefine553, QVariantList{code[0], code[1], code[2], code[3]},
                             n);
        }
    }
}
