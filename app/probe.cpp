#include "probe.h"

#include "catalogue.h"
#include "datafolder.h"
#include "inputhooks.h"
#include "linkconfig.h"
#include "platformchoice.h"
#include "shortcut/portalshortcut.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace probe {
namespace {

QString sessionType(const QString &declared, const QString &waylandDisplay,
                    const std::string &display)
{
    if (declared == QLatin1String("x11") || declared == QLatin1String("wayland"))
        return declared;
    if (!waylandDisplay.isEmpty())
        return QStringLiteral("wayland");
    return display.empty() ? QStringLiteral("none") : QStringLiteral("x11");
}

// Why there is no capture, in the user's words.
QString missingCapture(const input::CaptureCheck &capture, const QString &type)
{
    const QString display = QString::fromStdString(capture.display);
    if (capture.support == input::CaptureSupport::NoXInput2)
        return QStringLiteral("the X server at DISPLAY=%1 has no XInput 2").arg(display);
    if (display.isEmpty())
        return type == QLatin1String("wayland")
                   ? QStringLiteral("no XWayland (DISPLAY is not set)")
                   : QStringLiteral("no X server (DISPLAY is not set)");
    return QStringLiteral("no X server answers at DISPLAY=%1").arg(display);
}

Role roleOf(const CatalogueRecord &record, const hid::DeviceInfo &info)
{
    if (info.usagePage == record.usagePage && info.usage == record.usage)
        return Role::Command;
    if (info.usagePage == record.usagePage2 && info.usage == record.usage2)
        return Role::Event;
    return Role::Other;
}

bool carries(const Node &node, Role role)
{
    return std::any_of(node.usages.begin(), node.usages.end(),
                       [role](const Usage &usage) { return usage.role == role; });
}

bool wanted(int argc, char **argv, const char *option)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

} // namespace

QString hex(unsigned short value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

Session describeSession(const QString &declared, const QString &waylandDisplay,
                        const input::CaptureCheck &capture, const QString &platform)
{
    Session session;
    session.type = sessionType(declared, waylandDisplay, capture.display);
    session.platform = platform;
    const QString display = QString::fromStdString(capture.display);
    if (!InputHooks::desktopCaptureFits(platform) ||
        capture.support != input::CaptureSupport::Available) {
        const QString why = platform != QLatin1String("xcb")
                                ? QStringLiteral("the window runs on %1").arg(platform)
                            : capture.support == input::CaptureSupport::Available
                                ? QStringLiteral("KX720_KEY_CAPTURE=window")
                                : missingCapture(capture, session.type);
        session.keyCapture = QStringLiteral("window");
        session.detail = QStringLiteral("keys and buttons are recorded when pressed in the "
                                        "program's window only (%1)")
                             .arg(why);
    } else if (session.type == QLatin1String("wayland")) {
        session.keyCapture = QStringLiteral("partial");
        session.detail = QStringLiteral("only keys and buttons pressed in X11 windows are seen "
                                        "(XWayland at DISPLAY=%1); those pressed in Wayland "
                                        "windows are not")
                             .arg(display);
    } else {
        session.keyCapture = QStringLiteral("yes");
        session.detail = QStringLiteral("keys and buttons pressed in any window are seen (X "
                                        "server at DISPLAY=%1 with XInput 2)")
                             .arg(display);
    }
    return session;
}

QList<Mouse> findMice(const QList<CatalogueRecord> &records, hid::Bus &bus)
{
    QList<Mouse> mice;
    for (const CatalogueRecord &record : records) {
        const std::vector<hid::DeviceInfo> found = bus.enumerate(record.vid, record.pid);
        if (found.empty())
            continue;
        Mouse mouse;
        mouse.entry = record.index;
        mouse.name = record.name;
        mouse.vid = record.vid;
        mouse.pid = record.pid;
        for (const hid::DeviceInfo &info : found) {
            const QString path = QString::fromStdString(info.path);
            auto node = std::find_if(mouse.nodes.begin(), mouse.nodes.end(),
                                     [&path](const Node &known) { return known.path == path; });
            if (node == mouse.nodes.end()) {
                mouse.nodes.append(Node{path, {}, hid::OpenFailure::None, {}});
                node = mouse.nodes.end() - 1;
            }
            node->usages.append(Usage{info.usagePage, info.usage, roleOf(record, info)});
        }
        bool opens = true;
        for (Node &node : mouse.nodes) {
            const hid::OpenResult opened = bus.open(node.path.toStdString());
            node.failure = opened.failure;
            node.message = QString::fromStdString(opened.message);
            const bool command = carries(node, Role::Command);
            const bool event = carries(node, Role::Event);
            mouse.commandFound = mouse.commandFound || command;
            mouse.eventFound = mouse.eventFound || event;
            // Only the link's own interfaces count; another collection may be held elsewhere.
            if (command || event)
                opens = opens && opened.failure == hid::OpenFailure::None;
        }
        mouse.ready = mouse.commandFound && mouse.eventFound && opens;
        mice.append(mouse);
    }
    return mice;
}

bool Report::ready() const
{
    return std::any_of(mice.begin(), mice.end(), [](const Mouse &mouse) { return mouse.ready; });
}

QString Report::deniedPath() const
{
    for (const Mouse &mouse : mice) {
        for (const Node &node : mouse.nodes) {
            if (node.failure == hid::OpenFailure::PermissionDenied)
                return node.path;
        }
    }
    return {};
}

int handleOption(int &argc, char **argv)
{
    if (!wanted(argc, argv, "--probe"))
        return -1;
    const QCoreApplication app(argc, argv);
    Report report;
    report.version = QStringLiteral(KX_VERSION);
    report.session = describeSession(
        qEnvironmentVariable("XDG_SESSION_TYPE"), qEnvironmentVariable("WAYLAND_DISPLAY"),
        input::checkCaptureSupport(), platformchoice::platformFor(platformchoice::current()));
    report.session.showShortcut =
        report.session.keyCapture != QLatin1String("window")     ? QStringLiteral("capture")
        : PortalShortcut::offered(QDBusConnection::sessionBus()) ? QStringLiteral("portal")
                                                                 : QStringLiteral("none");
    const datafolder::Choice folder =
        datafolder::choose(QCoreApplication::applicationDirPath(),
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    report.settingsFolder = folder.working;
    report.settingsInPlace = folder.inPlace;
    // The names come from the configuration the device link reads: the working folder's, or the
    // shipped one until a first start copies it there.
    const bool seeded = QFileInfo::exists(
        QDir(folder.working).filePath(QString::fromLatin1(linkconfig::configurationFile)));
    QDir::setCurrent(seeded ? folder.working : folder.shipped);
    const Catalogue catalogue =
        readCatalogue(QString::fromLatin1(catalogueFile), linkconfig::productNames());
    for (const CatalogueRecord &record : catalogue.records)
        report.catalogued.append(hex(record.vid) + QLatin1Char(':') + hex(record.pid));
    const QByteArray simulator = qgetenv(hid::simulatorEnvironmentVariable);
    report.bus = simulator.isEmpty()
                     ? QStringLiteral("hidraw")
                     : QStringLiteral("simulator at ") + QString::fromLocal8Bit(simulator);
    report.mice = findMice(catalogue.records, hid::systemBus());
    const QByteArray output =
        wanted(argc, argv, "--json") ? renderJson(report) : renderText(report).toUtf8();
    std::fwrite(output.constData(), 1, static_cast<std::size_t>(output.size()), stdout);
    return report.ready() ? 0 : 1;
}

} // namespace probe
