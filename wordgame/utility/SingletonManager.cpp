#include "wordgame/utility/SingletonManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Brightwell::Quorrel::Utility {

OKAVEL_REGISTER(SingletonManager)

void SingletonManager::Describe(Okavel::TypeBuilder<SingletonManager>& t) {
    t.Field("values", &SingletonManager::values);
    t.Operation("InstantiateValues", &SingletonManager::InstantiateValues);
}

namespace {

// Inactive ones count too: the scene loader rests inactive between changes.
bool Exists(const Okavel::Engine& engine, const std::string& name) {
    for (Okavel::GameObject* root : engine.RootObjects())
        if (root->name == name && !root->IsDestroying()) return true;
    return false;
}

} // namespace

void SingletonManager::InstantiateValues() {
    Okavel::Engine& engine = gameObject()->engine();
    for (const auto& value : values) {
        if (!value) {
            Okavel::Log::Warning("Undefined value is found in SingletonManager component");
            continue;
        }
        const std::string name = value->name();
        if (Exists(engine, name)) continue;
        Okavel::GameObject* created = Okavel::SceneFile::Instantiate(engine, *value);
        if (!created) continue;
        // The next scene finds it by this name and makes no second copy.
        created->name = name;
        created->transform()->localPosition = Okavel::Vector3{};
    }
}

} // namespace Brightwell::Quorrel::Utility
