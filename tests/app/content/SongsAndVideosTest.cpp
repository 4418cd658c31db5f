// The song list, the video players and the menu panels on the packaged songs
// and story videos, on the virtual clock.
#include "LearningFixture.h"

#include "app/content/Main_Big_Scroll.h"
#include "app/content/MusicPlay.h"
#include "app/content/StoryVideo2.h"
#include "app/content/VideoBase.h"
#include "app/content/fish_video.h"
#include "app/content/video_player_script.h"

#include "platform/media/VideoClip.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace LearningTesting {
namespace {

using Okavel::Resources;

// Three songs feed one MusicPlay whose title, slider, pause image and scroll strip are all built
// by hand. Tests start with the wiring done and one frame already run.
class SongList : public LearningFixture {
protected:
    SongList() {
        music = Place<MusicPlay>("Music");
        music->audioSource = music->GetComponent<Okavel::AudioSource>();
        for (const char* song : {"Songs/小星星", "Songs/兩隻老虎", "Songs/生日快樂"})
            music->clipNames.push_back(Resources::Load<Okavel::AudioClip>(song));
        // This is the last valid index of the three clips, not their number.
        music->indexmax = 2;
        // The strip position is a step divided by this value: song 0 has step -1, giving -1/4 =
        // -0.25, and song 2 ends up at 0.25.
        music->indexmaxscroll = 4;
        music->musicName = engine.CreateObject("Title")->AddComponent<Okavel::Text>();
        music->slider = engine.CreateObject("Slider")->AddComponent<Okavel::Slider>();
        music->stopimage = engine.CreateObject("Pause")->AddComponent<Okavel::Image>();
        music->playsprite = Resources::Load<Okavel::Sprite>("Pictures/Animals/cat");
        music->stopsprite = Resources::Load<Okavel::Sprite>("Pictures/Animals/dog");
        auto* strip = engine.CreateObject("Strip");
        // The 1200-wide titles inside a 400-wide strip leave 800 to scroll, which gives the
        // normalized position something to measure.
        strip->ReplaceTransform<Okavel::RectTransform>()->SetSizeDelta({400, 80});
        auto* titles = engine.CreateObject("Titles");
        titles->ReplaceTransform<Okavel::RectTransform>()->SetSizeDelta({1200, 80});
        titles->SetParent(strip);
        scroll = strip->AddComponent<Okavel::ScrollRect>();
        // The titles' plain transform has to be replaced by a RectTransform before this lookup can
        // find one.
        scroll->content = titles->GetComponent<Okavel::RectTransform>();
        music->myScrollRect = scroll;
        engine.Step(1.0 / 60);
    }
    MusicPlay* music = nullptr;
    Okavel::ScrollRect* scroll = nullptr;
};

TEST_F(SongList, NextAndPreviousStopAtTheEndsAndRestartTheSong) {
    // The constructor stores whatever the loader returned, so a song that failed to load is caught
    // here before anything plays.
    for (auto& clip : music->clipNames)
        ASSERT_TRUE(clip);
    music->StartAudio(0);
    EXPECT_EQ(music->musicName->text, "小星星");
    EXPECT_EQ(music->horizontalindex, -1);
    EXPECT_FLOAT_EQ(music->horizontal, -0.25f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), -0.25f, 1e-4) << "left of the strip's start";
    // Half a second of playing moves the song well past 0.05 s, so the restart check below can
    // tell a restart from a song that simply went on.
    engine.StepFrames(30, 1.0 / 60);
    EXPECT_GT(OutputLevel(), 0.01f) << "the song is heard";

    music->IndexSubmit();
    EXPECT_EQ(music->index, 0);
    EXPECT_LT(music->audioSource->time(), 0.05f) << "song 0 starts again";

    // Two steps take the index from 0 through 1 to 2, the last song.
    music->IndexAdd();
    music->IndexAdd();
    EXPECT_EQ(music->index, 2);
    EXPECT_EQ(music->musicName->text, "生日快樂");
    engine.StepFrames(30, 1.0 / 60);
    // At the last index the step is refused but the song still starts over, so index stays 2 while
    // the time drops back to near zero.
    music->IndexAdd();
    EXPECT_EQ(music->index, 2) << "next from the last song stays there";
    EXPECT_LT(music->audioSource->time(), 0.05f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4);
}

// The jump to 98 percent leaves a fiftieth of the song, and the 60 frames give it one second to
// finish. That is enough for songs of up to 50 seconds.
TEST_F(SongList, ASongThatEndsRestsPausedAtItsStart) {
    music->StartAudio(1);
    // The value is set silently, so the seek comes from ChangeAudioTime alone.
    music->slider->SetValueWithoutNotify(0.98f);
    music->ChangeAudioTime();
    engine.StepFrames(60, 1.0 / 60);
    EXPECT_EQ(music->index, 1) << "the list does not advance by itself";
    EXPECT_FALSE(music->stop);
    EXPECT_FLOAT_EQ(music->slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(music->audioSource->time(), 0.0f);
    EXPECT_EQ(music->stopimage->sprite, music->stopsprite);
    EXPECT_FALSE(music->audioSource->isPlaying());
}

// The player and the slider share one object, and each test adds its script to that same object.
// The first test relies on this, since its script finds the slider without being given it.
class Videos : public LearningFixture {
protected:
    Videos() {
        story1 = Resources::Load<Okavel::VideoClip>("Stories/Story1");
        story2 = Resources::Load<Okavel::VideoClip>("Stories/Story2");
        auto* screen = engine.CreateObject("Screen");
        player = screen->AddComponent<Okavel::VideoPlayer>();
        player->playOnAwake = false;
        slider = screen->AddComponent<Okavel::Slider>();
    }
    std::shared_ptr<Okavel::VideoClip> story1, story2;
    Okavel::VideoPlayer* player = nullptr;
    Okavel::Slider* slider = nullptr;
};

TEST_F(Videos, TheEndSignalIsSetOnceAtTheLastFrameAndTheSliderRewinds) {
    ASSERT_TRUE(story1 && story2);
    auto* script = player->gameObject()->AddComponent<video_player_script>();
    script->aaa = player;
    script->fsm = machine;
    // The middle slot differs from its neighbours, so choosing index 1 shows up as a change of
    // clip.
    script->videoClips = {story1, story2, story1};
    engine.Step(1.0 / 60);
    EXPECT_EQ(script->tracking.Get(), slider);
    script->Number(1);
    EXPECT_EQ(player->clip, story2);
    engine.StepFrames(120, 1.0 / 60);
    // The slider shows the fraction played: 120 frames are 2 seconds, divided by the clip's
    // length.
    EXPECT_NEAR(slider->value(), 2.0 / story2->length(), 0.01);

    // While the learner holds the slider nothing follows the video.
    script->OnPointerDown();
    slider->SetValueWithoutNotify(0.5f);
    engine.StepFrames(30, 1.0 / 60);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    script->OnPointerUp();
    // Letting go seeks by frame, so a slider at 0.5 lands on half the frame count.
    EXPECT_EQ(player->frame(), story2->frameCount / 2) << "half of its frames";

    // Half the clip is left, and this stops 10 frames short of the end; the next 20 frames then
    // cross it. With a 10-second clip that means 290 frames, then 310, against an end at 300.
    engine.StepFrames(static_cast<int>(story2->length() / 2 * 60) - 10, 1.0 / 60);
    EXPECT_FALSE(machine->Variables().GetBool("play"));
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_TRUE(machine->Variables().GetBool("play"));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // The flag is cleared by hand, so a script that raised it on every frame after the end would
    // set it again within the next 10 frames.
    machine->Variables().SetBool("play", false);
    engine.StepFrames(10, 1.0 / 60);
    EXPECT_FALSE(machine->Variables().GetBool("play")) << "set once per ending";
}

// RecordPlay rewinds and turns audio track 0 off. The setting survives the change of clip in
// RecordPlaySong and lasts until Play turns the track on again.
TEST_F(Videos, RecordPlayRestartsWithoutSoundAndTheSongVideoKeepsThatSetting) {
    auto* script = player->gameObject()->AddComponent<video_player_script>();
    script->aaa = player;
    script->videoClips = {story1, story2, story1};
    engine.Step(1.0 / 60);
    script->Number(1);
    engine.StepFrames(60, 1.0 / 60);
    script->RecordPlay();
    EXPECT_FALSE(player->IsAudioTrackEnabled(0));
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    EXPECT_TRUE(player->isPlaying());
    script->RecordPlaySong();
    EXPECT_EQ(player->clip, story1);
    EXPECT_FALSE(player->IsAudioTrackEnabled(0));
    script->Play();
    EXPECT_TRUE(player->IsAudioTrackEnabled(0));
}

TEST_F(Videos, AStorySeeksVideoAndNarrationToTheSameWholeSecond) {
    auto* narration = engine.CreateObject("Narration")->AddComponent<Okavel::AudioSource>();
    narration->playOnAwake = false;
    auto* story = player->gameObject()->AddComponent<StoryVideo2>();
    story->vPlayer = player;
    story->aPlayer = narration;
    story->fsm = machine;
    // The video and narration lists run in parallel, because Number uses one index for both.
    story->videoClips = {story1, story2};
    story->audioClips = {Resources::Load<Okavel::AudioClip>("Stories/Story1-narration"),
                         Resources::Load<Okavel::AudioClip>("Stories/Story2-narration")};
    engine.Step(1.0 / 60);
    story->Number(1);
    EXPECT_EQ(narration->clip, story->audioClips[1]);
    engine.StepFrames(60, 1.0 / 60); // past the first scene's fade-in
    EXPECT_TRUE(narration->isPlaying());
    EXPECT_GT(OutputLevel(), 0.01f) << "the narration is heard";

    story->OnPointerDown();
    // The slider points at 7.7 seconds, and the fraction is dropped on release, so video and
    // narration both land on 7.0 and stay together.
    slider->SetValueWithoutNotify(static_cast<float>(7.7 / story2->length()));
    story->OnPointerUp();
    EXPECT_DOUBLE_EQ(player->time(), 7.0);
    EXPECT_NEAR(narration->time(), 7.0f, 0.01f);

    story->Pause();
    EXPECT_TRUE(player->isPaused());
    EXPECT_FALSE(narration->isPlaying());
    story->Restart();
    EXPECT_TRUE(log.Contains("Restart"));
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    EXPECT_FLOAT_EQ(narration->time(), 0.0f);
    // The exact list shows that Pause sends one event to the state machine, while Restart is seen
    // only in the log and in the two rewound times.
    EXPECT_EQ(Events(), std::vector<std::string>{"Pause"});
}

TEST_F(Videos, ThePickerSlidesThePictureByItsTableAndLeavesOtherIndicesAlone) {
    auto* picker = player->gameObject()->AddComponent<VideoBase>();
    picker->aaa = player;
    // Ten slots make 0 to 9 valid and 10 the first index outside. Slot 6 gets another clip so that
    // choosing it can be seen.
    picker->videoClips.assign(10, story1);
    picker->videoClips[6] = story2;
    auto* image = engine.CreateObject("VideoImage");
    picker->videoImage = image;
    const std::pair<int, float> table[] = {{2, -160}, {3, -160}, {7, -160}, {4, -240},
                                           {5, -100}, {8, -100}, {9, -60}};
    for (auto [index, x] : table) {
        // The picture is moved away before each row, because neighbouring rows such as 2 and 3
        // expect the same x and a leftover position would pass. The values 8 and 9 also show that
        // y and z are set to zero.
        image->transform()->localPosition = {7, 8, 9};
        picker->Number(index);
        EXPECT_EQ(image->transform()->localPosition, (Okavel::Vector3{x, 0, 0})) << index;
    }
    image->transform()->localPosition = {7, 8, 9};
    picker->Number(6);
    EXPECT_EQ(player->clip, story2);
    EXPECT_TRUE(player->isPlaying());
    // Index 6 has no row in the offset table, so the clip changes but the picture keeps its place.
    EXPECT_EQ(image->transform()->localPosition, (Okavel::Vector3{7, 8, 9}));
    picker->Number(10);
    EXPECT_EQ(player->clip, story2) << "an index outside the list stops the operation";
}

TEST_F(Videos, TheTimedVideoWaitsAtItsStartAndPlaysFromTheSecondAsked) {
    auto* fish = player->gameObject()->AddComponent<fish_video>();
    fish->linePlayer = player;
    player->clip = story2;
    // The script holds the player at zero for these frames even though it already has a clip.
    engine.StepFrames(10, 1.0 / 60);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    fish->Play(5);
    EXPECT_TRUE(log.Contains("5"));
    engine.StepFrames(30, 1.0 / 60);
    // Play(5) starts at second 5, and 30 frames add half a second, which gives 5.5.
    EXPECT_NEAR(player->time(), 5.5, 0.02);
    fish->Stop();
    EXPECT_FALSE(player->isPlaying());
}

// Opening sets x and y to 0.95 and z to 0, and closing sets all three to 0. Panels are only
// scaled, so the same objects can be opened again.
TEST_F(LearningFixture, MenuPanelsOpenJustUnderFullSizeAndCloseToNothing) {
    auto* menu = Place<Main_Big_Scroll>("Menu", false);
    EXPECT_EQ(menu->Description, "說明");
    auto* a = engine.CreateObject("Books");
    auto* b = engine.CreateObject("Songs");
    // The null in the middle checks that an empty entry is skipped and the panel after it is still
    // opened.
    menu->ObjectList = {a, nullptr, b};
    menu->ScaleOpen(menu->ObjectList);
    EXPECT_EQ(a->transform()->localScale, (Okavel::Vector3{0.95f, 0.95f, 0}));
    EXPECT_EQ(b->transform()->localScale, (Okavel::Vector3{0.95f, 0.95f, 0}));
    // Wrapping the pointer in a Ref picks the overload for a single panel, so b keeps its open
    // scale.
    menu->ScaleClose(Okavel::Ref<Okavel::GameObject>(a));
    EXPECT_EQ(a->transform()->localScale, (Okavel::Vector3{0, 0, 0}));
    EXPECT_EQ(b->transform()->localScale, (Okavel::Vector3{0.95f, 0.95f, 0}));
    // From a scene, a list of paths picks the list overload.
    Okavel::Json panels = Okavel::Json::array({"Songs"});
    // The text "Songs" is resolved to the object of that name, which is b, before the list
    // overload runs.
    EXPECT_TRUE(Okavel::CallOperation(menu->gameObject(), "ScaleClose", &panels));
    EXPECT_EQ(b->transform()->localScale, (Okavel::Vector3{0, 0, 0}));
}

} // namespace
} // namespace LearningTesting
