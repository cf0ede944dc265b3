/*
 * Checks ./data.bin at start-up, watches the bus for the mouse or its boot loader, and drives the
 * update from the state table in updaterstates.h. loadImage must accept the image before any state
 * other than Idle is set, so a refused image leaves every device change ignored. In state 1,
 * Update sends the boot-loader entry commands; the boot loader's arrival is what clicks Update
 * again, and in state 2 that runs programmingAttempt. Failures retry through a timer; after the
 * third the window gives up. All of this runs on the GUI thread, with processEvents keeping the
 * window painted during blocking calls.
 */
#include "widget.h"

#include "pauses.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Relative, so it is looked up in the working directory, not beside the executable.
constexpr const char *imagePath = "./data.bin";
constexpr int autoUpdateDelayMs = 3000;
constexpr int retryDelayMs = 5000;
// enterBootLoader sends at most four tries, 300 ms apart, about 0.9 s of pauses in all.
constexpr int entryTries = 4;
constexpr int entryRetryMs = 300;
// failures_ reaching this count ends retrying; only a success resets it.
constexpr int maxFailures = 3;
constexpr std::uint16_t acceptedProtocol = 0x1000;

// Indexed by the Status numbers below, so both must keep the same order.
const char *const statusTexts[] = {
    "Connected to the Device!",
    "Ready To Update!",
    "Disconnect the Device!",
    "Enter the bootloader mode...",
    "Erase ...",
    "Program ...",
    "Verify ...",
    "Update Success!",
    "Update Fail!",
};

// Passed to showStatus as an int; any value outside 0 to 8 would read past statusTexts.
enum Status {
    Connected = 0,
    Ready = 1,
    Disconnect = 2,
    Entering = 3,
    Erasing = 4,
    Programming = 5,
    Verifying = 6,
    Success = 7,
    Fail = 8,
};

// Lets the labels and progress bar repaint between blocking library calls.
void processEvents()
{
    QCoreApplication::processEvents();
}

} // namespace

Widget::Widget(const IspApi &isp, timing::Timing timing, QWidget *parent)
    : QWidget(parent), isp_(isp), timing_(timing), link_(timing), progress_(new QProgressBar(this)),
      statusLabel_(new QLabel(tr("Error:"), this)), checksumField_(new QLineEdit(this)),
      updateButton_(new QPushButton(tr("Update"), this)),
      exitButton_(new QPushButton(tr("Exit"), this))
{
    // The system's fallback takes over where the font is not installed.
    const QFont font(QStringLiteral("微软雅黑"), 10);
    auto *caption = new QLabel(tr("CS:"), this);
    progress_->setObjectName("progressBar");
    progress_->setMinimumSize(263, 27);
    progress_->setTextVisible(false);
    statusLabel_->setObjectName("statusLabel");
    statusLabel_->setMinimumHeight(24);
    caption->setMinimumHeight(18);
    checksumField_->setObjectName("checksumField");
    checksumField_->setMinimumSize(36, 24);
    checksumField_->setMaximumWidth(58);
    checksumField_->setFocusPolicy(Qt::NoFocus);
    updateButton_->setObjectName("updateButton");
    updateButton_->setMinimumSize(70, 30);
    updateButton_->setEnabled(false);
    exitButton_->setObjectName("exitButton");
    exitButton_->setMinimumSize(70, 30);
    // The buttons and labels get the font; the progress bar keeps the default.
    for (QWidget *w : std::initializer_list<QWidget *>{statusLabel_, caption, checksumField_,
                                                       updateButton_, exitButton_})
        w->setFont(font);

    auto *row = new QHBoxLayout;
    row->addWidget(caption, 0, Qt::AlignBottom);
    row->addWidget(checksumField_, 0, Qt::AlignBottom);
    row->addSpacing(12);
    row->addWidget(updateButton_, 0, Qt::AlignBottom);
    row->addWidget(exitButton_, 0, Qt::AlignBottom);
    auto *column = new QVBoxLayout(this);
    column->addWidget(progress_);
    column->addWidget(statusLabel_);
    column->addLayout(row);
    setWindowIcon(QIcon(QStringLiteral(":/update.ico")));

    // deviceChange is connected to this object's own slot, so each emit runs deviceChangeProc at
    // once, before emit returns.
    connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(updateButton_, &QPushButton::clicked, this, &Widget::updateProc);
    connect(this, &Widget::deviceChange, this, &Widget::deviceChangeProc);
    // Runs last because it may emit deviceChange, which needs the connections above.
    loadImage();
}

Widget::~Widget() = default;

void Widget::loadImage()
{
    QFile file(QString::fromLatin1(imagePath));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Open data File fail";
        statusLabel_->setText(tr("Error: data.bin cannot be opened"));
        return;
    }
    // One byte more than a valid file may have tells an oversized one without reading it all.
    const fwimage::Image image = fwimage::parse(file.read(fwimage::maxFileSize + 1));
    // The title comes from the file even when the image is then refused.
    setWindowTitle(image.title);
    if (!image.rejection.isEmpty())
        return refuseImage(image.rejection);
    link_.setMouseIds(image.vendorId, image.productId);
    image_ = image.image;

    std::uint32_t loaded = 0, flashSize = 0, padding = 0;
    std::uint16_t protocol = 0, pagesUsed = 0, checksum = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(image_.constData());
    // A nonzero return is a refusal.
    if (isp_.LoadProgdata(bytes, static_cast<unsigned int>(image_.size()), &loaded, &protocol,
                          &flashSize, &pagesUsed, &padding, &checksum) != 0)
        return refuseImage(QStringLiteral("the programming library does not take it"));
    McuInfo info{};
    info.size = sizeof info;
    int imageChecksum = 0;
    // For any other checksum block size imageChecksum stays 0 and is compared as such.
    if (isp_.GetMCUInfo(&info) && (info.checksumBlock == 512 || info.checksumBlock == 1024)) {
        imageChecksum = isp_.GetChksum(1);
        // GetChksum(2) only fills the CS field, shown in hex; GetChksum(1) is the value checked
        // below.
        checksumField_->setText(QString::number(isp_.GetChksum(2), 16));
    }
    if (imageChecksum != image.expectedChecksum)
        return refuseImage(QStringLiteral("the image sums to %1, the file says %2")
                               .arg(imageChecksum, 4, 16, QLatin1Char('0'))
                               .arg(image.expectedChecksum, 4, 16, QLatin1Char('0')));
    if (protocol != acceptedProtocol)
        return refuseImage(QStringLiteral("the programming library speaks protocol %1, not %2")
                               .arg(protocol, 4, 16, QLatin1Char('0'))
                               .arg(acceptedProtocol, 4, 16, QLatin1Char('0')));
    pageSize_ = static_cast<int>(info.pageSize);
    pages_ = static_cast<int>(info.pageCount);

    // The first state that lets deviceChangeProc act; setting it before findDevice lets a mouse
    // already plugged in count as arrived.
    state_ = updater::Waiting;
    showStatus(Disconnect);
    presence_ = link_.findDevice();
    emit deviceChange(presence_);
    startDeviceWatch();
    // With 16 pages, for example, the bar runs from 0 to 50.
    progress_->setRange(0, updater::progressMaximum(pages_));
    progress_->setTextVisible(false);
}

void Widget::startDeviceWatch()
{
    watcher_ = devicewatch::makeDeviceWatcher(this);
    connect(watcher_.get(), &devicewatch::DeviceWatcher::deviceChanged, this,
            [this](devicewatch::DeviceWatcher::Change change) { onDeviceChanged(change); });
}

void Widget::onDeviceChanged(devicewatch::DeviceWatcher::Change change)
{
    // A removal needs no scan; presence drops to none even if another device is still present.
    if (change == devicewatch::DeviceWatcher::Change::Removed) {
        presence_ = -1;
        emit deviceChange(-1);
        return;
    }
    const int found = link_.findDevice();
    // Arrivals that leave the found index unchanged emit nothing, so deviceChangeProc sees only
    // real changes.
    if (found != presence_) {
        presence_ = found;
        emit deviceChange(found);
    }
}

void Widget::refuseImage(const QString &why)
{
    qDebug().noquote() << "data.bin not accepted:" << why;
    statusLabel_->setText(tr("Error: %1").arg(why));
}

void Widget::showStatus(int number)
{
    status_ = number;
    statusLabel_->setText(tr(statusTexts[number]));
    qDebug().noquote() << "Status" << number << statusTexts[number];
}

void Widget::deviceChangeProc(int presence)
{
    qDebug() << "Device" << presence << state_;
    switch (updater::deviceAction(state_, presence)) {
    case updater::DeviceAction::None:
        break;
    case updater::DeviceAction::MouseArrived:
        state_ = updater::MousePresent;
        // autoUpdate_ is set only after a successful update saw the mouse return, so the next
        // mouse plugged in is updated without a click.
        if (autoUpdate_) {
            QTimer::singleShot(timing_.milliseconds(autoUpdateDelayMs), this, &Widget::updateProc);
        } else {
            updateButton_->setEnabled(true);
            showStatus(Connected);
        }
        break;
    case updater::DeviceAction::BootloaderFound:
        state_ = updater::Bootloader;
        updateButton_->setEnabled(true);
        showStatus(Ready);
        break;
    case updater::DeviceAction::BootloaderEntered:
        state_ = updater::Bootloader;
        showStatus(Ready);
        processEvents();
        // Pause between the status and the click, taken from pauses.h.
        timing_.pause(pauses::arrivalClickMs);
        updateButton_->setEnabled(true);
        // click() emits clicked, so updateProc runs now with state 2 and starts program.
        updateButton_->click();
        break;
    case updater::DeviceAction::MouseReturned:
        state_ = updater::Waiting;
        // After a success the mouse comes back running the new firmware; waiting again with the
        // flag set makes the next arrival update on its own.
        autoUpdate_ = true;
        break;
    }
}

void Widget::updateProc()
{
    // Other states (idle, waiting, done) make Update do nothing.
    if (state_ == updater::MousePresent)
        enterBootLoader();
    else if (state_ == updater::Bootloader)
        program();
}

void Widget::enterBootLoader()
{
    // Checks the mouse itself rather than the state; otherwise Update is tried again in 5000 ms
    // (scaled by timing_).
    if (presence_ != UpdateLink::mouseIndex) {
        QTimer::singleShot(timing_.milliseconds(retryDelayMs), this, &Widget::updateProc);
        return;
    }
    // Cleared so a retry does not count as an automatic update.
    autoUpdate_ = false;
    progress_->setValue(1);
    showStatus(Entering);
    processEvents();
    for (int attempt = 0; attempt < entryTries; ++attempt) {
        // A true result ends the loop; the boot loader's arrival, seen by the device watch,
        // carries on the update.
        if (link_.enterBootLoader(presence_))
            return;
        timing_.pause(entryRetryMs);
    }
}

void Widget::program()
{
    // Both buttons stay disabled for the whole attempt, so processEvents cannot start a second one
    // or close the window.
    updateButton_->setEnabled(false);
    exitButton_->setEnabled(false);
    processEvents();
    const std::optional<QString> error = programmingAttempt();
    if (!error) {
        // Only a successful attempt reaches this.
        isp_.SwitchToUserProgram();
        timing_.pause(pauses::beforeDisconnectMs);
        isp_.DisConnectBootloader();
        exitButton_->setEnabled(true);
        state_ = updater::Done;
        failures_ = 0;
        qDebug() << "Update Success";
        showStatus(Success);
        progress_->setValue(updater::progressMaximum(pages_));
        return;
    }
    attemptFailed(*error);
}

std::optional<QString> Widget::programmingAttempt()
{
    const int connected = isp_.ConnectToBootloader();
    timing_.pause(pauses::afterConnectMs);
    std::uint32_t loaded = 0, flashSize = 0, padding = 0;
    std::uint16_t protocol = 0, pagesUsed = 0, checksum = 0;
    const int reloaded =
        isp_.LoadProgdata(reinterpret_cast<const unsigned char *>(image_.constData()),
                          static_cast<unsigned int>(image_.size()), &loaded, &protocol, &flashSize,
                          &pagesUsed, &padding, &checksum);
    // Either call failing gives an empty error text, which attemptFailed does not log.
    if (connected + reloaded != 0)
        return QString();

    showStatus(Erasing);
    for (int page = 0; page < pages_; ++page) {
        const int result = isp_.EraseByPage(static_cast<unsigned short>(page), 1, 0);
        // Erase of page p gives p + 1, so 16 pages fill 1 to 16; program adds 16 (17 to 32) and
        // verify 32 (33 to 48).
        progress_->setValue(updater::progressAfterPage(updater::Phase::Erase, page, pages_));
        processEvents();
        if (result != 0)
            return QStringLiteral("Erase Error");
    }
    if (isp_.BlankCheck(0) != 0)
        return QStringLiteral("BlankCheck Error");

    showStatus(Programming);
    for (int page = 0; page < pages_; ++page) {
        // The byte offset and length are cast to unsigned short, so page * pageSize_ must fit in
        // 16 bits.
        const int result = isp_.PartialProgram(static_cast<unsigned short>(page * pageSize_),
                                               static_cast<unsigned short>(pageSize_));
        progress_->setValue(updater::progressAfterPage(updater::Phase::Program, page, pages_));
        processEvents();
        if (result != 0)
            return QStringLiteral("Program Error");
    }

    showStatus(Verifying);
    for (int page = 0; page < pages_; ++page) {
        const int result = isp_.VerifyByPage(static_cast<unsigned short>(page), 1, 0);
        progress_->setValue(updater::progressAfterPage(updater::Phase::Verify, page, pages_));
        processEvents();
        if (result != 0) {
            // The same pause is taken after verifying, whether it failed or passed.
            timing_.pause(pauses::afterVerifyMs);
            return QStringLiteral("Verify Error");
        }
    }
    timing_.pause(pauses::afterVerifyMs);

    const int started = isp_.ExecuteProgramFrom(2);
    timing_.pause(pauses::afterExecuteMs);
    // LockAll counts as failed when it returns 0, unlike the other calls here, and it is not
    // called at all when ExecuteProgramFrom failed.
    if (started != 0 || isp_.LockAll() == 0)
        return QStringLiteral("Lock Error");
    return std::nullopt;
}

void Widget::attemptFailed(const QString &error)
{
    if (!error.isEmpty())
        qDebug().noquote() << error;
    isp_.DisConnectBootloader();
    ++failures_;
    // With 3 allowed, the first and second failures retry after 5000 ms and the third gives up.
    if (failures_ < maxFailures) {
        QTimer::singleShot(timing_.milliseconds(retryDelayMs), this, &Widget::updateProc);
        return;
    }
    exitButton_->setEnabled(true);
    showStatus(Fail);
    qDebug() << "Update fail";
    // Idle makes both updateProc and every device change do nothing, so only a restart tries
    // again.
    state_ = updater::Idle;
    autoUpdate_ = false;
}
