#include "ui_controler.h"

#include "appconfig.h"
#include "myqquickview.h"
#include "sceneprotocol.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

void Ui_Controler::setUp(QWidget *window, QObject *deviceLink)
{
    window_ = window;
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("Widget"));
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    window->setWindowOpacity(1.0);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setStyleSheet(QStringLiteral("background:transparent;"));

    view_ = new myQQuickView(window);
    view_->setObjectName(QStringLiteral("ui_View"));
    view_->setClearColor(Qt::transparent);
    view_->setResizeMode(QQuickWidget::SizeViewToRootObject);
    QQmlContext *context = view_->rootContext();
    // Tables of the scene are read from it while the documents load.
    context->setContextProperty(QStringLiteral("protocol"), new SceneProtocol(this));
    view_->setSource(QUrl(QStringLiteral("qrc:modules/qml/main.qml")));
    context->setContextProperty(QStringLiteral("ui_View"), view_);
    context->setContextProperty(QStringLiteral("hid"), deviceLink);
    context->setContextProperty(QStringLiteral("ui_Ctl"), this);
    window->resize(view_->size());
    window->setWindowTitle(AppConfig(*view_->configuration()).windowTitle());
}

void Ui_Controler::onMinimize()
{
    if (window_)
        window_->showMinimized();
}

void Ui_Controler::onClose()
{
    if (!window_)
        return;
    // Without a tray a hidden window could not be brought back: minimise it instead.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        window_->setVisible(false);
    else
        window_->showMinimized();
}

void Ui_Controler::onXChanged(int x)
{
    if (window_ && !movedByCompositor())
        window_->move(window_->x() + x, window_->y());
}

void Ui_Controler::onYChanged(int y)
{
    if (window_ && !movedByCompositor())
        window_->move(window_->x(), window_->y() + y);
}

bool Ui_Controler::movedByCompositor()
{
    // A Wayland client cannot place its own window: the compositor follows the pointer from
    // the press on, until the release, and the drag area sees no further moves meanwhile.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    QWindow *handle = window_->windowHandle();
    return handle && handle->startSystemMove();
}

void Ui_Controler::setBusy(int busyTime)
{
    if (view_)
        view_->callScene("setProtectUI", Qt::DirectConnection, {QVariant(busyTime)});
}
