#include "platform/core/OperationCall.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Okavel {

namespace {
// Strings written as "#id" anywhere in an argument (lists of references too).
void CollectIds(const Json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        if (s.size() > 1 && s[0] == '#') out.push_back(s);
    } else if (j.is_array()) {
        for (auto& e : j)
            CollectIds(e, out);
    }
}

bool DeclaresOn(const Component& c, const std::string& typeName) {
    if (typeName.empty()) return true;
    for (const TypeInfo* t = c.GetType(); t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}
} // namespace

bool OperationCall::Load(const Json& j, LoadContext& c) {
    auto op = j.find("operation");
    if (op == j.end() || !op->is_string()) {
        c.Error("a call needs an \"operation\" name");
        return false;
    }
    operation = op->get<std::string>();
    file = c.file;
    component.clear();
    if (auto it = j.find("component"); it != j.end()) {
        if (!it->is_string())
            c.Error("'component' must be a component type name");
        else
            component = it->get<std::string>();
    }
    arguments.clear();
    if (auto it = j.find("arguments"); it != j.end()) {
        if (!it->is_array())
            c.Error("'arguments' must be a list");
        else
            arguments.assign(it->begin(), it->end());
    } else if (auto one = j.find("argument"); one != j.end() && !one->is_null()) {
        arguments.push_back(*one);
    }
    std::vector<std::string> ids;
    for (auto& a : arguments)
        CollectIds(a, ids);
    for (auto& id : ids) {
        auto slot = &_references[id];
        FieldCodec<Ref<GameObject>>::Load(Json(id), *slot, c);
    }
    return true;
}

void OperationCall::CopyReferences(const OperationCall& from, const CloneMap& map) {
    _references = from._references;
    for (auto& [id, ref] : _references)
        ref = static_cast<GameObject*>(map.Map(ref.Get()));
}

void OperationCall::Report(const std::string& object, const std::string& why) const {
    if (std::exchange(*_reported, true)) return;
    Log::Error(fmt::format("{}: '{}' cannot call '{}': {}", file.empty() ? "(no file)" : file, object,
                           operation, why));
}

// Fills the caller's context in place: the resolver reports into that very context,
// so it must never be a copy that outlives or moves away from it.
void OperationCall::PrepareContext(LoadContext& c, GameObject* target) const {
    c.file = file;
    c.entry = target->name + "." + operation;
    c.resolveObject = [this, target, &c](const std::string& ref) -> GameObject* {
        GameObject* found = nullptr;
        if (auto it = _references.find(ref); it != _references.end())
            found = it->second.Get();
        else if (!ref.empty() && ref[0] != '#')
            found = target->engine().FindIncludingInactive(ref);
        if (!found) c.Error("no object '" + ref + "'");
        return found;
    };
}

OperationCall::Match OperationCall::Find(GameObject* target, const std::vector<Json>& args,
                                         bool& declared) const {
    LoadContext c;
    PrepareContext(c, target);
    c.quiet = true;
    for (auto& comp : target->components()) {
        if (comp->IsDestroying() || !DeclaresOn(*comp, component)) continue;
        for (const TypeInfo* t = comp->GetType(); t; t = t->base)
            for (auto& op : t->operations) {
                if (op.name != operation) continue;
                declared = true;
                c.errors.clear();
                if (op.accepts(args, c)) return {comp.get(), &op};
            }
    }
    return {};
}

std::optional<OperationCall::Problem> OperationCall::Check(GameObject* target, const std::vector<Json>& args,
                                                           const std::vector<bool>& known,
                                                           bool eventArgument) const {
    LoadContext c;
    PrepareContext(c, target);
    c.quiet = true;
    bool allKnown = std::find(known.begin(), known.end(), false) == known.end();
    bool declared = false, onlyWithDefault = false;
    for (auto& comp : target->components()) {
        if (comp->IsDestroying() || !DeclaresOn(*comp, component)) continue;
        for (const TypeInfo* t = comp->GetType(); t; t = t->base)
            for (auto& op : t->operations) {
                if (op.name != operation) continue;
                declared = true;
                if (args.empty() && op.arity == 0) return std::nullopt;
                if (args.empty() && op.arity == 1) {
                    if (eventArgument) return std::nullopt;
                    onlyWithDefault = true;
                    continue;
                }
                if (op.arity != args.size()) continue;
                if (!allKnown) return std::nullopt;
                c.errors.clear();
                if (op.accepts(args, c)) return std::nullopt;
            }
    }
    std::string where = component.empty() ? "" : " of type " + component;
    if (!declared) return Problem{fmt::format("no component{} on '{}' declares '{}'", where, target->name, operation)};
    if (onlyWithDefault)
        return Problem{fmt::format("'{}' on '{}' takes an argument and none is given (it would run with a default)",
                                   operation, target->name),
                       true};
    return Problem{fmt::format("no overload of '{}' on '{}' takes the argument(s) {}", operation, target->name,
                               Json(args).dump())};
}

std::optional<Json> OperationCall::Invoke(GameObject* target, const std::vector<Json>& args) const {
    return Invoke(target, std::vector<std::vector<Json>>{args});
}

std::optional<Json> OperationCall::Invoke(GameObject* target,
                                          const std::vector<std::vector<Json>>& choices) const {
    if (!target) {
        Report("(missing object)", "the object is gone");
        return std::nullopt;
    }
    bool declared = false;
    for (auto& args : choices)
        if (auto m = Find(target, args, declared); m.op) {
            LoadContext c;
            PrepareContext(c, target);
            return m.op->call(*m.component, args, c);
        }
    // Older scenes bind one-argument operations without an argument: they get its default.
    if (choices.size() == 1 && choices[0].empty())
        for (auto& comp : target->components()) {
            if (comp->IsDestroying() || !DeclaresOn(*comp, component)) continue;
            for (const TypeInfo* t = comp->GetType(); t; t = t->base)
                for (auto& op : t->operations)
                    if (op.name == operation && op.arity == 1 && op.callWithDefaults)
                        return op.callWithDefaults(*comp);
        }
    std::string where = component.empty() ? "" : " of type " + component;
    if (!declared)
        Report(target->name, "no component" + where + " declares it");
    else
        Report(target->name,
               fmt::format("no overload takes the argument(s) {}", Json(choices.front()).dump()));
    return std::nullopt;
}

} // namespace Okavel
