// The event the main widget posts to itself to start the scene after a connection.
#pragma once

#include <QEvent>

class UserEvent : public QEvent {
public:
    static constexpr QEvent::Type eventType = QEvent::User; // 1000
    // Asks for the scene's run().
    static constexpr int runSceneCode = 2177;

    explicit UserEvent(int code) : QEvent(eventType), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};
