// An app made of several content folders: a scene is found by name in whichever
// area holds it, that area's assets are the ones its scene loads (even where
// another area has a file of the same name), and the shared folder fills in
// what an area lacks; going back to an area finds its assets still loaded.
#include "SceneFixture.h"

#include <gtest/gtest.h>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
struct Label {
    std::string text;
};
} // namespace

TEST(SceneAreas, ScenesAreFoundInTheirAreaAndLoadThatAreasAssets) {
    SceneTest t;
    ContentFolder learning, shared;
    Resources::RegisterLoader<Label>({".label"}, [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::string s;
        std::getline(in, s);
        return std::make_shared<Label>(Label{s});
    });
    t.content.Scene("Home", R"({"objects":[{"name":"Home"}]})");
    t.content.Write("pictures/card.label", "home card");
    learning.Scene("Book", R"({"objects":[{"name":"Book"}]})");
    learning.Write("pictures/card.label", "book card");
    shared.Write("pictures/house.label", "house");
    t.engine.SetSceneAreas({t.content.root, learning.root});
    Resources::SetRoot(t.content.root);
    Resources::SetSharedRoot(shared.root);

    ASSERT_TRUE(t.engine.LoadSceneNow("Home"));
    auto homeCard = Resources::Load<Label>("pictures/card");
    EXPECT_EQ(homeCard->text, "home card");
    ASSERT_TRUE(t.engine.LoadSceneNow("Book"));
    EXPECT_TRUE(t.engine.Find("Book"));
    EXPECT_FALSE(t.engine.Find("Home"));
    EXPECT_EQ(t.engine.ContentRoot(), learning.root);
    EXPECT_EQ(Resources::Load<Label>("pictures/card")->text, "book card") << "not the cached home card";
    EXPECT_EQ(Resources::Load<Label>("pictures/house")->text, "house") << "from the shared folder";
    ASSERT_TRUE(t.engine.LoadSceneNow("Home"));
    EXPECT_EQ(t.engine.ContentRoot(), t.content.root);
    EXPECT_EQ(Resources::Load<Label>("pictures/card"), homeCard) << "kept while the book was open, not read again";

    MemoryLogSink log;
    EXPECT_FALSE(t.engine.LoadSceneNow("Nowhere"));
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded")) << log.All();
    EXPECT_TRUE(t.engine.Find("Home")) << "a missing scene leaves the screen as it was";
    Resources::SetSharedRoot({});
}

// What one area keeps across its own scene changes (a game's music) ends when
// a scene of another area loads, and is never found by name from there; what
// the whole app keeps (the home button) stays everywhere.
TEST(SceneAreas, WhatAnAreaKeepsEndsWhenAnotherAreasSceneLoads) {
    SceneTest t;
    ContentFolder game;
    t.content.Scene("Home", R"({"objects":[{"name":"Home"}]})");
    t.content.Scene("Songs", R"({"objects":[{"name":"Songs","children":[{"name":"Music"}]}]})");
    game.Scene("Main", R"({"objects":[{"name":"AudioSources","children":[{"name":"Music"}]},{"name":"Corner"}]})");
    game.Scene("Levels", R"({"objects":[{"name":"Levels"}]})");
    t.engine.SetSceneAreas({t.content.root, game.root});

    ASSERT_TRUE(t.engine.LoadSceneNow("Main"));
    Ref<GameObject> music(t.engine.Find("AudioSources"));
    t.engine.KeepWithinArea(music.Get());
    t.engine.DontDestroyOnLoad(t.engine.Find("Corner"));
    ASSERT_TRUE(t.engine.LoadSceneNow("Levels"));
    EXPECT_TRUE(music) << "kept through the area's own scene change";
    EXPECT_EQ(t.engine.Find("Music"), music->transform()->Find("Music")->gameObject());

    ASSERT_TRUE(t.engine.LoadSceneNow("Songs"));
    EXPECT_FALSE(music) << "ended when another area's scene loaded";
    ASSERT_TRUE(t.engine.Find("Music"));
    EXPECT_EQ(t.engine.Find("Music")->transform()->parent()->gameObject()->name, "Songs");
    EXPECT_TRUE(t.engine.Find("Corner")) << "what the whole app keeps stays";
}
