// The updater window: image check at start, the device watch, the switch into the boot loader
// and the programming sequence, all on the GUI thread.
#pragma once

#include "firmwareimage.h"
#include "ispapi.h"
#include "updatelink.h"
#include "updaterstates.h"

#include "devicewatch/devicewatcher.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class Widget : public QWidget {
    Q_OBJECT
public:
    // Reads ./data.bin; the ISP functions are the library's unless a test gives its own.
    explicit Widget(const IspApi &isp = ispdll(), QWidget *parent = nullptr);
    ~Widget() override;

    int state() const { return m_state; }
    int presence() const { return m_presence; }
    bool autoUpdate() const { return m_autoUpdate; }
    int failureCount() const { return m_failures; }
    // True once device notices come in.
    bool watching() const { return m_watcher && m_watcher->isWatching(); }
    // -1 before any status text was shown.
    int statusNumber() const { return m_status; }

signals:
    void deviceChange(int deviceIndex);

public slots:
    void updateProc();
    void deviceChangeProc(int presence);

private:
    void loadImage();
    void startDeviceWatch();
    void onDeviceChanged(devicewatch::DeviceWatcher::Change change);
    void showStatus(int number);
    void enterBootLoader();
    void program();
    // Nothing when the attempt succeeded; the error text of the step that failed otherwise
    // (empty when connecting failed).
    std::optional<QString> programmingAttempt();
    void attemptFailed(const QString &error);

    IspApi m_isp;
    UpdateLink m_link;
    std::unique_ptr<devicewatch::DeviceWatcher> m_watcher;
    QProgressBar *m_progress;
    QLabel *m_statusLabel;
    QLineEdit *m_checksumField;
    QPushButton *m_updateButton;
    QPushButton *m_exitButton;

    QByteArray m_image;
    int m_pageSize = 0;
    int m_pages = 0;
    int m_state = updater::Idle;
    int m_presence = -1;
    bool m_autoUpdate = false;
    int m_failures = 0;
    int m_status = -1;
};
