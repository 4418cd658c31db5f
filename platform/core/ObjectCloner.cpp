#include "platform/core/ObjectCloner.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace Okavel {

GameObject* ObjectCloner::Copy(const GameObject& original) {
    GameObject* root = CopyTree(original, nullptr);
    for (auto& [from, to] : _pairs)
        for (const TypeInfo* t = from->GetType(); t; t = t->base)
            for (auto& f : t->fields)
                f.copy(*from, *to, _map);
    return root;
}

GameObject* ObjectCloner::CopyTree(const GameObject& from, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(_engine, from.name));
    GameObject* raw = object.get();
    _engine._objects.push_back(std::move(object));
    _engine.ComponentsChanged();
    raw->tag = from.tag;
    raw->_activeSelf = from._activeSelf;
    _map.map[&from] = raw;
    for (auto& c : from._components) {
        const TypeInfo* type = c->GetType();
        if (!type || !type->create) {
            Log::Error(fmt::format("Instantiate: component of '{}' cannot be copied (unregistered type)",
                                   from.name));
            continue;
        }
        auto made = type->create();
        Component* madeRaw = made.get();
        if (c.get() == from._transform) {
            raw->SwapTransform(std::unique_ptr<Transform>(static_cast<Transform*>(made.release())));
        } else {
            raw->Attach(std::move(made));
        }
        madeRaw->_enabled = c->_enabled;
        _map.map[c.get()] = madeRaw;
        _pairs.emplace_back(c.get(), madeRaw);
    }
    if (parent) {
        raw->_parent = parent;
        parent->_children.push_back(raw);
    }
    for (auto* child : from._children)
        if (!child->_destroying) CopyTree(*child, raw);
    return raw;
}

} // namespace Okavel
