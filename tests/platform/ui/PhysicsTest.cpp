#include "UiFixture.h"

#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Physics2D.h"
#include "platform/ui/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {

// The game screen's arrangement: a camera canvas whose grid cells carry box
// colliders, found from a screen position through the main camera.
struct CameraGrid : UiTest {
    Camera* camera = nullptr;
    std::vector<BoxCollider2D*> colliders;
    std::vector<RectTransform*> cells;

    void Build() {
        auto* eye = engine.CreateObject("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->localPosition = {0, 0, -10};
        camera = eye->AddComponent<Camera>();
        auto* canvasRect = Centred("Canvas", nullptr, {100, 100});
        auto* canvas = canvasRect->gameObject()->AddComponent<Canvas>();
        canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        canvas->referenceResolution = {800, 600};
        canvas->Refresh();
        auto* layer = Centred("GridCells", canvasRect->gameObject(), {700, 500});
        float s = 500.0f / 7;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                auto* cell =
                    Centred("GridCell-" + std::to_string(c + 7 * r), layer->gameObject(), {100, 100});
                cell->gameObject()->tag = "GridCell";
                Vector2 low{s * c - 350, 250 - s * (r + 1)};
                cell->SetOffsetMin(low);
                cell->SetOffsetMax(low + Vector2{s, s});
                auto* box = cell->gameObject()->AddComponent<BoxCollider2D>();
                box->size = {s, s};
                colliders.push_back(box);
                cells.push_back(cell);
            }
    }
    Vector2 ScreenCentreOf(int index) {
        auto c = cells[index]->GetWorldCorners();
        Vector3 mid{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
        return camera->WorldToScreenPoint(mid).xy();
    }
    Collider2D* HitAtScreen(Vector2 screen) {
        Vector2 world = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
        return Physics2D::Raycast(world, {0, 0}).collider;
    }
};

} // namespace

TEST_F(CameraGrid, PointQueryFindsTheCellUnderTheScreenPointAndSkipsDisabledOnes) {
    Build();
    // The canvas fills the camera's view: 600 pixels are 10 world units.
    EXPECT_NEAR(camera->unitsPerPixel(), 10.0f / 600, 1e-7);
    for (int index : {0, 6, 24, 31, 48}) {
        Collider2D* hit = HitAtScreen(ScreenCentreOf(index));
        ASSERT_NE(hit, nullptr) << index;
        EXPECT_EQ(hit->gameObject()->name, "GridCell-" + std::to_string(index));
    }
    // Near the shared edge of cells 24 and 25 each side finds its own cell.
    auto c24 = cells[24]->GetWorldCorners();
    Vector2 edge = camera->WorldToScreenPoint({c24[2].x, (c24[0].y + c24[2].y) / 2, 0}).xy();
    EXPECT_EQ(HitAtScreen(edge - Vector2{1, 0})->gameObject()->name, "GridCell-24");
    EXPECT_EQ(HitAtScreen(edge + Vector2{1, 0})->gameObject()->name, "GridCell-25");
    // Outside the grid nothing is hit.
    EXPECT_EQ(HitAtScreen({10, 10}), nullptr);

    colliders[31]->SetEnabled(false);
    EXPECT_EQ(HitAtScreen(ScreenCentreOf(31)), nullptr);
    colliders[31]->SetEnabled(true);
    colliders[31]->gameObject()->SetActive(false);
    EXPECT_EQ(HitAtScreen(ScreenCentreOf(31)), nullptr);
    EXPECT_EQ(HitAtScreen(ScreenCentreOf(30))->gameObject()->name, "GridCell-30");
    // A cell scaled to nothing is hit nowhere, not everywhere.
    cells[30]->localScale = {0, 0, 1};
    EXPECT_EQ(HitAtScreen(ScreenCentreOf(30)), nullptr);
    EXPECT_EQ(HitAtScreen(ScreenCentreOf(29))->gameObject()->name, "GridCell-29");
}

TEST_F(UiTest, RaysHitTheNearestBoxAlongTheirWayAndOverlapsPreferTheNearerDepth) {
    auto make = [&](const char* name, Vector3 at, float angle) {
        auto* o = engine.CreateObject(name);
        o->transform()->localPosition = at;
        o->transform()->localEulerAngles.z = angle;
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = {2, 2};
        return b;
    };
    auto* far = make("Far", {10, 0, 0}, 0);
    auto* near = make("Near", {5, 0, 0}, 45);
    auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), 1e-4);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    auto* front = make("Front", {10, 0, -1}, 0);
    EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 0.5f}), front);
    EXPECT_EQ(Physics2D::OverlapPointAll({10.5f, 0.5f}).size(), 2u);
    (void)far;
}

TEST_F(UiTest, DroppedBodyIsPushedSpunAndPulledDownOnTheFrameClock) {
    auto* o = engine.CreateObject("Star");
    auto* body = o->AddComponent<Rigidbody2D>();
    body->angularDrag = 0;
    body->AddForce({8, 24}, ForceMode2D::Impulse);
    body->AddTorque(360, ForceMode2D::Impulse);
    engine.StepFrames(60, 1.0 / 60); // one second: fifty fixed steps
    float t = 1.0f, g = 9.81f;
    EXPECT_NEAR(o->transform()->position().x, 8 * t, 1e-3);
    // Semi-implicit steps: the fall is a little ahead of the exact parabola.
    float exact = 24 * t - 0.5f * g * t * t;
    EXPECT_NEAR(o->transform()->position().y, exact - 0.5f * g * 0.02f * t, 1e-2);
    EXPECT_NEAR(o->transform()->localEulerAngles.z, 360, 1e-2);
    EXPECT_NEAR(body->velocity.y, 24 - g * t, 1e-3);

    // No gravity: a steady drift.
    auto* floater = engine.CreateObject("Floater")->AddComponent<Rigidbody2D>();
    floater->gravityScale = 0;
    floater->velocity = {1, 0};
    engine.StepFrames(30, 1.0 / 60);
    EXPECT_NEAR(floater->transform()->position().x, 0.5f, 0.021f);
    EXPECT_NEAR(floater->transform()->position().y, 0, 1e-6);
}
