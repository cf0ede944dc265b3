#include "hidbus.h"

#include <cstdlib>
#include <mutex>

namespace hid {

Bus &systemBus()
{
    static std::once_flag once;
    static std::unique_ptr<Bus> bus;
    std::call_once(once, [] {
        const char *socketPath = std::getenv(simulatorEnvironmentVariable);
        bus = (socketPath != nullptr && *socketPath != '\0') ? makeSimulatorBus(socketPath)
                                                             : makeHidapiBus();
    });
    return *bus;
}

} // namespace hid
