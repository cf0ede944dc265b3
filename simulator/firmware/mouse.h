// One virtual mouse: identity, plug state, the firmware model behind its interfaces, its event
// queues and its transfer log. Transports (the socket server, tests in-process) drive it
// through these calls; every call returns at once.
#pragma once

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
    // Unplugging drops queued reports and a pending bulk phase; the settings stay.
    void plug();
    void unplug();

    // The interfaces on the bus now: none while unplugged.
    std::vector<InterfaceInfo> presentInterfaces() const;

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
