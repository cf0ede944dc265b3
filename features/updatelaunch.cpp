#include "updatelaunch.h"

#include "hid_thread.h"
#include "mousefamily.h"

#include <QDebug>
#include <QProcess>
#include <QThread>

namespace updatelaunch {

QString updaterPath(unsigned catalogueIndex)
{
    return familyOf(catalogueIndex) == MouseFamily::Mouse541
               ? QStringLiteral("./update/is541type/update")
               : QStringLiteral("./update/is553type/update");
}

void openUpdater(Hid_Thread &link, QObject *parent)
{
    link.stopInputLoop();
    // The updater takes the mouse over: the settings started before go out first.
    link.waitForCommands();
    QThread::msleep(releaseDelayMs);
    auto *updater = new QProcess(parent);
    const QString path = updaterPath(link.currentIndex());
    QObject::connect(updater, &QProcess::errorOccurred, updater, [path](QProcess::ProcessError) {
        qDebug().noquote() << "updater" << path << "could not be started";
    });
    updater->start(path, {}, QIODevice::ReadWrite);
}

} // namespace updatelaunch
