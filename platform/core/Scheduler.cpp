#include "platform/core/Scheduler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Okavel {

namespace {
// Clock sums of many small steps must still reach a wait's end exactly.
constexpr double timeEpsilon = 1e-9;

bool Gone(const Component* owner) {
    return !owner || owner->IsDestroying();
}
} // namespace

RoutineId Scheduler::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    if (Gone(owner) || !owner->gameObject()->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object is inactive");
        return 0;
    }
    auto slot = std::make_unique<RoutineSlot>(
        RoutineSlot{_nextId++, Ref<Component>(owner), owner, std::move(routine)});
    bool alive = false;
    try {
        alive = slot->routine.Resume();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Routine of '{}' failed: {}", owner->gameObject()->name, e.what()));
    }
    if (!alive || slot->stopped) return slot->id;
    Arm(slot->routine.CurrentWait());
    RoutineId id = slot->id;
    _routines.push_back(std::move(slot));
    return id;
}

void Scheduler::StopRoutine(RoutineId id) {
    for (auto& s : _routines)
        if (s->id == id) s->stopped = true;
}

void Scheduler::StopRoutines(const Component* owner) {
    for (auto& s : _routines)
        if (s->ownerRaw == owner) s->stopped = true;
}

size_t Scheduler::RunningRoutineCount() const {
    return std::count_if(_routines.begin(), _routines.end(),
                         [](auto& s) { return !s->stopped && !s->routine.Done(); });
}

void Scheduler::Arm(Wait& wait) {
    switch (wait.kind) {
    case Wait::Kind::NextFrame:
        wait.frame = _frame;
        return;
    case Wait::Kind::Seconds:
        wait.until = _time + wait.seconds;
        return;
    case Wait::Kind::Until:
        return;
    case Wait::Kind::Child:
        Advance(*wait.child);
        return; // a nested routine starts at once
    }
}

bool Scheduler::IsOver(Wait& wait) {
    switch (wait.kind) {
    case Wait::Kind::NextFrame:
        return _frame > wait.frame;
    case Wait::Kind::Seconds:
        return _time + timeEpsilon >= wait.until;
    case Wait::Kind::Until:
        return !wait.condition || wait.condition();
    case Wait::Kind::Child: {
        Routine& child = *wait.child;
        if (child.Done()) return true;
        if (IsOver(child.CurrentWait())) Advance(child);
        return child.Done();
    }
    }
    return true;
}

void Scheduler::Advance(Routine& routine) {
    try {
        if (routine.Resume()) Arm(routine.CurrentWait());
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Routine failed: {}", e.what()));
    }
}

void Scheduler::RunRoutines() {
    size_t n = _routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineSlot* s = _routines[i].get();
        if (s->stopped) continue;
        Component* owner = s->owner.Get();
        if (Gone(owner)) {
            s->stopped = true;
            continue;
        }
        if (!IsOver(s->routine.CurrentWait())) continue;
        bool alive = false;
        try {
            alive = s->routine.Resume();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Routine of '{}' failed: {}", owner->gameObject()->name, e.what()));
        }
        if (!alive)
            s->stopped = true;
        else if (!s->stopped)
            Arm(s->routine.CurrentWait());
    }
    std::erase_if(_routines, [](auto& s) { return s->stopped; });
}

InvokeId Scheduler::AddTimer(Component* owner, std::function<void()> call, double delay, double period) {
    InvokeId id = _nextId++;
    _timers.push_back(
        Timer{id, Ref<Component>(owner), owner, std::move(call), _time + std::max(0.0, delay), period});
    return id;
}

void Scheduler::CancelTimer(InvokeId id) {
    for (auto& t : _timers)
        if (t.id == id) t.cancelled = true;
}

void Scheduler::CancelTimers(const Component* owner) {
    for (auto& t : _timers)
        if (t.ownerRaw == owner) t.cancelled = true;
}

void Scheduler::RunTimers() {
    size_t n = _timers.size();
    for (size_t i = 0; i < n; ++i) {
        // Calls may add timers, so the vector can move: re-index every time.
        if (_timers[i].cancelled) continue;
        Component* owner = _timers[i].owner.Get();
        if (Gone(owner)) {
            _timers[i].cancelled = true;
            continue;
        }
        if (!owner->gameObject()->activeInHierarchy()) continue;
        // A repeating call catches up when a frame is longer than its period.
        while (!_timers[i].cancelled && _time + timeEpsilon >= _timers[i].due) {
            auto call = _timers[i].call;
            if (_timers[i].period > 0)
                _timers[i].due += _timers[i].period;
            else
                _timers[i].cancelled = true;
            call();
        }
    }
    std::erase_if(_timers, [](auto& t) { return t.cancelled; });
}

void Scheduler::Clear() {
    _routines.clear();
    _timers.clear();
}

} // namespace Okavel
