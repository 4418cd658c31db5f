#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

#include "platform/core/ObjectCloner.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <set>

namespace Okavel {

namespace {
Engine* current = nullptr;
// Clock sums of many small steps must still reach a wait's end exactly.
constexpr double timeEpsilon = 1e-9;

// Shared, so that a listener removing itself mid-call is not destroyed under
// its own feet, and the frame need not copy every listener to call them.
std::vector<std::pair<int, std::shared_ptr<Engine::ClockListener>>>& ClockListeners() {
    static std::vector<std::pair<int, std::shared_ptr<Engine::ClockListener>>> listeners;
    return listeners;
}
int nextClockListener = 1;
// Why a scene file could not be read, in words that tell a missing content
// folder from a missing scene and from a file the user may not read.
std::string WhySceneUnreadable(const std::filesystem::path& root, const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(root, error) && !error)
        return fmt::format("the content folder {} does not exist", root.string());
    if (!std::filesystem::is_directory(root, error))
        return fmt::format("{} is not a content folder", root.string());
    auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return fmt::format("there is no scene file {}", path.string());
    if (status.type() == std::filesystem::file_type::directory)
        return fmt::format("{} is a folder, not a scene file", path.string());
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) return fmt::format("{} cannot be opened: {}", path.string(), std::strerror(errno));
    std::fclose(file);
    return fmt::format("{} is not a valid scene file", path.string());
}

} // namespace

int Engine::AddClockListener(ClockListener listener) {
    int id = nextClockListener++;
    ClockListeners().emplace_back(id, std::make_shared<ClockListener>(std::move(listener)));
    return id;
}

void Engine::RemoveClockListener(int id) {
    std::erase_if(ClockListeners(), [id](auto& p) { return p.first == id; });
}

Engine::Engine() : _previous(current) {
    if (_previous) _previous->_next = this;
    current = this;
    QuitRequest::Clear();
}

Engine::~Engine() {
    _shuttingDown = true;
    for (auto* root : RootObjects()) DestroyNow(root);
    RemoveDeadObjects();
    _scheduler.Clear();
    if (_next) _next->_previous = _previous;
    if (_previous) _previous->_next = _next;
    if (current == this) current = _previous;
}

Engine& Engine::Current() {
    if (!current) throw InvalidOperationException("no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::Step(double dt) {
    _deltaTime = dt;
    _time += dt;
    ++_frame;
    // The same weighting as a one-pole low-pass over a handful of frames.
    _smoothDeltaTime = _frame == 1 ? dt : _smoothDeltaTime + (dt - _smoothDeltaTime) * 0.2;
    // The listeners as the frame began: one added or removed by a call changes the next frame.
    if (!ClockListeners().empty()) {
        std::vector<std::shared_ptr<ClockListener>> listeners;
        listeners.reserve(ClockListeners().size());
        for (auto& entry : ClockListeners()) listeners.push_back(entry.second);
        for (auto& listener : listeners) (*listener)(*this, dt);
    }
    RunStarts();
    RunUpdates(false);
    _scheduler.RunRoutines();
    _scheduler.RunTimers();
    RunUpdates(true);
    RunDestroys();
    RunSceneChange();
}

void Engine::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

bool Engine::StepUntil(const std::function<bool()>& condition, double maxSeconds, double dt) {
    double end = _time + maxSeconds;
    while (!condition()) {
        if (_time >= end) return false;
        Step(dt);
    }
    return true;
}

// ---- objects ---------------------------------------------------------------

GameObject* Engine::CreateObject(const std::string& name, bool joinScene) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, name));
    GameObject* raw = object.get();
    raw->_inScene = joinScene;
    _objects.push_back(std::move(object));
    ComponentsChanged();
    return raw;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (!o->_parent && !o->_destroying) roots.push_back(o.get());
    return roots;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->_parent) root = root->_parent;
    if (root != object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping its root instead");
    root->_survivesSceneChange = true;
}

void Engine::KeepWithinArea(GameObject* object) {
    DontDestroyOnLoad(object);
    if (!object) return;
    GameObject* root = object;
    while (root->_parent) root = root->_parent;
    root->_area = _contentRoot.string();
}

bool Engine::InCurrentArea(const GameObject* object) const {
    while (object->_parent) object = object->_parent;
    return object->_area.empty() || object->_area == _contentRoot.native();
}

GameObject* Engine::Find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) {
        auto slash = nameOrPath.find('/');
        std::string first = nameOrPath.substr(0, slash);
        for (auto* root : RootObjects()) {
            if (root->name != first || !root->activeInHierarchy() || !InCurrentArea(root)) continue;
            if (auto* t = root->transform()->Find(nameOrPath.substr(slash + 1)))
                if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    for (auto& o : _objects)
        if (o->name == nameOrPath && o->activeInHierarchy() && !o->_destroying && o->_inScene && InCurrentArea(o.get()))
            return o.get();
    return nullptr;
}

GameObject* Engine::FindIncludingInactive(const std::string& nameOrPath) const {
    if (GameObject* active = Find(nameOrPath)) return active;
    auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        std::string first = nameOrPath.substr(0, slash);
        for (auto* root : RootObjects()) {
            if (root->name != first || !InCurrentArea(root)) continue;
            if (auto* t = root->transform()->Find(nameOrPath.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }
    for (auto& o : _objects)
        if (o->name == nameOrPath && !o->_destroying && o->_inScene && InCurrentArea(o.get())) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (auto& o : _objects)
        if (o->tag == tag && o->activeInHierarchy() && !o->_destroying && o->_inScene && InCurrentArea(o.get()))
            return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : _objects)
        if (o->tag == tag && o->activeInHierarchy() && !o->_destroying && o->_inScene && InCurrentArea(o.get()))
            out.push_back(o.get());
    return out;
}

void Engine::Destroy(Object* object, double delay) {
    if (!object) return;
    _destroys.push_back({Ref<Object>(object), _time + std::max(0.0, delay)});
}

void Engine::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

void Engine::DestroyNow(GameObject* object) {
    if (object->_destroying) return;
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree);
    for (auto* o : subtree) o->MarkDestroying();
    ComponentsChanged();
    for (auto* o : subtree)
        for (auto& c : o->_components)
            if (c->_onEnableCalled) CallDisable(c.get());
    for (auto* o : subtree)
        for (auto& c : o->_components) {
            StopRoutines(c.get());
            CancelTimers(c.get());
            c->MarkDestroying();
            if (c->_awoken) c->OnDestroy();
        }
    if (auto* p = object->_parent) {
        auto& siblings = p->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
        object->_parent = nullptr;
    }
    _hasDeadObjects = true;
}

void Engine::DestroyComponentNow(Component* component) {
    if (component->_destroying) return;
    if (component == component->gameObject()->transform()) {
        Log::Error("Destroying the transform component is not permitted; destroy the object instead");
        return;
    }
    if (component->_onEnableCalled) CallDisable(component);
    StopRoutines(component);
    CancelTimers(component);
    component->MarkDestroying();
    ComponentsChanged();
    if (component->_awoken) component->OnDestroy();
    _hasDeadObjects = true;
}

void Engine::RemoveDeadObjects() {
    if (!_retired.empty()) {
        ComponentsChanged(true);
        _retired.clear();
    }
    if (!_hasDeadObjects) return;
    _hasDeadObjects = false;
    ComponentsChanged(true);
    for (auto& o : _objects) {
        auto& cs = o->_components;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [&](auto& c) { return c->_destroying && !o->_destroying; }),
                 cs.end());
    }
    // Children first, so that a child never outlives the parent it points at.
    std::vector<std::unique_ptr<GameObject>> dead;
    auto keep = std::stable_partition(_objects.begin(), _objects.end(), [](auto& o) { return !o->_destroying; });
    for (auto it = keep; it != _objects.end(); ++it) dead.push_back(std::move(*it));
    _objects.erase(keep, _objects.end());
    for (auto& o : dead) {
        o->_children.clear();
        o->_parent = nullptr;
    }
    dead.clear();
}

GameObject* Engine::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) throw ArgumentNullException("Instantiate: the object to copy is null");
    GameObject* root = ObjectCloner(*this).Copy(*original);
    root->name = original->name + "(Clone)";
    if (parent) root->SetParent(parent, false);
    Activate(root);
    return root;
}

void Engine::Activate(GameObject* root) {
    std::vector<GameObject*> subtree;
    root->CollectSubtree(subtree);
    for (auto* o : subtree) o->_inScene = true;
    root->UpdateActiveInHierarchy();
    if (root->_activeInHierarchy) ActivateSubtree(root);
}

void Engine::ActivateSubtree(GameObject* object) {
    if (!object->_activeInHierarchy || object->_destroying || !object->_inScene) return;
    for (size_t i = 0; i < object->_components.size(); ++i) {
        Component* c = object->_components[i].get();
        if (c->_destroying) continue;
        if (!c->_awoken) {
            c->_awoken = true;
            c->Awake();
            if (!object->_activeInHierarchy || object->_destroying) return;
        }
        if (c->_enabled && !c->_onEnableCalled && !c->_destroying) CallEnable(c);
    }
    auto children = object->_children;
    for (auto* child : children) ActivateSubtree(child);
}

void Engine::DeactivateSubtree(GameObject* object) {
    for (auto& c : object->_components) {
        if (c->_onEnableCalled) CallDisable(c.get());
        StopRoutines(c.get());
    }
    for (auto* child : object->_children) DeactivateSubtree(child);
}

void Engine::CallEnable(Component* c) {
    c->_onEnableCalled = true;
    c->OnEnable();
    if (!c->_started) _pendingStarts.emplace_back(c);
}

void Engine::CallDisable(Component* c) {
    c->_onEnableCalled = false;
    c->OnDisable();
}

// ---- frame phases ----------------------------------------------------------

void Engine::RunStarts() {
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* c = _pendingStarts[i].Get();
        if (!c || c->_started || c->_destroying || !c->isActiveAndEnabled()) continue;
        c->_started = true;
        ComponentsChanged();
        c->Start();
    }
    _pendingStarts.clear();
}

void Engine::RebuildUpdateLists() {
    _updaters.clear();
    _lateUpdaters.clear();
    for (auto& o : _objects)
        for (auto& c : o->_components) {
            // Components start only in the start phase, which tells the lists it did.
            if (!c->_started) continue;
            if (!c->_noUpdate) _updaters.push_back({o.get(), c.get()});
            if (!c->_noLateUpdate) _lateUpdaters.push_back({o.get(), c.get()});
        }
    _listsVersion = _componentsVersion;
}

const std::vector<Engine::FoundComponent>& Engine::ComponentsOfType(std::type_index type,
                                                                  bool (*is)(const Component*)) {
    TypeIndex& index = _byType[type];
    if (index.version == _componentsVersion) return index.found;
    index.found.clear();
    for (size_t i = 0; i < _objects.size(); ++i)
        for (auto& c : _objects[i]->_components)
            if (!c->_destroying && is(c.get())) {
                index.found.push_back({i, c.get()});
                break;
            }
    index.version = _componentsVersion;
    return index.found;
}

void Engine::RunUpdates(bool late) {
    if (_listsVersion != _componentsVersion) RebuildUpdateLists();
    // Objects created during the pass are not started yet, so the lists as the
    // pass began are all it can call; one that loads a scene frees what they hold.
    const std::vector<Updater>& list = late ? _lateUpdaters : _updaters;
    const unsigned long long freed = _freedVersion;
    constexpr size_t ahead = 8; // the entries are scattered in memory: ask for them early
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        if (i + ahead < n) {
            __builtin_prefetch(list[i + ahead].object);
            __builtin_prefetch(list[i + ahead].component);
        }
        GameObject* o = list[i].object;
        Component* c = list[i].component;
        if (!o->_activeInHierarchy || o->_destroying || !o->_inScene) continue;
        if (!c->_enabled || !c->_started || c->_destroying) continue;
        if (late) {
            c->LateUpdate();
            if (c->_noLateUpdate) ComponentsChanged();
        } else {
            c->Update();
            if (c->_noUpdate) ComponentsChanged();
        }
        if (_freedVersion != freed) break;
    }
}

void Engine::RunDestroys() {
    if (!_destroys.empty()) {
        std::vector<PendingDestroy> due;
        auto split = std::stable_partition(_destroys.begin(), _destroys.end(),
                                           [&](auto& d) { return _time + timeEpsilon < d.due; });
        due.assign(split, _destroys.end());
        _destroys.erase(split, _destroys.end());
        for (auto& d : due) {
            Object* o = d.object.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
    }
    RemoveDeadObjects();
}

// ---- scenes ----------------------------------------------------------------

void Engine::SetContentRoot(const std::filesystem::path& root) { _contentRoot = root; }

void Engine::SetSceneAreas(std::vector<std::filesystem::path> areas) { _sceneAreas = std::move(areas); }

void Engine::LoadScene(const std::string& name) { _requestedScene = name; }

void Engine::RunSceneChange() {
    if (_requestedScene.empty()) return;
    std::string name = std::exchange(_requestedScene, std::string());
    LoadSceneNow(name);
}

std::vector<std::string> Engine::SceneNames() const {
    std::set<std::string> names;
    auto collect = [&](const std::filesystem::path& folder) {
        std::error_code unreadable;
        for (std::filesystem::directory_iterator it(folder / "scenes", unreadable), end;
             !unreadable && it != end; it.increment(unreadable))
            if (it->path().extension() == ".json") names.insert(it->path().stem().string());
    };
    collect(_contentRoot);
    for (const auto& area : _sceneAreas)
        collect(area);
    return {names.begin(), names.end()};
}

bool Engine::LoadSceneNow(const std::string& name) {
    auto path = _contentRoot / "scenes" / (name + ".json");
    auto folder = _contentRoot;
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        for (const auto& area : _sceneAreas) {
            auto candidate = area / "scenes" / (name + ".json");
            if (!std::filesystem::is_regular_file(candidate, missing)) continue;
            path = candidate;
            folder = area;
            break;
        }
    }
    auto document = SceneFile::Read(path);
    if (!document) {
        std::string why = WhySceneUnreadable(folder, path);
        // Where the name was looked for is no help to someone who mistyped it:
        // the names there are tell them what to type.
        if (!std::filesystem::exists(path, missing) && std::filesystem::is_directory(folder, missing)) {
            auto names = SceneNames();
            why = fmt::format(
                "there is no scene \"{}\" in {}; the scenes there are: {}", name, _contentRoot.string(),
                names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", ")));
        }
        Log::Error(fmt::format("Scene '{}' couldn't be loaded: {}", name, why));
        return false;
    }
    if (folder != _contentRoot) {
        _contentRoot = folder;
        Resources::SwitchRoot(folder);
    }
    // What an area keeps ends with it: another area's screens neither hear its
    // music nor find its objects by name.
    for (auto* root : RootObjects())
        if (!root->_survivesSceneChange || (!root->_area.empty() && root->_area != folder.string()))
            DestroyNow(root);
    RemoveDeadObjects();
    _activeScene = SceneInfo{name, _activeScene.buildIndex + 1};
    SceneFile::Instantiate(*this, *document, path.string());
    auto listeners = _sceneLoaded;
    for (auto& [id, listener] : listeners) listener(_activeScene);
    return true;
}

int Engine::AddSceneLoadedListener(std::function<void(const SceneInfo&)> listener) {
    int id = _nextListener++;
    _sceneLoaded.emplace_back(id, std::move(listener));
    return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
    std::erase_if(_sceneLoaded, [id](auto& p) { return p.first == id; });
}

} // namespace Okavel
