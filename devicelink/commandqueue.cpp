/*
 * One worker thread, started by the constructor, takes jobs from a deque guarded by mutex_ and
 * runs each with the lock released, so post can add jobs meanwhile; posted_ wakes the worker, and
 * drained_ wakes waitForIdle once the deque is empty and no job runs.
 */
#include "commandqueue.h"

CommandQueue::CommandQueue() : thread_([this] { run(); })
{
}

CommandQueue::~CommandQueue()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    posted_.notify_one();
    thread_.join();
}

void CommandQueue::post(Job job)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    posted_.notify_one();
}

void CommandQueue::waitForIdle()
{
    std::unique_lock<std::mutex> lock(mutex_);
    drained_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

bool CommandQueue::idle() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.empty() && !running_;
}

void CommandQueue::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        posted_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Reached only when stopping_ is set and every queued job has already run.
        if (jobs_.empty())
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        if (jobs_.empty())
            drained_.notify_all();
    }
}
