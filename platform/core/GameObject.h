#pragma once
// A node of a scene: name, tag, active flag, a transform, components and
// children. Game objects are owned by the engine; Destroy is deferred to the
// end of the frame (optionally after a delay).
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Okavel {

class Engine;

class GameObject : public Object {
public:
    ~GameObject() override;

    // A new, active root object in the running engine's scene.
    static GameObject* Create(const std::string& name = "GameObject");

    std::string tag = "Untagged";

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform* transform() const { return _transform; }
    GameObject* parent() const;
    const std::vector<GameObject*>& children() const { return _children; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    template <class T> T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(const TypeInfo& type);
    // Replaces the plain transform by a derived one (layout rectangles) before any
    // other component is added; keeps the placement and the children.
    template <class T> T* ReplaceTransform() {
        auto t = std::make_unique<T>();
        T* raw = t.get();
        SwapTransform(std::move(t));
        return raw;
    }

    Transform* ReplaceTransform(const TypeInfo& type);

    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    bool CompareTag(const std::string& t) const { return tag == t; }
    Engine& engine() const { return *_engine; }

    // Finds by name among active objects of the running engine ("A/B/C" walks a path).
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Engine;
    friend class ObjectCloner;
    friend class Transform;
    friend class Component;
    explicit GameObject(Engine& engine, std::string name);
    void Attach(std::unique_ptr<Component> component);
    void SwapTransform(std::unique_ptr<Transform> transform);
    void UpdateActiveInHierarchy();
    void CollectSubtree(std::vector<GameObject*>& out);

    Engine* _engine;
    Transform* _transform = nullptr;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _survivesSceneChange = false;
    // Set on a root kept within one area: that area's content folder.
    std::string _area;
    bool _inScene = false; // false while a loader is still filling it in
};

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : _children)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* child : _children)
        for (auto* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }

template <class T>
template <class U>
U* FieldCodec<Ref<T>>::GetComponentOf(GameObject* go) {
    return go->GetComponent<U>();
}

} // namespace Okavel
