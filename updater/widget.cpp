#include "widget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr const char *imagePath = "./data.bin";
constexpr int autoUpdateDelayMs = 3000;
constexpr int retryDelayMs = 5000;
constexpr int entryTries = 4;
constexpr int entryRetryMs = 300;
constexpr int clickDelayMs = 30;
constexpr int maxFailures = 3;
constexpr std::uint16_t acceptedProtocol = 0x1000;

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

void processEvents()
{
    QCoreApplication::processEvents();
}

} // namespace

Widget::Widget(const IspApi &isp, QWidget *parent)
    : QWidget(parent), m_isp(isp), m_progress(new QProgressBar(this)),
      m_statusLabel(new QLabel(tr("Error:"), this)), m_checksumField(new QLineEdit(this)),
      m_updateButton(new QPushButton(tr("Update"), this)),
      m_exitButton(new QPushButton(tr("Exit"), this))
{
    // The system's fallback takes over where the font is not installed.
    const QFont font(QStringLiteral("微软雅黑"), 10);
    auto *caption = new QLabel(tr("CS:"), this);
    m_progress->setObjectName("progressBar");
    m_progress->setMinimumSize(263, 27);
    m_progress->setTextVisible(false);
    m_statusLabel->setObjectName("statusLabel");
    m_statusLabel->setMinimumHeight(24);
    caption->setMinimumHeight(18);
    m_checksumField->setObjectName("checksumField");
    m_checksumField->setMinimumSize(36, 24);
    m_checksumField->setMaximumWidth(58);
    m_checksumField->setFocusPolicy(Qt::NoFocus);
    m_updateButton->setObjectName("updateButton");
    m_updateButton->setMinimumSize(70, 30);
    m_updateButton->setEnabled(false);
    m_exitButton->setObjectName("exitButton");
    m_exitButton->setMinimumSize(70, 30);
    for (QWidget *w : std::initializer_list<QWidget *>{m_statusLabel, caption, m_checksumField,
                                                       m_updateButton, m_exitButton})
        w->setFont(font);

    auto *row = new QHBoxLayout;
    row->addWidget(caption, 0, Qt::AlignBottom);
    row->addWidget(m_checksumField, 0, Qt::AlignBottom);
    row->addSpacing(12);
    row->addWidget(m_updateButton, 0, Qt::AlignBottom);
    row->addWidget(m_exitButton, 0, Qt::AlignBottom);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_progress);
    column->addWidget(m_statusLabel);
    column->addLayout(row);
    setWindowIcon(QIcon(QStringLiteral(":/update.ico")));

    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_updateButton, &QPushButton::clicked, this, &Widget::updateProc);
    connect(this, &Widget::deviceChange, this, &Widget::deviceChangeProc);
    loadImage();
}

Widget::~Widget() = default;

void Widget::loadImage()
{
    QFile file(QString::fromLatin1(imagePath));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Open data File fail";
        return;
    }
    // One byte more than a valid file may have tells an oversized one without reading it all.
    const fwimage::Image image = fwimage::parse(file.read(fwimage::maxFileSize + 1));
    setWindowTitle(image.title);
    if (!image.rejection.isEmpty()) {
        qDebug().noquote() << "data.bin not accepted:" << image.rejection;
        return;
    }
    m_link.setMouseIds(image.vendorId, image.productId);
    m_image = image.image;

    std::uint32_t loaded = 0, flashSize = 0, padding = 0;
    std::uint16_t protocol = 0, pagesUsed = 0, checksum = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(m_image.constData());
    if (m_isp.LoadProgdata(bytes, static_cast<unsigned int>(m_image.size()), &loaded, &protocol,
                           &flashSize, &pagesUsed, &padding, &checksum) != 0)
        return;
    McuInfo info{};
    info.size = sizeof info;
    int imageChecksum = 0;
    if (m_isp.GetMCUInfo(&info) && (info.checksumBlock == 512 || info.checksumBlock == 1024)) {
        imageChecksum = m_isp.GetChksum(1);
        m_checksumField->setText(QString::number(m_isp.GetChksum(2), 16));
    }
    if (imageChecksum != image.expectedChecksum || protocol != acceptedProtocol)
        return;
    m_pageSize = static_cast<int>(info.pageSize);
    m_pages = static_cast<int>(info.pageCount);

    m_state = updater::Waiting;
    showStatus(Disconnect);
    m_presence = m_link.findDevice();
    emit deviceChange(m_presence);
    startDeviceWatch();
    m_progress->setRange(0, updater::progressMaximum(m_pages));
    m_progress->setTextVisible(false);
}

void Widget::startDeviceWatch()
{
    m_watcher = devicewatch::makeDeviceWatcher(this);
    connect(m_watcher.get(), &devicewatch::DeviceWatcher::deviceChanged, this,
            [this](devicewatch::DeviceWatcher::Change change) { onDeviceChanged(change); });
}

void Widget::onDeviceChanged(devicewatch::DeviceWatcher::Change change)
{
    if (change == devicewatch::DeviceWatcher::Change::Removed) {
        m_presence = -1;
        emit deviceChange(-1);
        return;
    }
    const int found = m_link.findDevice();
    if (found != m_presence) {
        m_presence = found;
        emit deviceChange(found);
    }
}

void Widget::showStatus(int number)
{
    m_status = number;
    m_statusLabel->setText(tr(statusTexts[number]));
    qDebug().noquote() << "Status" << number << statusTexts[number];
}

void Widget::deviceChangeProc(int presence)
{
    qDebug() << "Device" << presence << m_state;
    switch (updater::deviceAction(m_state, presence)) {
    case updater::DeviceAction::None:
        break;
    case updater::DeviceAction::MouseArrived:
        m_state = updater::MousePresent;
        if (m_autoUpdate) {
            QTimer::singleShot(autoUpdateDelayMs, this, &Widget::updateProc);
        } else {
            m_updateButton->setEnabled(true);
            showStatus(Connected);
        }
        break;
    case updater::DeviceAction::BootloaderFound:
        m_state = updater::Bootloader;
        m_updateButton->setEnabled(true);
        showStatus(Ready);
        break;
    case updater::DeviceAction::BootloaderEntered:
        m_state = updater::Bootloader;
        showStatus(Ready);
        processEvents();
        QThread::msleep(clickDelayMs);
        m_updateButton->setEnabled(true);
        m_updateButton->click();
        break;
    case updater::DeviceAction::MouseReturned:
        m_state = updater::Waiting;
        m_autoUpdate = true;
        break;
    }
}

void Widget::updateProc()
{
    if (m_state == updater::MousePresent)
        enterBootLoader();
    else if (m_state == updater::Bootloader)
        program();
}

void Widget::enterBootLoader()
{
    if (m_presence != UpdateLink::mouseIndex) {
        QTimer::singleShot(retryDelayMs, this, &Widget::updateProc);
        return;
    }
    m_autoUpdate = false;
    m_progress->setValue(1);
    showStatus(Entering);
    processEvents();
    for (int attempt = 0; attempt < entryTries; ++attempt) {
        if (m_link.enterBootLoader(m_presence))
            return;
        QThread::msleep(entryRetryMs);
    }
}

void Widget::program()
{
    m_updateButton->setEnabled(false);
    m_exitButton->setEnabled(false);
    processEvents();
    const std::optional<QString> error = programmingAttempt();
    if (!error) {
        m_isp.SwitchToUserProgram();
        QThread::msleep(50);
        m_isp.DisConnectBootloader();
        m_exitButton->setEnabled(true);
        m_state = updater::Done;
        m_failures = 0;
        qDebug() << "Update Success";
        showStatus(Success);
        m_progress->setValue(updater::progressMaximum(m_pages));
        return;
    }
    attemptFailed(*error);
}

std::optional<QString> Widget::programmingAttempt()
{
    const int connected = m_isp.ConnectToBootloader();
    QThread::msleep(30);
    std::uint32_t loaded = 0, flashSize = 0, padding = 0;
    std::uint16_t protocol = 0, pagesUsed = 0, checksum = 0;
    const int reloaded =
        m_isp.LoadProgdata(reinterpret_cast<const unsigned char *>(m_image.constData()),
                           static_cast<unsigned int>(m_image.size()), &loaded, &protocol,
                           &flashSize, &pagesUsed, &padding, &checksum);
    if (connected + reloaded != 0)
        return QString();

    showStatus(Erasing);
    for (int page = 0; page < m_pages; ++page) {
        const int result = m_isp.EraseByPage(static_cast<unsigned short>(page), 1, 0);
        m_progress->setValue(updater::progressAfterPage(updater::Phase::Erase, page, m_pages));
        processEvents();
        if (result != 0)
            return QStringLiteral("Erase Error");
    }
    if (m_isp.BlankCheck(0) != 0)
        return QStringLiteral("BlankCheck Error");

    showStatus(Programming);
    for (int page = 0; page < m_pages; ++page) {
        const int result = m_isp.PartialProgram(static_cast<unsigned short>(page * m_pageSize),
                                                static_cast<unsigned short>(m_pageSize));
        m_progress->setValue(updater::progressAfterPage(updater::Phase::Program, page, m_pages));
        processEvents();
        if (result != 0)
            return QStringLiteral("Program Error");
    }

    showStatus(Verifying);
    for (int page = 0; page < m_pages; ++page) {
        const int result = m_isp.VerifyByPage(static_cast<unsigned short>(page), 1, 0);
        m_progress->setValue(updater::progressAfterPage(updater::Phase::Verify, page, m_pages));
        processEvents();
        if (result != 0) {
            QThread::msleep(100);
            return QStringLiteral("Verify Error");
        }
    }
    QThread::msleep(100);

    const int started = m_isp.ExecuteProgramFrom(2);
    QThread::msleep(10);
    if (started != 0 || m_isp.LockAll() == 0)
        return QStringLiteral("Lock Error");
    return std::nullopt;
}

void Widget::attemptFailed(const QString &error)
{
    if (!error.isEmpty())
        qDebug().noquote() << error;
    m_isp.DisConnectBootloader();
    ++m_failures;
    if (m_failures < maxFailures) {
        QTimer::singleShot(retryDelayMs, this, &Widget::updateProc);
        return;
    }
    m_exitButton->setEnabled(true);
    showStatus(Fail);
    qDebug() << "Update fail";
    m_state = updater::Idle;
    m_autoUpdate = false;
}
