#include "updatelaunch.h"

#include "hid_thread.h"
#include "mousefamily.h"

#include "datafolder.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace updatelaunch {

QString updaterPath(unsigned catalogueIndex)
{
    return datafolder::shippedPath(familyOf(catalogueIndex) == MouseFamily::Mouse541
                                       ? QStringLiteral("update/is541type/update")
                                       : QStringLiteral("update/is553type/update"));
}

void openUpdater(Hid_Thread &link)
{
    link.stopInputLoop();
    // The updater takes the mouse over: the settings started before go out first, and the input
    // loop lets go of the event interface after its current read.
    link.waitForCommands();
    link.waitForInputLoop();
    const QString path = updaterPath(link.currentIndex());
    QProcess updater;
    updater.setProgram(path);
    updater.setWorkingDirectory(QFileInfo(path).absolutePath());
    // Its output goes to a file of the settings folder, not to configurator's: a pipe of
    // configurator's would close when configurator quits and end the update with it.
    const QString log = QDir::current().absoluteFilePath(QString::fromLatin1(logFile));
    updater.setStandardInputFile(QProcess::nullDevice());
    updater.setStandardOutputFile(log, QIODevice::Append);
    updater.setStandardErrorFile(log, QIODevice::Append);
    if (!updater.startDetached())
        qDebug().noquote() << "updater" << path << "could not be started";
}

} // namespace updatelaunch
