#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace Okavel {

GameObject::GameObject(Engine& engine, std::string n) : _engine(&engine) {
    name = std::move(n);
    auto t = std::make_unique<Transform>();
    _transform = t.get();
    t->_gameObject = this;
    _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) { return Engine::Current().CreateObject(name); }

GameObject* GameObject::parent() const { return _parent; }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = _activeInHierarchy;
    _activeSelf = active;
    UpdateActiveInHierarchy();
    if (!_inScene || was == _activeInHierarchy) return;
    if (_activeInHierarchy) _engine->ActivateSubtree(this);
    else _engine->DeactivateSubtree(this);
}

void GameObject::UpdateActiveInHierarchy() {
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    for (auto* child : _children) child->UpdateActiveInHierarchy();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    _transform->SetParent(newParent ? newParent->_transform : nullptr, worldPositionStays);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->name = name;
    _components.push_back(std::move(component));
    _engine->ComponentsChanged();
    if (_inScene && _activeInHierarchy) {
        raw->_awoken = true;
        raw->Awake();
        if (raw->_enabled && !raw->_destroying && _activeInHierarchy) _engine->CallEnable(raw);
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) throw ArgumentException("component type '" + type.name + "' cannot be created");
    auto c = type.create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

Transform* GameObject::ReplaceTransform(const TypeInfo& type) {
    if (!type.create || !type.IsA(Transform::StaticType()))
        throw ArgumentException("'" + type.name + "' is not a transform type");
    auto made = type.create();
    auto* raw = static_cast<Transform*>(made.release());
    SwapTransform(std::unique_ptr<Transform>(raw));
    return raw;
}

void GameObject::SwapTransform(std::unique_ptr<Transform> t) {
    Transform* old = _transform;
    t->_gameObject = this;
    t->name = name;
    t->localPosition = old->localPosition;
    t->localEulerAngles = old->localEulerAngles;
    t->localScale = old->localScale;
    _transform = t.get();
    for (auto& c : _components)
        if (c.get() == old) {
            // A frame's update pass may still hold the old one: it goes with the frame's dead objects.
            _engine->Retire(std::exchange(c, std::move(t)));
            break;
        }
    _engine->ComponentsChanged();
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto* child : _children) child->CollectSubtree(out);
}

GameObject* GameObject::Find(const std::string& nameOrPath) { return Engine::Current().Find(nameOrPath); }

GameObject* GameObject::FindWithTag(const std::string& t) { return Engine::Current().FindWithTag(t); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    return Engine::Current().FindAllWithTag(t);
}

} // namespace Okavel
