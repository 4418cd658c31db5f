// The pieces that fit one layout to screens of every shape: the canvas's
// reference-resolution rule, a grid that reflows its cards, a backdrop that
// keeps its proportions; each followed through a window resized while the
// screen is open.
#include "UiFixture.h"

#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Camera.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"

using namespace Okavel;
using namespace Okavel::Testing;

namespace {

// The screen rectangle of a layout rectangle, from its world corners.
Rect OnScreen(const RectTransform* rt) {
    auto c = rt->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

} // namespace

TEST_F(UiTest, TheReferenceRectangleFitsWholeOrMatchesOneSideByTheCanvasSetting) {
    struct Case {
        Canvas::ScreenMatchMode mode;
        float match;
        int width, height;
        float scale;
    } cases[] = {
        // A 1280 x 720 design on 4:3, 16:9, 19.5:9 and portrait screens.
        {Canvas::ScreenMatchMode::Expand, 0, 1024, 768, 0.8f},
        {Canvas::ScreenMatchMode::Expand, 0, 1280, 720, 1},
        {Canvas::ScreenMatchMode::Expand, 0, 1560, 720, 1},
        {Canvas::ScreenMatchMode::Expand, 0, 800, 1280, 0.625f},
        {Canvas::ScreenMatchMode::Shrink, 0, 800, 1280, 1280.0f / 720},
        {Canvas::ScreenMatchMode::MatchWidthOrHeight, 0, 800, 1280, 0.625f},
        {Canvas::ScreenMatchMode::MatchWidthOrHeight, 1, 800, 1280, 1280.0f / 720},
    };
    auto* canvas = OverlayCanvas();
    canvas->referenceResolution = {1280, 720};
    auto* corner = MakeRect("Corner", canvas->gameObject(), {1, 1}, {1, 1}, {100, 100}, {-60, -60});
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << k.width << "x" << k.height << " mode " << static_cast<int>(k.mode));
        canvas->screenMatchMode = k.mode;
        canvas->matchWidthOrHeight = k.match;
        Screen::SetSize(k.width, k.height);
        engine.Step(1.0 / 60); // the canvas follows the screen on its own
        EXPECT_NEAR(canvas->scaleFactor(), k.scale, 1e-4f);
        const Vector2 units = canvas->rectTransform()->size();
        if (k.mode == Canvas::ScreenMatchMode::Expand) {
            EXPECT_TRUE(units.x >= 1280 - 0.01f && units.y >= 720 - 0.01f) << units.x << "x" << units.y;
        }
        // A corner button keeps to its corner of the screen.
        Rect at = OnScreen(corner);
        EXPECT_NEAR(at.xMax(), k.width - 10 * k.scale, 0.05f);
        EXPECT_NEAR(at.yMax(), k.height - 10 * k.scale, 0.05f);
    }
}

TEST_F(UiTest, AFittingGridReflowsItsCardsToTheScreensShape) {
    auto* canvas = OverlayCanvas();
    canvas->referenceResolution = {1280, 720};
    canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    auto* area = MakeRect("Cards", canvas->gameObject(), {0, 0}, {1, 1}, {-80, -190}, {0, -75});
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {270, 260};
    grid->spacing = {40, 25};
    grid->scaleToFit = true;
    grid->maxCellScale = 2;
    grid->childAlignment = TextAnchor::MiddleCenter;
    // A title the grid leaves where it is.
    auto* title = Centred("Title", area->gameObject(), {300, 40}, {0, 300});
    title->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    std::vector<RectTransform*> cards;
    for (int i = 0; i < 8; ++i) {
        cards.push_back(Centred("Card" + std::to_string(i), area->gameObject(), {10, 10}));
        Centred("Label", cards.back()->gameObject(), {200, 50});
    }
    struct Case {
        int width, height, columns;
    } cases[] = {{1280, 720, 4}, {1024, 768, 4}, {1560, 720, 4},
                 {800, 1280, 2}, {768, 1024, 2}, {1280, 720, 4}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.width << "x" << k.height);
        Screen::SetSize(k.width, k.height);
        engine.Step(1.0 / 60);
        const Rect room = OnScreen(area);
        Rect first = OnScreen(cards[0]), second = OnScreen(cards[1]), last = OnScreen(cards[7]);
        int columns = 1;
        while (columns < 8 && std::abs(OnScreen(cards[static_cast<size_t>(columns)]).y - first.y) < 1)
            ++columns;
        EXPECT_EQ(columns, k.columns);
        // The cards keep their proportions, apart and whole in the room, and fill it one way.
        EXPECT_NEAR(first.width / first.height, 270.0f / 260, 1e-3f);
        EXPECT_GT(second.x, first.xMax());
        EXPECT_GE(first.x, room.x - 0.5f);
        EXPECT_GE(last.y, room.y - 0.5f);
        EXPECT_LE(last.xMax(), room.xMax() + 0.5f);
        EXPECT_LE(first.yMax(), room.yMax() + 0.5f);
        const float blockWidth = last.xMax() - first.x, blockHeight = first.yMax() - last.y;
        EXPECT_TRUE(std::abs(blockWidth - room.width) < 1 || std::abs(blockHeight - room.height) < 1)
            << blockWidth << "x" << blockHeight << " in " << room.width << "x" << room.height;
        EXPECT_EQ(title->anchoredPosition(), (Vector2{0, 300}));
        EXPECT_EQ(title->localScale.x, 1);
        // What is on a card grows with it.
        EXPECT_NEAR(OnScreen(dynamic_cast<RectTransform*>(cards[0]->GetChild(0))).width / first.width,
                    200.0f / 270, 1e-3f);
    }
}

TEST_F(UiTest, ABackdropCoversOrFitsTheScreenInItsOwnProportions) {
    auto* canvas = OverlayCanvas();
    auto* backdrop = MakeRect("Backdrop", canvas->gameObject(), {0, 0}, {1, 1}, {0, 0});
    auto* fitter = backdrop->gameObject()->AddComponent<AspectRatioFitter>();
    fitter->aspectRatio = 16.0f / 9;
    struct Case {
        AspectRatioFitter::AspectMode mode;
        int width, height;
        Vector2 size;
    } cases[] = {
        {AspectRatioFitter::AspectMode::EnvelopeParent, 1280, 720, {1280, 720}},
        {AspectRatioFitter::AspectMode::EnvelopeParent, 1024, 768, {768 * 16.0f / 9, 768}},
        {AspectRatioFitter::AspectMode::EnvelopeParent, 800, 1280, {1280 * 16.0f / 9, 1280}},
        {AspectRatioFitter::AspectMode::EnvelopeParent, 1560, 720, {1560, 1560 * 9.0f / 16}},
        {AspectRatioFitter::AspectMode::FitInParent, 800, 1280, {800, 450}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.width << "x" << k.height);
        fitter->aspectMode = k.mode;
        Screen::SetSize(k.width, k.height);
        engine.Step(1.0 / 60);
        Rect at = OnScreen(backdrop);
        ExpectNear({at.width, at.height}, k.size, 0.05f);
        ExpectNear({at.x + at.width / 2, at.y + at.height / 2}, {k.width / 2.0f, k.height / 2.0f}, 0.05f);
    }
}

TEST_F(UiTest, AWorldCameraKeepsTheDesignsWidthOnANarrowerScreen) {
    auto* camera = engine.CreateObject("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->referenceAspect = 16.0f / 9;
    struct Case {
        int width, height;
        float viewSize;
    } cases[] = {{1280, 720, 5},
                 {1560, 720, 5},
                 {1024, 768, 5 * (16.0f / 9) / (4.0f / 3)},
                 {720, 1280, 5 * 256.0f / 81}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.width << "x" << k.height);
        Screen::SetSize(k.width, k.height);
        EXPECT_NEAR(camera->viewSize(), k.viewSize, 1e-4f);
        // The design's width (10 * 16/9 world units) stays on the screen.
        const float left = camera->WorldToScreenPoint({-5 * 16.0f / 9, 0, 0}).x;
        EXPECT_GE(left, -0.01f);
        EXPECT_NEAR(camera->WorldToScreenPoint({5 * 16.0f / 9, 0, 0}).x, k.width - left, 0.01f);
    }
}
