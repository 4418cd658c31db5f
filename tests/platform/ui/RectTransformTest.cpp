#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"
#include "platform/ui/Image.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {

struct GridLayout : UiTest {
    // The grid area of the game screen: 700 x 500 units, centred.
    static constexpr float W = 700, H = 500;
    static constexpr int rows = 7, columns = 7;
    RectTransform* layer = nullptr;
    std::vector<RectTransform*> cells;
    float s = 0;

    void Build() {
        auto* root = Centred("Root", nullptr, {1000, 800});
        layer = Centred("GridCells", root->gameObject(), {W, H});
        Rect r = layer->rect();
        s = std::min(r.width / columns, r.height / rows);
        layer->SetAnchoredPosition(layer->anchoredPosition() +
                                   Vector2{(r.width - s * columns) * 0.5f, (r.height - s * rows) * -0.5f});
        for (int row = 0; row < rows; ++row)
            for (int c = 0; c < columns; ++c) {
                auto* cell =
                    Centred("GridCell-" + std::to_string(c + columns * row), layer->gameObject(), {100, 100});
                Vector2 low{s * c - r.width * 0.5f, r.height * 0.5f - s * (row + 1)};
                cell->SetOffsetMin(low);
                cell->SetOffsetMax(low + Vector2{s, s});
                cells.push_back(cell);
            }
    }
};

} // namespace

TEST_F(GridLayout, SevenBySevenInSevenHundredByFiveHundredHasCellsOfFiveHundredSeventhsAndEqualMargins) {
    Build();
    EXPECT_FLOAT_EQ(s, 500.0f / 7);
    // The area as it was before the layer moved: x from -350 to 350, y from -250 to 250.
    float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
    for (auto* cell : cells) {
        auto c = cell->GetWorldCorners();
        left = std::min(left, c[0].x);
        right = std::max(right, c[2].x);
        bottom = std::min(bottom, c[0].y);
        top = std::max(top, c[2].y);
        ExpectNear(cell->size(), {s, s});
    }
    EXPECT_NEAR(left - (-W / 2), 100, 1e-3);
    EXPECT_NEAR(W / 2 - right, 100, 1e-3);
    EXPECT_NEAR(top, H / 2, 1e-3);
    EXPECT_NEAR(bottom, -H / 2, 1e-3);
    // Row 0 is the top row, column 0 the left column.
    auto first = cells[0]->GetWorldCorners();
    ExpectNear(first[1].xy(), {-250, 250});
    auto last = cells[48]->GetWorldCorners();
    ExpectNear(last[3].xy(), {250, -250});
    auto c10 = cells[10]->GetWorldCorners(); // row 1, column 3
    ExpectNear(c10[0].xy(), {-250 + 3 * s, 250 - 2 * s});
}

TEST_F(GridLayout, LetterTilesAreCentredOnTheirCellsAndKeepThatPlaceOnTheContentLayer) {
    Build();
    // The content layer copies the grid layer's anchors, offsets and position.
    auto* content = Centred("GridContent", layer->parent()->gameObject(), {10, 10});
    content->SetAnchorMin(layer->anchorMin());
    content->SetAnchorMax(layer->anchorMax());
    content->SetOffsetMin(layer->offsetMin());
    content->SetOffsetMax(layer->offsetMax());
    content->SetAnchoredPosition(layer->anchoredPosition());
    ExpectNear(content->GetWorldCorners()[0].xy(), layer->GetWorldCorners()[0].xy());
    const float f = 1.25f;
    for (int index : {0, 10, 48}) {
        RectTransform* cell = cells[index];
        float w = cell->rect().width, h = cell->rect().height;
        auto* tile = Centred("Letter-A", cell->gameObject(), {100, 100});
        Vector2 low{-w * 0.5f / f, (h * 0.5f - h) / f};
        tile->SetOffsetMin(low);
        tile->SetOffsetMax(low + Vector2{w / f, h / f});
        auto c = cell->GetWorldCorners();
        auto t = tile->GetWorldCorners();
        ExpectNear(tile->size(), {s / f, s / f});
        ExpectNear((t[0].xy() + t[2].xy()) * 0.5f, (c[0].xy() + c[2].xy()) * 0.5f);
        tile->SetParent(content, true);
        auto moved = tile->GetWorldCorners();
        for (int i = 0; i < 4; ++i)
            ExpectNear(moved[i].xy(), t[i].xy());
    }
}

TEST_F(UiTest, OffsetsAnchorsAndSizesAgree) {
    auto* parent = Centred("Parent", nullptr, {200, 100});
    auto* child = MakeRect("Child", parent->gameObject(), {0, 0}, {1, 1}, {0, 0});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    ExpectNear(child->size(), {160, 40});
    ExpectNear(child->sizeDelta(), {-40, -60});
    ExpectNear(child->anchoredPosition(), {-10, -10});
    ExpectNear(child->offsetMin(), {10, 20});
    ExpectNear(child->offsetMax(), {-30, -40});
    auto c = child->GetWorldCorners();
    ExpectNear(c[0].xy(), {-90, -30});
    ExpectNear(c[2].xy(), {70, 10});

    // Children follow their anchors when the parent changes size.
    auto* corner = MakeRect("Corner", parent->gameObject(), {1, 1}, {1, 1}, {20, 20});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-5, -5});
    parent->SetSizeDelta({300, 200});
    c = child->GetWorldCorners();
    ExpectNear(c[0].xy(), {-140, -80});
    ExpectNear(c[2].xy(), {120, 60});
    ExpectNear(corner->GetWorldCorners()[2].xy(), {145, 95});
    ExpectNear(corner->anchoredPosition(), {-5, -5});
}

TEST_F(UiTest, SetSizeAboutThePivotMovesEachEdgeByItsShare) {
    struct Case {
        Vector2 pivot;
    } cases[] = {{{0, 0}}, {{0.5f, 0.5f}}, {{1, 1}}, {{0.25f, 0.75f}}};
    for (auto& k : cases) {
        auto* parent = Centred("Parent", nullptr, {400, 400});
        auto* a = Centred("A", parent->gameObject(), {50, 30}, {12, -7});
        auto* b = Centred("B", parent->gameObject(), {50, 30}, {12, -7});
        a->SetPivot(k.pivot);
        b->SetPivot(k.pivot);
        Vector2 pivotBefore = a->position().xy();
        // The word panel's rule: the lower offsets move by the change times the
        // pivot, the upper ones by the change times one minus the pivot.
        Vector2 newSize{22 * 4, 30};
        Vector2 delta = newSize - a->size();
        a->SetOffsetMin(a->offsetMin() - Vector2{delta.x * k.pivot.x, delta.y * k.pivot.y});
        a->SetOffsetMax(a->offsetMax() + Vector2{delta.x * (1 - k.pivot.x), delta.y * (1 - k.pivot.y)});
        b->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, newSize.x);
        b->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, newSize.y);
        ExpectNear(a->size(), newSize);
        ExpectNear(a->position().xy(), pivotBefore);
        ExpectNear(a->offsetMin(), b->offsetMin());
        ExpectNear(a->offsetMax(), b->offsetMax());
        Destroy(parent->gameObject());
        engine.Step(0.01);
    }
}

TEST_F(UiTest, ReparentingKeepsThePlaceOnScreen) {
    auto* root = Centred("Root", nullptr, {1000, 1000});
    auto* cell = Centred("Cell", root->gameObject(), {80, 80}, {-120, 60});
    auto* content = MakeRect("Content", root->gameObject(), {0, 0}, {1, 1}, {-200, -100}, {30, 40});
    content->localScale = {2, 2, 1};
    content->localEulerAngles.z = 30;
    auto* tile = Centred("Letter", cell->gameObject(), {40, 40}, {5, -3});
    auto* overlay = MakeRect("Overlay", cell->gameObject(), {0, 0}, {1, 1}, {0, 0});
    for (auto* moved : {tile, overlay}) {
        auto before = moved->GetWorldCorners();
        moved->SetParent(content, true);
        auto after = moved->GetWorldCorners();
        for (int i = 0; i < 4; ++i)
            ExpectNear(after[i].xy(), before[i].xy(), 1e-2f);
    }
    // A fresh stretched rectangle with no parent yet fills the one it joins.
    auto* fresh = MakeRect("Fresh", nullptr, {0, 0}, {1, 1}, {0, 0});
    fresh->SetParent(cell, false);
    ExpectNear(fresh->size(), {80, 80});
    // Without keeping the world placement the local placement and size stay.
    auto* other = Centred("Other", root->gameObject(), {500, 500});
    Vector3 local = tile->localPosition;
    Vector2 size = tile->size();
    tile->SetParent(other, false);
    EXPECT_EQ(tile->localPosition, local);
    ExpectNear(tile->size(), size);
}

TEST_F(UiTest, CanvasScalesWithTheScreenAndOverlayUnitsArePixels) {
    auto* rt = Centred("Canvas", nullptr, {1, 1});
    auto* canvas = rt->gameObject()->AddComponent<Canvas>();
    canvas->referenceResolution = {1600, 1200};
    canvas->Refresh();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    ExpectNear(rt->size(), {1600, 1200});
    auto* badge = MakeRect("Badge", rt->gameObject(), {1, 1}, {1, 1}, {100, 100});
    badge->SetPivot({1, 1});
    badge->SetAnchoredPosition({0, 0});
    ExpectNear(badge->GetWorldCorners()[2].xy(), {800, 600});
    ExpectNear(badge->GetWorldCorners()[0].xy(), {750, 550});
    // A wider window keeps the width matched and shows more height.
    Screen::SetSize(1600, 600);
    canvas->Refresh();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    ExpectNear(rt->size(), {1600, 600});
    ExpectNear(badge->GetWorldCorners()[2].xy(), {1600, 600});
}

TEST_F(UiTest, SceneFilesPlaceRectanglesByAnchoredPositionOrOffsets) {
    auto root = std::filesystem::temp_directory_path() / ("okavel-ui-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Layout.json") << R"({"objects":[
      {"name":"Canvas","transform":{"type":"RectTransform"},"components":[{"type":"Canvas"}],"children":[
        {"name":"Panel","transform":{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
           "offsetMin":[10,20],"offsetMax":[-10,-20]},"children":[
          {"name":"Badge","transform":{"type":"RectTransform","anchorMin":[1,1],"anchorMax":[1,1],"pivot":[1,1],
             "sizeDelta":[50,40],"anchoredPosition":[-5,-6],"localPosition":[0,0,-3]},
           "components":[{"type":"Image","color":"#FF0000"}]}]}]}]})";
    engine.SetContentRoot(root);
    MemoryLogSink sink;
    ASSERT_TRUE(engine.LoadSceneNow("Layout"));
    EXPECT_TRUE(sink.Entries().empty()) << sink.All();
    auto* panel = dynamic_cast<RectTransform*>(engine.Find("Canvas/Panel")->transform());
    auto* badge = dynamic_cast<RectTransform*>(engine.Find("Canvas/Panel/Badge")->transform());
    ASSERT_TRUE(panel && badge);
    ExpectNear(panel->size(), {780, 560});
    auto c = panel->GetWorldCorners();
    ExpectNear(c[0].xy(), {10, 20});
    ExpectNear(badge->GetWorldCorners()[2].xy(), {785, 574});
    EXPECT_FLOAT_EQ(badge->localPosition.z, -3);
    // A copy keeps the placement relative to the same parent.
    auto* copy = Instantiate(badge->gameObject(), panel->gameObject());
    ExpectNear(dynamic_cast<RectTransform*>(copy->transform())->GetWorldCorners()[2].xy(), {785, 574});

    // A placement that is no vector is reported against its entry and left out.
    std::ofstream(root / "scenes" / "Bad.json")
        << R"({"objects":[{"name":"Panel","transform":{"type":"RectTransform",
        "sizeDelta":[40,30],"anchoredPosition":[1,2],"offsetMin":"wide"}}]})";
    sink.Clear();
    ASSERT_TRUE(engine.LoadSceneNow("Bad"));
    EXPECT_TRUE(sink.Contains(LogLevel::Error, "Panel > RectTransform")) << sink.All();
    auto* bad = dynamic_cast<RectTransform*>(engine.Find("Panel")->transform());
    ExpectNear(bad->size(), {40, 30});
    ExpectNear(bad->anchoredPosition(), {1, 2});
    std::filesystem::remove_all(root);
}
