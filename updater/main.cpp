// update: the firmware updater. It runs in its own folder, beside its data.bin.
#include "commandline/commandline.h"
#include "widget.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    if (commandline::answered(argc, argv,
                              {"update", "Reprograms the firmware of the TORVA KX720 Mouse.", "",
                               "It programs the data.bin of its own folder into the connected "
                               "mouse."}))
        return 0;
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    Widget window;
    window.show();
    return app.exec();
}
