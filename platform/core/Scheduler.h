#pragma once
// Routines and delayed calls of one engine, each owned by a component. A
// routine's wait is armed when it starts waiting (the frame or the time it
// began) and asked each frame whether it is over; the two steps are apart so
// that neither needs to know which one it is in.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace Okavel {

class Scheduler {
public:
    // Waits are measured on the engine's clock, read through these.
    Scheduler(const double& time, const long long& frame) : _time(time), _frame(frame) {}

    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component* owner);
    size_t RunningRoutineCount() const;

    InvokeId AddTimer(Component* owner, std::function<void()> call, double delay, double period);
    void CancelTimer(InvokeId id);
    void CancelTimers(const Component* owner);

    // Frame phases: resume the routines whose wait is over, then the calls due.
    void RunRoutines();
    void RunTimers();
    void Clear();

private:
    struct RoutineSlot {
        RoutineId id;
        Ref<Component> owner;
        const Component* ownerRaw;
        Routine routine;
        bool stopped = false;
    };
    struct Timer {
        InvokeId id;
        Ref<Component> owner;
        const Component* ownerRaw;
        std::function<void()> call;
        double due;
        double period;
        bool cancelled = false;
    };

    void Arm(Wait& wait);
    bool IsOver(Wait& wait);
    // Resumes a nested routine; arms its next wait when it goes on.
    void Advance(Routine& routine);

    const double& _time;
    const long long& _frame;
    std::vector<std::unique_ptr<RoutineSlot>> _routines;
    std::vector<Timer> _timers;
    long long _nextId = 1;
};

} // namespace Okavel
