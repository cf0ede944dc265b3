// torva-kx720-ctl: what the mouse and its current profile hold, for scripts and people.
#include "ctl.h"
#include "datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QString startFolder = QDir::currentPath();
    // The settings the window uses, in its folder of choice, which becomes the current one.
    datafolder::setUp(QCoreApplication::applicationDirPath());
    QTextStream out(stdout);
    QTextStream err(stderr);
    return ctl::run(application.arguments().mid(1), startFolder, out, err);
}
