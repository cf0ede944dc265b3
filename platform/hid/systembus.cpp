#include "hidbus.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace hid {

const char *openFailureText(OpenFailure failure)
{
    switch (failure) {
    case OpenFailure::None:
        return "opens";
    case OpenFailure::PermissionDenied:
        return "permission denied";
    case OpenFailure::Gone:
        return "gone";
    case OpenFailure::Other:
        break;
    }
    return "failed";
}

Bus &systemBus()
{
    static std::once_flag once;
    static std::unique_ptr<Bus> bus;
    std::call_once(once, [] {
        const char *socketPath = std::getenv(simulatorEnvironmentVariable);
        if (socketPath != nullptr && *socketPath != '\0') {
            bus = makeSimulatorBus(socketPath);
            return;
        }
        if (std::getenv(forbidHidrawEnvironmentVariable) != nullptr) {
            std::fprintf(stderr, "%s is set: this process may not open real hidraw devices\n",
                         forbidHidrawEnvironmentVariable);
            std::abort();
        }
        bus = makeHidapiBus();
    });
    return *bus;
}

} // namespace hid
