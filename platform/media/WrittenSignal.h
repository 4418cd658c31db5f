#pragma once
// "The file is written" told from the worker that wrote it to whoever must
// wait for it (an off-screen run, a test): set once, waited for any number of
// times. Shared between the recorder and its job, which may outlive it.
#include <condition_variable>
#include <mutex>

namespace Okavel {

class WrittenSignal {
public:
    void Set() {
        {
            std::lock_guard lock(_mutex);
            _done = true;
        }
        _written.notify_all();
    }
    void Wait() {
        std::unique_lock lock(_mutex);
        _written.wait(lock, [&] { return _done; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _written;
    bool _done = false;
};

} // namespace Okavel
