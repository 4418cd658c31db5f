#include "platform/core/SceneFile.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <fmt/format.h>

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
        if (depth > 64) {
            _c.entry = where;
            _c.Error("objects nested too deeply");
            return nullptr;
        }
        if (!j.is_object()) {
            _c.entry = where;
            _c.Error("expected an object");
            return nullptr;
        }
        GameObject* o = nullptr;
        if (auto t = j.find("template"); t != j.end()) {
            o = BuildFromTemplate(*t, parent, where, depth);
            if (!o) return nullptr;
        } else {
            o = NewObject(j.value("name", std::string("GameObject")), parent);
        }
        std::string path = where.empty() ? o->name : where + "/" + o->name;
        _c.entry = path;
        if (j.contains("name")) {
            if (!j["name"].is_string()) _c.Error("'name' must be a string");
            else o->name = j["name"].get<std::string>();
        }
        if (auto it = j.find("tag"); it != j.end() && it->is_string()) o->tag = it->get<std::string>();
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) _c.Error("'active' must be a boolean");
            else o->SetActive(it->get<bool>());
        }
        if (auto it = j.find("id"); it != j.end() && it->is_string()) _ids[it->get<std::string>()] = o;
        if (auto it = j.find("transform"); it != j.end()) LoadTransform(o, *it, path);
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) _c.Error("'components' must be a list");
            else
                for (auto& cj : *it) LoadComponent(o, cj, path);
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                _c.entry = path;
                _c.Error("'children' must be a list");
            } else {
                for (auto& child : *it) Build(child, o, path, depth + 1);
            }
        }
        return o;
    }

    void Finish() {
        for (size_t i = 0; i < _c.deferred.size(); ++i) _c.deferred[i]();
        _c.deferred.clear();
        for (auto& [component, entry] : _loaded) {
            _c.entry = entry;
            component->OnAfterLoad(_c);
        }
    }

    std::vector<GameObject*> roots;

private:
    GameObject* NewObject(const std::string& name, GameObject* parent) {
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
        auto t = Resources::Load<Template>(ref.get<std::string>());
        if (!t) {
            _c.Error("missing template '" + ref.get<std::string>() + "'");
            return nullptr;
        }
        // The template's own references resolve inside it.
        auto savedIds = std::exchange(_ids, {});
        auto savedFile = std::exchange(_c.file, t->file);
        auto savedRoots = std::exchange(roots, {});
        GameObject* o = Build(t->object, parent, where, depth + 1);
        roots = std::move(savedRoots);
        if (o && !parent) roots.push_back(o);
        Finish();
        _c.file = savedFile;
        _ids = std::move(savedIds);
        return o;
    }

    void LoadTransform(GameObject* o, const Json& j, const std::string& path) {
        if (!j.is_object()) return _c.Error("'transform' must be an object");
        std::string typeName = j.value("type", std::string("Transform"));
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->IsA(Transform::StaticType()) || !type->create) {
            _c.entry = path + " > transform";
            return _c.Error("unknown transform type '" + typeName + "'");
        }
        if (type != o->transform()->GetType()) o->ReplaceTransform(*type);
        LoadFields(o->transform(), *type, j, path + " > " + typeName);
    }

    void LoadComponent(GameObject* o, const Json& j, const std::string& path) {
        _c.entry = path;
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            return _c.Error("a component needs a \"type\"");
        std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) return _c.Error("unknown component '" + typeName + "'");
        if (!type->create) return _c.Error("component '" + typeName + "' cannot be created");
        Component* c = o->AddComponent(*type);
        if (auto e = j.find("enabled"); e != j.end() && e->is_boolean()) c->SetEnabled(e->get<bool>());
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
};

} // namespace

std::optional<Json> SceneFile::Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(fmt::format("{}: not a valid scene file (JSON object expected)", file.string()));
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
        return std::make_shared<Template>(Template{*it, p.string()});
    });
    return true;
}();
} // namespace

} // namespace Okavel
