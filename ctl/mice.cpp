/*
 * Finds the mouse by reading the catalogue with the product names and matching its records against
 * the system HID bus, then turns the matched catalogue entry into a Mouse. checkAccess is a
 * separate later step that opens each mouse's command node and fills openError on failure.
 * findMice returns either no mouse or exactly one.
 */
#include "mice.h"

#include "catalogue.h"
#include "hid/hidbus.h"
#include "linkconfig.h"

namespace ctl {

QList<Mouse> findMice()
{
    const Catalogue catalogue =
        readCatalogue(QString::fromLatin1(catalogueFile), linkconfig::productNames());
    const MatchResult match = matchDevices(catalogue.records, hid::systemBus());
    if (!match.found)
        return {};
    // The entry found is the last one tried.
    const DeviceEntry &entry = match.entries.last();
    Mouse mouse;
    mouse.entry = entry.index;
    mouse.name = entry.name;
    // Only the catalogue index of the 541 family gives Mouse541; a match at any other index is
    // treated as the 553 family.
    mouse.family = match.currentIndex == family541Index ? Family::Mouse541 : Family::Mouse553;
    mouse.commandPath = entry.commandPath;
    mouse.eventPath = entry.eventPath;
    return {mouse};
}

void checkAccess(QList<Mouse> &mice)
{
    for (Mouse &mouse : mice) {
        const hid::OpenResult opened = hid::systemBus().open(mouse.commandPath.toStdString());
        // A node that opens leaves openError empty; the text is the failure's name, a colon and
        // the system's own message.
        if (opened.failure != hid::OpenFailure::None)
            mouse.openError = QString::fromLatin1(hid::openFailureText(opened.failure)) +
                              QStringLiteral(": ") + QString::fromStdString(opened.message);
    }
}

} // namespace ctl
