#include "hid_thread.h"

#include "blockcipher.h"
#include "hid/hidbus.h"
#include "linkconfig.h"
#include "linkowner.h"

#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>
#include <QThreadPool>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// The links of the process. Qt ends the program with exit() when the X server goes away (at
// log-out): the static objects go, the thread pool among them, while the links' threads run on.
// An exit handler, registered once the pool exists, stops them first.
struct LiveLinks {
    std::mutex mutex;
    std::vector<Hid_Thread *> links;
};

LiveLinks &liveLinks()
{
    // Never destroyed, so that the exit handler finds it.
    static LiveLinks *links = new LiveLinks;
    return *links;
}

void stopLiveLinks()
{
    LiveLinks &live = liveLinks();
    const std::lock_guard lock(live.mutex);
    for (Hid_Thread *link : live.links)
        link->stopThreads();
}

} // namespace

Hid_Thread::Hid_Thread(QObject *parent)
    : QThread(parent), transport_([this](unsigned index, const QString &path) {
          QMetaObject::invokeMethod(
              this, [this, index, path] { onCommandPathFailed(index, path); },
              Qt::QueuedConnection);
      })
{
    LiveLinks &live = liveLinks();
    const std::lock_guard lock(live.mutex);
    live.links.push_back(this);
}

Hid_Thread::~Hid_Thread()
{
    {
        LiveLinks &live = liveLinks();
        const std::lock_guard lock(live.mutex);
        live.links.erase(std::remove(live.links.begin(), live.links.end(), this), live.links.end());
    }
    stopInputLoop();
    waitForInputLoop();
}

void Hid_Thread::stopThreads()
{
    stopInputLoop();
    waitForInputLoop();
    waitForCommands();
}

void Hid_Thread::stopThreadsAtExit()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Created before the handler is registered, so that it is destroyed after it runs.
        QThreadPool::globalInstance();
        std::atexit(stopLiveLinks);
    });
}

void Hid_Thread::matchDevices()
{
    const Catalogue catalogue =
        readCatalogue(QString::fromLatin1(catalogueFile), linkconfig::productNames());
    MatchResult match = ::matchDevices(catalogue.records, hid::systemBus());
    devices_ = std::move(match.entries);
    currentIndex_ = match.currentIndex;
    mouseFound_ = match.found;
    ++generation_;
    state_.setScrambled(currentIndex_ != family541Index && catalogue.isEncode);
}

void Hid_Thread::swichCurDevice(uint did)
{
    if (did != currentIndex_) {
        currentIndex_ = did;
        startInputLoop(did);
    }
    chkDeviceIsEnCode();
}

uchar Hid_Thread::hidCS(uchar *cmd)
{
    uchar sum = 0;
    for (std::size_t i = 0; i < wire::CommandReport::checksumIndex - wire::CommandReport::codeIndex;
         ++i)
        sum = static_cast<uchar>(sum + cmd[i]);
    return static_cast<uchar>(~sum);
}

void Hid_Thread::onCommandPathFailed(uint index, const QString &path)
{
    if (index < static_cast<uint>(devices_.size()) && devices_[index].commandPath == path)
        devices_[index].commandPath.clear();
}

void Hid_Thread::loadSecrecyCode()
{
    const QString text = linkconfig::secrecyText(currentIndex_);
    if (text.size() != linkconfig::secrecyLength)
        return;
    for (int j = 1; j <= linkconfig::secrecyLength; ++j)
        secrecyCode_[j] = static_cast<unsigned char>(text.at(j - 1).unicode() & 0xFF);
}

bool Hid_Thread::handshake()
{
    loadSecrecyCode();
    QRandomGenerator random(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
    std::array<uchar, 4> drawn{};
    for (uchar &b : drawn)
        b = static_cast<uchar>(random.generate() & 0xFF);
    std::array<uchar, 4> echoed = drawn;
    // A challenge that was not answered was not echoed; a 541-family mouse is accepted
    // whatever its answer holds, but only once it answers at all.
    const bool sent = getSecrecyCode(echoed[0], echoed[1], echoed[2], echoed[3]);
    return sent && (currentIndex_ == family541Index || echoed == drawn);
}

void Hid_Thread::noteOpenFailure(const QString &path, hid::OpenFailure failure)
{
    if (failure == hid::OpenFailure::PermissionDenied)
        accessDeniedPath_ = path;
}

void Hid_Thread::chkDeviceIsEnCode()
{
    // The mouse is announced only once both of its interfaces work. The loop's start sends the
    // keyboard options: they go out before the scene's first commands.
    accessDeniedPath_.clear();
    if (!handshake() || !startInputLoop(currentIndex_)) {
        qDebug("Device Error");
        state_.setConnected(false);
        if (owner_) {
            owner_->hideWindow();
            // Trying again changes nothing until the user grants access and plugs the mouse in
            // again, which is a device change.
            if (accessDeniedPath_.isEmpty())
                owner_->linkFailed();
            else
                owner_->accessDenied(accessDeniedPath_);
        }
        return;
    }
    qDebug("Device Connect");
    // Settings that did not reach the mouse while its link was down go again, all of them: which
    // commands of a profile switch or a macro upload took effect before the mouse left is not
    // known, and a whole profile is what the mouse holds after a switch anyway.
    const bool lost = transport_.takeLost() | std::exchange(commandsDropped_, false);
    if (owner_) {
        owner_->deviceConnected();
        owner_->setViewEnabled(true);
        if (lost) {
            qDebug("settings were lost while the mouse was away: the profile goes again");
            owner_->resendProfile();
        }
    }
    state_.setConnected(true);
    if (owner_) {
        const bool chinese = owner_->language() == QLatin1String("ChineseSimplified");
        owner_->showNotice(QStringLiteral("Info"), chinese ? QStringLiteral("检测到鼠标!")
                                                           : QStringLiteral("Detect Mouse!"));
    }
}

void Hid_Thread::USBDataEncryption(uchar *FIFOBuf, uchar *SecrecyCode)
{
    blockcipher::scramble(FIFOBuf, SecrecyCode);
}

void Hid_Thread::USBDataDecipher(uchar *FIFOBuf, uchar *SecrecyCode)
{
    blockcipher::unscramble(FIFOBuf, SecrecyCode);
}
