#include "firmware/mouse.h"

#include <QDebug>
#include <QJsonArray>
#include <QStringList>

#include <algorithm>

namespace simfw {
namespace {

// Reports queued while nobody reads; the oldest goes first when full.
constexpr std::size_t inputQueueLimit = 16;

// 04 5B 3E 71 C9 <sub-command> 00 00: 0F arms the switch into the boot loader, 8F confirms it.
namespace entry {
constexpr Byte reportId = 4;
constexpr int length = 8;
const QByteArray signature = QByteArray::fromHex("045b3e71c9");
constexpr int subCommandIndex = 5;
constexpr Byte arm = 0x0f;
constexpr Byte confirm = 0x8f;
constexpr int resultIndex = 2;
constexpr Byte accepted = 0xff;
} // namespace entry

const InterfaceInfo bootloaderInterface{Interface::Bootloader, boot::usagePage, boot::usage, 0};

QString hexCode(Byte code)
{
    return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0'));
}

} // namespace

Mouse::Mouse(int entry, const SecrecyCode &code)
    : m_identity(*identityForEntry(entry)), m_code(code),
      m_family(m_identity.family == Family::F553 ? makeFamily553(code) : makeFamily541())
{
    Block idle;
    idle.seal();
    m_answer = m_family->answerReport(idle);
    m_entryAnswer = entry::signature.left(2) + QByteArray(entry::length - 2, 0);
}

void Mouse::plug()
{
    m_plugged = true;
}

void Mouse::unplug()
{
    m_plugged = false;
    m_bulk.reset();
    m_input.clear();
}

std::vector<InterfaceInfo> Mouse::presentInterfaces() const
{
    if (!m_plugged)
        return {};
    return m_mode == Mode::Normal ? m_identity.interfaces
                                  : std::vector<InterfaceInfo>{bootloaderInterface};
}

unsigned short Mouse::presentVendorId() const
{
    return m_mode == Mode::Normal ? m_identity.vendorId : boot::vendorId;
}

unsigned short Mouse::presentProductId() const
{
    return m_mode == Mode::Normal ? m_identity.productId : boot::productId;
}

void Mouse::setModeSwitchListener(std::function<void()> listener)
{
    m_modeSwitchListener = std::move(listener);
}

void Mouse::askForModeSwitch(Mode target)
{
    m_pendingMode = target;
    if (m_modeSwitchListener)
        m_modeSwitchListener();
}

bool Mouse::completeModeSwitch()
{
    if (!m_pendingMode)
        return false;
    m_mode = *m_pendingMode;
    m_pendingMode.reset();
    m_entryArmed = false;
    m_bulk.reset();
    m_input.clear();
    return true;
}

bool Mouse::hasInterface(Interface iface) const
{
    if (m_mode == Mode::Bootloader)
        return iface == Interface::Bootloader;
    return std::any_of(m_identity.interfaces.begin(), m_identity.interfaces.end(),
                       [iface](const InterfaceInfo &info) { return info.kind == iface; });
}

bool Mouse::isEntryInterface(Interface iface) const
{
    return m_mode == Mode::Normal &&
           std::any_of(m_identity.interfaces.begin(), m_identity.interfaces.end(),
                       [iface](const InterfaceInfo &info) {
                           return info.kind == iface && info.usagePage == 0xff00 &&
                                  info.usage == 0xff01;
                       });
}

TransferResult Mouse::entryRequest(Interface iface, const QByteArray &report)
{
    QString error;
    const Byte sub = static_cast<Byte>(report[entry::subCommandIndex]);
    m_entryAnswer[entry::resultIndex] = 0;
    if (sub == entry::arm) {
        m_entryArmed = true;
    } else if (sub == entry::confirm && m_entryArmed && !m_bootloader.takeFault("entry")) {
        m_entryAnswer[entry::resultIndex] = static_cast<char>(entry::accepted);
    } else {
        m_entryArmed = false;
        error = QStringLiteral("boot-loader entry %1 refused").arg(hexCode(sub));
    }
    record(iface, QStringLiteral("set_feature"), report, error);
    return {true, {}, static_cast<int>(report.size()), {}};
}

TransferResult Mouse::entryAnswer(Interface iface, int length)
{
    QByteArray data = m_entryAnswer.leftJustified(length, 0, true);
    record(iface, QStringLiteral("get_feature"), data);
    if (static_cast<Byte>(m_entryAnswer[entry::resultIndex]) == entry::accepted) {
        m_entryAnswer[entry::resultIndex] = 0;
        askForModeSwitch(Mode::Bootloader);
    }
    return {true, data, static_cast<int>(data.size()), {}};
}

TransferResult Mouse::bootloaderAnswer(Byte reportId, int length)
{
    const QByteArray id(1, static_cast<char>(reportId));
    if (reportId != boot::commandReportId) {
        return failed(Interface::Bootloader, QStringLiteral("get_feature"), id,
                      QStringLiteral("no feature report %1").arg(reportId));
    }
    bool runUserProgram = false;
    const QByteArray data = m_bootloader.answer(&runUserProgram).leftJustified(length, 0, true);
    record(Interface::Bootloader, QStringLiteral("get_feature"), data);
    if (runUserProgram)
        askForModeSwitch(Mode::Normal);
    return {true, data, static_cast<int>(data.size()), {}};
}

void Mouse::setInputListener(std::function<void(Interface)> listener)
{
    m_inputListener = std::move(listener);
}

void Mouse::record(Interface iface, const QString &op, const QByteArray &data, const QString &error)
{
    if (!error.isEmpty()) {
        qDebug().noquote() << "mouse" << m_identity.entry << interfaceName(iface) << op
                           << data.toHex() << "refused:" << error;
    }
    m_log.record({monotonicMicroseconds(), m_identity.entry, iface, op, data, error});
}

TransferResult Mouse::failed(Interface iface, const QString &op, const QByteArray &data,
                             const QString &error)
{
    record(iface, op, data, error);
    TransferResult result;
    result.error = error;
    return result;
}

TransferResult Mouse::open(Interface iface)
{
    if (!hasInterface(iface))
        return failed(iface, QStringLiteral("open"), {}, QStringLiteral("no such interface"));
    if (!m_plugged)
        return failed(iface, QStringLiteral("open"), {}, QStringLiteral("unplugged"));
    if (m_openFaults > 0) {
        --m_openFaults;
        return failed(iface, QStringLiteral("open"), {}, QStringLiteral("injected open fault"));
    }
    record(iface, QStringLiteral("open"), {});
    return {true, {}, 0, {}};
}

void Mouse::close(Interface iface)
{
    record(iface, QStringLiteral("close"), {});
}

QString Mouse::transferRefusal(Interface iface)
{
    if (!m_plugged)
        return QStringLiteral("unplugged");
    if (!hasInterface(iface))
        return QStringLiteral("no such interface");
    if (m_transferFaults > 0) {
        --m_transferFaults;
        return QStringLiteral("injected transfer fault");
    }
    return {};
}

TransferResult Mouse::setFeature(Interface iface, const QByteArray &report)
{
    const QString op = QStringLiteral("set_feature");
    if (const QString error = transferRefusal(iface); !error.isEmpty())
        return failed(iface, op, report, error);
    if (isEntryInterface(iface) && report.size() == entry::length &&
        report.startsWith(entry::signature))
        return entryRequest(iface, report);
    switch (iface) {
    case Interface::Command:
        return commandRequest(report);
    case Interface::Updater:
        record(iface, op, report);
        return {true, {}, static_cast<int>(report.size()), {}};
    case Interface::Bootloader:
        record(iface, op, report, m_bootloader.command(report));
        return {true, {}, static_cast<int>(report.size()), {}};
    case Interface::Event:
        break;
    }
    return failed(iface, op, report, QStringLiteral("no feature reports on this interface"));
}

TransferResult Mouse::commandRequest(const QByteArray &report)
{
    QStringList errors;
    if (m_bulk) {
        errors << QStringLiteral("bulk phase of %1 cut short after %2 of %3 bytes")
                      .arg(hexCode(m_bulk->phase.command))
                      .arg(m_bulk->received.size())
                      .arg(m_bulk->phase.length);
        ++m_counters.cutShort;
        m_bulk.reset();
    }

    const FamilyProtocol::Decoded decoded = m_family->decode(report);
    const CommandOutcome outcome =
        decoded.error.isEmpty() ? m_family->run(decoded.request, m_state) : refusal(decoded.error);
    Block answer;
    answer.bytes[Block::codeIndex] = decoded.request.block.code();
    if (outcome.error.isEmpty()) {
        ++m_counters.acceptedRequests;
        std::copy(outcome.results.begin(), outcome.results.end(),
                  answer.bytes.begin() + Block::firstParameter);
        if (outcome.bulk)
            m_bulk = PendingBulk{*outcome.bulk, {}};
        if (!outcome.input.isEmpty())
            queueCommandPayload(outcome.input);
    } else {
        // A refused request answers its code and nothing else.
        ++m_counters.refusedRequests;
        errors << outcome.error;
    }
    answer.seal();
    m_answer = m_family->answerReport(answer);
    record(Interface::Command, QStringLiteral("set_feature"), report, errors.join("; "));
    return {true, {}, static_cast<int>(report.size()), {}};
}

TransferResult Mouse::getFeature(Interface iface, Byte reportId, int length)
{
    const QString op = QStringLiteral("get_feature");
    const QByteArray id(1, static_cast<char>(reportId));
    if (const QString error = transferRefusal(iface); !error.isEmpty())
        return failed(iface, op, id, error);
    if (length < 1)
        return failed(iface, op, id, QStringLiteral("length %1 too short").arg(length));

    if (isEntryInterface(iface) && reportId == entry::reportId)
        return entryAnswer(iface, length);
    QByteArray data;
    switch (iface) {
    case Interface::Bootloader:
        return bootloaderAnswer(reportId, length);
    case Interface::Command:
        if (reportId != feature::commandReportId)
            return failed(iface, op, id, QStringLiteral("no feature report %1").arg(reportId));
        data = m_answer.left(length);
        break;
    case Interface::Updater:
        data = QByteArray(length, 0);
        data[0] = static_cast<char>(reportId);
        break;
    case Interface::Event:
        return failed(iface, op, id, QStringLiteral("no feature reports on this interface"));
    }
    record(iface, op, data);
    return {true, data, static_cast<int>(data.size()), {}};
}

TransferResult Mouse::write(Interface iface, const QByteArray &report)
{
    const QString op = QStringLiteral("write");
    if (const QString error = transferRefusal(iface); !error.isEmpty())
        return failed(iface, op, report, error);
    switch (iface) {
    case Interface::Command:
        return bulkReport(report);
    case Interface::Updater:
        record(iface, op, report);
        return {true, {}, static_cast<int>(report.size()), {}};
    case Interface::Bootloader:
        record(iface, op, report, m_bootloader.data(report));
        return {true, {}, static_cast<int>(report.size()), {}};
    case Interface::Event:
        break;
    }
    return failed(iface, op, report, QStringLiteral("no output reports on this interface"));
}

TransferResult Mouse::bulkReport(const QByteArray &report)
{
    const int reportLength = m_identity.reportLength;
    const int expectedSize = reportLength + static_cast<int>(bulk::dataOffset);
    QString error;
    if (!m_bulk)
        error = QStringLiteral("output report while no bulk phase is under way");
    else if (report.size() != expectedSize)
        error = QStringLiteral("output report of %1 bytes, expected %2")
                    .arg(report.size())
                    .arg(expectedSize);
    else if (static_cast<Byte>(report[0]) != bulk::reportId)
        error = QStringLiteral("output report ID %1, expected %2")
                    .arg(static_cast<Byte>(report[0]))
                    .arg(bulk::reportId);

    if (!error.isEmpty()) {
        ++m_counters.refusedReports;
        if (m_bulk) {
            error +=
                QStringLiteral("; bulk phase of %1 dropped").arg(hexCode(m_bulk->phase.command));
            m_bulk.reset();
        }
    } else {
        const int missing = m_bulk->phase.length - static_cast<int>(m_bulk->received.size());
        m_bulk->received += report.mid(bulk::dataOffset, std::min(missing, reportLength));
    }
    record(Interface::Command, QStringLiteral("write"), report, error);

    if (m_bulk && m_bulk->received.size() == m_bulk->phase.length) {
        m_bulk->phase.commit(m_state, m_bulk->received);
        ++m_counters.committedPayloads;
        m_bulk.reset();
    }
    return {true, {}, static_cast<int>(report.size()), {}};
}

TransferResult Mouse::read(Interface iface, int length)
{
    const QString op = QStringLiteral("read");
    if (const QString error = transferRefusal(iface); !error.isEmpty())
        return failed(iface, op, {}, error);
    if (length < 1)
        return failed(iface, op, {}, QStringLiteral("length %1 too short").arg(length));
    auto &queue = m_input[iface];
    if (queue.empty())
        return {true, {}, 0, {}};
    const QByteArray data = queue.front().left(length);
    queue.pop_front();
    record(iface, op, data);
    return {true, data, static_cast<int>(data.size()), {}};
}

TransferResult Mouse::pressDpi(Byte stage)
{
    TransferResult result;
    if (!m_plugged) {
        result.error = QStringLiteral("unplugged");
        return result;
    }
    m_state.dpiStage = stage;
    queueInput(Interface::Event, m_family->dpiEvent(stage));
    result.ok = true;
    return result;
}

void Mouse::queueInput(Interface iface, const QByteArray &report)
{
    auto &queue = m_input[iface];
    queue.push_back(report);
    if (queue.size() > inputQueueLimit) {
        queue.pop_front();
        ++m_counters.droppedInput;
    }
    if (m_inputListener)
        m_inputListener(iface);
}

void Mouse::queueCommandPayload(const QByteArray &payload)
{
    // A new answer replaces whatever an earlier one left unread.
    m_input[Interface::Command].clear();
    const int reportLength = m_identity.reportLength;
    const int chunk = std::min(static_cast<int>(payload.size()), reportLength);
    for (int offset = 0; offset < payload.size(); offset += chunk) {
        QByteArray report(reportLength, 0);
        report.replace(0, chunk, payload.mid(offset, chunk));
        queueInput(Interface::Command, report);
    }
}

QJsonObject Mouse::stateJson() const
{
    QJsonObject json = settingsJson(m_state);
    json.insert("entry", m_identity.entry);
    json.insert("family", m_identity.family == Family::F553 ? "553" : "541");
    json.insert("report_length", m_identity.reportLength);
    json.insert("plugged", m_plugged);
    json.insert("mode", m_mode == Mode::Normal ? "normal" : "bootloader");
    json.insert("bootloader", m_bootloader.stateJson());
    json.insert("secrecy", secrecyText(m_code));

    QJsonValue pending;
    if (m_bulk) {
        pending = QJsonObject{{"command", m_bulk->phase.command},
                              {"length", m_bulk->phase.length},
                              {"received", static_cast<int>(m_bulk->received.size())}};
    }
    json.insert("pending_bulk", pending);

    QJsonObject queued;
    for (const InterfaceInfo &info : m_identity.interfaces) {
        const auto it = m_input.find(info.kind);
        queued.insert(interfaceName(info.kind),
                      it == m_input.end() ? 0 : static_cast<int>(it->second.size()));
    }
    json.insert("queued", queued);
    json.insert("faults", QJsonObject{{"open", m_openFaults}, {"transfer", m_transferFaults}});
    json.insert("counters", QJsonObject{
                                {"accepted_requests", m_counters.acceptedRequests},
                                {"refused_requests", m_counters.refusedRequests},
                                {"refused_reports", m_counters.refusedReports},
                                {"cut_short", m_counters.cutShort},
                                {"committed_payloads", m_counters.committedPayloads},
                                {"dropped_input", m_counters.droppedInput},
                            });
    return json;
}

} // namespace simfw
