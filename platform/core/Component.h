#pragma once
// A behaviour attached to a GameObject. The frame loop calls, in this order:
//   Awake      once, when the object is first active (at creation or later)
//   OnEnable   each time the component becomes enabled and its object active
//   Start      once, at the start of the first frame after it was enabled
//   Update     every frame, in creation order of objects then components
//   LateUpdate every frame, after every Update and the routines of that frame
//   OnDisable  each time it stops being enabled-and-active (also before destroy)
//   OnDestroy  once, when destroyed (only if Awake ran)
// Routines and delayed calls are owned by the component: they stop when it is
// destroyed or its object is deactivated.
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>
#include <typeindex>

namespace Okavel {

class GameObject;
class Transform;
struct TypeInfo;
struct LoadContext;

using RoutineId = long long;
using InvokeId = long long;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    InvokeId Invoke(std::function<void()> call, double delay);
    // Calls an operation declared by this component's type, by name.
    InvokeId Invoke(const std::string& operation, double delay);
    InvokeId InvokeRepeating(std::function<void()> call, double delay, double period);
    void CancelInvoke(InvokeId id);
    void CancelInvoke();

    // The reflected type; every registered component overrides it.
    virtual const TypeInfo* GetType() const { return nullptr; }

    // Called by the scene loader after every field and reference is filled, so a
    // component can check what it was given and report errors against the file.
    virtual void OnAfterLoad(LoadContext&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reached only by types that do not have their own: the frame loop then
    // stops calling them (most components have neither).
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class ObjectCloner;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false; // whether the last lifecycle call was OnEnable
    bool _noUpdate = false, _noLateUpdate = false;
};

} // namespace Okavel
