// Switching, resetting, copying, exporting and importing the ten profiles. A profile file is
// only ever replaced whole: the new content is written beside it and renamed over it, so a
// source that cannot be read leaves the profile as it was.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class AppConfig;
class FileDialogs;
class QSettings;
class QWidget;

class ProfileOperations {
public:
    static constexpr int profileCount = 10;
    static constexpr const char *factoryTemplate = "modules/setting/pD.bin";
    // The largest file taken as a profile: a profile is about 1 KB, one exported with a full
    // library of long macros some hundred KB. A larger one is refused whole.
    static constexpr qint64 maxProfileBytes = 1 << 20;

    // profiles: the view's open profile files, index n for p(n+1).bin; replaced entries are
    // swapped in the list and the old objects deleted later by the event loop.
    ProfileOperations(QList<QSettings *> &profiles, int &currentProfile, QSettings &configuration);

    QVariant profileNo() const;
    void setProfileNo(const QVariant &profileNo);
    // Makes profile current and remembers it at once; nothing when it is current already. A
    // number that cannot be stored gets a debug line: the next start opens the old one.
    void setCurrentProfile(int profile);

    // Replaces the profile by the file the user picks; false when cancelled or unreadable.
    bool importProfile(int profile, FileDialogs &dialogs, QWidget *parent);
    // Takes the macros an imported profile carries into the library. The files are written on
    // a thread of their own while the event loop goes on (user input waits), so the window
    // keeps answering; false when a file could not be written.
    bool importMacros(int profile);
    // Writes the profile with the macros of nameList to the file the user picks.
    void exportProfile(int profile, const QStringList &nameList, FileDialogs &dialogs,
                       QWidget *parent);
    void resetProfile(int profile);
    void copyProfile(int destprofile, int srcprofile);

    // Writes the pending changes of the first count profiles now; false when one of them could
    // not be written (each with a debug line naming operation), its previous file left whole.
    bool commitProfiles(int count, const char *operation);

    // Replaces the file of profile index k by a copy of source; false (profile unchanged) when
    // the source cannot be read, is larger than maxProfileBytes or the copy cannot be written.
    bool replaceProfile(int k, const QString &source);

private:
    static bool isProfileIndex(int profile);

    QList<QSettings *> &profiles_;
    int &currentProfile_;
    QSettings &configuration_;
};
