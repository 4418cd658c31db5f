#pragma once
// Background work whose result a routine awaits on the main thread. A Task is a
// shared handle to one result slot; the pool fills it from a worker and the frame
// loop's routines poll IsReady() once per frame, so nobody blocks.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace Okavel {

template <class T> class Task {
public:
    struct State {
        std::mutex mutex;
        std::atomic<bool> ready{false};
        std::optional<T> value;
        std::exception_ptr error;
    };

    Task() : _state(std::make_shared<State>()) {}
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    static Task FromValue(T value) {
        Task t;
        t.SetValue(std::move(value));
        return t;
    }

    bool IsReady() const { return _state->ready.load(std::memory_order_acquire); }
    bool Failed() const {
        std::lock_guard lock(_state->mutex);
        return IsReady() && _state->error != nullptr;
    }
    // Only once ready: the value, or the worker's exception rethrown.
    T Get() const {
        std::lock_guard lock(_state->mutex);
        if (_state->error) std::rethrow_exception(_state->error);
        return *_state->value;
    }

    void SetValue(T value) {
        {
            std::lock_guard lock(_state->mutex);
            _state->value.emplace(std::move(value));
        }
        _state->ready.store(true, std::memory_order_release);
    }
    void SetError(std::exception_ptr error) {
        {
            std::lock_guard lock(_state->mutex);
            _state->error = std::move(error);
        }
        _state->ready.store(true, std::memory_order_release);
    }

private:
    std::shared_ptr<State> _state;
};

struct Unit {};

// A small fixed pool of worker threads. Tasks started after Shutdown() run on
// the caller's thread, so late work is never silently lost.
class TaskPool {
public:
    explicit TaskPool(int threads = 2);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    static TaskPool& Shared();

    template <class F> auto Run(F fn) -> Task<std::conditional_t<std::is_void_v<std::invoke_result_t<F>>, Unit, std::invoke_result_t<F>>> {
        using R = std::invoke_result_t<F>;
        using V = std::conditional_t<std::is_void_v<R>, Unit, R>;
        Task<V> task;
        Post([task, fn = std::move(fn)]() mutable {
            try {
                if constexpr (std::is_void_v<R>) {
                    fn();
                    task.SetValue(Unit{});
                } else {
                    task.SetValue(fn());
                }
            } catch (...) {
                task.SetError(std::current_exception());
            }
        });
        return task;
    }

    void Post(std::function<void()> job);
    void Shutdown();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Okavel
