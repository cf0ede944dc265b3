// The probe's report as text for a person and as JSON for a script.
#include "probe.h"
#include "widget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace probe {
namespace {

// Lower-case role word shared by the text and JSON reports; Other, and any value outside the
// switch, give "other".
const char *roleText(Role role)
{
    switch (role) {
    case Role::Command:
        return "command";
    case Role::Event:
        return "event";
    case Role::Other:
        break;
    }
    return "other";
}

// "command interface", "event interface" or "other".
QString roleLabel(Role role)
{
    // Command gives "command interface", Event gives "event interface", and Other stays "other".
    const QString text = QString::fromLatin1(roleText(role));
    return role == Role::Other ? text : text + QStringLiteral(" interface");
}

// Why a mouse is not ready, empty when it is.
QString hindrance(const Mouse &mouse)
{
    // Checks run in order, so a mouse missing both interfaces is reported as missing its command
    // interface. Only when both are found does the ready flag decide.
    if (!mouse.commandFound)
        return QStringLiteral("its command interface is missing");
    if (!mouse.eventFound)
        return QStringLiteral("its event interface is missing");
    return mouse.ready ? QString() : QStringLiteral("its interfaces do not all open");
}

// Advice appears only when the report names a path that was denied. It is the same text the widget
// shows in its warning box, and it is empty otherwise.
QString fix(const Report &report)
{
    const QString denied = report.deniedPath();
    return denied.isEmpty() ? QString() : Widget::accessDeniedText(denied);
}

} // namespace

QString renderText(const Report &report)
{
    // Builds the report one line at a time. Nested lines under each mouse are indented by two
    // spaces per level.
    QString text = QStringLiteral("configurator %1\n").arg(report.version);
    text += QStringLiteral("session: %1\n").arg(report.session.type);
    text += QStringLiteral("window platform: %1\n").arg(report.session.platform);
    text += QStringLiteral("key capture: %1\n  %2\n")
                .arg(report.session.keyCapture, report.session.detail);
    // The value "none" is replaced by a hint on how the window can still be shown; any other value
    // is printed as it is.
    text += QStringLiteral("Shift+Alt+F12: %1\n")
                .arg(report.session.showShortcut == QLatin1String("none")
                         ? QStringLiteral("none (a second start or the tray shows the window)")
                         : report.session.showShortcut);
    text += QStringLiteral("settings folder: %1 (%2)\n")
                .arg(report.settingsFolder, report.settingsInPlace
                                                ? QStringLiteral("beside the program")
                                                : QStringLiteral("the user's folder"));
    text += QStringLiteral("HID bus: %1\n").arg(report.bus);
    // With no mouse, the names the catalogue knows are listed comma-separated instead, so the
    // reader can compare them with what is plugged in.
    if (report.mice.isEmpty())
        text += QStringLiteral("mouse: none found; the catalogue knows %1\n")
                    .arg(report.catalogued.join(QStringLiteral(", ")));
    for (const Mouse &mouse : report.mice) {
        text += QStringLiteral("mouse: entry %1, %2, %3:%4\n")
                    .arg(mouse.entry)
                    .arg(mouse.name, hex(mouse.vid), hex(mouse.pid));
        for (const Node &node : mouse.nodes) {
            // The node's open result comes first. The message is added in parentheses only when it
            // says something else: a message equal to the failure text is printed once.
            QString opens = QString::fromLatin1(hid::openFailureText(node.failure));
            if (!node.message.isEmpty() && node.message != opens)
                opens += QStringLiteral(" (%1)").arg(node.message);
            text += QStringLiteral("  %1: %2\n").arg(node.path, opens);
            for (const Usage &usage : node.usages)
                text += QStringLiteral("    %1:%2 %3\n")
                            .arg(hex(usage.usagePage), hex(usage.usage), roleLabel(usage.role));
        }
        // An empty hindrance means ready, which keeps this line in step with the not_ready_because
        // field of the JSON report.
        const QString why = hindrance(mouse);
        text += why.isEmpty() ? QStringLiteral("  ready\n")
                              : QStringLiteral("  not ready: %1\n").arg(why);
    }
    // There are three outcomes: ready, no mouse at all, or mice that were found but none can be
    // used.
    text += report.ready()          ? QStringLiteral("ready: yes\n")
            : report.mice.isEmpty() ? QStringLiteral("ready: no, no mouse found\n")
                                    : QStringLiteral("ready: no, no mouse found can be used\n");
    // The advice follows a blank line so that it stands apart from the report.
    if (const QString advice = fix(report); !advice.isEmpty())
        text += QLatin1Char('\n') + advice + QLatin1Char('\n');
    return text;
}

QByteArray renderJson(const Report &report)
{
    QJsonArray mice;
    for (const Mouse &mouse : report.mice) {
        QJsonArray nodes;
        for (const Node &node : mouse.nodes) {
            QJsonArray usages;
            for (const Usage &usage : node.usages)
                usages.append(QJsonObject{{"usage_page", hex(usage.usagePage)},
                                          {"usage", hex(usage.usage)},
                                          {"role", roleText(usage.role)}});
            // opens is true only for OpenFailure::None, while failure and message are written in
            // every case, so a script can read either form.
            nodes.append(QJsonObject{{"path", node.path},
                                     {"usages", usages},
                                     {"opens", node.failure == hid::OpenFailure::None},
                                     {"failure", hid::openFailureText(node.failure)},
                                     {"message", node.message}});
        }
        // not_ready_because is an empty string when the mouse is ready, never a missing key.
        mice.append(QJsonObject{{"entry", mouse.entry},
                                {"name", mouse.name},
                                {"vid", hex(mouse.vid)},
                                {"pid", hex(mouse.pid)},
                                {"nodes", nodes},
                                {"ready", mouse.ready},
                                {"not_ready_because", hindrance(mouse)}});
    }
    // Unlike the text report, catalogued is always present, and fix is an empty string when no
    // access was denied.
    const QJsonObject document{
        {"version", report.version},
        {"session", QJsonObject{{"type", report.session.type},
                                {"platform", report.session.platform},
                                {"key_capture", report.session.keyCapture},
                                {"show_shortcut", report.session.showShortcut},
                                {"detail", report.session.detail}}},
        {"settings_folder", report.settingsFolder},
        {"settings_in_place", report.settingsInPlace},
        {"hid_bus", report.bus},
        {"catalogued", QJsonArray::fromStringList(report.catalogued)},
        {"mice", mice},
        {"ready", report.ready()},
        {"fix", fix(report)},
    };
    // Indented output keeps the report readable to a person as well as a script.
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace probe
