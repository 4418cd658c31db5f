#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace Okavel {

Transform* Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (!_gameObject->_inScene || !_gameObject->activeInHierarchy() || _destroying) return;
    if (value && !_onEnableCalled) _gameObject->engine().CallEnable(this);
    if (!value && _onEnableCalled) _gameObject->engine().CallDisable(this);
}

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) { return _gameObject->engine().StartRoutine(this, std::move(routine)); }

void Component::StopCoroutine(RoutineId id) { _gameObject->engine().StopRoutine(id); }

void Component::StopAllCoroutines() { _gameObject->engine().StopRoutines(this); }

InvokeId Component::Invoke(std::function<void()> call, double delay) {
    return _gameObject->engine().AddTimer(this, std::move(call), delay, 0);
}

InvokeId Component::Invoke(const std::string& operation, double delay) {
    const OperationInfo* op = nullptr;
    for (const TypeInfo* t = GetType(); t && !op; t = t->base) op = t->FindOperation(operation);
    if (!op) {
        Log::Error("Trying to Invoke method: " + _gameObject->name + "." + operation + " couldn't be called.");
        return 0;
    }
    return Invoke([this, op] {
        if (op->arity == 0) {
            LoadContext c;
            op->call(*this, {}, c);
        } else {
            op->callWithDefaults(*this);
        }
    }, delay);
}

InvokeId Component::InvokeRepeating(std::function<void()> call, double delay, double period) {
    return _gameObject->engine().AddTimer(this, std::move(call), delay, period);
}

void Component::CancelInvoke(InvokeId id) { _gameObject->engine().CancelTimer(id); }

void Component::CancelInvoke() { _gameObject->engine().CancelTimers(this); }

} // namespace Okavel
