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

namespace simfw {

// hidapi-like outcome of one call: ok with the bytes answered (or the count taken), or an
// error as the bus would report it.
struct TransferResult {
    bool ok = false;
    QByteArray data;
    int count = 0;
    QString error;
};

class Mouse {
public:
    // The entry must be in the catalogue (identityForEntry).
    Mouse(int entry, const SecrecyCode &code);

    const Identity &identity() const { return m_identity; }
    bool plugged() const { return m_plugged; }
    // Unplugging drops queued reports and a pending bulk phase; the settings and the mode stay.
    void plug();
    void unplug();

    // The normal firmware, or the boot loader with its own identifiers and one interface.
    enum class Mode { Normal, Bootloader };
    Mode mode() const { return m_mode; }
    // The interfaces on the bus now: none while unplugged.
    std::vector<InterfaceInfo> presentInterfaces() const;
    unsigned short presentVendorId() const;
    unsigned short presentProductId() const;

    // Called when the firmware asks to leave the bus and come back in the other mode; the
    // transport calls completeModeSwitch() once the answer is on its way.
    void setModeSwitchListener(std::function<void()> listener);
    // False when no switch was asked for.
    bool completeModeSwitch();

    Bootloader &bootloader() { return m_bootloader; }
    const Bootloader &bootloader() const { return m_bootloader; }

    TransferResult open(Interface iface);
    void close(Interface iface);
    TransferResult setFeature(Interface iface, const QByteArray &report);
    TransferResult getFeature(Interface iface, Byte reportId, int length);
    TransferResult write(Interface iface, const QByteArray &report);
    // The oldest queued input report, cut to length; ok with no data when none is queued.
    TransferResult read(Interface iface, int length);

    // The DPI button: selects the stage (from 0) and queues its event report.
    TransferResult pressDpi(Byte stage);

    void failNextOpens(int count) { m_openFaults = count; }
    void failNextTransfers(int count) { m_transferFaults = count; }

    // Called whenever an input report is queued on an interface.
    void setInputListener(std::function<void(Interface)> listener);

    const FirmwareState &state() const { return m_state; }
    QJsonObject stateJson() const;
    TransferLog &log() { return m_log; }
    const TransferLog &log() const { return m_log; }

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
                          const QString &error);
    void record(Interface iface, const QString &op, const QByteArray &data,
                const QString &error = {});
    TransferResult commandRequest(const QByteArray &report);
    TransferResult bulkReport(const QByteArray &report);
    void queueInput(Interface iface, const QByteArray &report);
    void queueCommandPayload(const QByteArray &payload);

    Identity m_identity;
    SecrecyCode m_code;
    std::unique_ptr<FamilyProtocol> m_family;
    bool m_plugged = true;
    Mode m_mode = Mode::Normal;
    std::optional<Mode> m_pendingMode;
    std::function<void()> m_modeSwitchListener;
    bool m_entryArmed = false;
    QByteArray m_entryAnswer;
    Bootloader m_bootloader;
    FirmwareState m_state;
    QByteArray m_answer;
    std::optional<PendingBulk> m_bulk;
    std::map<Interface, std::deque<QByteArray>> m_input;
    std::function<void(Interface)> m_inputListener;
    int m_openFaults = 0;
    int m_transferFaults = 0;

    struct Counters {
        int acceptedRequests = 0;
        int refusedRequests = 0;
        int refusedReports = 0;
        int cutShort = 0;
        int committedPayloads = 0;
        int droppedInput = 0;
    } m_counters;

    TransferLog m_log;
};

} // namespace simfw
