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
    widget.showNormal();
    widget.checkDevice();
    return app.exec();
}
