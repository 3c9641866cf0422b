#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace KorbaltFoundation::Ads {

// One background thread running tasks at their due time (real time), in
// due order and, for equal times, in the order they were posted. Tasks
// still pending when the worker is destroyed are dropped.
class TimedWorker {
public:
    TimedWorker();
    ~TimedWorker();
    TimedWorker(const TimedWorker&) = delete;
    TimedWorker& operator=(const TimedWorker&) = delete;

    // Any thread.
    void Post(double delaySeconds, std::function<void()> task);
    // Blocks until no task is due or running (tests step the network this way
    // before each frame). Never call it from a task.
    void WaitIdle();
    bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Task {
        Clock::time_point due;
        std::uint64_t sequence;
        std::function<void()> run;
        bool operator>(const Task& other) const {
            return due != other.due ? due > other.due : sequence > other.sequence;
        }
    };

    void Run();
    bool HasDueTask(Clock::time_point now) const;

    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::priority_queue<Task, std::vector<Task>, std::greater<>> tasks_;
    std::uint64_t nextSequence_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace KorbaltFoundation::Ads
