#pragma once
// Copies an object tree: every object and component of it, then every
// reflected field, with references into the tree following the copies and
// references out of it staying. The copy is not yet in the scene.
#include "platform/core/Reflection.h"

#include <utility>
#include <vector>

namespace Okavel {

class Engine;
class GameObject;

class ObjectCloner {
public:
    explicit ObjectCloner(Engine& engine) : _engine(engine) {}
    GameObject* Copy(const GameObject& original);

private:
    GameObject* CopyTree(const GameObject& from, GameObject* parent);

    Engine& _engine;
    CloneMap _map;
    std::vector<std::pair<const Component*, Component*>> _pairs;
};

} // namespace Okavel
