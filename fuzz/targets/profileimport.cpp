#include "fuzztargets.h"
#include "macrolibrary.h"
#include "macroname.h"
#include "namefile.h"
#include "profilefile.h"
#include "profileoperations.h"
#include "scratch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>

namespace {

// Indexes read of every indexed key: the buttons, stages and axes the screens ask for.
constexpr int readIndexes = 16;

// A value in its key's shape has the type of the key's default, or is a number with a fraction
// of a number key, or a text of a text key whose default is none.
bool hasShape(const QVariant &value, profile::Key key)
{
    const int type = value.metaType().id();
    const profile::Shape shape = profile::entry(key).shape;
    return value.metaType() == profile::defaultValue(key).metaType() ||
           (shape == profile::Shape::Number && type == QMetaType::Double) ||
           (shape == profile::Shape::Text && type == QMetaType::QString);
}

// Every key of the profile read as the screens read it, each value in its key's shape.
bool readsInShape(const ProfileFile &profile)
{
    for (const profile::KeyEntry &entry : profile::keyTable()) {
        QList<int> indexes{0};
        if (entry.indexed) {
            for (int i = 1; i < readIndexes; ++i)
                indexes.append(i);
            for (const QString &stored : profile.storedIndexes(entry.key))
                indexes.append(stored.toInt());
        }
        for (int index : indexes) {
            if (!hasShape(profile.value(entry.key, index), entry.key))
                return false;
            profile.list(entry.key, index);
        }
    }
    return true;
}

} // namespace

namespace fuzztargets {

bool profileImport(const QByteArray &input)
{
    const Scratch scratch;
    const QString imported = scratch.write(QStringLiteral("import.pf"), input);
    QList<QSettings *> profiles;
    for (int n = 1; n <= ProfileOperations::profileCount; ++n)
        profiles.append(new QSettings(
            scratch.path(QStringLiteral("modules/setting/p%1.bin").arg(n)), QSettings::IniFormat));
    QSettings configuration(scratch.path(QStringLiteral("modules/setting/apConfig.bin")),
                            QSettings::IniFormat);
    int current = 0;
    ProfileOperations operations(profiles, current, configuration);
    bool kept = operations.replaceProfile(0, imported) && operations.importMacros(0) &&
                readsInShape(ProfileFile(*profiles[0]));
    // The names taken into the library are plain file names of the macro folder.
    const MacroLibrary library;
    for (const QString &name : NameFile().names(NameFile::MacroNames)) {
        kept = kept && macroname::isSafe(name);
        library.load(name);
    }
    qDeleteAll(profiles);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return kept;
}

} // namespace fuzztargets
