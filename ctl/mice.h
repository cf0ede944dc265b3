// The mice on the HID bus, found as the window finds them, and whether their command node opens.
#pragma once

#include "snapshot.h"

#include <QList>
#include <QString>

namespace ctl {

struct Mouse {
    int entry = 0;
    QString name;
    Family family = Family::Mouse541;
    QString commandPath;
    QString eventPath;
    // Empty when the command node opens, or when checkAccess() has not tried; else why not
    // ("permission denied", "gone", "failed") with the system's message.
    QString openError;
};

// The mouse the window would take: the first catalogue entry whose two interfaces are present.
QList<Mouse> findMice();
// Opens each mouse's command node once and notes why it does not open.
void checkAccess(QList<Mouse> &mice);

} // namespace ctl
