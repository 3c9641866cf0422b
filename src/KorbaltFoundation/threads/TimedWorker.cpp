/*
 * Runs posted tasks on one thread that sleeps until the earliest due time or a new Post. lock_
 * guards the queue and both flags; wake_ rouses the worker, and idle_ rouses WaitIdle.
 */
#include "KorbaltFoundation/threads/TimedWorker.h"

namespace KorbaltFoundation::Ads {

// thread_ is declared last, so the members Run uses exist before the thread starts.
TimedWorker::TimedWorker() : thread_([this] { Run(); }) {}

TimedWorker::~TimedWorker() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void TimedWorker::Post(double delaySeconds, std::function<void()> task) {
    // A negative or NaN delay fails the test and counts as zero.
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0.0));
    {
        std::lock_guard guard(lock_);
        tasks_.push({Clock::now() + delay, nextSequence_++, std::move(task)});
    }
    wake_.notify_all();
}

bool TimedWorker::HasDueTask(Clock::time_point now) const {
    return !tasks_.empty() && tasks_.top().due <= now;
}

void TimedWorker::WaitIdle() {
    std::unique_lock guard(lock_);
    // Tasks due later do not count as work, so this can return with some still queued.
    idle_.wait(guard, [this] { return stopping_ || (!running_ && !HasDueTask(Clock::now())); });
}

void TimedWorker::Run() {
    std::unique_lock guard(lock_);
    while (!stopping_) {
        if (tasks_.empty()) {
            idle_.notify_all();
            wake_.wait(guard);
            continue;
        }
        if (!HasDueTask(Clock::now())) {
            idle_.notify_all();
            // A copy: a Post while we wait may move the queue's storage.
            const Clock::time_point due = tasks_.top().due;
            wake_.wait_until(guard, due);
            continue;
        }
        // top() is const, so the callable is copied before pop destroys it.
        std::function<void()> task = tasks_.top().run;
        tasks_.pop();
        running_ = true;
        // Unlocked while the task runs, so the task itself may Post.
        guard.unlock();
        task();
        guard.lock();
        running_ = false;
    }
    idle_.notify_all();
}

}  // namespace KorbaltFoundation::Ads
