#include "Recorder.h"

#include "platform/core/Singleton.h"

#include <gtest/gtest.h>

using namespace Okavel;
using namespace Okavel::Testing;
using Lines = std::vector<std::string>;

namespace {
constexpr double frame = 1.0 / 60;
}

TEST(Lifecycle, FirstFramesRunInTheDocumentedOrder) {
    EngineTest t;
    t.Make("a");
    t.Make("b");
    EXPECT_EQ(t.journal.Take(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    t.engine.Step(frame);
    EXPECT_EQ(t.journal.Take(), (Lines{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    t.engine.Step(frame);
    EXPECT_EQ(t.journal.Take(), (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    EngineTest t;
    auto* a = t.Make("a");
    a->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        t.Make("late");
    };
    t.journal.Take();
    t.engine.Step(frame);
    EXPECT_EQ(t.journal.Take(), (Lines{"a.Start", "a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate"}));
    t.engine.Step(frame);
    EXPECT_EQ(t.journal.Take(), (Lines{"late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    EngineTest t;
    auto* parent = t.Make("p");
    t.Make("c", parent->gameObject());
    t.engine.Step(frame);
    t.journal.Take();
    parent->onUpdate = [&](Recorder& self) { Destroy(self.gameObject()); };
    Ref<GameObject> child = parent->gameObject()->children()[0];
    t.engine.Step(frame);
    EXPECT_EQ(t.journal.Take(), (Lines{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                                       "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(child);
    EXPECT_TRUE(t.engine.objects().empty());
}

TEST(Lifecycle, DelayedDestroyWaitsForItsTime) {
    EngineTest t;
    Ref<GameObject> o = t.Make("a")->gameObject();
    t.engine.Destroy(o.Get(), 0.5);
    t.engine.StepFrames(29, frame);
    EXPECT_TRUE(o);
    t.engine.Step(frame); // 30 frames = 0.5 s
    EXPECT_FALSE(o);
}

TEST(Lifecycle, InactiveObjectsWakeOnlyWhenActivated) {
    EngineTest t;
    auto* o = t.engine.CreateObject("x", false);
    o->SetActive(false);
    o->AddComponent<Recorder>()->label = "x";
    t.engine.Activate(o);
    t.engine.Step(frame);
    EXPECT_TRUE(t.journal.Take().empty());
    o->SetActive(true);
    t.engine.Step(frame);
    EXPECT_EQ(t.journal.Take(), (Lines{"x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(t.journal.Take(), (Lines{"x.OnDisable", "x.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentSkipsUpdateButKeepsItsStart) {
    EngineTest t;
    auto* a = t.Make("a");
    a->SetEnabled(false);
    t.engine.Step(frame);
    EXPECT_EQ(t.journal.Take(), (Lines{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    a->SetEnabled(true);
    t.engine.Step(frame);
    EXPECT_EQ(t.journal.Take(), (Lines{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtree) {
    EngineTest t;
    auto* p = t.Make("p");
    auto* c = t.Make("c", p->gameObject());
    t.journal.Take();
    p->gameObject()->SetActive(false);
    EXPECT_EQ(t.journal.Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(c->gameObject()->activeInHierarchy());
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(t.engine.Find("c"), nullptr);
    EXPECT_EQ(GameObject::Find("p"), nullptr);
}

TEST(Lifecycle, FindByNamePathAndTag) {
    EngineTest t;
    auto* p = t.Make("Canvas");
    auto* c = t.Make("Button", p->gameObject());
    c->gameObject()->tag = "Player";
    EXPECT_EQ(t.engine.Find("Canvas/Button"), c->gameObject());
    EXPECT_EQ(t.engine.Find("Button"), c->gameObject());
    EXPECT_EQ(t.engine.FindWithTag("Player"), c->gameObject());
    EXPECT_EQ(t.engine.Find("Canvas/Nothing"), nullptr);
    EXPECT_EQ(p->gameObject()->GetComponentInChildren<Recorder>(), p);
    EXPECT_EQ(p->gameObject()->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(t.engine.FindObjectOfType<Recorder>(), p);
}

TEST(Lifecycle, ReparentingKeepsTheWorldPlacement) {
    EngineTest t;
    auto* a = t.engine.CreateObject("a");
    a->transform()->localPosition = {10, 0};
    a->transform()->localScale = {2, 2, 1};
    a->transform()->localEulerAngles = {0, 0, 90};
    auto* b = t.engine.CreateObject("b");
    b->transform()->localPosition = {4, 6};
    b->SetParent(a);
    EXPECT_NEAR(b->transform()->position().x, 4, 1e-4);
    EXPECT_NEAR(b->transform()->position().y, 6, 1e-4);
    EXPECT_NEAR(b->transform()->localPosition.x, 3, 1e-4); // (6, -6) / 2 rotated back by 90°
    EXPECT_NEAR(b->transform()->localPosition.y, 3, 1e-4);
    EXPECT_NEAR(b->transform()->localScale.x, 0.5, 1e-6);
    b->SetParent(nullptr, false);
    EXPECT_NEAR(b->transform()->position().x, 3, 1e-4);
}

class Solo : public Singleton<Solo> {
    OKAVEL_COMPONENT(Solo, Component)
};
OKAVEL_REGISTER(Solo)
// A test's own objects are linked whole, so its types may register as it starts.
[[maybe_unused]] const bool registeredSolo = (::Okavel::TypeRegistry::AddAll<Solo>(), true);

TEST(Lifecycle, DuplicateOfAProcessWideObjectDestroysItself) {
    EngineTest t;
    auto* first = t.engine.CreateObject("first")->AddComponent<Solo>();
    EXPECT_EQ(Solo::instance, first);
    Ref<GameObject> second = t.engine.CreateObject("second");
    second->AddComponent<Solo>();
    EXPECT_EQ(Solo::instance, first);
    EXPECT_FALSE(second);
    t.engine.DestroyImmediate(first->gameObject());
    t.engine.Step(frame);
    EXPECT_EQ(Solo::instance, nullptr);
}

// A fixture that replaces its engine (make_unique over the old one) builds the
// new engine before the old one dies; whichever order engines die in, the
// current one must always be a live engine.
TEST(Lifecycle, EnginesDyingOutOfOrderNeverLeaveADeadOneCurrent) {
    for (bool olderDiesFirst : {true, false}) {
        SCOPED_TRACE(olderDiesFirst ? "older first" : "newer first");
        auto older = std::make_unique<Engine>();
        auto newer = std::make_unique<Engine>();
        EXPECT_EQ(&Engine::Current(), newer.get());
        if (olderDiesFirst) {
            older.reset();
            EXPECT_EQ(&Engine::Current(), newer.get());
            newer.reset();
        } else {
            newer.reset();
            EXPECT_EQ(&Engine::Current(), older.get());
            older.reset();
        }
        EXPECT_FALSE(Engine::HasCurrent());
    }
    auto outer = std::make_unique<Engine>();
    auto middle = std::make_unique<Engine>();
    auto inner = std::make_unique<Engine>();
    middle.reset();
    inner.reset();
    EXPECT_EQ(&Engine::Current(), outer.get());
}
