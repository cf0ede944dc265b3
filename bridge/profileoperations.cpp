#include "profileoperations.h"

#include "appconfig.h"
#include "datafolder.h"
#include "filedialogs.h"
#include "macrolibrary.h"
#include "macroname.h"
#include "namefile.h"
#include "profilefile.h"
#include "safewrite.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>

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

QString profilePath(int profile)
{
    return QStringLiteral("./modules/setting/p%1.bin").arg(profile + 1);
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
}

void ProfileOperations::setCurrentProfile(int profile)
{
    if (profile == currentProfile_ || !isProfileIndex(profile))
        return;
    currentProfile_ = profile;
    AppConfig(configuration_).setProfileNo(profile);
}

bool ProfileOperations::replaceProfile(int k, const QString &source)
{
    if (!isProfileIndex(k) || k >= profiles_.size())
        return false;
    QSettings *old = profiles_[k];
    // Nothing of the old object may be written back over the new file.
    old->sync();
    const QString fileName = old->fileName();
    if (!safewrite::copyFile(source, fileName, "profile copy"))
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
    const NameFile names;
    QStringList library = names.names(NameFile::MacroNames);
    const ProfileFile carried(*profiles_[profile]);
    QStringList carriedNames = carried.value(Key::ExportedMacroNames).toStringList();
    if (carriedNames == QStringList{QString()})
        carriedNames.clear();
    const MacroLibrary macros;
    for (int i = 0; i < carriedNames.size(); ++i) {
        const QString &name = carriedNames[i];
        // An imported file is anybody's: its names must not reach outside the macro folder.
        if (!macroname::check(name, "loadProfileMacroData"))
            continue;
        if (!library.contains(name)) {
            library.append(name);
            macros.create(name, 0);
        }
        QStringList steps = carried.value(Key::ExportedMacro, i).toStringList();
        if (steps.isEmpty())
            steps.append(QString());
        const QString repeat = steps.takeLast();
        macros.save(name, steps, repeat);
    }
    names.updataNameList(NameFile::MacroNames, library);
    return true;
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
    // The export is built beside its target and renamed over it only once it is complete.
    QTemporaryFile partial(file + QStringLiteral(".XXXXXX"));
    if (!partial.open()) {
        qDebug().noquote() << "profile export: cannot write beside" << file;
        return;
    }
    partial.close();
    if (!safewrite::copyFile(profilePath(profile), partial.fileName(), "profile export"))
        return;
    {
        QSettings exported(partial.fileName(), QSettings::IniFormat);
        exported.remove(QLatin1String(profile::exportGroup));
        if (!nameList.isEmpty()) {
            ProfileFile carried(exported);
            carried.setValue(Key::ExportedMacroNames, nameList);
            const MacroLibrary macros;
            for (int i = 0; i < nameList.size(); ++i)
                carried.setValue(Key::ExportedMacro, macros.load(nameList[i]), i);
        }
        exported.sync();
        if (exported.status() != QSettings::NoError) {
            qDebug().noquote() << "profile export: cannot write" << file;
            return;
        }
    }
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(file).constData()) != 0) {
        qDebug().noquote() << "profile export: cannot replace" << file;
        return;
    }
    partial.setAutoRemove(false);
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
