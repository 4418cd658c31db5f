#include "platform/core/Task.h"

#include "platform/core/ProcessTimeZone.h"

#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

namespace Okavel {

struct TaskPool::Impl {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    bool stopping = false;

    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }
};

TaskPool::TaskPool(int threads) : _impl(std::make_unique<Impl>()) {
    // Before any worker exists, so that none of them can catch the C library
    // re-reading the time zone.
    PinProcessTimeZone();
    for (int i = 0; i < threads; ++i) _impl->threads.emplace_back([this] { _impl->Work(); });
}

TaskPool::~TaskPool() { Shutdown(); }

TaskPool& TaskPool::Shared() {
    static TaskPool pool(2);
    return pool;
}

void TaskPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_impl->mutex);
        if (!_impl->stopping) {
            _impl->jobs.push_back(std::move(job));
            _impl->wake.notify_one();
            return;
        }
    }
    job();
}

void TaskPool::Shutdown() {
    {
        std::lock_guard lock(_impl->mutex);
        if (_impl->stopping) return;
        _impl->stopping = true;
    }
    _impl->wake.notify_all();
    for (auto& t : _impl->threads)
        if (t.joinable()) t.join();
}

} // namespace Okavel
