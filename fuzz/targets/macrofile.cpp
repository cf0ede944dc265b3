#include "fuzztargets.h"
#include "macrolibrary.h"
#include "scratch.h"

namespace fuzztargets {

bool macroFile(const QByteArray &input)
{
    const Scratch scratch;
    scratch.write(QStringLiteral("modules/macro/fuzz.bin"), input);
    const MacroLibrary library;
    const QString name = QStringLiteral("fuzz");
    // The steps end with the repeat count, so a macro that exists is never empty.
    const bool loaded = !library.load(name).isEmpty();
    return loaded && library.type(name).metaType().id() == QMetaType::Int &&
           library.index(name).metaType().id() == QMetaType::Int;
}

} // namespace fuzztargets
