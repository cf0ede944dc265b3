// Typed access to one profile file, or to an exported profile, through the key table.
#pragma once

#include "profileschema.h"

#include <QStringList>
#include <QVariant>

class QSettings;

class ProfileFile {
public:
    // The settings object stays the caller's: the view keeps its profile files open.
    explicit ProfileFile(QSettings &settings) : settings_(settings) {}

    // The stored value in the key's shape: QVariantList, int, uint, int or double, QString or
    // QStringList. The key's default when the key is absent or its value does not read as its
    // shape. Reading never changes the file.
    QVariant value(profile::Key key, int index = 0) const;
    // value() of a list key as a list; an empty list for the other shapes.
    QVariantList list(profile::Key key, int index = 0) const;
    // Stores the value as given; the settings library chooses its text form.
    void setValue(profile::Key key, const QVariant &value, int index = 0);
    // The indexes of an indexed key present in the file, in the settings' key order; keys of
    // its group that are no such index are left out.
    QStringList storedIndexes(profile::Key key) const;
    // Removes the group that only an exported profile carries.
    void removeExportGroup();

private:
    QSettings &settings_;
};
