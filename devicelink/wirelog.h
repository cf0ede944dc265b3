// The wire log: an opt-in record of every HID transfer with the mouse, one JSON line each in the
// simulator's log format, so that a bug report can hold the exact bytes that went over the wire.
// Devices opened while it is on are wrapped, and each call they pass on is written and flushed.
#pragma once

#include "hid/hidbus.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>

namespace wirelog {

// Starts appending every transfer to this file; false, with a debug line, when it cannot be
// opened. A log already on is closed first.
bool start(const QString &fileName);
void stop();
bool enabled();

// The environment variable that starts the log when no argument asks for it (a start by the
// desktop's autostart).
inline constexpr const char *environmentVariable = "KX720_WIRE_LOG";
// The option that starts the log: "--wire-log FILE" or "--wire-log=FILE".
inline constexpr const char *option = "--wire-log";

// Reads --wire-log FILE (or --wire-log=FILE) from the arguments, else the environment variable,
// and starts the log; false only when one was asked for and could not be opened.
bool startFromArguments(int argc, char **argv);

// What a wrapped device's lines say besides the bytes.
struct Context {
    // The catalogue entry.
    unsigned entry = 0;
    // "command" or "event".
    const char *iface = "command";
    bool scrambled = false;
    // The code bytes at 1..6, as blockcipher takes them.
    std::array<unsigned char, 8> secrecyCode{};
    // The request as built, before scrambling (report ID, code, six parameters, checksum);
    // logged as "plain" beside the scrambled bytes of the device's first set_feature when
    // scrambled.
    std::optional<std::array<unsigned char, 9>> plainRequest;
};

// Logs the open (device null: a failed open, with failureText as "error") and, when the log is
// on, wraps the device so that every call it passes on is logged and its close (destruction)
// too. Returns the device as it is when the log is off.
std::unique_ptr<hid::Device> opened(std::unique_ptr<hid::Device> device, const Context &context,
                                    const std::string &failureText = {});

} // namespace wirelog
