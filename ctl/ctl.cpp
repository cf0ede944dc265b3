/*
 * Carries out one command-line request and returns its exit code. run parses the arguments first,
 * then answers the verbs that need no mouse (help, macro, export, doctor, profile) from the
 * settings folder. For the other verbs it looks for mice: List reports them, and the remaining
 * getters read a snapshot of the settings for a family taken from --family or from the first mouse
 * found. Every answer goes through print, which writes either JSON or text as the request asks.
 */
#include "ctl.h"

#include "mice.h"
#include "report.h"
#include "request.h"

#include "profileexport.h"
#include "profileschema.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QTextStream>

namespace ctl {

namespace {

void print(QTextStream &out, const Request &request, const QJsonObject &json, const QString &text)
{
    // The JSON object is wrapped by document() before it is written indented.
    if (request.json)
        out << QJsonDocument(document(json)).toJson(QJsonDocument::Indented);
    else
        out << text;
}

// The family whose settings a getter reads: the one --family names, else the plugged-in
// mouse's.
std::optional<Family> familyOf(const Request &request, const QList<Mouse> &mice)
{
    // Every value other than "541" selects Mouse553.
    if (!request.family.isEmpty())
        return request.family == QLatin1String("541") ? Family::Mouse541 : Family::Mouse553;
    // When several mice are plugged in, the first one found decides.
    if (!mice.isEmpty())
        return mice.first().family;
    return std::nullopt;
}

// configurator --probe, from the folder of this program, its output passed through: 0 when a
// mouse can be used, else no mouse.
ExitCode doctor(const Request &request, QTextStream &err)
{
    QProcess probe;
    // Forwarded channels let the probe's output go straight to this process's stdout and stderr.
    probe.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments{QStringLiteral("--probe")};
    if (request.json)
        arguments << QStringLiteral("--json");
    probe.start(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("configurator")),
        arguments);
    // Waits up to 30 s. A failed start, a timeout or a crash all count as no mouse, reported with
    // the process's error text.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit) {
        err << "torva-kx720-ctl: configurator --probe did not run: " << probe.errorString() << '\n';
        return NoMouse;
    }
    // Any non-zero exit of the probe maps to NoMouse.
    return probe.exitCode() == 0 ? Done : NoMouse;
}

} // namespace

ExitCode run(const QStringList &arguments, const QString &startFolder, QTextStream &out,
             QTextStream &err)
{
    const Parsed parsed = parse(arguments);
    if (!parsed.request) {
        err << "torva-kx720-ctl: " << parsed.error << '\n';
        return Usage;
    }
    const Request &request = *parsed.request;

    switch (request.verb) {
    case Verb::Help:
        out << usage();
        return Done;
    case Verb::Macro:
        if (request.action == QLatin1String("list")) {
            const QStringList names = macroNames();
            print(out, request, macrosJson(names), macrosText(names));
            return Done;
        }
        if (const std::optional<Macro> macro = readMacro(request.values.first())) {
            print(out, request, macroJson(*macro), macroText(*macro));
            return Done;
        }
        err << "torva-kx720-ctl: no macro \"" << request.values.first()
            << "\"; the macros are: " << macroNames().join(QStringLiteral(", ")) << '\n';
        return Usage;
    case Verb::Export: {
        const QString file = request.values.first();
        // The current profile's number is 1-based while filePath takes an index, so profile 3 is
        // index 2. The target is resolved against startFolder rather than the process's current
        // folder, and every macro name is exported.
        if (!profileexport::write(profile::filePath(currentProfile().number - 1),
                                  QDir(startFolder).absoluteFilePath(file), macroNames())) {
            err << "torva-kx720-ctl: cannot write the profile to " << file
                << "; name a file in a folder you may write to\n";
            return Usage;
        }
        return Done;
    }
    case Verb::Doctor:
        return doctor(request, err);
    case Verb::Profile: {
        const CurrentProfile profile = currentProfile();
        print(out, request, profileJson(profile), profileText(profile));
        return Done;
    }
    default:
        break;
    }

    // Mice are looked up for every remaining verb, because familyOf falls back to them when no
    // --family is given.
    QList<Mouse> mice = findMice();
    // Only what lists the mouse says whether it opens: the getters read the profile alone.
    if (request.verb == Verb::List || request.verb == Verb::Show)
        checkAccess(mice);
    if (request.verb == Verb::List) {
        // With no mouse, JSON output still prints an empty list while the text is empty, and the
        // complaint goes to err.
        print(out, request, miceJson(mice), mice.isEmpty() ? QString() : miceText(mice));
        if (mice.isEmpty()) {
            err << "torva-kx720-ctl: no mouse is plugged in\n";
            return NoMouse;
        }
        return Done;
    }

    const std::optional<Family> family = familyOf(request, mice);
    if (!family) {
        err << "torva-kx720-ctl: no mouse is plugged in; --family 553 or --family 541 reads "
               "the profile without one\n";
        return NoMouse;
    }
    const Snapshot snapshot = readSnapshot(*family);
    switch (request.verb) {
    case Verb::Show:
        print(out, request, showJson(mice, snapshot), showText(mice, snapshot));
        break;
    case Verb::Dpi:
        print(out, request, stagesJson(snapshot), stagesText(snapshot));
        break;
    case Verb::Rate:
        print(out, request, rateJson(snapshot), rateText(snapshot));
        break;
    case Verb::Light:
        print(out, request, lightJson(snapshot), lightText(snapshot));
        break;
    case Verb::Button: {
        // Stays 0 when no button is named.
        int button = 0;
        if (!request.values.isEmpty()) {
            bool number = false;
            button = request.values.first().toInt(&number);
            // For example, with 16 buttons, "17", "0" or "x" are refused with Usage.
            if (!number || button < 1 || button > snapshot.buttons.size()) {
                err << "torva-kx720-ctl: no button \"" << request.values.first()
                    << "\"; the buttons are 1 to " << snapshot.buttons.size() << '\n';
                return Usage;
            }
        }
        print(out, request, buttonsJson(snapshot, button), buttonsText(snapshot, button));
        break;
    }
    default:
        break;
    }
    return Done;
}

} // namespace ctl
