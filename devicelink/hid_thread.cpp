#include "hid_thread.h"

#include "blockcipher.h"
#include "hid/hidbus.h"
#include "linkconfig.h"
#include "linkowner.h"

#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>

Hid_Thread::Hid_Thread(QObject *parent)
    : QThread(parent), transport_([this](unsigned index, const QString &path) {
          QMetaObject::invokeMethod(
              this, [this, index, path] { onCommandPathFailed(index, path); },
              Qt::QueuedConnection);
      })
{
}

Hid_Thread::~Hid_Thread()
{
    stopInputLoop();
    waitForInputLoop();
}

void Hid_Thread::matchDevices()
{
    const Catalogue catalogue =
        readCatalogue(QString::fromLatin1(catalogueFile), linkconfig::productNames());
    MatchResult match = ::matchDevices(catalogue.records, hid::systemBus());
    devices_ = std::move(match.entries);
    currentIndex_ = match.currentIndex;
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
    // A transport that cannot be taken sends nothing, so nothing was echoed.
    const bool sent = getSecrecyCode(echoed[0], echoed[1], echoed[2], echoed[3]);
    if (currentIndex_ == family541Index)
        return true;
    return sent && echoed == drawn;
}

void Hid_Thread::chkDeviceIsEnCode()
{
    if (!handshake()) {
        qDebug("Device Error");
        state_.setConnected(false);
        if (owner_)
            owner_->hideWindow();
        return;
    }
    qDebug("Device Connect");
    // The loop's start sends the keyboard options: they go out before the scene's first
    // commands.
    startInputLoop(currentIndex_);
    if (owner_) {
        owner_->deviceConnected();
        owner_->setViewEnabled(true);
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
