#include "Recorder.h"

#include "platform/core/SceneFile.h"

#include <gtest/gtest.h>

using namespace Okavel;
using namespace Okavel::Testing;

TEST(Instantiate, CopiesTheTreeWithFieldsAndRemapsInnerReferences) {
    EngineTest t;
    auto* outside = t.engine.CreateObject("outside");
    auto* root = t.Make("root");
    auto* child = t.Make("child", root->gameObject());
    root->count = 4;
    root->text = "字";
    root->peer = child;
    root->other = outside;
    child->targets = {root->gameObject(), outside};
    child->gameObject()->transform()->localPosition = {3, 4};
    child->gameObject()->SetActive(false);
    t.journal.Take();

    GameObject* copy = Instantiate(root->gameObject());
    auto* r = copy->GetComponent<Recorder>();
    auto* c = copy->transform()->GetChild(0)->gameObject()->GetComponent<Recorder>();
    EXPECT_EQ(copy->name, "root(Clone)");
    EXPECT_EQ(r->count, 4);
    EXPECT_EQ(r->text, "字");
    EXPECT_EQ(r->peer.Get(), c);          // inside the tree: follows the copy
    EXPECT_EQ(r->other.Get(), outside);   // outside: stays
    EXPECT_EQ(c->targets[0].Get(), copy);
    EXPECT_EQ(c->gameObject()->transform()->localPosition, (Vector3{3, 4, 0}));
    EXPECT_FALSE(c->gameObject()->activeSelf());
    // Only the active part of the copy wakes.
    EXPECT_EQ(t.journal.Take(), (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
}
