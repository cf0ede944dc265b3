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
    // Never destroyed: a program that ends through exit(), as Qt ends it when the X server goes
    // away, runs the static destructors while the device link's threads may still use the bus.
    static Bus *bus = nullptr;
    std::call_once(once, [] {
        const char *socketPath = std::getenv(simulatorEnvironmentVariable);
        if (socketPath != nullptr && *socketPath != '\0') {
            bus = makeSimulatorBus(socketPath).release();
            return;
        }
        if (std::getenv(forbidHidrawEnvironmentVariable) != nullptr) {
            std::fprintf(stderr, "%s is set: this process may not open real hidraw devices\n",
                         forbidHidrawEnvironmentVariable);
            std::abort();
        }
        bus = makeHidapiBus().release();
    });
    return *bus;
}

} // namespace hid
