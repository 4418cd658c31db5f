#pragma once
// The frame loop. One engine runs per process at a time (the current one), and
// owns every game object. Step(dt) runs one frame:
//   1. time advances by dt
//   2. Start for every component enabled since the last frame (creation order;
//      components created during this phase start in it too)
//   3. Update of every enabled component on an active object
//   4. routines whose wait is over resume; then delayed and repeating calls due
//   5. LateUpdate
//   6. destroys asked for (and due), children after their parent
//   7. a requested scene change: non-surviving objects are destroyed, the scene
//      file is loaded (Awake, OnEnable), then the scene-loaded listeners run
// Objects created during a frame get Awake and OnEnable at once and Start at the
// next frame's start phase.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/QuitRequest.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Okavel {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return !name.empty(); }
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; a programming fault when there is none.
    static Engine& Current();
    static bool HasCurrent();

    void Step(double deltaSeconds);
    void StepFrames(int frames, double deltaSeconds);
    // Steps until the condition holds or the time limit (virtual seconds) passes.
    bool StepUntil(const std::function<bool()>& condition, double maxSeconds, double deltaSeconds = 1.0 / 60);

    // Time.
    double time() const { return _time; }
    double deltaTime() const { return _deltaTime; }
    double smoothDeltaTime() const { return _smoothDeltaTime; }
    long long frameCount() const { return _frame; }

    // The first component of type T of every object that has one (the one
    // GetComponent finds), in object order, with the object's place in it.
    // Kept until objects or components come or go, so that what a frame asks
    // for many times (the main camera, what to draw) is not a walk over every
    // object; whether each is active and enabled is still the caller's to check.
    struct FoundComponent {
        size_t order;
        Component* component;
    };
    template <class T> const std::vector<FoundComponent>& ComponentsOfType() {
        return ComponentsOfType(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }

    // Objects.
    // Objects not joining the scene yet get no lifecycle calls until Activate.
    GameObject* CreateObject(const std::string& name, bool joinScene = true);
    void Destroy(Object* object, double delay = 0);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    // DontDestroyOnLoad for what belongs to one area (a group of scenes with
    // its own content folder, such as a game's music and scene loader): it
    // survives that area's scene changes, ends when a scene of another area
    // loads, and no lookup from another area finds it.
    void KeepWithinArea(GameObject* object);
    // False for an object kept within an area other than the current one.
    bool InCurrentArea(const GameObject* object) const;
    GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    std::vector<GameObject*> RootObjects() const;
    // Active objects only, as scripts expect.
    GameObject* Find(const std::string& nameOrPath) const;
    // Inactive objects too, for what scene files name (a panel to turn on, an argument).
    GameObject* FindIncludingInactive(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    template <class T> T* FindObjectOfType() const {
        for (auto& o : _objects)
            if (o->activeInHierarchy() && !o->IsDestroying() && InCurrentArea(o.get()))
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Scenes: files "<content>/scenes/<name>.json".
    void SetContentRoot(const std::filesystem::path& root);
    // An app made of several content folders (its areas): a scene not in the
    // current content folder is looked for in the areas, in order, and the area
    // it is found in becomes the content folder, for the engine and for
    // Resources, so each area's scenes find their own assets.
    void SetSceneAreas(std::vector<std::filesystem::path> areas);
    const std::vector<std::filesystem::path>& SceneAreas() const { return _sceneAreas; }
    const std::filesystem::path& ContentRoot() const { return _contentRoot; }
    void LoadScene(const std::string& name);
    // Loads at once (used to open the first scene); false when the file failed.
    bool LoadSceneNow(const std::string& name);
    // The names of the scenes the content folder and the scene areas hold, sorted.
    std::vector<std::string> SceneNames() const;
    const SceneInfo& ActiveScene() const { return _activeScene; }
    int AddSceneLoadedListener(std::function<void(const SceneInfo&)> listener);
    void RemoveSceneLoadedListener(int id);

    // Routines and delayed calls, owned by a component (see Scheduler).
    RoutineId StartRoutine(Component* owner, Routine routine) { return _scheduler.StartRoutine(owner, std::move(routine)); }
    void StopRoutine(RoutineId id) { _scheduler.StopRoutine(id); }
    void StopRoutines(const Component* owner) { _scheduler.StopRoutines(owner); }
    size_t RunningRoutineCount() const { return _scheduler.RunningRoutineCount(); }
    InvokeId AddTimer(Component* owner, std::function<void()> call, double delay, double period) {
        return _scheduler.AddTimer(owner, std::move(call), delay, period);
    }
    void CancelTimer(InvokeId id) { _scheduler.CancelTimer(id); }
    void CancelTimers(const Component* owner) { _scheduler.CancelTimers(owner); }

    // Lets a freshly built object tree join the scene: Awake and OnEnable in order.
    void Activate(GameObject* root);

    // Process-wide systems that follow the clock (the sound mixer, capture) run
    // right after time advances, before any Start or Update of that frame, so
    // scripts see them as of the frame's time. Listeners outlive engines.
    using ClockListener = std::function<void(Engine&, double deltaSeconds)>;
    static int AddClockListener(ClockListener listener);
    static void RemoveClockListener(int id);

    // The process's one quit flag (QuitRequest), which the window loop and the
    // headless runner both honour.
    void Quit() { QuitRequest::Request(); }
    bool QuitRequested() const { return QuitRequest::Requested(); }

private:
    friend class GameObject;
    friend class Component;
    friend class ObjectCloner;
    friend class Transform;

    void RunStarts();
    void RunUpdates(bool late);
    void RunDestroys();
    void RunSceneChange();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void CallEnable(Component* c);
    void CallDisable(Component* c);
    void ActivateSubtree(GameObject* object);
    void DeactivateSubtree(GameObject* object);
    void RemoveDeadObjects();
    // What the update passes walk changed; freed: a component or object was deleted.
    void ComponentsChanged(bool freed = false) {
        ++_componentsVersion;
        if (freed) ++_freedVersion;
    }
    void RebuildUpdateLists();
    const std::vector<FoundComponent>& ComponentsOfType(std::type_index type, bool (*is)(const Component*));
    // Keeps a component taken off its object until the frame's dead objects go.
    void Retire(std::unique_ptr<Component> component) {
        component->MarkDestroying();
        _retired.push_back(std::move(component));
        ComponentsChanged();
    }

    std::vector<std::unique_ptr<GameObject>> _objects;
    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<PendingDestroy> _destroys;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<std::pair<int, std::function<void(const SceneInfo&)>>> _sceneLoaded;
    std::filesystem::path _contentRoot = "content";
    std::vector<std::filesystem::path> _sceneAreas;
    std::string _requestedScene;
    SceneInfo _activeScene;
    double _time = 0, _deltaTime = 0, _smoothDeltaTime = 0;
    long long _frame = 0;
    Scheduler _scheduler{_time, _frame};
    int _nextListener = 1;
    bool _hasDeadObjects = false;
    // The components that may have an Update or a LateUpdate, in the order the
    // passes call them, so that a frame skips the many that have neither
    // without touching them; rebuilt when objects or components come or go.
    struct Updater {
        GameObject* object;
        Component* component;
    };
    std::vector<Updater> _updaters, _lateUpdaters;
    struct TypeIndex {
        unsigned long long version = 0;
        std::vector<FoundComponent> found;
    };
    std::unordered_map<std::type_index, TypeIndex> _byType;
    std::vector<std::unique_ptr<Component>> _retired; // replaced transforms, freed with the dead objects
    unsigned long long _componentsVersion = 1, _listsVersion = 0, _freedVersion = 0;
    bool _shuttingDown = false;
    // Engines form a stack ordered by creation; one replaced before the old one
    // is destroyed (make_unique over a unique_ptr) dies out of order, so each
    // unlinks itself from both neighbours instead of restoring a stale one.
    Engine* _previous = nullptr;
    Engine* _next = nullptr;
};

// The frame clock as scripts read it.
struct Time {
    static float deltaTime() { return static_cast<float>(Engine::Current().deltaTime()); }
    static float smoothDeltaTime() { return static_cast<float>(Engine::Current().smoothDeltaTime()); }
    static float time() { return static_cast<float>(Engine::Current().time()); }
    static double timeAsDouble() { return Engine::Current().time(); }
    static long long frameCount() { return Engine::Current().frameCount(); }
};

// Free functions as scripts call them.
inline void Destroy(Object* object, double delay = 0) { Engine::Current().Destroy(object, delay); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }

} // namespace Okavel
