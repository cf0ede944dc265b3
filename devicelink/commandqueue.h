// Runs the link's transfers one after another on a thread of its own, in the order in which
// they were posted. The GUI thread posts a command and goes on; the mouse's pauses are waited
// out here, so no command waits for another on the GUI thread and none is dropped.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CommandQueue {
public:
    using Job = std::function<void()>;

    CommandQueue();
    // Runs what was posted before it returns: a setting made just before quitting still
    // reaches the mouse.
    ~CommandQueue();
    CommandQueue(const CommandQueue &) = delete;
    CommandQueue &operator=(const CommandQueue &) = delete;

    void post(Job job);
    // Blocks until every job posted so far has run.
    void waitForIdle();
    bool idle() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable drained_;
    std::deque<Job> jobs_;
    bool running_ = false;
    bool stopping_ = false;
    // Last, so that it starts once the members it uses exist.
    std::thread thread_;
};
