#include "server/control.h"

#include "firmware/description.h"
#include "server/wire.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace simserver {
namespace {

// Arguments arrive as text from the command line; numbers are taken too.
std::optional<int> numberArgument(const QJsonValue &value, int min, int max)
{
    if (value.isString()) {
        bool isNumber = false;
        const int number = value.toString().toInt(&isNumber);
        if (isNumber && number >= min && number <= max)
            return number;
        return std::nullopt;
    }
    return integerIn(value, min, max);
}

QJsonObject outputReply(const QString &output = {})
{
    return okReply({{"output", output}});
}

QJsonObject pressDpi(simfw::Mouse &mouse, const QJsonArray &args)
{
    const auto stage = args.size() == 1 ? numberArgument(args[0], 0, 255) : std::nullopt;
    if (!stage)
        return errorReply(QStringLiteral("press-dpi takes one stage, 0 to 255"));
    const simfw::TransferResult result = mouse.pressDpi(static_cast<simfw::Byte>(*stage));
    return result.ok ? outputReply() : errorReply(result.error);
}

QJsonObject fault(simfw::Mouse &mouse, const QJsonArray &args)
{
    const QString usage =
        QStringLiteral("fault takes open|transfer|deny|unplug|entry|connect|erase|blank|program|"
                       "verify|execute|lock and a count (default 1, for deny every open until a "
                       "count of 0; unplug 0 cancels); open may name one interface");
    const QString kind = args.isEmpty() ? QString() : args[0].toString();
    const bool open = kind == QLatin1String("open");
    if (args.isEmpty() || args.size() > (open ? 3 : 2))
        return errorReply(usage);
    const auto count = args.size() >= 2 ? numberArgument(args[1], 0, 1000000) : 1;
    if (!count)
        return errorReply(usage);
    if (kind == QLatin1String("deny")) {
        mouse.denyOpens(args.size() >= 2 ? count : std::nullopt);
    } else if (open) {
        std::optional<simfw::Interface> only;
        if (args.size() == 3 && !(only = simfw::interfaceFromName(args[2].toString())))
            return errorReply(usage);
        mouse.failNextOpens(*count, only);
    } else if (kind == QLatin1String("transfer"))
        mouse.failNextTransfers(*count);
    else if (kind == QLatin1String("unplug"))
        mouse.unplugAfterTransfers(*count);
    else if (simfw::Bootloader::isFaultKind(kind))
        mouse.bootloader().failNext(kind, *count);
    else
        return errorReply(usage);
    return outputReply();
}

} // namespace

ControlResult runControl(Bus &bus, const QJsonObject &request)
{
    simfw::Mouse *mouse = &bus.firstMouse();
    if (request.contains("entry")) {
        const auto entry = integerIn(request.value("entry"), 0, simfw::catalogueSize - 1);
        mouse = entry ? bus.mouse(*entry) : nullptr;
        if (!mouse)
            return {errorReply(QStringLiteral("no mouse of that entry on the bus"))};
    }
    const QString verb = request.value("verb").toString();
    const QJsonArray args = request.value("args").toArray();

    if (verb == QLatin1String("plug")) {
        bus.plug(*mouse);
        return {outputReply()};
    }
    if (verb == QLatin1String("unplug")) {
        bus.unplug(*mouse);
        return {outputReply()};
    }
    if (verb == QLatin1String("press-dpi"))
        return {pressDpi(*mouse, args)};
    if (verb == QLatin1String("state")) {
        const QByteArray json = QJsonDocument(mouse->stateJson()).toJson(QJsonDocument::Compact);
        return {outputReply(QString::fromUtf8(json))};
    }
    if (verb == QLatin1String("describe"))
        return {outputReply(simfw::describeState(mouse->stateJson()))};
    if (verb == QLatin1String("flash"))
        return {outputReply(QString::fromLatin1(mouse->bootloader().flash().toHex()))};
    if (verb == QLatin1String("log"))
        return {outputReply(QString::fromUtf8(mouse->log().lines()))};
    if (verb == QLatin1String("clear-log")) {
        mouse->log().clear();
        return {outputReply()};
    }
    if (verb == QLatin1String("fault"))
        return {fault(*mouse, args)};
    if (verb == QLatin1String("quit"))
        return {outputReply(), true};
    return {errorReply(QStringLiteral("unknown verb \"%1\"").arg(verb))};
}

} // namespace simserver
