// Connections to a running instance that start a message and never end it, as a hostile or
// stuck program would hold them; and the room in the file table that holding many needs.
#pragma once

#include <QLocalSocket>
#include <QString>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace heldconnections {

// Raises the soft limit of open files to at least wanted; false when the hard limit is lower.
bool raiseFileLimit(rlim_t wanted);

// count connections to the local server serverName, each of which has written one byte.
// afterEach runs after every connection (a caller may drain a pipe meanwhile).
std::vector<std::unique_ptr<QLocalSocket>> hold(const QString &serverName, int count,
                                                const std::function<void()> &afterEach = {});

} // namespace heldconnections
