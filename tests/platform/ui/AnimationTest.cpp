#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
struct Clips : UiTest {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("okavel-clips-" + std::to_string(::getpid()));
    Clips() {
        std::filesystem::create_directories(root / "animations");
        Write("Grow", R"({"clip":{"name":"Grow","curves":[{"property":"scale","keys":[[0,0],[0.5,1]]}]}})");
        Write("Spin", R"({"clip":{"loop":true,"curves":[{"property":"rotation","keys":[[0,0],[1,360]]}]}})");
        Write(
            "FadeIn",
            R"({"clip":{"name":"FadeIn","curves":[{"path":"Value","property":"alpha","keys":[[0,0],[0.2,1]]},
                             {"property":"fillAmount","keys":[[0,1],[0.2,0.5]]}]}})");
        Resources::SetRoot(root);
    }
    ~Clips() override {
        Resources::SetRoot("content");
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& json) {
        std::ofstream(root / "animations" / (name + ".json")) << json;
    }
};
} // namespace

TEST_F(Clips, AnimatorTriggersPlayTheirClipsAndEverythingAskedIsRecorded) {
    auto* o = engine.CreateObject("Overlay");
    auto* animator = o->AddComponent<Animator>();
    animator->clips = {Resources::Load<AnimationClip>("animations/Grow"),
                       Resources::Load<AnimationClip>("animations/Spin")};
    ASSERT_TRUE(animator->clips[0] && animator->clips[1]);
    EXPECT_EQ(animator->clips[1]->name, "Spin"); // named after its file
    EXPECT_FLOAT_EQ(animator->clips[0]->length, 0.5f);
    animator->triggers = {{"Scale", "Grow"}};
    engine.Step(0.01);

    animator->SetTrigger("Scale");
    animator->SetTrigger("isRunning"); // no clip: stays set
    animator->SetBool("Open", true);
    engine.StepFrames(25, 0.01);
    EXPECT_NEAR(o->transform()->localScale.x, 0.5f, 1e-3);
    engine.StepFrames(40, 0.01);
    EXPECT_FLOAT_EQ(o->transform()->localScale.x, 1.0f);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_TRUE(animator->IsTriggerSet("isRunning"));
    EXPECT_FALSE(animator->IsTriggerSet("Scale"));
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_FALSE(animator->GetBool("Closed"));
    EXPECT_EQ(animator->firedTriggers, (std::vector<std::string>{"Scale", "isRunning"}));

    // With a default state, a one-shot clip hands back to it when it ends.
    animator->defaultState = "Spin";
    animator->SetTrigger("Scale");
    engine.StepFrames(60, 0.01);
    EXPECT_EQ(animator->currentState(), "Spin");
    EXPECT_TRUE(animator->isPlaying());
    animator->defaultState.clear();

    // A looping clip wraps; a disabled animator leaves the object as it is.
    animator->Play("Spin");
    engine.StepFrames(125, 0.01);
    EXPECT_NEAR(o->transform()->localEulerAngles.z, 90, 0.5);
    animator->SetEnabled(false);
    o->transform()->localScale = {1, 1, 1};
    animator->SetTrigger("Scale");
    engine.StepFrames(10, 0.01);
    EXPECT_FLOAT_EQ(o->transform()->localScale.x, 1.0f);
    EXPECT_EQ(animator->history.back(), "SetTrigger Scale");
    EXPECT_EQ(animator->history[2], "SetBool Open true");
}

TEST_F(Clips, NamedClipsPlayOnRequestAndAMissingNameIsReported) {
    auto* o = Centred("Button", nullptr, {10, 10})->gameObject();
    auto* image = o->AddComponent<Image>();
    image->type = Image::Type::Filled;
    auto* child = Centred("Value", o, {10, 10})->gameObject();
    auto* group = child->AddComponent<CanvasGroup>();
    auto* animation = o->AddComponent<Animation>();
    animation->clips = {Resources::Load<AnimationClip>("animations/FadeIn")};
    engine.Step(0.01);
    EXPECT_FALSE(animation->isPlaying());

    EXPECT_TRUE(animation->Play("FadeIn"));
    EXPECT_TRUE(animation->IsPlaying("FadeIn"));
    EXPECT_FLOAT_EQ(group->alpha, 0);
    engine.StepFrames(10, 0.01);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3);
    EXPECT_NEAR(image->fillAmount, 0.75f, 1e-3);
    engine.StepFrames(20, 0.01);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(group->alpha, 1);

    MemoryLogSink sink;
    EXPECT_FALSE(animation->Play("Animation_claer"));
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "Animation_claer"));
    EXPECT_EQ(animation->played, (std::vector<std::string>{"FadeIn"}));
}
