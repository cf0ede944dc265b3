// `configurator --probe [--json]`: what a bug report about the mouse needs (version, session and
// key capture, settings folder, the catalogued mice on the HID bus and whether they open),
// gathered without a window, a lock or a write, so it also runs beside a running configurator.
#pragma once

#include "hid/hidbus.h"
#include "input/capturesupport.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct CatalogueRecord;

namespace probe {

struct Session {
    // "x11", "wayland" or "none".
    QString type;
    // The Qt platform of the window: "xcb", "wayland", or what QT_QPA_PLATFORM names.
    QString platform;
    // Where keys are recorded: "yes" (every window of the desktop), "partial" (X11 windows
    // only, under XWayland) or "window" (the program's own window only).
    QString keyCapture;
    // What that means for the user, in words.
    QString detail;
    // How Shift + Alt + F12 reaches the program: "capture" (the desktop capture sees it),
    // "portal" (the desktop portal's global shortcuts) or "none".
    QString showShortcut;
};

// The session named by XDG_SESSION_TYPE (else guessed from WAYLAND_DISPLAY, then DISPLAY), and
// what the window's platform and the X server found there offer for recording keys.
Session describeSession(const QString &sessionType, const QString &waylandDisplay,
                        const input::CaptureCheck &capture, const QString &platform);

// What a usage pair is to the device link.
enum class Role { Command, Event, Other };

struct Usage {
    unsigned short usagePage = 0;
    unsigned short usage = 0;
    Role role = Role::Other;
};

// One node of the bus: on hidraw, several collections (usage pairs) share one.
struct Node {
    QString path;
    QList<Usage> usages;
    hid::OpenFailure failure = hid::OpenFailure::None;
    QString message;
};

struct Mouse {
    int entry = 0;
    QString name;
    unsigned short vid = 0;
    unsigned short pid = 0;
    QList<Node> nodes;
    bool commandFound = false;
    bool eventFound = false;
    // Both interfaces found, and every node that carries one opens.
    bool ready = false;
};

struct Report {
    QString version;
    Session session;
    QString settingsFolder;
    // The settings lie beside the program (else in the user's folder).
    bool settingsInPlace = true;
    // "hidraw", or the simulator's socket.
    QString bus;
    // The catalogue's vid:pid pairs, said when no mouse is found.
    QStringList catalogued;
    QList<Mouse> mice;

    bool ready() const;
    // The first node this user may not open; empty when there is none.
    QString deniedPath() const;
};

// Four lowercase hex digits, as vid, pid and usages are written.
QString hex(unsigned short value);

// The catalogued mice present on the bus, in catalogue order; each node is opened once and
// closed again.
QList<Mouse> findMice(const QList<CatalogueRecord> &records, hid::Bus &bus);

QString renderText(const Report &report);
// One indented JSON document.
QByteArray renderJson(const Report &report);

// Gathers the report of this process and prints it: -1 when the arguments do not ask for it,
// else the exit code (0 when a mouse is ready).
int handleOption(int &argc, char **argv);

} // namespace probe
