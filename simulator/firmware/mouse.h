// One virtual mouse: identity, plug state, the firmware model behind its interfaces, its event
// queues and its transfer log. Transports (the socket server, tests in-process) drive it
// through these calls; every call returns at once.
#pragma once

#include "firmware/bootloader.h"
#include "firmware/commands.h"
#include "firmware/family.h"
#include "firmware/identity.h"
#include "firmware/state.h"
#include "firmware/transferlog.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace simfw {

// Why an open or a transfer failed, as the socket passes it on.
namespace reason {
// The path or the device is not there (any more).
inline constexpr const char *gone = "gone";
// The node is there, the user may not open it.
inline constexpr const char *permission = "permission";
// An injected fault.
inline constexpr const char *fault = "fault";
} // namespace reason

// hidapi-like outcome of one call: ok with the bytes answered (or the count taken), or an
// error as the bus would report it.
struct TransferResult {
    bool ok = false;
    QByteArray data;
    int count = 0;
    QString error;
    // One of the reason texts, or empty for any other failure.
    QString reason;
};

// An input report as the mouse sent it, with the collection it came from.
struct InputReport {
    Interface collection;
    QByteArray bytes;
};
using InputQueue = std::deque<InputReport>;

class Mouse {
public:
    // The entry must be in the catalogue (identityForEntry).
    Mouse(int entry, const SecrecyCode &code);

    const Identity &identity() const { return identity_; }
    bool plugged() const { return plugged_; }
    // Unplugging drops queued reports and a pending bulk phase; the settings and the mode stay.
    void plug();
    void unplug();

    // The normal firmware, or the boot loader with its own identifiers and one interface.
    enum class Mode { Normal, Bootloader };
    Mode mode() const { return mode_; }
    // The interfaces on the bus now: none while unplugged.
    std::vector<InterfaceInfo> presentInterfaces() const;
    unsigned short presentVendorId() const;
    unsigned short presentProductId() const;

    // Called when the firmware asks to leave the bus and come back in the other mode; the
    // transport calls completeModeSwitch() once the answer is on its way.
    void setModeSwitchListener(std::function<void()> listener);
    // False when no switch was asked for.
    bool completeModeSwitch();

    Bootloader &bootloader() { return bootloader_; }
    const Bootloader &bootloader() const { return bootloader_; }

    TransferResult open(Interface iface);
    void close(Interface iface);
    TransferResult setFeature(Interface iface, const QByteArray &report);
    TransferResult getFeature(Interface iface, Byte reportId, int length);
    TransferResult write(Interface iface, const QByteArray &report);
    // The oldest queued input report, cut to length; ok with no data when none is queued.
    TransferResult read(Interface iface, int length);
    // As read(), from a queue the transport keeps for one reader (hidraw: one per open file);
    // the read is logged on the collection that sent the report.
    TransferResult readFrom(Interface reader, InputQueue &queue, int length);

    // The DPI button: selects the stage (from 0) and queues its event report.
    TransferResult pressDpi(Byte stage);

    // Refuses the next count opens, of one interface only when one is given.
    void failNextOpens(int count, std::optional<Interface> only = std::nullopt)
    {
        openFaults_ = count;
        openFaultInterface_ = only;
    }
    void failNextTransfers(int count) { transferFaults_ = count; }
    // The mouse leaves the bus once count more transfers (set_feature, get_feature, write) have
    // been answered; 0 cancels. The transport unplugs it when takeLeaving() says so, after it
    // passed the last answer on.
    void unplugAfterTransfers(int count)
    {
        transfersBeforeUnplug_ = count;
        leaving_ = false;
    }
    // True once after the transfer that used the count up.
    bool takeLeaving() { return std::exchange(leaving_, false); }
    // Opens fail as without permission: the next count ones, or all until a count of 0.
    void denyOpens(std::optional<int> count) { deniedOpens_ = count ? *count : denyEvery; }

    // Called whenever an input report is queued on an interface.
    void setInputListener(std::function<void(Interface)> listener);
    // Once set, the reports the mouse sends go to the tap instead of the interface queues: for
    // a transport that keeps queues of its own.
    void setInputTap(std::function<void(const InputReport &)> tap);

    const FirmwareState &state() const { return state_; }
    QJsonObject stateJson() const;
    TransferLog &log() { return log_; }
    const TransferLog &log() const { return log_; }

private:
    struct PendingBulk {
        BulkPhase phase;
        QByteArray received;
    };

    bool hasInterface(Interface iface) const;
    // The interface that takes the switch into the boot loader: usage page FF00, usage FF01.
    bool isEntryInterface(Interface iface) const;
    TransferResult entryRequest(Interface iface, const QByteArray &report);
    TransferResult entryAnswer(Interface iface, int length);
    TransferResult bootloaderAnswer(Byte reportId, int length);
    void askForModeSwitch(Mode target);
    // The errors every transfer checks first; consumes one injected transfer fault.
    QString transferRefusal(Interface iface);
    TransferResult failed(Interface iface, const QString &op, const QByteArray &data,
                          const QString &error, const char *why = nullptr);
    void record(Interface iface, const QString &op, const QByteArray &data,
                const QString &error = {});
    // The transfers themselves; the public calls count them for unplugAfterTransfers().
    TransferResult carrySetFeature(Interface iface, const QByteArray &report);
    TransferResult carryGetFeature(Interface iface, Byte reportId, int length);
    TransferResult carryWrite(Interface iface, const QByteArray &report);
    TransferResult counted(TransferResult result);
    TransferResult commandRequest(const QByteArray &report);
    TransferResult bulkReport(const QByteArray &report);
    void queueInput(Interface iface, const QByteArray &report);
    void queueCommandPayload(const QByteArray &payload);

    Identity identity_;
    SecrecyCode code_;
    std::unique_ptr<FamilyProtocol> family_;
    bool plugged_ = true;
    Mode mode_ = Mode::Normal;
    std::optional<Mode> pendingMode_;
    std::function<void()> modeSwitchListener_;
    bool entryArmed_ = false;
    QByteArray entryAnswer_;
    Bootloader bootloader_;
    FirmwareState state_;
    QByteArray answer_;
    std::optional<PendingBulk> bulk_;
    std::map<Interface, InputQueue> input_;
    std::function<void(Interface)> inputListener_;
    std::function<void(const InputReport &)> inputTap_;
    static constexpr int denyEvery = -1;
    int deniedOpens_ = 0;
    int openFaults_ = 0;
    std::optional<Interface> openFaultInterface_;
    int transferFaults_ = 0;
    int transfersBeforeUnplug_ = 0;
    bool leaving_ = false;

    struct Counters {
        int acceptedRequests = 0;
        int refusedRequests = 0;
        int refusedReports = 0;
        int cutShort = 0;
        int committedPayloads = 0;
        int droppedInput = 0;
    } counters_;

    TransferLog log_;
};

} // namespace simfw
