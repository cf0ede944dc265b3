// What a mouse holds, in words for a person: the state of `mousesim ctl state` with the
// settings decoded from the form the mouse's family keeps them in.
#pragma once

#include <QJsonObject>
#include <QString>

namespace simfw {

// state: Mouse::stateJson(). One line per setting, ending with a newline.
QString describeState(const QJsonObject &state);

} // namespace simfw
