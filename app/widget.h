// The main window of configurator and owner of everything that lives as long as the process:
// the device link, the scene's controller, the tray icon and the device-check timer.
#pragma once

#include "hid_thread.h"
#include "linkowner.h"
#include "warningbox.h"

#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <memory>

class Ui_Controler;
class myQQuickView;
struct CopyData;
namespace devicewatch {
class DeviceWatcher;
}

class Widget : public QWidget, public LinkOwner {
    Q_OBJECT

public:
    static constexpr int deviceCheckDelayMs = 2048;
    static constexpr int noticeDurationMs = 10000;
    // Device checks after a link that failed while discovery finds the mouse; after them the
    // program waits for the next device change.
    static constexpr int linkRetryLimit = 5;
    // A link that stayed up this long before it failed starts the retries afresh.
    static constexpr int stableLinkMs = 30000;

    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    Hid_Thread &deviceLink() { return hid_; }
    // The link's pauses and the device-check delay as this timing says; the prescribed one
    // unless a test shortens it.
    void setTiming(timing::Timing timing);
    myQQuickView *view() const;
    Ui_Controler *controller() const { return controller_; }
    const QTimer &deviceCheckTimer() const { return deviceCheckTimer_; }

    // Restores the window through the event loop, as a system restore request would.
    void requestRestore();
    // A HID device came or went: check again 2048 ms after the last change, unless a mouse
    // is being watched. The link's retries start afresh.
    void deviceChangeNotified();
    // Fed with every change of a key's state (HID usage codes); Shift + Alt + F12 brings a
    // hidden window back.
    void trackKeyChord(bool down, uchar usage);
    // What Shift + Alt + F12 does, also when the desktop reports it: shows a hidden window.
    void showHidden();
    // What the chord does, as a desktop's shortcut settings list it.
    static constexpr char showShortcutDescription[] = "Show the TORVA KX720 Mouse window";

    // Whether the scene records keys or waits for one; the window then keeps keys to itself.
    bool capturingKeys() const;
    // Tells the scene where keys are recorded: only in this window, or on the whole desktop;
    // and whether the desktop keeps its own shortcuts from the window while it records.
    void setKeyCapture(bool windowOnly, bool desktopKeepsShortcuts);

    // Callbacks of the input hooks; the context is the widget. Keys and buttons go on to the
    // scene, queued; a copy-data message with dwData 9487 and a matching UTF-8 text is shown
    // in a warning box.
    static constexpr quint64 warningCopyData = 9487;
    static void keyboardHooked(uchar usage, bool down, void *context);
    static void mouseHooked(uchar button, bool pressed, int x, int y, void *context);
    static void copyDataFiltered(const CopyData &message, void *context);
    // What the user is told when the mouse is there but this user may not open it.
    static QString accessDeniedText(const QString &path);

    // LinkOwner
    void deviceConnected() override;
    void hideWindow() override;
    void linkFailed() override;
    void accessDenied(const QString &path) override;
    void setViewEnabled(bool enabled) override;
    void resendProfile() override;
    void showNotice(const QString &title, const QString &text) override;
    QString language() const override;

signals:
    // The scene started or stopped recording keys or waiting for one.
    void capturingKeysChanged(bool capturing);

public slots:
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void checkDevice();
    void exitSYS();
    void receiveMessage(QString msg);

protected:
    void customEvent(QEvent *event) override;

private slots:
    void sceneCaptureChanged();

private:
    void setUpTray();

    QTimer deviceCheckTimer_;
    int linkRetries_ = 0;
    // Since the last connection, while the link is up.
    QElapsedTimer connectedFor_;
    Hid_Thread hid_;
    Ui_Controler *controller_ = nullptr;
    bool guiFlag_ = false;
    bool shiftFlag_ = false;
    bool altFlag_ = false;
    QSystemTrayIcon *trayIcon_ = nullptr;
    WarningBox warnings_;
    std::unique_ptr<devicewatch::DeviceWatcher> watcher_;
};
