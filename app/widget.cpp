/*
 * Main window of the configurator. It owns the HID link, the controller that builds the scene
 * view, a tray icon with a Quit entry, a warning box and a device watcher. Device-change notices
 * restart a single-shot timer, and when it fires the devices are matched again and the current one
 * is switched to. A failed link retries through the same timer a limited number of times. Input
 * hooks arrive as static callbacks carrying the widget as their context and are passed to the
 * scene as queued calls. A connection initialises the scene and posts an event, so the scene runs
 * later from the event loop.
 */
#include "widget.h"

#include "datafolder.h"
#include "devicewatch/devicewatcher.h"
#include "inputhooks.h"
#include "myqquickview.h"
#include "ui_controler.h"
#include "userevent.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QMenu>
#include <QQmlProperty>
#include <QQuickItem>

namespace {

constexpr const char *trayMenuStyle =
    "QMenu { border: 1px solid rgb(100, 100, 100); background: rgb(68, 69, 73); } "
    "QMenu::item { height: 22px; padding: 0px 25px 0px 20px; } "
    "QMenu::item:enabled { color: rgb(225, 225, 225); } "
    "QMenu::item:!enabled { color: rgb(155, 155, 155); } "
    "QMenu::item:enabled:selected { color: rgb(230, 230, 230); background: rgba(255, 255, "
    "255, 40); } "
    "QMenu::separator { height: 1px; background: rgb(100, 100, 100); } "
    "QMenu::indicator { width: 13px; height: 13px; } "
    "QMenu::icon { padding-left: 2px; padding-right: 2px; } ";

// HID usage codes of the keys of the chord.
constexpr uchar usageF12 = 0x45;
constexpr uchar usageLeftShift = 0xE1, usageRightShift = 0xE5;
constexpr uchar usageLeftAlt = 0xE2, usageRightAlt = 0xE6;
constexpr uchar usageLeftGui = 0xE3, usageRightGui = 0xE7;

} // namespace

Widget::Widget(QWidget *parent) : QWidget(parent)
{
    // The controller is set up after the HID link knows its owner. The tray comes after the
    // controller, since its Quit label reads the scene's language.
    hid_.setOwner(this);
    controller_ = new Ui_Controler;
    controller_->setUp(this, &hid_);
    controller_->view()->setDeviceLink(&hid_);
    deviceCheckTimer_.setInterval(deviceCheckDelayMs);
    deviceCheckTimer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the check comes 2048 ms after the last notice.
    deviceCheckTimer_.setTimerType(Qt::PreciseTimer);
    connect(&deviceCheckTimer_, &QTimer::timeout, this, &Widget::checkDevice);
    setUpTray();
    // The watcher is made last, so any notice it sends finds the timer already configured.
    watcher_ = devicewatch::makeDeviceWatcher();
    connect(watcher_.get(), &devicewatch::DeviceWatcher::deviceChanged, this,
            &Widget::deviceChangeNotified);
}

void Widget::setTiming(timing::Timing timing)
{
    hid_.setTiming(timing);
    // The check delay is scaled by the same timing as the HID link.
    deviceCheckTimer_.setInterval(timing.milliseconds(deviceCheckDelayMs));
}

Widget::~Widget()
{
    // The input loop is stopped before the controller is released.
    hid_.stopInputLoop();
    controller_->deleteLater();
}

myQQuickView *Widget::view() const
{
    return controller_->view();
}

void Widget::setUpTray()
{
    trayIcon_ = new QSystemTrayIcon(this);
    // The Quit label follows the scene's language: Simplified Chinese gets its own text, and every
    // other language gets the translatable one.
    auto *quit = new QAction(
        language() == QLatin1String("ChineseSimplified") ? QStringLiteral("退出") : tr("Quit (&Q)"),
        this);
    connect(quit, &QAction::triggered, this, &Widget::exitSYS);
    auto *menu = new QMenu(this);
    menu->addAction(quit);
    menu->setStyleSheet(QString::fromLatin1(trayMenuStyle));
    trayIcon_->setContextMenu(menu);
    trayIcon_->setToolTip(QStringLiteral("TORVA KX720 Mouse"));
    trayIcon_->setIcon(QIcon(datafolder::shippedPath(QStringLiteral("modules/img/trayIcon.ico"))));
    connect(trayIcon_, &QSystemTrayIcon::activated, this, &Widget::trayIconActivated);
    trayIcon_->show();
}

void Widget::requestRestore()
{
    // The restore is queued so that it runs from the event loop, not inside the tray or socket
    // signal that asked for it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            setVisible(true);
            raise();
            activateWindow();
        },
        Qt::QueuedConnection);
}

void Widget::deviceChangeNotified()
{
    // A device change starts a fresh series of link retries.
    linkRetries_ = 0;
    // While the input loop runs, no check is scheduled.
    if (!hid_.inputLoopRunning())
        deviceCheckTimer_.start();
}

void Widget::trackKeyChord(bool down, uchar usage)
{
    // The left and right keys of a pair set and clear the same flag. F12 shows a hidden window
    // only on its press, and only while Shift and Alt both count as down.
    switch (usage) {
    case usageLeftShift:
    case usageRightShift:
        shiftFlag_ = down;
        break;
    case usageLeftAlt:
    case usageRightAlt:
        altFlag_ = down;
        break;
    case usageLeftGui:
    case usageRightGui:
        guiFlag_ = down;
        break;
    case usageF12:
        if (down && shiftFlag_ && altFlag_)
            showHidden();
        break;
    default:
        break;
    }
}

void Widget::showHidden()
{
    if (isHidden())
        showNormal();
}

bool Widget::capturingKeys() const
{
    const QQuickItem *root = view()->rootObject();
    // False while the scene has no root item yet.
    return root && root->property("capturingKeys").toBool();
}

void Widget::setKeyCapture(bool windowOnly, bool desktopKeepsShortcuts)
{
    QQuickItem *root = view()->rootObject();
    if (!root)
        return;
    root->setProperty("keysInWindowOnly", windowOnly);
    root->setProperty("desktopKeepsShortcuts", desktopKeepsShortcuts);
    const QQmlProperty capturing(root, QStringLiteral("capturingKeys"));
    // The notify signal is only known at run time as a QMetaMethod, so the slot is looked up the
    // same way. UniqueConnection keeps repeated calls from connecting it twice.
    connect(root, capturing.property().notifySignal(), this,
            metaObject()->method(metaObject()->indexOfMethod("sceneCaptureChanged()")),
            Qt::UniqueConnection);
}

void Widget::sceneCaptureChanged()
{
    emit capturingKeysChanged(capturingKeys());
}

void Widget::keyboardHooked(uchar usage, bool down, void *context)
{
    auto *widget = static_cast<Widget *>(context);
    // The scene is called queued, while the chord is tracked directly here.
    widget->view()->callScene("detectKeyboard", Qt::QueuedConnection,
                              {QVariant(down), QVariant(int(usage))});
    widget->trackKeyChord(down, usage);
}

void Widget::mouseHooked(uchar button, bool pressed, int x, int y, void *context)
{
    static_cast<Widget *>(context)->view()->callScene(
        "detectMouse", Qt::QueuedConnection,
        {QVariant(pressed), QVariant(uint(button)), QVariant(uint(x)), QVariant(uint(y))});
}

void Widget::copyDataFiltered(const CopyData &message, void *context)
{
    // Copy-data messages with any other dwData are ignored here.
    if (message.dwData != warningCopyData)
        return;
    // The text ends at its first NUL, or with the count.
    const QString text =
        QString::fromUtf8(message.lpData, qstrnlen(message.lpData, message.cbData));
    // The text must fill the count exactly. With count 5 and data "ab\0cd", the text "ab" has 2
    // bytes and is rejected. A lone 0xFF byte decodes to U+FFFD, which re-encodes to 3 bytes and
    // is also rejected.
    if (text.toUtf8().size() != qsizetype(message.cbData)) {
        qDebug("copy-data: text of %lld UTF-8 bytes, count %u: not shown",
               static_cast<qint64>(text.toUtf8().size()), message.cbData);
        return;
    }
    auto *widget = static_cast<Widget *>(context);
    widget->warnings_.show(widget->windowTitle(), text);
}

void Widget::trayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Only a double-click restores the window, and only while a mouse is connected.
    if (reason == QSystemTrayIcon::DoubleClick && hid_.state().connected())
        requestRestore();
}

void Widget::checkDevice()
{
    hid_.matchDevices();
    // After matching, the link switches back to the index that was current before.
    hid_.swichCurDevice(hid_.currentIndex());
}

void Widget::exitSYS()
{
    // The input loop is stopped before the event loop is asked to end with code 0.
    hid_.stopInputLoop();
    QCoreApplication::exit(0);
}

void Widget::receiveMessage(QString msg)
{
    Q_UNUSED(msg);
    qDebug("another start asked for the window");
    // A second start only brings the window up while a mouse is connected.
    if (hid_.state().connected())
        requestRestore();
}

void Widget::deviceConnected()
{
    // A link that comes up and fails again at once counts as one try, so that a mouse whose
    // transfers keep failing is not announced again and again.
    connectedFor_.start();
    // The flag passed to the view is true only when the current device sits at family541Index.
    view()->initUI(hid_.currentIndex() == family541Index);
    // Posting the event lets initUI finish and pending events run before runUI.
    QCoreApplication::postEvent(this, new UserEvent(UserEvent::runSceneCode));
}

void Widget::customEvent(QEvent *event)
{
    if (event->type() == UserEvent::eventType &&
        static_cast<UserEvent *>(event)->code() == UserEvent::runSceneCode)
        view()->runUI();
}

void Widget::hideWindow()
{
    // Without a tray nothing could bring a hidden window back.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        setVisible(false);
}

void Widget::linkFailed()
{
    // A mouse that is there may come up a moment later (its interfaces still settling, or held
    // by another program); one that is gone comes back with a device change.
    if (connectedFor_.isValid() && connectedFor_.elapsed() >= stableLinkMs)
        linkRetries_ = 0;
    connectedFor_.invalidate();
    // Each retry goes through the check timer, up to linkRetryLimit tries, and only while a mouse
    // is found.
    if (hid_.mouseFound() && linkRetries_ < linkRetryLimit) {
        ++linkRetries_;
        deviceCheckTimer_.start();
    }
}

QString Widget::accessDeniedText(const QString &path)
{
    return QStringLiteral(
               "The TORVA KX720 Mouse is plugged in, but this user may not open it (permission "
               "denied on %1).\n\n"
               "Install the udev rule that comes with the program, 70-torva-kx720.rules (the "
               "package puts it into /usr/lib/udev/rules.d/), make udev read it with\n\n"
               "    sudo udevadm control --reload\n\n"
               "then unplug the mouse and plug it in again.")
        .arg(path);
}

void Widget::accessDenied(const QString &path)
{
    // Retrying cannot help against denied access, so the count is reset. The path is reported
    // three ways: in the debug output, as a tray notice and in the modal warning box.
    linkRetries_ = 0;
    const QString text = accessDeniedText(path);
    qDebug().noquote() << text;
    showNotice(QStringLiteral("Info"),
               QStringLiteral("No access to the mouse: permission denied on %1").arg(path));
    warnings_.show(windowTitle(), text);
}

void Widget::resendProfile()
{
    // Queued behind the scene's start, which a first connection schedules the same way.
    view()->callScene("resendProfile", Qt::QueuedConnection);
}

void Widget::setViewEnabled(bool enabled)
{
    view()->setEnabled(enabled);
}

void Widget::showNotice(const QString &title, const QString &text)
{
    // Desktops without a tray still see the notice in the debug output.
    qDebug().noquote() << QStringLiteral("notice: %1: %2").arg(title, text);
    if (QSystemTrayIcon::isSystemTrayAvailable())
        trayIcon_->showMessage(title, text, QSystemTrayIcon::Information, noticeDurationMs);
}

QString Widget::language() const
{
    // The language is the value the scene reports, converted to a string.
    return view()->getLang().toString();
}
