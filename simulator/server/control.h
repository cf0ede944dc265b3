// The control verbs of `mousesim ctl` (plug, unplug, press-dpi, state, describe, flash, log,
// clear-log, fault, quit), run against the bus.
#pragma once

#include "server/bus.h"

#include <QJsonObject>

namespace simserver {

struct ControlResult {
    QJsonObject reply;
    bool quit = false;
};

// request: {"op":"ctl","verb":V,"args":[...],"entry":N}, entry optional.
ControlResult runControl(Bus &bus, const QJsonObject &request);

} // namespace simserver
