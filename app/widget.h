// The main window of configurator and owner of everything that lives as long as the process.
#pragma once

#include "hid_thread.h"
#include "linkowner.h"

#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

class Widget : public QWidget, public LinkOwner {
    Q_OBJECT

public:
    static constexpr int deviceCheckDelayMs = 2048;
    static constexpr int noticeDurationMs = 10000;

    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    Hid_Thread &deviceLink() { return hid_; }

    // LinkOwner
    void deviceConnected() override;
    void hideWindow() override;
    void setViewEnabled(bool enabled) override;
    void showNotice(const QString &title, const QString &text) override;
    QString language() const override;

public slots:
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void checkDevice();
    void exitSYS();
    void receiveMessage(QString msg);

private:
    void setUpTray();

    QTimer deviceCheckTimer_;
    Hid_Thread hid_;
    QSystemTrayIcon *trayIcon_ = nullptr;
};
