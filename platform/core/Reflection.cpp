/*
 * Describes component types at run time and finds them by name. Programs add each TypeInfo to one
 * process-wide map, and lookups hand back pointers into those same objects, so a TypeInfo must
 * outlive the map's use of it. The map has no lock of its own.
 */
#include "platform/core/Reflection.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/OperationCall.h"

#include <fmt/format.h>

#include <map>

namespace Okavel {

// Searches this type's own list only; a caller that wants inherited fields has to follow base
// itself.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

// Compares addresses, which works because StaticType() keeps a single TypeInfo per class. A type
// counts as its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

namespace {
std::map<std::string, const TypeInfo*>& Types() {
    static std::map<std::string, const TypeInfo*> types;
    return types;
}
} // namespace

bool TypeRegistry::Add(const TypeInfo* type) {
    auto [it, inserted] = Types().emplace(type->name, type);
    if (!inserted && it->second != type)
        Log::Error("Two component types are registered as '" + type->name + "'; the first one wins");
    return inserted;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Types()) out.push_back(t);
    return out;
}

bool CallOperation(GameObject* target, const std::string& operation, const Json* argument) {
    // A real argument is offered as two lists, the value alone and then no arguments.
    OperationCall call;
    call.operation = operation;
    if (!argument || argument->is_null()) return call.Invoke(target).has_value();
    return call.Invoke(target, std::vector<std::vector<Json>>{{*argument}, {}}).has_value();
}

} // namespace Okavel
