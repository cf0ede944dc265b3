// SIGTERM, SIGINT and SIGHUP (a log-out, Ctrl+C, a closed terminal) end configurator as its
// tray's Quit does, through the event loop, instead of killing it mid-way.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

class QuitSignals : public QObject {
    Q_OBJECT

public:
    // quit runs on the GUI thread when one of the signals arrives.
    explicit QuitSignals(std::function<void()> quit, QObject *parent = nullptr);
    ~QuitSignals() override;

private:
    std::function<void()> quit_;
    QSocketNotifier *notifier_ = nullptr;
};
