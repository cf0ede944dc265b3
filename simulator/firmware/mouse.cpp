/*
 * Models one virtual mouse behind hidapi-like calls. Each transfer first passes transferRefusal(),
 * then goes by interface: entry reports on the entry collection drive the arm-and-confirm
 * sequence, command requests are decoded and run by the family protocol against state_, command
 * output reports fill a pending bulk phase, and boot loader traffic goes to bootloader_. A
 * command's answer waits in answer_ for a later get_feature, and payloads leave as input reports
 * on per-interface queues or through a tap. Mode switches are only asked for here; the transport
 * applies them with completeModeSwitch().
 */
#include "firmware/mouse.h"

#include <QDebug>
#include <QJsonArray>
#include <QStringList>

#include <algorithm>

namespace simfw {
namespace {

// Reports queued while nobody reads; the oldest goes first when full.
constexpr std::size_t inputQueueLimit = 16;

// The first five bytes of both entry reports.
const QByteArray entrySignature = QByteArray::fromHex("045b3e71c9");

// The only interface presented in boot loader mode, with the boot loader's own usage page and
// usage.
const InterfaceInfo bootloaderInterface{Interface::Bootloader, boot::usagePage, boot::usage, 0};

// A report the mouse took whole.
TransferResult taken(const QByteArray &report)
{
    // ok, with count equal to the report's size; no data goes back for a report the host sent.
    TransferResult result;
    result.ok = true;
    result.count = static_cast<int>(report.size());
    return result;
}

// The bytes answered; none when there is nothing to read.
TransferResult answered(const QByteArray &data)
{
    // Same count as taken(). An empty array gives ok with count 0, which is how a read of an empty
    // queue looks.
    TransferResult result = taken(data);
    result.data = data;
    return result;
}

// Two lowercase hex digits, zero-padded: 0x5 gives "05" and 0xc1 gives "c1".
QString hexCode(Byte code)
{
    return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0'));
}

} // namespace

// identityForEntry() is dereferenced unchecked, so the entry must be in the catalogue. family_
// reads identity_.family, which works only because identity_ is declared, and so initialised,
// before family_. The 553 family takes the secrecy code and the 541 family does not.
Mouse::Mouse(int entry, const SecrecyCode &code)
    : identity_(*identityForEntry(entry)), code_(code),
      family_(identity_.family == Family::F553 ? makeFamily553(code) : makeFamily541())
{
    // answer_ starts as the sealed default block, so a get_feature before any command request
    // still reads a sealed answer.
    Block idle;
    idle.seal();
    answer_ = family_->answerReport(idle);
    // The signature's first two bytes, then zeros up to entry::length. Only the result byte
    // changes afterwards.
    entryAnswer_ = entrySignature.left(2) + QByteArray(entry::length - 2, 0);
}

void Mouse::plug()
{
    plugged_ = true;
}

void Mouse::unplug()
{
    // Mode, pending mode, the entry arm and the settings all survive an unplug. Only the bulk
    // phase and the mouse's own input queues are dropped.
    plugged_ = false;
    bulk_.reset();
    input_.clear();
}

std::vector<InterfaceInfo> Mouse::presentInterfaces() const
{
    // Returns a copy: the catalogue's interfaces in normal mode, only bootloaderInterface in boot
    // loader mode, and nothing while unplugged.
    if (!plugged_)
        return {};
    return mode_ == Mode::Normal ? identity_.interfaces
                                 : std::vector<InterfaceInfo>{bootloaderInterface};
}

unsigned short Mouse::presentVendorId() const
{
    return mode_ == Mode::Normal ? identity_.vendorId : boot::vendorId;
}

unsigned short Mouse::presentProductId() const
{
    return mode_ == Mode::Normal ? identity_.productId : boot::productId;
}

void Mouse::setModeSwitchListener(std::function<void()> listener)
{
    modeSwitchListener_ = std::move(listener);
}

void Mouse::askForModeSwitch(Mode target)
{
    // Only records the target; mode_ changes when the transport calls completeModeSwitch(). A
    // second request made before that overwrites the first.
    pendingMode_ = target;
    if (modeSwitchListener_)
        modeSwitchListener_();
}

bool Mouse::completeModeSwitch()
{
    if (!pendingMode_)
        return false;
    // Applying the mode also disarms entry and drops any bulk phase and queued input, so nothing
    // from the old mode reaches the new one. With nothing pending, the call returns false and
    // changes nothing.
    mode_ = *pendingMode_;
    pendingMode_.reset();
    entryArmed_ = false;
    bulk_.reset();
    input_.clear();
    return true;
}

bool Mouse::hasInterface(Interface iface) const
{
    // In boot loader mode, the boot loader interface is the only one. In normal mode, Hidraw
    // always counts and other kinds count only when the catalogue lists them. Plug state is not
    // checked here.
    if (mode_ == Mode::Bootloader)
        return iface == Interface::Bootloader;
    // The node that holds the normal collections, where a transport presents one.
    if (iface == Interface::Hidraw)
        return true;
    return std::any_of(identity_.interfaces.begin(), identity_.interfaces.end(),
                       [iface](const InterfaceInfo &info) { return info.kind == iface; });
}

bool Mouse::isEntryInterface(Interface iface) const
{
    // Never true in boot loader mode, so there an entry-shaped report goes to the boot loader like
    // any other report.
    return mode_ == Mode::Normal && iface == entryCollection(identity_);
}

TransferResult Mouse::entryRequest(Interface iface, const QByteArray &report)
{
    QString error;
    const Byte sub = static_cast<Byte>(report[entry::subCommandIndex]);
    // Clearing the result first means that any request other than an accepted confirm leaves the
    // result byte at 0.
    entryAnswer_[entry::resultIndex] = 0;
    // Arm, then confirm, gives accepted. A confirm without a prior arm, an unknown sub-command or
    // an injected "entry" fault disarms and logs a refusal. The fault is used up only by a confirm
    // that would otherwise pass, because the && stops earlier. An accepted confirm leaves the arm
    // in place.
    if (sub == entry::arm) {
        entryArmed_ = true;
    } else if (sub == entry::confirm && entryArmed_ && !bootloader_.takeFault("entry")) {
        entryAnswer_[entry::resultIndex] = static_cast<char>(entry::accepted);
    } else {
        entryArmed_ = false;
        error = QStringLiteral("boot-loader entry %1 refused").arg(hexCode(sub));
    }
    record(iface, QStringLiteral("set_feature"), report, error);
    // Even a refused entry request is taken whole. The host learns the outcome only from the
    // result byte of the next entry get_feature.
    return taken(report);
}

TransferResult Mouse::entryAnswer(Interface iface, int length)
{
    // With truncation on, leftJustified pads with zeros or cuts to exactly length: an answer of n
    // bytes read with length n+2 gains two zero bytes.
    QByteArray data = entryAnswer_.leftJustified(length, 0, true);
    record(iface, QStringLiteral("get_feature"), data);
    // The data is built before the result is cleared, so the host sees accepted once. Clearing it
    // stops a second read from asking for the switch again.
    if (static_cast<Byte>(entryAnswer_[entry::resultIndex]) == entry::accepted) {
        entryAnswer_[entry::resultIndex] = 0;
        askForModeSwitch(Mode::Bootloader);
    }
    return answered(data);
}

TransferResult Mouse::bootloaderAnswer(Byte reportId, int length)
{
    const QByteArray id(1, static_cast<char>(reportId));
    // Only the command report ID has an answer; any other ID is refused before the boot loader is
    // asked.
    if (reportId != boot::commandReportId) {
        return failed(Interface::Bootloader, QStringLiteral("get_feature"), id,
                      QStringLiteral("no feature report %1").arg(reportId));
    }
    bool runUserProgram = false;
    // The boot loader may set runUserProgram as it answers. The switch back to normal mode is
    // asked for only after this answer has been built and logged.
    const QByteArray data = bootloader_.answer(&runUserProgram).leftJustified(length, 0, true);
    record(Interface::Bootloader, QStringLiteral("get_feature"), data);
    if (runUserProgram)
        askForModeSwitch(Mode::Normal);
    return answered(data);
}

void Mouse::setInputListener(std::function<void(Interface)> listener)
{
    inputListener_ = std::move(listener);
}

void Mouse::setInputTap(std::function<void(const InputReport &)> tap)
{
    inputTap_ = std::move(tap);
}

void Mouse::record(Interface iface, const QString &op, const QByteArray &data, const QString &error)
{
    if (!error.isEmpty()) {
        qDebug().noquote() << "mouse" << identity_.entry << interfaceName(iface) << op
                           << data.toHex() << "refused:" << error;
    }
    // Each call adds one log entry, stamped with monotonic microseconds; refusals also go to debug
    // output in hex.
    log_.record({monotonicMicroseconds(), identity_.entry, iface, op, data, error});
}

TransferResult Mouse::failed(Interface iface, const QString &op, const QByteArray &data,
                             const QString &error, const char *why)
{
    // ok stays false and count stays 0. Without a why, the reason stays empty, as it does for
    // every refusal from transferRefusal().
    record(iface, op, data, error);
    TransferResult result;
    result.error = error;
    result.reason = QString::fromLatin1(why);
    return result;
}

TransferResult Mouse::open(Interface iface)
{
    const QString op = QStringLiteral("open");
    // Checks run in this order: missing interface, unplugged, denied, injected fault. The first
    // two both report gone.
    if (!hasInterface(iface))
        return failed(iface, op, {}, QStringLiteral("no such interface"), reason::gone);
    if (!plugged_)
        return failed(iface, op, {}, QStringLiteral("unplugged"), reason::gone);
    // denyEvery (-1) is never counted down, so opens stay denied until denyOpens(0), while a count
    // of 2 denies exactly two opens. Denials come before injected faults and use none of them up.
    if (deniedOpens_ != 0) {
        if (deniedOpens_ != denyEvery)
            --deniedOpens_;
        return failed(iface, op, {}, QStringLiteral("permission denied"), reason::permission);
    }
    // An open fault is used up only by an open of the chosen interface, or of any interface when
    // none was chosen. With failNextOpens(2, Event), opens of Command pass and the next two opens
    // of Event fail.
    if (openFaults_ > 0 && (!openFaultInterface_ || *openFaultInterface_ == iface)) {
        --openFaults_;
        return failed(iface, op, {}, QStringLiteral("injected open fault"), reason::fault);
    }
    record(iface, op, {});
    return answered({});
}

void Mouse::close(Interface iface)
{
    // Closing only logs; it changes no queue and no state.
    record(iface, QStringLiteral("close"), {});
}

QString Mouse::transferRefusal(Interface iface)
{
    // The injected fault is checked last, so a fault is used up only by a transfer that could
    // otherwise reach its interface.
    if (!plugged_)
        return QStringLiteral("unplugged");
    if (!hasInterface(iface))
        return QStringLiteral("no such interface");
    if (transferFaults_ > 0) {
        --transferFaults_;
        return QStringLiteral("injected transfer fault");
    }
    return {};
}

TransferResult Mouse::counted(TransferResult result)
{
    // Only successful transfers count, and only while a count is set. After
    // unplugAfterTransfers(2), the second ok transfer brings the count to 0 and sets leaving_; the
    // count then stays at 0. Reads are not counted.
    if (result.ok && transfersBeforeUnplug_ > 0 && --transfersBeforeUnplug_ == 0)
        leaving_ = true;
    return result;
}

TransferResult Mouse::setFeature(Interface iface, const QByteArray &report)
{
    return counted(carrySetFeature(iface, report));
}

TransferResult Mouse::getFeature(Interface iface, Byte reportId, int length)
{
    return counted(carryGetFeature(iface, reportId, length));
}

TransferResult Mouse::write(Interface iface, const QByteArray &report)
{
    return counted(carryWrite(iface, report));
}

TransferResult Mouse::carrySetFeature(Interface iface, const QByteArray &report)
{
    const QString op = QStringLiteral("set_feature");
    if (const QString error = transferRefusal(iface); !error.isEmpty())
        return failed(iface, op, report, error);
    // An entry report is recognised only on the entry collection, only at exactly entry::length
    // bytes and only when it starts with the signature. Any other report there falls through to
    // the collection's normal handling.
    if (isEntryInterface(iface) && report.size() == entry::length &&
        report.startsWith(entrySignature))
        return entryRequest(iface, report);
    switch (iface) {
    case Interface::Command:
        return commandRequest(report);
    case Interface::Updater:
        record(iface, op, report);
        return taken(report);
    case Interface::Bootloader:
        // The boot loader's answer is logged as the error text; the report counts as taken either
        // way.
        record(iface, op, report, bootloader_.command(report));
        return taken(report);
    case Interface::Event:
    case Interface::Hidraw:
        break;
    }
    return failed(iface, op, report, QStringLiteral("no feature reports on this interface"));
}

TransferResult Mouse::commandRequest(const QByteArray &report)
{
    QStringList errors;
    // A new request while output reports are still owed drops that bulk phase, counts it as cut
    // short and logs it. The new request is still handled.
    if (bulk_) {
        errors << QStringLiteral("bulk phase of %1 cut short after %2 of %3 bytes")
                      .arg(hexCode(bulk_->phase.command))
                      .arg(bulk_->received.size())
                      .arg(bulk_->phase.length);
        ++counters_.cutShort;
        bulk_.reset();
    }

    const FamilyProtocol::Decoded decoded = family_->decode(report);
    // A decode error becomes a refusal without running anything, so state_ is left as it was.
    const CommandOutcome outcome =
        decoded.error.isEmpty() ? family_->run(decoded.request, state_) : refusal(decoded.error);
    Block answer;
    // The answer echoes the request's code even when the request is refused.
    answer.bytes[Block::codeIndex] = decoded.request.block.code();
    if (outcome.error.isEmpty()) {
        ++counters_.acceptedRequests;
        std::copy(outcome.results.begin(), outcome.results.end(),
                  answer.bytes.begin() + Block::firstParameter);
        // A bulk phase starts empty; the command's output reports fill it through bulkReport().
        if (outcome.bulk)
            bulk_ = PendingBulk{*outcome.bulk, {}};
        if (!outcome.input.isEmpty())
            queueCommandPayload(outcome.input);
    } else {
        // A refused request answers its code and nothing else.
        ++counters_.refusedRequests;
        errors << outcome.error;
    }
    answer.seal();
    // answer_ is replaced on every request, accepted or refused. Any number of get_feature calls
    // can read it until the next request.
    answer_ = family_->answerReport(answer);
    record(Interface::Command, QStringLiteral("set_feature"), report, errors.join("; "));
    return taken(report);
}

TransferResult Mouse::carryGetFeature(Interface iface, Byte reportId, int length)
{
    const QString op = QStringLiteral("get_feature");
    const QByteArray id(1, static_cast<char>(reportId));
    if (const QString error = transferRefusal(iface); !error.isEmpty())
        return failed(iface, op, id, error);
    // Lengths below 1 are refused before any answer is read, so a zero-length read never consumes
    // entry or boot loader state.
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
        // left() only cuts: a length longer than answer_ gives the whole answer, unpadded.
        data = answer_.left(length);
        break;
    case Interface::Updater:
        // The updater answers zeros, with the requested ID in the first byte.
        data = QByteArray(length, 0);
        data[0] = static_cast<char>(reportId);
        break;
    case Interface::Event:
    case Interface::Hidraw:
        return failed(iface, op, id, QStringLiteral("no feature reports on this interface"));
    }
    record(iface, op, data);
    return answered(data);
}

TransferResult Mouse::carryWrite(Interface iface, const QByteArray &report)
{
    const QString op = QStringLiteral("write");
    if (const QString error = transferRefusal(iface); !error.isEmpty())
        return failed(iface, op, report, error);
    switch (iface) {
    case Interface::Command:
        return bulkReport(report);
    case Interface::Updater:
        record(iface, op, report);
        return taken(report);
    case Interface::Bootloader:
        record(iface, op, report, bootloader_.data(report));
        return taken(report);
    case Interface::Event:
    case Interface::Hidraw:
        break;
    }
    return failed(iface, op, report, QStringLiteral("no output reports on this interface"));
}

TransferResult Mouse::bulkReport(const QByteArray &report)
{
    const int reportLength = identity_.reportLength;
    // A report is the bytes before dataOffset, starting with the report ID, followed by one
    // report's worth of data. With a report length of 64 and a data offset of 1, a report must be
    // 65 bytes.
    const int expectedSize = reportLength + static_cast<int>(bulk::dataOffset);
    QString error;
    if (!bulk_)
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
        ++counters_.refusedReports;
        // Any bad report drops the whole bulk phase, so the command must be sent again. The
        // refusal is counted even when no phase was under way.
        if (bulk_) {
            error +=
                QStringLiteral("; bulk phase of %1 dropped").arg(hexCode(bulk_->phase.command));
            bulk_.reset();
        }
    } else {
        // Only the bytes still owed are taken: a 100-byte phase with 64-byte reports takes 64 and
        // then 36, and the rest of the last report is ignored.
        const int missing = bulk_->phase.length - static_cast<int>(bulk_->received.size());
        bulk_->received += report.mid(bulk::dataOffset, std::min(missing, reportLength));
    }
    record(Interface::Command, QStringLiteral("write"), report, error);

    // The payload is committed to state_ as soon as the last owed byte arrives, after the report
    // has been logged, and the phase then ends.
    if (bulk_ && bulk_->received.size() == bulk_->phase.length) {
        bulk_->phase.commit(state_, bulk_->received);
        ++counters_.committedPayloads;
        bulk_.reset();
    }
    return taken(report);
}

TransferResult Mouse::read(Interface iface, int length)
{
    // operator[] creates an empty queue for an interface that has none yet.
    return readFrom(iface, input_[iface], length);
}

TransferResult Mouse::readFrom(Interface reader, InputQueue &queue, int length)
{
    const QString op = QStringLiteral("read");
    if (const QString error = transferRefusal(reader); !error.isEmpty())
        return failed(reader, op, {}, error);
    // These checks come before the queue is touched, so a refused read keeps its report. A read
    // that finds the queue empty is not logged.
    if (length < 1)
        return failed(reader, op, {}, QStringLiteral("length %1 too short").arg(length));
    if (queue.empty())
        return answered({});
    const InputReport report = queue.front();
    queue.pop_front();
    // The report is cut to length but never padded; the rest of a cut report is lost with it.
    const QByteArray data = report.bytes.left(length);
    // Logged on the collection that sent the report, which for a hidraw reader can differ from the
    // reader.
    record(report.collection, op, data);
    return answered(data);
}

TransferResult Mouse::pressDpi(Byte stage)
{
    TransferResult result;
    // Only the plug state is checked, and nothing is logged. The stage is set before the event
    // report goes out.
    if (!plugged_) {
        result.error = QStringLiteral("unplugged");
        return result;
    }
    state_.dpiStage = stage;
    queueInput(Interface::Event, family_->dpiEvent(stage));
    result.ok = true;
    return result;
}

void Mouse::queueInput(Interface iface, const QByteArray &report)
{
    // With a tap set, the interface queues and their limit are bypassed. The listener is told in
    // both cases.
    if (inputTap_) {
        inputTap_({iface, report});
    } else {
        auto &queue = input_[iface];
        queue.push_back({iface, report});
        // A 17th report pushes out the oldest one and counts one dropped report.
        if (queue.size() > inputQueueLimit) {
            queue.pop_front();
            ++counters_.droppedInput;
        }
    }
    if (inputListener_)
        inputListener_(iface);
}

void Mouse::queueCommandPayload(const QByteArray &payload)
{
    // A new answer replaces whatever an earlier one left unread.
    input_[Interface::Command].clear();
    const int reportLength = identity_.reportLength;
    // Reports are split at the report length: a 150-byte payload with 64-byte reports goes out
    // from offsets 0, 64 and 128. A payload shorter than a report becomes one report padded with
    // zeros. With a tap set, the clearing above reaches only the mouse's own queue.
    const int chunk = std::min(static_cast<int>(payload.size()), reportLength);
    for (int offset = 0; offset < payload.size(); offset += chunk) {
        QByteArray report(reportLength, 0);
        report.replace(0, chunk, payload.mid(offset, chunk));
        queueInput(Interface::Command, report);
    }
}

QJsonObject Mouse::stateJson() const
{
    QJsonObject json = settingsJson(state_);
    json.insert("entry", identity_.entry);
    json.insert("family", identity_.family == Family::F553 ? "553" : "541");
    json.insert("report_length", identity_.reportLength);
    json.insert("plugged", plugged_);
    json.insert("mode", mode_ == Mode::Normal ? "normal" : "bootloader");
    json.insert("bootloader", bootloader_.stateJson());
    json.insert("secrecy", secrecyText(code_));

    // A default QJsonValue is null, so pending_bulk is null when no phase is under way.
    QJsonValue pending;
    if (bulk_) {
        pending = QJsonObject{{"command", bulk_->phase.command},
                              {"length", bulk_->phase.length},
                              {"received", static_cast<int>(bulk_->received.size())}};
    }
    json.insert("pending_bulk", pending);

    QJsonObject queued;
    // Only catalogue interfaces are listed, with 0 for one whose queue was never created.
    for (const InterfaceInfo &info : identity_.interfaces) {
        const auto it = input_.find(info.kind);
        queued.insert(interfaceName(info.kind),
                      it == input_.end() ? 0 : static_cast<int>(it->second.size()));
    }
    json.insert("queued", queued);
    // deny shows -1 while every open is denied.
    json.insert("faults", QJsonObject{{"open", openFaults_},
                                      {"transfer", transferFaults_},
                                      {"deny", deniedOpens_},
                                      {"unplug", transfersBeforeUnplug_}});
    json.insert("counters", QJsonObject{
                                {"accepted_requests", counters_.acceptedRequests},
                                {"refused_requests", counters_.refusedRequests},
                                {"refused_reports", counters_.refusedReports},
                                {"cut_short", counters_.cutShort},
                                {"committed_payloads", counters_.committedPayloads},
                                {"dropped_input", counters_.droppedInput},
                            });
    return json;
}

} // namespace simfw
