#pragma once
// Resumable routines: C++20 coroutines that a component starts and the frame
// loop advances on the main thread. A routine suspends on one Wait at a time:
//
//     Routine Fade() {
//         co_await Wait::Seconds(0.03);
//         co_await Wait::NextFrame();
//         co_await Wait::Until([this] { return done; });
//         auto reply = co_await Await(task);       // Task<T> from a worker
//         co_await ChildRoutine();                 // runs to its end first
//     }
//
// Start a task in a statement of its own and await the variable: GCC 12 frees
// temporaries with destructors (default arguments included) built inside a
// co_await operand twice.
#include "platform/core/Task.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Okavel {

class Routine;

// What a suspended routine waits for. The frame loop checks it once per frame.
struct Wait {
    enum class Kind { NextFrame, Seconds, Until, Child };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
    std::shared_ptr<Routine> child;
    // Filled in by the frame loop when the routine suspends.
    double until = 0;
    long long frame = 0;

    static Wait NextFrame() { return {}; }
    static Wait Seconds(double s) {
        Wait w;
        w.kind = Kind::Seconds;
        w.seconds = s;
        return w;
    }
    static Wait Until(std::function<bool()> condition) {
        Wait w;
        w.kind = Kind::Until;
        w.condition = std::move(condition);
        return w;
    }
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        bool pending = false; // a wait was set and not yet consumed by the scheduler
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct WaitAwaiter {
            promise_type& promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(Wait w) {
            wait = std::move(w);
            pending = true;
            return {*this};
        }
        WaitAwaiter await_transform(Routine child);
        template <class A> A&& await_transform(A&& awaitable) { return std::forward<A>(awaitable); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle GetHandle() const { return _handle; }

    // Runs until the next wait; returns false once finished. An exception
    // thrown inside the routine is rethrown here, after which it counts as done.
    bool Resume();
    const Wait& CurrentWait() const { return _handle.promise().wait; }
    Wait& CurrentWait() { return _handle.promise().wait; }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Awaits a background task's value (or rethrows its error) on the main thread.
template <class T> struct TaskAwaiter {
    Task<T> task;
    bool await_ready() const noexcept { return task.IsReady(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        auto t = task;
        h.promise().wait = Wait::Until([t] { return t.IsReady(); });
        h.promise().pending = true;
    }
    T await_resume() { return task.Get(); }
};
template <class T> TaskAwaiter<T> Await(Task<T> task) { return {std::move(task)}; }

} // namespace Okavel
