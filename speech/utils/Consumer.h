#pragma once
// A worker thread that drains a blocking queue through callbacks set by its owner
// before Start. The owner sees the worker's end, normal or not, only through
// IsActive, which turns false after everything the worker produced is published.
#include "speech/utils/BlockingQueue.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Sprekto::Utils {

template <typename T> class Consumer {
public:
    std::function<void()> onStart;
    std::function<void(T&)> onConsume;
    std::function<void()> onStop;
    std::function<void()> onFail;

    Consumer() = default;
    Consumer(const Consumer&) = delete;
    Consumer& operator=(const Consumer&) = delete;
    ~Consumer() {
        Stop();
        if (_thread.joinable()) _thread.join();
    }

    void Start() {
        // A worker that was never stopped would otherwise be waited for for ever.
        Stop();
        if (_thread.joinable()) _thread.join();
        _input = std::make_shared<BlockingQueue<T>>();
        _failure.clear();
        {
            std::lock_guard lock(_progressMutex);
            _fed = _consumed = 0;
            _ended = false;
        }
        _isActive.store(true, std::memory_order_release);
        _thread = std::thread([this, input = _input] { Run(*input); });
    }

    // Raises once Stop has been called; owners stop feeding first.
    void Feed(T item) {
        if (!_input) return;
        {
            std::lock_guard lock(_progressMutex);
            ++_fed;
        }
        _input->Add(std::move(item));
    }

    // The worker still takes every item already queued, then ends.
    void Stop() {
        if (_input) _input->CompleteAdding();
    }

    // For an owner that no longer wants anything from the worker: the items still
    // queued are dropped, later Feeds are ignored, and the worker ends after the
    // item in hand without calling onStop.
    void Cancel() {
        if (_input) _input->Discard();
    }

    bool IsActive() const { return _isActive.load(std::memory_order_acquire); }

    // Waits for the worker to end; for owners that must not return before it has.
    void Join() {
        if (_thread.joinable()) _thread.join();
    }

    // Blocks until the worker has consumed every item fed so far, or has ended. For
    // owners that advance time faster than the worker keeps up (tests, tools); a
    // frame loop never waits on its worker.
    void WaitUntilConsumed() {
        std::unique_lock lock(_progressMutex);
        _progress.wait(lock, [this] { return _ended || _consumed >= _fed; });
    }

    // Why the last worker failed; empty if it did not. Read once IsActive is false.
    const std::string& FailureMessage() const { return _failure; }

private:
    void Run(BlockingQueue<T>& input) {
        try {
            if (onStart) onStart();
            if (onConsume) {
                T item{};
                while (input.Take(item)) {
                    onConsume(item);
                    Progress([this] { ++_consumed; });
                }
            }
            if (onStop && !input.IsDiscarded()) onStop();
        } catch (const std::exception& error) {
            Fail(input, error.what());
        } catch (...) {
            Fail(input, "unknown error");
        }
        _isActive.store(false, std::memory_order_release);
        Progress([this] { _ended = true; });
    }

    template <typename Change> void Progress(Change change) {
        {
            std::lock_guard lock(_progressMutex);
            change();
        }
        _progress.notify_all();
    }

    void Fail(BlockingQueue<T>& input, std::string message) {
        _failure = std::move(message);
        input.Discard();
        if (!onFail) return;
        try {
            onFail();
        } catch (...) {
            // Ending the thread by an escaping error would end the process; the
            // flag below is how the owner learns that this worker is gone.
        }
    }

    std::shared_ptr<BlockingQueue<T>> _input;
    std::thread _thread;
    std::atomic<bool> _isActive{false};
    std::string _failure;
    std::mutex _progressMutex;
    std::condition_variable _progress;
    long long _fed = 0, _consumed = 0; // items, of the current worker
    bool _ended = true;
};

} // namespace Sprekto::Utils
