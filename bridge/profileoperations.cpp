#include "profileoperations.h"

#include "appconfig.h"
#include "datafolder.h"
#include "filedialogs.h"
#include "macrolibrary.h"
#include "macroname.h"
#include "namefile.h"
#include "profileexport.h"
#include "profilefile.h"
#include "safewrite.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <functional>
#include <memory>

using profile::Key;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("myQQuickView", text);
}

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

struct CarriedMacro {
    QString name;
    QStringList steps;
    QString repeat;
};

// The macros an imported profile carries, as many as the library loads, with their names
// checked: an imported file is anybody's, its names must not reach outside the macro folder.
QList<CarriedMacro> carriedMacros(const ProfileFile &carried)
{
    QStringList names = carried.value(Key::ExportedMacroNames).toStringList();
    if (names == QStringList{QString()})
        names.clear();
    if (names.size() > MacroLibrary::maxMacros)
        qDebug("profile import: %lld macros carried, the first %d taken",
               static_cast<long long>(names.size()), MacroLibrary::maxMacros);
    QList<CarriedMacro> macros;
    for (int i = 0; i < names.size() && i < MacroLibrary::maxMacros; ++i) {
        if (!macroname::check(names[i], "loadProfileMacroData"))
            continue;
        QStringList steps = carried.value(Key::ExportedMacro, i).toStringList();
        const QString repeat = steps.isEmpty() ? QString() : steps.takeLast();
        if (steps.size() > MacroLibrary::maxSteps) {
            qDebug().noquote() << QStringLiteral("profile import: macro %1 has %2 steps, the "
                                                 "first %3 taken")
                                      .arg(names[i])
                                      .arg(steps.size())
                                      .arg(MacroLibrary::maxSteps);
            steps = steps.mid(0, MacroLibrary::maxSteps);
        }
        macros.append({names[i], steps, repeat});
    }
    return macros;
}

// Writes the carried macros into the library; a name new to a full library is left out.
bool storeMacros(const QList<CarriedMacro> &carried)
{
    const NameFile names;
    QStringList library = names.names(NameFile::MacroNames);
    const MacroLibrary macros;
    bool stored = true;
    for (const CarriedMacro &macro : carried) {
        const bool listed = library.contains(macro.name);
        if (!listed && library.size() >= MacroLibrary::maxMacros) {
            qDebug().noquote() << "profile import: the macro library is full," << macro.name
                               << "left out";
            continue;
        }
        // A listed name whose file went missing gets one again.
        if (!macros.exists(macro.name) && !macros.create(macro.name, 0)) {
            stored = false;
            continue;
        }
        if (!listed)
            library.append(macro.name);
        stored = macros.save(macro.name, macro.steps, macro.repeat) && stored;
    }
    names.updataNameList(NameFile::MacroNames, library);
    return stored;
}

// Runs work on a thread of its own while this thread's event loop goes on, so the window keeps
// painting and answering; user input waits until the work is done, so that nothing the user
// does meets it half done.
void runAnswering(const std::function<void()> &work)
{
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop also ends when the application quits; the work is finished all the same.
    thread->wait();
}

} // namespace

ProfileOperations::ProfileOperations(QList<QSettings *> &profiles, int &currentProfile,
                                     QSettings &configuration)
    : profiles_(profiles), currentProfile_(currentProfile), configuration_(configuration)
{
}

bool ProfileOperations::isProfileIndex(int profile)
{
    if (profile >= 0 && profile < profileCount)
        return true;
    qDebug("profile %d ignored: no such profile", profile);
    return false;
}

QVariant ProfileOperations::profileNo() const
{
    return AppConfig(configuration_).profileNo();
}

void ProfileOperations::setProfileNo(const QVariant &profileNo)
{
    AppConfig(configuration_).setProfileNo(static_cast<int>(profileNo.toUInt()));
    safewrite::sync(configuration_, "setProfile");
}

void ProfileOperations::setCurrentProfile(int profile)
{
    if (profile == currentProfile_ || !isProfileIndex(profile))
        return;
    currentProfile_ = profile;
    AppConfig(configuration_).setProfileNo(profile);
    safewrite::sync(configuration_, "setCurrentProfile");
}

bool ProfileOperations::commitProfiles(int count, const char *operation)
{
    bool written = true;
    for (int p = 0; p < count && p < profiles_.size(); ++p)
        written = safewrite::sync(*profiles_[p], operation) && written;
    return written;
}

bool ProfileOperations::replaceProfile(int k, const QString &source)
{
    if (!isProfileIndex(k) || k >= profiles_.size())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "profile copy: cannot read" << source << ":" << in.errorString();
        return false;
    }
    // Read once, at most one byte past the limit, so a file that grows meanwhile is no larger.
    const QByteArray content = in.read(maxProfileBytes + 1);
    if (content.size() > maxProfileBytes) {
        qDebug().noquote() << QStringLiteral(
                                  "profile copy: %1 is larger than %2 bytes, no profile; not taken")
                                  .arg(source)
                                  .arg(maxProfileBytes);
        return false;
    }
    QSettings *old = profiles_[k];
    // Nothing of the old object may be written back over the new file: changes it cannot
    // write now would be written later, into the replacement.
    if (!safewrite::sync(*old, "profile copy"))
        return false;
    const QString fileName = old->fileName();
    if (!safewrite::writeFile(fileName, content, "profile copy"))
        return false;
    profiles_[k] = new QSettings(fileName, QSettings::IniFormat, old->parent());
    old->deleteLater();
    return true;
}

bool ProfileOperations::importProfile(int profile, FileDialogs &dialogs, QWidget *parent)
{
    if (!isProfileIndex(profile))
        return false;
    const QString file =
        dialogs.openFile(parent, tr("Open File"), desktopFolder(), tr("Profile(*.pf)"));
    return !file.isEmpty() && replaceProfile(profile, file);
}

bool ProfileOperations::importMacros(int profile)
{
    if (!isProfileIndex(profile) || profile >= profiles_.size())
        return true;
    const QList<CarriedMacro> carried = carriedMacros(ProfileFile(*profiles_[profile]));
    bool stored = false;
    runAnswering([&carried, &stored] { stored = storeMacros(carried); });
    return stored;
}

void ProfileOperations::exportProfile(int profile, const QStringList &nameList,
                                      FileDialogs &dialogs, QWidget *parent)
{
    if (!isProfileIndex(profile))
        return;
    const QString file =
        dialogs.saveFile(parent, tr("Save File"), desktopFolder(), tr("Profile(*.pf)"));
    if (file.isEmpty())
        return;
    if (profile < profiles_.size())
        profiles_[profile]->sync();
    profileexport::write(profile::filePath(profile), file, nameList);
}

void ProfileOperations::resetProfile(int profile)
{
    replaceProfile(profile, datafolder::shippedPath(QString::fromLatin1(factoryTemplate)));
}

void ProfileOperations::copyProfile(int destprofile, int srcprofile)
{
    if (!isProfileIndex(destprofile) || !isProfileIndex(srcprofile) || destprofile == srcprofile ||
        srcprofile >= profiles_.size())
        return;
    profiles_[srcprofile]->sync();
    replaceProfile(destprofile, profiles_[srcprofile]->fileName());
}
