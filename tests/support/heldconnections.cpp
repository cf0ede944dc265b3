/*
 * Raises the soft open-file limit toward a wanted count, and opens a number of local-socket
 * connections that each write one byte and flush it. Every socket stays alive in the returned
 * vector, so its connection stays open until the caller drops the vector.
 */
#include "heldconnections.h"

#include <algorithm>

namespace heldconnections {

bool raiseFileLimit(rlim_t wanted)
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return false;
    if (files.rlim_cur >= wanted)
        return true;
    files.rlim_cur = std::min(wanted, files.rlim_max);
    // The soft limit may rise only to the hard limit, so success also needs the new soft limit to
    // reach wanted: with wanted 4096 and a hard limit of 1024, setrlimit succeeds but the function
    // returns false.
    return setrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur >= wanted;
}

std::vector<std::unique_ptr<QLocalSocket>> hold(const QString &serverName, int count,
                                                const std::function<void()> &afterEach)
{
    std::vector<std::unique_ptr<QLocalSocket>> held;
    for (int i = 0; i < count; ++i) {
        held.push_back(std::make_unique<QLocalSocket>());
        held.back()->connectToServer(serverName);
        held.back()->waitForConnected(1000);
        held.back()->write("x"); // a message that never ends
        held.back()->flush();
        if (afterEach)
            afterEach();
    }
    return held;
}

} // namespace heldconnections
