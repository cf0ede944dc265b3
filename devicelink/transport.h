// The report transport: one command is a feature report on the command interface, optionally
// followed by a bulk phase of output or input reports. Commands go out on the command queue's
// thread, one after another in the order they were posted, and use nothing of the link but the
// transfer they are given.
#pragma once

#include "commandqueue.h"
#include "timing/timing.h"
#include "wire.h"
#include "wirelog.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Transport {
public:
    // The prescribed pauses, waited as the timing makes them. The pause after commands 02H and
    // 03H:
    static constexpr int busyPollMs = 8;
    static constexpr int chunkPauseMs = 8;
    static constexpr int settleDelayMs = 128;
    // How long a bulk read waits for one chunk before the query fails.
    static constexpr int payloadReadTimeoutMs = 1000;

    // One command as it goes to the mouse, taken whole when the command is started.
    struct Transfer {
        const char *failureMessage = "";
        unsigned index = 0;
        std::string path;
        // Interfaces found by one discovery share a generation; a path that failed to open
        // stays failed within it.
        unsigned generation = 0;
        int reportLength = 0;
        // The request as sent, scrambled where the family scrambles.
        wire::CommandReport request;
        bool scrambled = false;
        std::array<unsigned char, 8> secrecyCode{};
        // Sent after the request; for a query, the preset of what is read back.
        std::vector<unsigned char> payload;
        bool settle = false;
        bool pauseAfter = false;
    };
    // What a query read: the answer unscrambled, and the payload.
    struct Answer {
        // The command interface opened: the request could go out, answered or not.
        bool opened = false;
        // Why it did not open.
        hid::OpenFailure openFailure{};
        bool received = false;
        wire::CommandReport report;
        std::vector<unsigned char> payload;
    };

    // Called on the queue's thread when the command interface at path of entry index failed to
    // open.
    using OpenFailed = std::function<void(unsigned index, const QString &path)>;
    explicit Transport(OpenFailed openFailed);

    // Sends it after every command posted before it, and returns at once.
    void post(Transfer transfer);
    // Runs the query after every command posted before it, and waits for its answer.
    Answer query(const Transfer &transfer);
    // Blocks until every command posted so far has reached the mouse or failed.
    void waitForIdle() { queue_.waitForIdle(); }
    // The commands posted from now on pause as this timing says; the prescribed one until then.
    void setTiming(timing::Timing timing);

    // Reads the next chunk of a bulk answer into input, which has room for report length + 1
    // bytes: its byte count, 0 when none came within payloadReadTimeoutMs, -1 when the read
    // failed. Reports of another length (stage events on a shared node) are passed over.
    static int readPayloadChunk(hid::Device &device, std::vector<unsigned char> &input,
                                int reportLength);
    bool idle() const { return queue_.idle(); }
    // Whether a command posted since the last call did not reach the mouse whole.
    bool takeLost() { return lost_.exchange(false); }

private:
    // nullptr, with the cause in failure, when the interface does not open.
    std::unique_ptr<hid::Device> openCommandInterface(const Transfer &transfer,
                                                      hid::OpenFailure *failure = nullptr);

    // What the wire log says of the transfer's interface.
    static wirelog::Context wireLogContext(const Transfer &transfer);
    // False, after the command's failure line, when the mouse did not take it whole.
    bool send(const Transfer &transfer);
    bool receive(const Transfer &transfer, Answer &answer);
    static bool failed(const Transfer &transfer);

    OpenFailed openFailed_;
    // Touched on the queue's thread only: the timing, the path that failed to open, and its
    // generation.
    timing::Timing timing_;
    std::string failedPath_;
    unsigned failedGeneration_ = 0;
    hid::OpenFailure failedCause_{};
    std::atomic<bool> lost_{false};
    // Last, so that it is the first to go: it runs what is pending while the rest still exists.
    CommandQueue queue_;
};
