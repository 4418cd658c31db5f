/*
 * Two name-keyed registries own the graphic drawers and material effects for the rest of the
 * program and hand out bare pointers. Registration must be finished before the first lookup,
 * because GraphicDrawer::For remembers its answer for each type, null included.
 */
#include "platform/desktop/GraphicDrawer.h"

#include "platform/core/Reflection.h"
#include "platform/desktop/MaterialEffect.h"

#include <map>
#include <unordered_map>

namespace Okavel {

namespace {
// Created at first use, so registering works even during static initialisation.
std::map<std::string, std::unique_ptr<GraphicDrawer>>& Drawers() {
    static std::map<std::string, std::unique_ptr<GraphicDrawer>> drawers;
    return drawers;
}
std::map<std::string, std::unique_ptr<MaterialEffect>>& Effects() {
    static std::map<std::string, std::unique_ptr<MaterialEffect>> effects;
    return effects;
}
} // namespace

// Registering a name again destroys the drawer it had before.
bool GraphicDrawer::Register(const std::string& typeName, std::unique_ptr<GraphicDrawer> drawer) {
    Drawers()[typeName] = std::move(drawer);
    return true;
}

GraphicDrawer* GraphicDrawer::For(const TypeInfo* type) {
    // Looked up once per type: the draw loop asks for every graphic of every frame.
    static std::unordered_map<const TypeInfo*, GraphicDrawer*> resolved;
    if (auto it = resolved.find(type); it != resolved.end()) return it->second;
    GraphicDrawer* found = nullptr;
    // Climbs from the type itself towards its bases, so a type's own drawer wins over an inherited
    // one.
    for (const TypeInfo* t = type; t && !found; t = t->base)
        if (auto it = Drawers().find(t->name); it != Drawers().end()) found = it->second.get();
    resolved[type] = found;
    return found;
}

bool MaterialEffect::Register(const std::string& shader, std::unique_ptr<MaterialEffect> effect) {
    Effects()[shader] = std::move(effect);
    return true;
}

MaterialEffect* MaterialEffect::For(const std::string& shader) {
    auto it = Effects().find(shader);
    return it == Effects().end() ? nullptr : it->second.get();
}

} // namespace Okavel
