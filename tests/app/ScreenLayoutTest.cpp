// Every screen the app ships, at the shapes children's devices have: 4:3 and
// 3:4 tablets, 16:10 and 10:16, 16:9 and 9:16, a 19.5:9 phone. Each scene is
// opened as the app opens it (after the start screen has made the round home
// button) and the window is then resized under it, shape after shape, as a
// tablet turned in the hand does; at each shape every button, input field and
// label must lie whole on the screen, be big enough to tap or read, a label's
// text must fit its box, and no two controls may overlap. The scenes are
// listed from the app's content folders, so a screen added later is checked
// too. The pictures are kept under <build>/layout/ to look at.
#include "ShellFixture.h"
#include "tests/support/MissingTool.h"

#include <gmock/gmock.h>

#include "app/home/AppFolders.h"
#include "app/home/HomeCorner.h"

#include "wordgame/game/Dialog.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMicrophone.h"
#include "platform/core/Resources.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/LabelRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ShellTesting {
namespace {

namespace fs = std::filesystem;

fs::path SourceContent() {
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

fs::path ShotFolder() {
    const char* binary = std::getenv("OKAVEL_BINARY_DIR");
    return fs::path(binary ? binary : ".") / "layout";
}

// Every scene of every area the app opens, by name.
std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    for (const auto& area : AppFolders::Areas(SourceContent())) {
        std::error_code unreadable;
        for (fs::directory_iterator it(area / "scenes", unreadable), end; !unreadable && it != end;
             it.increment(unreadable))
            if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Shape {
    int width, height;
};
// The first is where the scene opens; the window is then turned and resized through the rest.
constexpr Shape kShapes[] = {{1280, 720}, {1024, 768}, {1280, 800}, {1560, 720},
                             {720, 1280}, {800, 1280}, {768, 1024}};

// A tap target's short side at a screen 800 pixels across, and the smallest
// label size read without effort there; both scale with the screen's short side.
constexpr float kFingerPixels = 48;
constexpr float kReadablePixels = 14;

// A rectangle of the screen in pixels, y down.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    Box Intersect(const Box& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    std::string Describe() const {
        return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", left, top, Width(), Height());
    }
};

std::string PathOf(const Okavel::GameObject* object) {
    std::string path = object->name;
    for (auto* t = object->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

bool IsAncestor(const Okavel::GameObject* above, const Okavel::GameObject* below) {
    for (auto* t = below->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == above) return true;
    return false;
}

class ScreenLayout : public ShellFixture, public ::testing::WithParamInterface<std::string> {
protected:
    ScreenLayout() {
        auto headless =
            std::make_unique<Okavel::HeadlessDevice>(folder / "persistent", SourceContent() / "app");
        headless->SetPermissionAnswer("android.permission.RECORD_AUDIO", true);
        device = headless.get();
        Okavel::Device::SetCurrent(std::move(headless));
        microphone = Okavel::HeadlessMicrophone::Install();
        SDL_Init(0);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        Okavel::AudioSystem::Instance().ConfigureHeadless(48000, 2);
        fs::create_directories(ShotFolder());
        surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        fonts = std::make_unique<Okavel::FontLibrary>();
        labels = std::make_unique<Okavel::LabelRenderer>(renderer, *fonts);
    }
    ~ScreenLayout() override {
        labels.reset();
        fonts.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        engine.reset();
        TTF_Quit();
        IMG_Quit();
    }

    // As the app opens a screen: the start scene first (it makes the home
    // button that lives on), then the screen by name.
    void Open(const std::string& scene) {
        auto content = SourceContent();
        engine->SetContentRoot(content / "app");
        engine->SetSceneAreas(AppFolders::Areas(content));
        Okavel::Resources::SetRoot(content / "app");
        Okavel::Resources::SetSharedRoot(content / "app");
        Okavel::Screen::SetSize(kShapes[0].width, kShapes[0].height);
        ASSERT_TRUE(engine->LoadSceneNow("Start")) << log.All();
        engine->Step(1.0 / 60);
        if (scene != "Start") {
            ASSERT_TRUE(engine->LoadSceneNow(scene)) << log.All();
        }
        // Long enough for the word game's fade-in, short of the start screen's own move on.
        engine->StepFrames(24, 1.0 / 60);
    }

    // The screen rectangle of an object on a canvas, or nothing.
    static std::optional<Box> ScreenBox(const Okavel::GameObject* object) {
        auto* rect = dynamic_cast<Okavel::RectTransform*>(object->transform());
        auto* canvas = object->GetComponentInParent<Okavel::Canvas>();
        if (!rect || !canvas) return std::nullopt;
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        const auto height = static_cast<float>(Okavel::Screen::height());
        for (const auto& corner : rect->GetWorldCorners()) {
            Okavel::Vector2 at = canvas->WorldToScreen(corner);
            box.left = std::min(box.left, at.x);
            box.right = std::max(box.right, at.x);
            box.top = std::min(box.top, height - at.y);
            box.bottom = std::max(box.bottom, height - at.y);
        }
        return box;
    }

    // What of an object a child can see: its box cut by the masks above it;
    // nothing when it is masked off, see-through, or scaled to nothing.
    struct Seen {
        Box box;
        bool scrolled = false; // inside a scroll view's content, which may run on past the screen
    };
    static std::optional<Seen> SeenPart(const Okavel::GameObject* object) {
        if (Okavel::CanvasGroup::AlphaAt(object) < 0.02f) return std::nullopt;
        auto box = ScreenBox(object);
        if (!box || box->Width() < 0.5f || box->Height() < 0.5f) return std::nullopt;
        Seen seen{*box};
        for (auto* t = object->transform()->parent(); t; t = t->parent()) {
            auto* above = t->gameObject();
            if (above->GetComponent<Okavel::ScrollRect>()) seen.scrolled = true;
            if (!above->GetComponent<Okavel::RectMask2D>()) continue;
            if (auto mask = ScreenBox(above)) seen.box = seen.box.Intersect(*mask);
            if (seen.box.Empty()) return std::nullopt;
        }
        return seen;
    }

    // The laid-out label's size in pixels, and one line's height.
    struct Laid {
        float width = 0, height = 0, line = 0, pixelSize = 0;
    };
    std::optional<Laid> LayOut(const Okavel::Text& text, const Box& box) {
        auto* rect = text.rectTransform();
        Okavel::Rect local = rect->rect();
        if (local.width <= 0) return std::nullopt;
        const float pixelsPerUnit = box.Width() / local.width;
        float pixelSize = static_cast<float>(text.fontSize) * pixelsPerUnit;
        Okavel::LabelRequest request;
        request.owner = &text;
        request.text = &text.text;
        request.runs = [&text] { return text.Runs(); };
        request.fontSize = static_cast<float>(text.fontSize);
        request.alignment = text.alignment;
        request.lineSpacing = text.lineSpacing;
        if (text.resizeTextForBestFit)
            pixelSize = labels->FittingSize(
                request, pixelSize, box.Width(), box.Height(),
                std::min(pixelSize, static_cast<float>(text.resizeTextMinSize) * pixelsPerUnit));
        // Twice at one size: the renderer lays a label out exactly once its size holds still.
        labels->Render(request, pixelSize, box.Width(), false);
        Okavel::LabelImage image = labels->Render(request, pixelSize, box.Width(), false);
        labels->EndFrame();
        TTF_Font* font = fonts->Get(std::max(1, static_cast<int>(std::lround(pixelSize))), false, false);
        if (!image.texture || !font) return std::nullopt;
        return Laid{static_cast<float>(image.width) * image.scale,
                    static_cast<float>(image.height) * image.scale,
                    static_cast<float>(TTF_FontLineSkip(font)) * image.scale, pixelSize};
    }

    // Everything wrong with the screen as it is shown now; with a dialog open,
    // with the dialog and the home button, which stays above it.
    std::vector<std::string> Problems(const Okavel::GameObject* dialog = nullptr) {
        const Okavel::GameObject* corner = engine->Find("HomeCorner");
        const Box screen{0, 0, static_cast<float>(Okavel::Screen::width()),
                         static_cast<float>(Okavel::Screen::height())};
        const float shortSide = std::min(screen.Width(), screen.Height()) / 800;
        std::vector<std::string> problems;
        std::vector<std::pair<const Okavel::GameObject*, Box>> controls;
        auto inside = [&](const Okavel::GameObject* object, const Seen& seen, const char* what) {
            if (seen.scrolled) return;
            Box out = seen.box;
            if (out.left < -1 || out.top < -1 || out.right > screen.right + 1 ||
                out.bottom > screen.bottom + 1)
                problems.push_back(
                    fmt::format("{} {} reaches off the screen: {}", what, PathOf(object), out.Describe()));
        };
        for (const auto& owned : engine->objects()) {
            const Okavel::GameObject* object = owned.get();
            if (!object->activeInHierarchy() || object->IsDestroying()) continue;
            if (dialog && object != dialog && !IsAncestor(dialog, object) &&
                !(corner && IsAncestor(corner, object)))
                continue;
            auto* control = object->GetComponent<Okavel::Selectable>();
            auto* text = object->GetComponent<Okavel::Text>();
            const bool isControl = control && control->enabled();
            const bool isLabel = text && text->enabled() && text->DrawColor().a >= 0.02f &&
                                 text->text.find_first_not_of(" \n") != std::string::npos;
            if (!isControl && !isLabel) continue;
            auto seen = SeenPart(object);
            if (!seen) continue;
            if (isControl) {
                inside(object, *seen, "the control");
                const float least = kFingerPixels * shortSide;
                if (std::min(seen->box.Width(), seen->box.Height()) < least - 0.5f && !seen->scrolled)
                    problems.push_back(
                        fmt::format("the control {} is too small to tap: {} (at least {:.0f} px)",
                                    PathOf(object), seen->box.Describe(), least));
                controls.emplace_back(object, seen->box);
            }
            if (isLabel) {
                inside(object, *seen, "the label");
                auto box = ScreenBox(object);
                auto laid = LayOut(*text, *box);
                if (!laid) continue;
                if (laid->pixelSize < kReadablePixels * shortSide - 0.5f)
                    problems.push_back(fmt::format("the label {} (\"{}\") is too small to read: {:.1f} px",
                                                   PathOf(object), text->text, laid->pixelSize));
                // One line may stand a little over a short box; more lines must fit it.
                if (laid->height > std::max(box->Height(), laid->line * 1.05f) + 1)
                    problems.push_back(fmt::format("the label {} (\"{}\") runs out of its box: {:.0f} px of "
                                                   "text in {:.0f} px",
                                                   PathOf(object), text->text, laid->height, box->Height()));
            }
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const auto& [a, boxA] = controls[i];
                const auto& [b, boxB] = controls[j];
                if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
                Box both = boxA.Intersect(boxB);
                if (both.Width() > 1 && both.Height() > 1)
                    problems.push_back(fmt::format("the controls {} and {} overlap: {} and {}", PathOf(a),
                                                   PathOf(b), boxA.Describe(), boxB.Describe()));
            }
        return problems;
    }

    Okavel::MemoryLogSink log;
    std::shared_ptr<Okavel::HeadlessMicrophone> microphone;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Okavel::FontLibrary> fonts;
    std::unique_ptr<Okavel::LabelRenderer> labels;
};

TEST_P(ScreenLayout, EveryControlAndLabelIsWholeOnTheScreenAtEveryShape) {
    if (fonts->file().empty()) OKAVEL_SKIP_OR_FAIL_MISSING("the label font (fonts-noto-cjk)");
    const std::string scene = GetParam();
    Open(scene);
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(fmt::format("{} at {}x{}", scene, shape.width, shape.height));
        Okavel::Screen::SetSize(shape.width, shape.height);
        engine->StepFrames(2, 1.0 / 60);
        ASSERT_EQ(engine->ActiveScene().name, scene) << "the screen moved on by itself";
        auto file = ShotFolder() / fmt::format("{}-{}x{}.png", scene, shape.width, shape.height);
        EXPECT_TRUE(Okavel::RenderToPng(shape.width, shape.height, file)) << log.All();
        EXPECT_THAT(Problems(), ::testing::IsEmpty());
        auto* corner = engine->Find("HomeCorner");
        ASSERT_TRUE(corner && corner->GetComponent<HomeCorner>()) << "the start screen made no home button";
        const auto& hiddenOn = corner->GetComponent<HomeCorner>()->hiddenOn;
        auto* home = engine->Find("HomeCorner/Canvas/Home");
        if (std::find(hiddenOn.begin(), hiddenOn.end(), scene) == hiddenOn.end()) {
            ASSERT_TRUE(home && home->activeInHierarchy()) << "no way home";
            auto seen = SeenPart(home);
            ASSERT_TRUE(seen) << "the home button is not seen";
        }
    }
}

// The word game's dialogs, each opened over its screen at every shape.
TEST_P(ScreenLayout, EveryDialogIsWholeOnTheScreenAtEveryShape) {
    if (fonts->file().empty()) OKAVEL_SKIP_OR_FAIL_MISSING("the label font (fonts-noto-cjk)");
    const std::string scene = GetParam();
    Open(scene);
    std::vector<Brightwell::Quorrel::Game::Dialog*> dialogs;
    for (const auto& object : engine->objects())
        if (auto* dialog = object->GetComponent<Brightwell::Quorrel::Game::Dialog>())
            dialogs.push_back(dialog);
    for (auto* dialog : dialogs) {
        dialog->Show(false);
        for (const auto& shape : kShapes) {
            SCOPED_TRACE(fmt::format("{} of {} at {}x{}", dialog->gameObject()->name, scene, shape.width,
                                     shape.height));
            Okavel::Screen::SetSize(shape.width, shape.height);
            engine->StepFrames(40, 1.0 / 60); // the dialog grows in
            if (shape.width == 800 || shape.width == 1024) {
                auto file = ShotFolder() / fmt::format("{}-{}-{}x{}.png", scene, dialog->gameObject()->name,
                                                       shape.width, shape.height);
                EXPECT_TRUE(Okavel::RenderToPng(shape.width, shape.height, file)) << log.All();
            }
            EXPECT_THAT(Problems(dialog->gameObject()), ::testing::IsEmpty());
        }
        dialog->Hide(false);
        engine->StepFrames(40, 1.0 / 60);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScreenLayout, ::testing::ValuesIn(ShippedScenes()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace ShellTesting
