#include "autostart.h"
#include "commandline/commandline.h"
#include "datafolder.h"
#include "highdensityskin.h"
#include "input/shortcutinhibitor.h"
#include "inputhooks.h"
#include "platformchoice.h"
#include "probe.h"
#include "quitsignals.h"
#include "scenebackend.h"
#include "shortcut/portalshortcut.h"
#include "singleapplication.h"
#include "widget.h"
#include "wirelog.h"

int main(int argc, char *argv[])
{
    if (commandline::answered(
            argc, argv,
            {"configurator",
             "Sets up the TORVA KX720 Mouse: DPI stages, report rate, lighting, buttons, macros "
             "and profiles.",
             "  --autostart on|off  start with the desktop session, or no longer\n"
             "  --probe [--json]    print what a bug report needs (version, session, settings\n"
             "                      folder, the mice found and whether they open) and exit:\n"
             "                      0 when a mouse can be used\n"
             "  --wire-log FILE     append every transfer with the mouse to FILE (also\n"
             "                      KX720_WIRE_LOG=FILE), for a bug report\n",
             "It lives in the system tray; a second start brings the window of the first back.\n"
             "Settings: beside the program when it may write there, else in\n"
             "$XDG_CONFIG_HOME/torva-kx720/ (~/.config/torva-kx720/)."}))
        return 0;
    if (const int code = autostart::handleOption(argc, argv); code >= 0)
        return code;
    // Before the single-instance check, so that it also answers beside a running instance.
    if (const int code = probe::handleOption(argc, argv); code >= 0)
        return code;
    platformchoice::apply();
    scenebackend::choose();
    SingleApplication app(argc, argv);
    if (app.isRunning()) {
        app.sendMessage(QString(), 5000);
        return 1;
    }
    // Before the working folder changes, so that a relative file name means what the user
    // meant. A log that cannot be written leaves its debug line and the program runs on.
    wirelog::startFromArguments(argc, argv);
    // The settings files are relative to the working folder: the program's own, or the user's
    // when the program is installed read-only.
    datafolder::setUp(QCoreApplication::applicationDirPath());
    // Before the scene loads, so that its first images find their 2x pictures on a dense screen.
    HighDensitySkin skin(datafolder::shippedPath(QStringLiteral("modules/img/skin@2x.rcc")));
    skin.follow(app);

    Widget widget;
    QObject::connect(&app, &SingleApplication::messageReceived, &widget, &Widget::receiveMessage);
    const QuitSignals quitSignals([&widget] { widget.exitSYS(); });
    // Keys are recorded on the whole desktop where a capture can see them there, else in the
    // window; the program runs on either way.
    InputHooks hooks;
    if (InputHooks::desktopCaptureFits(QGuiApplication::platformName()))
        hooks.install();
    hooks.setKeyboardCallback(&Widget::keyboardHooked, &widget);
    hooks.setMouseCallback(&Widget::mouseHooked, &widget);
    hooks.setFilterCallback(app, &Widget::copyDataFiltered, &widget);
    widget.showNormal();
    hooks.captureWindow(widget.windowHandle(), [&widget] { return widget.capturingKeys(); });
    // On Wayland the compositor may pass its own shortcuts to the window while it records.
    input::ShortcutInhibitor inhibitor(widget.windowHandle());
    QObject::connect(&widget, &Widget::capturingKeysChanged,
                     [&inhibitor](bool capturing) { inhibitor.setActive(capturing); });
    widget.setKeyCapture(hooks.recordsWindowOnly(), !inhibitor.supported());
    // Without the desktop capture the chord reaches the program only through the desktop.
    PortalShortcut shortcut(QStringLiteral("show-window"),
                            QString::fromLatin1(Widget::showShortcutDescription),
                            QStringLiteral("SHIFT+ALT+F12"));
    if (hooks.recordsWindowOnly()) {
        QObject::connect(&shortcut, &PortalShortcut::activated, &widget, &Widget::showHidden);
        shortcut.start();
    }
    widget.checkDevice();
    const int result = app.exec();
    hooks.remove();
    return result;
}
