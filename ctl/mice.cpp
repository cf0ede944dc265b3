#include "mice.h"

#include "catalogue.h"
#include "hid/hidbus.h"
#include "linkconfig.h"

namespace ctl {

QList<Mouse> findMice()
{
    hid::Bus &bus = hid::systemBus();
    const Catalogue catalogue =
        readCatalogue(QString::fromLatin1(catalogueFile), linkconfig::productNames());
    const MatchResult match = matchDevices(catalogue.records, bus);
    if (!match.found)
        return {};
    // The entry found is the last one tried.
    const DeviceEntry &entry = match.entries.last();
    Mouse mouse;
    mouse.entry = entry.index;
    mouse.name = entry.name;
    mouse.family = match.currentIndex == family541Index ? Family::Mouse541 : Family::Mouse553;
    mouse.commandPath = entry.commandPath;
    mouse.eventPath = entry.eventPath;
    const hid::OpenResult opened = bus.open(entry.commandPath.toStdString());
    if (opened.failure != hid::OpenFailure::None)
        mouse.openError = QString::fromLatin1(hid::openFailureText(opened.failure)) +
                          QStringLiteral(": ") + QString::fromStdString(opened.message);
    return {mouse};
}

} // namespace ctl
