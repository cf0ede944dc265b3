// mousesim: serves virtual mice on a local socket (serve) and drives a running one (ctl).
#include "firmware/identity.h"
#include "firmware/mouse.h"
#include "server/simserver.h"
#include "server/wire.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>

#include <cstdio>
#include <set>

namespace {

// How long ctl waits to connect, and then for each chunk of the reply; every waitForReadyRead call
// starts its own wait, so a reply that arrives in several chunks can take longer in total.
constexpr int connectTimeoutMs = 3000;
constexpr int replyTimeoutMs = 10000;

// Prints to standard error with the program's prefix and returns exit status 1, so callers can
// return its result directly.
int fail(const QString &message)
{
    std::fprintf(stderr, "mousesim: %s\n", qPrintable(message));
    return 1;
}

// Only text that parses as an integer and that identityForEntry accepts yields an entry; "1x" or
// an unknown number give nullopt.
std::optional<int> entryFromText(const QString &text)
{
    bool isNumber = false;
    const int entry = text.toInt(&isNumber);
    if (!isNumber || !simfw::identityForEntry(entry))
        return std::nullopt;
    return entry;
}

int serve(QCoreApplication &app, const QCommandLineParser &parser)
{
    // parser.value falls back to the default secrecy text registered with the option when
    // --secrecy is absent.
    const auto code = simfw::secrecyFromText(parser.value("secrecy"));
    if (!code)
        return fail(QStringLiteral("the secrecy code must be six characters"));
    const QStringList entries = parser.values("entry");
    if (entries.isEmpty())
        return fail(QStringLiteral("serve needs at least one --entry"));

    std::vector<std::unique_ptr<simfw::Mouse>> mice;
    std::set<int> seen;
    for (const QString &text : entries) {
        const auto entry = entryFromText(text);
        if (!entry)
            return fail(QStringLiteral("no catalogue entry \"%1\"").arg(text));
        // insert reports false for a repeated entry, so --entry 1 --entry 1 is refused rather than
        // serving two mice under one entry.
        if (!seen.insert(*entry).second)
            return fail(QStringLiteral("entry %1 given twice").arg(*entry));
        mice.push_back(std::make_unique<simfw::Mouse>(*entry, *code));
        // The flag applies to every mouse, and each one starts off the bus right after it is
        // built.
        if (parser.isSet("unplugged"))
            mice.back()->unplug();
    }

    simserver::SimServer server(std::move(mice), parser.isSet("hidraw")
                                                     ? simserver::Presentation::Hidraw
                                                     : simserver::Presentation::Windows);
    QString error;
    // The log file is opened before listening, so a bad path fails before any client can connect.
    if (parser.isSet("log") && !server.setLogFile(parser.value("log"), &error))
        return fail(QStringLiteral("cannot open the log file: %1").arg(error));
    const QString socketPath = parser.value("socket");
    if (!server.listen(socketPath, &error))
        return fail(QStringLiteral("cannot listen on %1: %2").arg(socketPath, error));
    // Queued, so the quit runs on a later turn of the event loop, after the request that asked for
    // it has been handled.
    QObject::connect(&server, &simserver::SimServer::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    // Flushed at once so that a reader of a piped stdout sees the line before the event loop
    // starts.
    std::printf("listening on %s\n", qPrintable(socketPath));
    std::fflush(stdout);
    return app.exec();
}

int control(const QCommandLineParser &parser, const QStringList &verbAndArgs)
{
    // The first word after ctl is the verb; the rest go as string arguments.
    QJsonObject request{{"op", "ctl"}, {"verb", verbAndArgs.front()}};
    request.insert("args", QJsonArray::fromStringList(verbAndArgs.mid(1)));
    if (parser.isSet("entry")) {
        const auto entry = entryFromText(parser.value("entry"));
        if (!entry)
            return fail(QStringLiteral("no catalogue entry \"%1\"").arg(parser.value("entry")));
        request.insert("entry", *entry);
    }

    QLocalSocket socket;
    socket.connectToServer(parser.value("socket"));
    if (!socket.waitForConnected(connectTimeoutMs))
        return fail(QStringLiteral("cannot connect: %1").arg(socket.errorString()));
    socket.write(simserver::messageLine(request));
    QByteArray buffer;
    // Replies come one per line, so reading stops at the first line end and anything after it is
    // ignored.
    while (!buffer.contains('\n')) {
        if (!socket.waitForReadyRead(replyTimeoutMs))
            return fail(QStringLiteral("no reply: %1").arg(socket.errorString()));
        buffer += socket.readAll();
    }
    // Text that is not a JSON object gives an empty object, whose missing ok reads as false; with
    // no error field, the message is "malformed reply".
    const QJsonObject reply = QJsonDocument::fromJson(buffer.left(buffer.indexOf('\n'))).object();
    if (!reply.value("ok").toBool())
        return fail(reply.value("error").toString(QStringLiteral("malformed reply")));
    const QByteArray output = reply.value("output").toString().toUtf8();
    std::fwrite(output.constData(), 1, output.size(), stdout);
    // A line end is added only when the output lacks one, so empty output prints nothing.
    if (!output.isEmpty() && !output.endsWith('\n'))
        std::fputc('\n', stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Virtual TORVA KX720 mice on a local socket.\n"
        "  mousesim serve --socket PATH --entry {0|1|2} [--entry N ...] "
        "[--secrecy CODE] [--log FILE] [--unplugged] [--hidraw]\n"
        "  mousesim ctl --socket PATH [--entry N] VERB [ARGS]\n"
        "VERB: plug, unplug, press-dpi STAGE, state, describe, flash, log, clear-log, "
        "fault KIND [COUNT] [INTERFACE], quit\n"
        "KIND: open, transfer, deny, entry, connect, erase, blank, program, "
        "verify, execute, lock"));
    parser.addHelpOption();
    parser.addPositionalArgument("command", "serve or ctl, then the ctl verb and its arguments");
    parser.addOptions({
        {"socket", "Path of the simulator socket.", "PATH"},
        {"entry", "Catalogue entry of a mouse (serve: repeatable).", "N"},
        {"secrecy", "Secrecy code of the 553-family mice.", "CODE", simfw::defaultSecrecyText},
        {"log", "Append the transfer log to this file.", "FILE"},
        {"unplugged", "Start with the mice unplugged."},
        {"hidraw", "Present each mouse as Linux's hidraw does: its collections on one node."},
    });
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    // Both commands need the socket, so it is checked before either is chosen; serve takes no
    // further words, while ctl needs at least a verb.
    if (!parser.isSet("socket"))
        return fail(QStringLiteral("--socket is required"));
    if (positional.size() == 1 && positional.front() == QLatin1String("serve"))
        return serve(app, parser);
    if (positional.size() >= 2 && positional.front() == QLatin1String("ctl"))
        return control(parser, positional.mid(1));
    return fail(QStringLiteral("usage: mousesim serve|ctl ... (see --help)"));
}
