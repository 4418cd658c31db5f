#include "platform/core/SceneFile.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneOutline.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace Okavel {

namespace fs = std::filesystem;

namespace {

// Builds objects from JSON without waking them; they join the scene afterwards.
class Builder {
public:
    Builder(Engine& engine, LoadContext& context) : _engine(engine), _c(context) {
        _c.resolveObject = [this](const std::string& ref) { return Resolve(ref); };
    }

    GameObject* Build(const Json& j, GameObject* parent, const std::string& where, int depth = 0) {
        _c.entry = where;
        if (depth > SceneFile::kMaxObjectDepth) {
            _c.Error("objects nested too deeply");
            return nullptr;
        }
        if (!j.is_object()) {
            _c.Error("expected an object");
            return nullptr;
        }
        GameObject* o = nullptr;
        bool fromTemplate = j.contains("template");
        if (fromTemplate) {
            o = BuildFromTemplate(j["template"], parent, where, depth);
        } else {
            auto name = j.find("name");
            o = NewObject(name != j.end() && name->is_string() ? name->get<std::string>() : "GameObject", parent);
        }
        if (!o) return nullptr;
        Apply(o, j, where, depth, fromTemplate);
        return o;
    }

    void Finish() {
        for (size_t i = 0; i < _c.deferred.size(); ++i) _c.deferred[i]();
        _c.deferred.clear();
        auto loaded = std::exchange(_loaded, {});
        for (auto& [component, entry] : loaded) {
            if (!component) continue;
            _c.entry = entry;
            component->OnAfterLoad(_c);
        }
    }

    std::vector<GameObject*> roots;

private:
    // The keys of an object entry, onto a new object or (overriding) onto one a
    // template built: then a component entry of a type the object already has
    // fills that component's fields instead of adding a second one.
    void Apply(GameObject* o, const Json& j, const std::string& where, int depth, bool overriding) {
        std::string path = where.empty() ? o->name : where + "/" + o->name;
        _c.entry = path;
        if (auto it = j.find("name"); it != j.end()) {
            if (!it->is_string()) _c.Error("'name' must be a string");
            else o->name = it->get<std::string>();
        }
        path = where.empty() ? o->name : where + "/" + o->name;
        if (auto it = j.find("tag"); it != j.end()) {
            if (!it->is_string()) _c.Error("'tag' must be a string");
            else o->tag = it->get<std::string>();
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) _c.Error("'active' must be a boolean");
            else o->SetActive(it->get<bool>());
        }
        if (auto it = j.find("id"); it != j.end()) {
            if (!it->is_string()) _c.Error("'id' must be a string");
            else _ids[it->get<std::string>()] = o;
        }
        if (auto it = j.find("transform"); it != j.end()) LoadTransform(o, *it, path);
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) _c.Error("'components' must be a list");
            else {
                std::map<const TypeInfo*, size_t> seen;
                for (auto& cj : *it) LoadComponent(o, cj, path, overriding ? &seen : nullptr);
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                _c.entry = path;
                _c.Error("'children' must be a list");
            } else {
                for (auto& child : *it) Build(child, o, path, depth + 1);
            }
        }
        if (auto it = j.find("overrides"); it != j.end()) {
            _c.entry = path;
            if (!overriding) return _c.Error("'overrides' belongs to an instance of a template");
            if (!it->is_object()) return _c.Error("'overrides' must map child paths to entries");
            for (auto& [childPath, entry] : it->items()) {
                _c.entry = path + " > overrides." + childPath;
                Transform* child = o->transform()->Find(childPath);
                if (!child) {
                    _c.Error("the template has no child '" + childPath + "'");
                    continue;
                }
                if (!entry.is_object()) {
                    _c.Error("an override must be an object entry");
                    continue;
                }
                Apply(child->gameObject(), entry, path, depth + 1, true);
            }
        }
    }

    GameObject* NewObject(const std::string& name, GameObject* parent) {
        if (_built.size() >= SceneFile::kMaxObjects) {
            if (!std::exchange(_tooMany, true))
                _c.Error(fmt::format("more than {} objects in one load; the rest are left out", SceneFile::kMaxObjects));
            return nullptr;
        }
        auto* o = _engine.CreateObject(name, false);
        if (parent) o->SetParent(parent, false);
        else roots.push_back(o);
        _built.push_back(o);
        return o;
    }

    GameObject* BuildFromTemplate(const Json& ref, GameObject* parent, const std::string& where, int depth) {
        _c.entry = where;
        if (!ref.is_string()) {
            _c.Error("'template' must be a resource path");
            return nullptr;
        }
        auto name = ref.get<std::string>();
        auto t = Resources::Load<Template>(name);
        if (!t) {
            _c.Error("missing template '" + name + "'");
            return nullptr;
        }
        if (std::find(_templates.begin(), _templates.end(), t->file) != _templates.end()) {
            _c.Error("template '" + name + "' includes itself");
            return nullptr;
        }
        // The template's own references, and its components' checks, stay inside
        // it: what the including file wrote before this entry waits for its file.
        _templates.push_back(t->file);
        auto savedIds = std::exchange(_ids, {});
        auto savedFile = std::exchange(_c.file, t->file);
        auto savedRoots = std::exchange(roots, {});
        auto savedDeferred = std::exchange(_c.deferred, {});
        auto savedLoaded = std::exchange(_loaded, {});
        GameObject* o = Build(t->object, parent, where, depth + 1);
        roots = std::move(savedRoots);
        if (o && !parent) roots.push_back(o);
        Finish();
        _c.deferred = std::move(savedDeferred);
        _loaded = std::move(savedLoaded);
        _c.file = savedFile;
        _ids = std::move(savedIds);
        _templates.pop_back();
        return o;
    }

    void LoadTransform(GameObject* o, const Json& j, const std::string& path) {
        if (!j.is_object()) return _c.Error("'transform' must be an object");
        std::string typeName = "Transform";
        if (auto it = j.find("type"); it != j.end()) {
            if (!it->is_string()) {
                _c.entry = path + " > transform";
                return _c.Error("a transform's 'type' must be a type name");
            }
            typeName = it->get<std::string>();
        }
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->IsA(Transform::StaticType()) || !type->create) {
            _c.entry = path + " > transform";
            return _c.Error("unknown transform type '" + typeName + "'");
        }
        if (type != o->transform()->GetType()) o->ReplaceTransform(*type);
        LoadFields(o->transform(), *type, j, path + " > " + typeName);
    }

    void LoadComponent(GameObject* o, const Json& j, const std::string& path, std::map<const TypeInfo*, size_t>* seen) {
        _c.entry = path;
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            return _c.Error("a component needs a \"type\"");
        std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) return _c.Error("unknown component '" + typeName + "'");
        Component* c = nullptr;
        if (seen) {
            // The n-th entry of a type overrides the n-th component of that type.
            size_t index = (*seen)[type]++;
            for (auto& present : o->components())
                if (present->GetType() == type && index-- == 0) {
                    c = present.get();
                    break;
                }
        }
        if (!c) {
            if (!type->create) return _c.Error("component '" + typeName + "' cannot be created");
            c = o->AddComponent(*type);
        }
        if (auto e = j.find("enabled"); e != j.end()) {
            if (!e->is_boolean()) _c.Error("'enabled' must be a boolean");
            else c->SetEnabled(e->get<bool>());
        }
        LoadFields(c, *type, j, path + " > " + typeName);
    }

    void LoadFields(Component* c, const TypeInfo& type, const Json& j, const std::string& entry) {
        for (auto& [key, value] : j.items()) {
            if (key == "type" || key == "enabled") continue;
            _c.entry = entry + "." + key;
            const FieldInfo* f = nullptr;
            for (const TypeInfo* t = &type; t && !f; t = t->base) f = t->FindField(key);
            if (!f) {
                _c.Error("unknown field '" + key + "'");
                continue;
            }
            f->load(*c, value, _c);
        }
        // An overridden component was checked inside its template; it is checked
        // again, once, with what the instance changed.
        for (auto& [loaded, at] : _loaded)
            if (loaded == c) return;
        _loaded.emplace_back(c, entry);
    }

    GameObject* Resolve(const std::string& ref) {
        if (ref.empty()) return nullptr;
        GameObject* found = nullptr;
        if (ref[0] == '#') {
            if (auto it = _ids.find(ref.substr(1)); it != _ids.end()) found = it->second.Get();
        } else {
            auto slash = ref.find('/');
            std::string first = ref.substr(0, slash);
            for (auto* root : roots) {
                if (root->name != first) continue;
                if (slash == std::string::npos) found = root;
                else if (auto* t = root->transform()->Find(ref.substr(slash + 1))) found = t->gameObject();
                if (found) break;
            }
            // Objects that outlive scene changes can be named from any scene.
            if (!found) found = _engine.Find(ref);
        }
        if (!found) _c.Error("dangling reference '" + ref + "'");
        return found;
    }

    Engine& _engine;
    LoadContext& _c;
    std::map<std::string, Ref<GameObject>> _ids;
    std::vector<GameObject*> _built;
    std::vector<std::pair<Component*, std::string>> _loaded;
    std::vector<std::string> _templates; // being built, innermost last
    bool _tooMany = false;
};

} // namespace

std::optional<Json> SceneFile::Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::optional<Json> SceneFile::Parse(const std::string& text, const std::string& file) {
    // The parser stops quietly at a NUL byte, which no JSON text may hold, so
    // whatever follows one would otherwise pass as a valid file.
    if (text.find('\0') != std::string::npos) {
        Log::Error(fmt::format("{}: not a valid scene file (data after the JSON object)", file));
        return std::nullopt;
    }
    SceneOutline outline;
    bool wellFormed = outline.Read(text, kMaxJsonDepth + 1);
    if (outline.tooDeep()) {
        Log::Error(fmt::format("{}: not loaded: values nest deeper than {} levels", file, kMaxJsonDepth));
        return std::nullopt;
    }
    Json j = wellFormed ? Json::parse(text, nullptr, false) : Json(Json::value_t::discarded);
    for (const auto& order : outline.statesOrders()) {
        if (!j.contains(order.owner)) continue;
        Json& owner = j[order.owner];
        if (!owner.is_object()) continue;
        auto type = owner.find("type");
        auto states = owner.find("states");
        if (type != owner.end() && *type == "StateMachine" && states != owner.end() && states->is_object())
            (*states)[kOrderKey] = order.names;
    }
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(fmt::format("{}: not a valid scene file (JSON object expected)", file));
        return std::nullopt;
    }
    return j;
}

std::vector<std::string> SceneFile::Instantiate(Engine& engine, const Json& document, const std::string& file) {
    LoadContext c;
    c.file = file;
    Builder builder(engine, c);
    if (auto it = document.find("objects"); it != document.end() && it->is_array()) {
        for (auto& o : *it) builder.Build(o, nullptr, "");
    } else {
        c.entry = "objects";
        c.Error("a scene needs an \"objects\" list");
    }
    builder.Finish();
    for (auto* root : builder.roots) engine.Activate(root);
    return c.errors;
}

GameObject* SceneFile::Instantiate(Engine& engine, const Template& t, GameObject* parent) {
    LoadContext c;
    c.file = t.file;
    Builder builder(engine, c);
    GameObject* o = builder.Build(t.object, parent, "");
    builder.Finish();
    if (!o) return nullptr;
    o->name = t.name() + "(Clone)";
    engine.Activate(o);
    return o;
}

GameObject* Instantiate(const Template& t, GameObject* parent) {
    return SceneFile::Instantiate(Engine::Current(), t, parent);
}

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    return Engine::Current().Instantiate(original, parent);
}

namespace {
[[maybe_unused]] const bool templateLoader = [] {
    Resources::RegisterLoader<Template>({".json"}, [](const fs::path& p) -> std::shared_ptr<Template> {
        auto j = SceneFile::Read(p);
        if (!j) return nullptr;
        auto it = j->find("object");
        if (it == j->end() || !it->is_object()) {
            Log::Error(p.string() + ": a template needs an \"object\"");
            return nullptr;
        }
        return std::make_shared<Template>(Template{std::move(*it), p.string()});
    });
    return true;
}();
} // namespace

} // namespace Okavel
