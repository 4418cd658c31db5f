#pragma once
// A component that writes every lifecycle call it gets into a shared journal,
// so tests can compare the order with what the frame loop promises.
#include "platform/core/Engine.h"
#include "platform/core/EventList.h"
#include "platform/core/ProcessState.h"

#include <functional>
#include <string>
#include <vector>

namespace Okavel::Testing {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& l) { lines.push_back(l); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Recorder : public Component {
    OKAVEL_COMPONENT(Recorder, Component)
public:
    static inline Journal* journal = nullptr;
    std::string label = "r";
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    Color tint;
    Vector3 offset;
    Ref<GameObject> other;
    Ref<Recorder> peer;
    std::vector<Ref<GameObject>> targets;
    EventList<std::string> onSay;
    std::function<void(Recorder&)> onUpdate;

    void Ping() { Write("Ping"); }
    void Say(std::string what) { Write("Say " + what); }
    void Count(int n) { count = n; }

    static void Describe(TypeBuilder<Recorder>& t);

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        Write("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const std::string& what) {
        if (journal) journal->Add(label + "." + what);
    }
};

// Runs the journal for one test and a fresh engine with a virtual clock.
struct EngineTest {
    ProcessState::Scope processState; // before the engine, after it too
    Journal journal;
    Engine engine;
    EngineTest() { Recorder::journal = &journal; }
    ~EngineTest() { Recorder::journal = nullptr; }
    Recorder* Make(const std::string& label, GameObject* parent = nullptr) {
        auto* o = engine.CreateObject(label, false);
        if (parent) o->SetParent(parent);
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        engine.Activate(o);
        return r;
    }
};

} // namespace Okavel::Testing
