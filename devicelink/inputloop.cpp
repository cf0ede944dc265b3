// The loop that watches the event interface of the connected mouse on a pool thread.
#include "hid_thread.h"

#include "hid/hidbus.h"
#include "linkowner.h"
#include "stageevent.h"
#include "wirelog.h"

#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

bool Hid_Thread::startInputLoop(uint index)
{
    stopInputLoop();
    // Only one loop reads the event interface at a time.
    waitForInputLoop();
    const QString eventPath =
        index < static_cast<uint>(devices_.size()) ? devices_[index].eventPath : QString();
    if (eventPath.isEmpty())
        return false;
    openedEventInterface_ = openEventInterface(index, eventPath.toStdString());
    if (!openedEventInterface_) {
        devices_[index].eventPath.clear();
        return false;
    }
    if (index != family541Index) {
        uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0;
        hid_83H_GetKeyboardoption(b1, b2, b3, b4);
        hid_03H_SetKeyboardoption(b1, b2, b3,
                                  static_cast<uchar>(b4 | wire::keyboardOptionConnectedBit));
    }
    stopThreadsAtExit();
    running_ = true;
    inputLoopFuture_ = QtConcurrent::run(&Hid_Thread::inputLoop, this, index, eventPath);
    return true;
}

std::unique_ptr<hid::Device> Hid_Thread::openEventInterface(uint index, const std::string &path)
{
    wirelog::Context context;
    context.entry = index;
    context.iface = "event";
    hid::OpenResult opened = hid::systemBus().open(path);
    if (!opened.device) {
        const char *cause = hid::openFailureText(opened.failure);
        qDebug("the event interface %s does not open: %s", path.c_str(), cause);
        wirelog::opened(nullptr, context, cause);
        // Called from the loop's thread too: what the user is told comes from the GUI thread.
        if (QThread::currentThread() == thread())
            noteOpenFailure(QString::fromStdString(path), opened.failure);
        return nullptr;
    }
    opened.device->setNonblocking(false);
    return wirelog::opened(std::move(opened.device), context);
}

void Hid_Thread::waitForInputLoop()
{
    inputLoopFuture_.waitForFinished();
}

void Hid_Thread::inputLoop(uint index, QString eventPath)
{
    std::unique_ptr<hid::Device> device = std::move(openedEventInterface_);
    const bool family541 = index == family541Index;
    const std::string path = eventPath.toStdString();
    const auto removed = [this, index, eventPath] {
        qDebug("Device removed");
        running_ = false;
        QMetaObject::invokeMethod(
            this, [this, index, eventPath] { onRemoved(index, eventPath); }, Qt::QueuedConnection);
    };
    // The interface stays open between reads: one wake-up per time-out while the mouse is idle.
    // A failed read (the mouse was unplugged, or the interface broke) closes it, and the next
    // open tells which: an interface that fails again at once counts as gone too.
    bool freshlyOpened = true;
    while (running_) {
        if (!device) {
            device = openEventInterface(index, path);
            if (!device)
                return removed();
            freshlyOpened = true;
        }
        // Room for the longest report of the node, so that no report is cut to the length of
        // a stage event: where the command and event collections share one node (Linux), the
        // bulk answers of the command interface come here too.
        unsigned char report[wire::maxInputReportLength] = {};
        const int n = device->readTimeout(report, sizeof report, eventReadMs_);
        if (n < 0) {
            device.reset();
            if (freshlyOpened)
                return removed();
            continue;
        }
        freshlyOpened = false;
        const StageEvent event = decodeStageEvent(family541, report, n);
        if (event.setsCurrentStage)
            currentDpiStage_ = event.currentStage;
        if (event.showNotice) {
            // The DPI is looked up when the notice is shown: the scene fills the table on the
            // GUI thread once the link is announced, and a press may come before that.
            const int textIndex = event.textIndex;
            const int tableIndex = event.tableIndex;
            QMetaObject::invokeMethod(
                this,
                [this, textIndex, tableIndex] {
                    onStageEvent(textIndex, state_.stageDpi(tableIndex));
                },
                Qt::QueuedConnection);
        }
    }
}

void Hid_Thread::onStageEvent(int textIndex, quint32 dpi)
{
    if (owner_)
        owner_->showNotice(QStringLiteral("Info"),
                           state_.noticeText(textIndex) + QLatin1Char(' ') + QString::number(dpi));
}

void Hid_Thread::onRemoved(uint index, const QString &eventPath)
{
    if (index < static_cast<uint>(devices_.size()) && devices_[index].eventPath == eventPath)
        devices_[index].eventPath.clear();
    if (owner_) {
        owner_->setViewEnabled(false);
        owner_->linkFailed();
    }
}
