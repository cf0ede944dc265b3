// The updater window: image check at start, the device watch, the switch into the boot loader
// and the programming sequence, all on the GUI thread.
#pragma once

#include "firmwareimage.h"
#include "ispapi.h"
#include "updatelink.h"
#include "updaterstates.h"

#include "devicewatch/devicewatcher.h"
#include "timing/timing.h"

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
    // Reads ./data.bin; the ISP functions are the library's unless a test gives its own, and so
    // is the timing of the pauses: the prescribed one unless a test shortens it.
    explicit Widget(const IspApi &isp = ispdll(), timing::Timing timing = {},
                    QWidget *parent = nullptr);
    ~Widget() override;

    int state() const { return state_; }
    int presence() const { return presence_; }
    bool autoUpdate() const { return autoUpdate_; }
    int failureCount() const { return failures_; }
    // True once device notices come in.
    bool watching() const { return watcher_ && watcher_->isWatching(); }
    // -1 before any status text was shown.
    int statusNumber() const { return status_; }

signals:
    void deviceChange(int deviceIndex);

public slots:
    void updateProc();
    void deviceChangeProc(int presence);

private:
    void loadImage();
    // Leaves the window idle, its status and the debug output saying why.
    void refuseImage(const QString &why);
    void startDeviceWatch();
    void onDeviceChanged(devicewatch::DeviceWatcher::Change change);
    void showStatus(int number);
    void enterBootLoader();
    void program();
    // Nothing when the attempt succeeded; the error text of the step that failed otherwise
    // (empty when connecting failed).
    std::optional<QString> programmingAttempt();
    void attemptFailed(const QString &error);

    IspApi isp_;
    timing::Timing timing_;
    UpdateLink link_;
    std::unique_ptr<devicewatch::DeviceWatcher> watcher_;
    QProgressBar *progress_;
    QLabel *statusLabel_;
    QLineEdit *checksumField_;
    QPushButton *updateButton_;
    QPushButton *exitButton_;

    QByteArray image_;
    int pageSize_ = 0;
    int pages_ = 0;
    int state_ = updater::Idle;
    int presence_ = -1;
    bool autoUpdate_ = false;
    int failures_ = 0;
    int status_ = -1;
};
