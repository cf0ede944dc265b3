#include "inputhooks.h"
#include "singleapplication.h"
#include "widget.h"

#include <QDir>

int main(int argc, char *argv[])
{
    SingleApplication app(argc, argv);
    if (app.isRunning()) {
        app.sendMessage(QString(), 5000);
        return 1;
    }
    // Every path of the program is relative to its own folder.
    QString folder = QCoreApplication::applicationFilePath();
    folder.truncate(folder.lastIndexOf(QLatin1Char('/')));
    QDir::setCurrent(folder);

    Widget widget;
    QObject::connect(&app, &SingleApplication::messageReceived, &widget, &Widget::receiveMessage);
    // Without an X session there is no capture; the program runs on without it.
    InputHooks hooks;
    hooks.install();
    hooks.setKeyboardCallback(&Widget::keyboardHooked, &widget);
    hooks.setMouseCallback(&Widget::mouseHooked, &widget);
    hooks.setFilterCallback(app, &Widget::copyDataFiltered, &widget);
    widget.showNormal();
    widget.checkDevice();
    const int result = app.exec();
    hooks.remove();
    return result;
}
