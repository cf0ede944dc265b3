// The name file ./modules/setting/name.bin: the display names of macros, gun presets and
// profiles. It is opened for each call and written back when the call ends.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class NameFile {
public:
    static constexpr const char *defaultPath = "./modules/setting/name.bin";
    // Appended to a one-entry list so that it is stored as a list.
    static constexpr const char *sentinel = "loadervextor";

    // The type codes of the lists.
    enum Type : unsigned { MacroNames = 0, GunNames = 1, ProfileNames = 2, SelectedGuns = 3 };

    explicit NameFile(const QString &path = QString::fromLatin1(defaultPath)) : path_(path) {}

    // Stores the list of type 0 to 3, a one-entry list with the sentinel appended; an empty list
    // removes the key. Other types write nothing. False, with a debug line, when the file cannot
    // be written; it then stays as it was.
    bool updataNameList(unsigned type, QStringList nameList) const;
    // The stored list of type 0 to 3 with the sentinel as stored; empty when absent, when not
    // stored as a list, or for another type.
    QVariantList getNameList(unsigned type) const;
    // getNameList() as strings, without the sentinel of a one-entry list.
    QStringList names(unsigned type) const;

private:
    QString path_;
};
