/*
 * Reads profile values through the caller's settings object by key and index, which the profile
 * schema names. Each stored value is converted to the shape the schema gives, and the schema
 * default is used when it does not fit. storedIndexes() lists the numeric suffixes that actually
 * exist for a key.
 */
#include "profilefile.h"

#include "inivalue.h"

#include <QSettings>
#include <cmath>
#include <limits>

namespace {

// The stored value in the shape, or an invalid value when it does not read as one.
QVariant readAs(profile::Shape shape, const QVariant &stored)
{
    bool ok = false;
    switch (shape) {
    case profile::Shape::NumberList:
        // A single number, which is not stored as a list, is rejected here, so the default is
        // used.
        return inivalue::isList(stored) ? QVariant(stored.toList()) : QVariant();
    case profile::Shape::Int: {
        const int number = stored.toInt(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case profile::Shape::UInt: {
        const uint number = stored.toUInt(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case profile::Shape::Number: {
        // Whole numbers come back as int, whether read from text or from the cache.
        const double real = stored.toDouble(&ok);
        if (!ok || !std::isfinite(real))
            return {};
        // For example, "3.0" gives int 3, "2.5" stays a double, and 3e10 stays a double because it
        // exceeds the int range.
        const bool whole =
            real == std::trunc(real) && std::abs(real) <= std::numeric_limits<int>::max();
        return whole ? QVariant(int(real)) : QVariant(real);
    }
    case profile::Shape::Text:
        // A text with an unquoted comma reads as a list and is rejected here, unlike
        // inivalue::toText(), which would join it.
        return inivalue::isList(stored) ? QVariant() : QVariant(stored.toString());
    case profile::Shape::TextList:
        // A one-element list was written as its element alone.
        return inivalue::isList(stored) ? stored.toStringList() : QStringList{stored.toString()};
    }
    return {};
}

} // namespace

QVariant ProfileFile::value(profile::Key key, int index) const
{
    const QVariant stored = settings_.value(profile::keyName(key, index));
    // An absent key and an unreadable value both fall back to the default.
    const QVariant read = stored.isValid() ? readAs(profile::entry(key).shape, stored) : QVariant();
    return read.isValid() ? read : profile::defaultValue(key);
}

QVariantList ProfileFile::list(profile::Key key, int index) const
{
    // A value that is not a list, the default included, gives an empty list.
    return inivalue::toList(value(key, index));
}

void ProfileFile::setValue(profile::Key key, const QVariant &value, int index)
{
    settings_.setValue(profile::keyName(key, index), value);
}

QStringList ProfileFile::storedIndexes(profile::Key key) const
{
    const QString name = QString::fromLatin1(profile::entry(key).name);
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    // The last slash splits the schema name into a group and a key stem.
    const QString stem = name.mid(slash + 1);
    settings_.beginGroup(name.left(slash));
    const QStringList keys = settings_.childKeys();
    // endGroup() restores the root group, so later keys resolve from the top of the file.
    settings_.endGroup();
    QStringList indexes;
    for (const QString &child : keys) {
        if (!child.startsWith(stem))
            continue;
        const QString index = child.mid(stem.size());
        bool isNumber = false;
        const uint number = index.toUInt(&isNumber);
        // Only canonical numbers count. With stem "k", "k12" gives "12", while "k012", "k" and
        // "kx" are skipped.
        if (isNumber && QString::number(number) == index)
            indexes.append(index);
    }
    return indexes;
}

void ProfileFile::removeExportGroup()
{
    // This removes the export group together with every key under it.
    settings_.remove(QString::fromLatin1(profile::exportGroup));
}
