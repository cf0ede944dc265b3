#include "widget.h"

#include "linkconfig.h"
#include "linkstate.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QMenu>
#include <QSettings>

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

} // namespace

Widget::Widget(QWidget *parent) : QWidget(parent), hid_(this)
{
    hid_.setOwner(this);
    deviceCheckTimer_.setInterval(deviceCheckDelayMs);
    deviceCheckTimer_.setSingleShot(true);
    connect(&deviceCheckTimer_, &QTimer::timeout, this, &Widget::checkDevice);
    setUpTray();
}

Widget::~Widget()
{
    hid_.stopInputLoop();
}

void Widget::setUpTray()
{
    trayIcon_ = new QSystemTrayIcon(this);
    auto *quit = new QAction(
        language() == QLatin1String("ChineseSimplified") ? QStringLiteral("退出") : tr("Quit (&Q)"),
        this);
    connect(quit, &QAction::triggered, this, &Widget::exitSYS);
    auto *menu = new QMenu(this);
    menu->addAction(quit);
    menu->setStyleSheet(QString::fromLatin1(trayMenuStyle));
    trayIcon_->setContextMenu(menu);
    trayIcon_->setToolTip(QStringLiteral("TORVA KX720 Mouse"));
    trayIcon_->setIcon(QIcon(QStringLiteral("./modules/img/trayIcon.ico")));
    connect(trayIcon_, &QSystemTrayIcon::activated, this, &Widget::trayIconActivated);
    trayIcon_->show();
}

void Widget::trayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick && linkstate::isConnected)
        setVisible(true);
}

void Widget::checkDevice()
{
    hid_.matchDevices();
    hid_.swichCurDevice(hid_.currentIndex());
}

void Widget::exitSYS()
{
    hid_.stopInputLoop();
    QCoreApplication::exit(0);
}

void Widget::receiveMessage(QString msg)
{
    Q_UNUSED(msg);
    qDebug("another start asked for the window");
    if (linkstate::isConnected)
        setVisible(true);
}

void Widget::deviceConnected()
{
}

void Widget::hideWindow()
{
    setVisible(false);
}

void Widget::setViewEnabled(bool enabled)
{
    setEnabled(enabled);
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
    const QSettings ini(QString::fromLatin1(linkconfig::configurationFile), QSettings::IniFormat);
    return ini.value(QStringLiteral("common/language")).toString();
}
