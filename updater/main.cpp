// update: the firmware updater. It runs in its own folder, beside its data.bin.
#include "widget.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    Widget window;
    window.show();
    return app.exec();
}
