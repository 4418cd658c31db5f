#pragma once
// A worker thread that drains a blocking queue through callbacks set by its owner
// before Start. The owner sees the worker's end, normal or not, only through
// IsActive, which turns false after everything the worker produced is published.
#include "speech/utils/BlockingQueue.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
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
        _isActive.store(true, std::memory_order_release);
        _thread = std::thread([this, input = _input] { Run(*input); });
    }

    // Raises once Stop has been called; owners stop feeding first.
    void Feed(T item) {
        if (_input) _input->Add(std::move(item));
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

    // Why the last worker failed; empty if it did not. Read once IsActive is false.
    const std::string& FailureMessage() const { return _failure; }

private:
    void Run(BlockingQueue<T>& input) {
        try {
            if (onStart) onStart();
            if (onConsume) {
                T item{};
                while (input.Take(item))
                    onConsume(item);
            }
            if (onStop && !input.IsDiscarded()) onStop();
        } catch (const std::exception& error) {
            Fail(input, error.what());
        } catch (...) {
            Fail(input, "unknown error");
        }
        _isActive.store(false, std::memory_order_release);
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
};

} // namespace Sprekto::Utils
