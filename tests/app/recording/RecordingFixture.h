#pragma once
// A headless scene to record: a sky-blue camera background, a red ball that
// crosses the screen, a tone on a looping audio source, and a state machine
// for the recorders' "Path". Frames are drawn off screen after every step and
// kept, so a recorded picture can be held against what was drawn at its time.
#include "MediaProbe.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMicrophone.h"
#include "platform/audio/Microphone.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Resources.h"
#include "platform/core/StateMachine.h"
#include "platform/desktop/OffscreenFrameSource.h"
#include "platform/media/MP4Recorder.h"
#include "platform/media/RealtimeClock.h"
#include "platform/media/WebCam.h"
#include "platform/services/Device.h"
#include "platform/services/HeadlessDevice.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/FrameListeners.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

namespace RecordingTesting {

namespace fs = std::filesystem;

constexpr double toneHz = 880, voiceHz = 523;
constexpr int thumbW = 192, thumbH = 108;

class RecordingFixture : public ::testing::Test {
protected:
    RecordingFixture() {
        fs::create_directories(folder / "scenes");
        fs::create_directories(data);
        // The machine's own cameras stay out of the tests: an empty device folder is a machine without one.
        fs::create_directories(folder / "dev");
        Okavel::WebCam::SetDeviceFolder((folder / "dev").string());
        auto device = std::make_unique<Okavel::HeadlessDevice>(data);
        Okavel::Device::SetCurrent(std::move(device));
        Okavel::AudioSystem::Instance().ConfigureHeadless(48000, 2);
        Okavel::RealtimeClock::SetDefaultSource(Okavel::RealtimeClock::EngineSource());
        Okavel::MP4Recorder::SetWaitForEncoder(true);
        microphone = Okavel::HeadlessMicrophone::Install();
        microphone->SetSource(
            [](double t) { return 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * voiceHz * t)); });
        std::ofstream(folder / "scenes" / "Stage.json") << R"({"objects":[
          {"name":"Main Camera","tag":"MainCamera","transform":{"localPosition":[0,0,-10]},
           "components":[{"type":"Camera","orthographicSize":5,"backgroundColor":"#87CEEB"}]},
          {"name":"Canvas","transform":{"type":"RectTransform"},
           "components":[{"type":"Canvas","referenceResolution":[1920,1080]}],
           "children":[{"name":"Ball","transform":{"type":"RectTransform","sizeDelta":[240,240]},
                        "components":[{"type":"Image","color":"#E53935"}]}]}]})";
        Okavel::Resources::SetRoot(folder);
        engine.SetContentRoot(folder);
        EXPECT_TRUE(engine.LoadSceneNow("Stage"));
        ball = engine.Find("Canvas/Ball")->GetComponent<Okavel::RectTransform>();
        auto* stage = engine.CreateObject("Stage");
        machine = stage->AddComponent<Okavel::StateMachine>();
        tone = stage->AddComponent<Okavel::AudioSource>();
        tone->playOnAwake = false;
        std::vector<float> samples(48000 * 2);
        for (size_t i = 0; i < 48000; ++i)
            samples[2 * i] = samples[2 * i + 1] =
                0.4f * static_cast<float>(std::sin(2 * std::numbers::pi * toneHz * i / 48000.0));
        tone->clip = Okavel::AudioClip::FromSamples("tone", std::move(samples), 2, 48000);
        tone->loop = true;
    }

    template <class T> T* Recorder(const std::string& name) {
        auto* object = engine.CreateObject(name);
        object->AddComponent<Okavel::AudioSource>()->playOnAwake = false;
        auto* r = object->AddComponent<T>();
        r->fsm = machine;
        engine.Step(1.0 / 30);
        return r;
    }

    // One frame of the scene: the ball moves on, time passes, the frame is drawn.
    void Frame() {
        ++frames;
        ball->SetAnchoredPosition({static_cast<float>(-800 + 20 * (frames % 80)), 0});
        engine.Step(1.0 / 30);
        screen.RenderFrame();
        drawn.push_back(Thumbnail(screen.pixels(), screen.pitch(), screen.width(), screen.height()));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    // The recorder's file done, and the routine that puts it in place resumed.
    template <class T> void Stop(T* r) {
        auto running = r->recorder;
        r->StopRecording();
        if (running) running->WaitUntilWritten();
        engine.Step(1.0 / 30);
        engine.Step(1.0 / 30);
    }

    static std::vector<std::uint8_t> Thumbnail(const std::uint8_t* rgba, int pitch, int w, int h) {
        std::vector<std::uint8_t> t(static_cast<size_t>(thumbW) * thumbH * 3);
        for (int y = 0; y < thumbH; ++y)
            for (int x = 0; x < thumbW; ++x) {
                const std::uint8_t* p = rgba + static_cast<size_t>(y * h / thumbH + h / thumbH / 2) * pitch +
                                        static_cast<size_t>(x * w / thumbW + w / thumbW / 2) * 4;
                for (int c = 0; c < 3; ++c)
                    t[(static_cast<size_t>(y) * thumbW + x) * 3 + c] = p[c];
            }
        return t;
    }

public:
    static double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        double sum = 0;
        for (size_t i = 0; i < a.size(); ++i)
            sum += std::abs(int(a[i]) - int(b[i]));
        return sum / static_cast<double>(a.size());
    }

protected:
    std::string Path() const { return machine->Variables().GetString("Path"); }
    std::string SharePath() const { return Okavel::StateMachine::Globals().GetString("SharePath"); }
    fs::path Result() const { return data / "Okavelvideo.mp4"; }
    // Every file in the data folder but the key-value store.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(data))
            names.push_back(e.path().filename().string());
        return names;
    }

    // A child run that is killed mid-recording writes into its parent's data
    // folder and keeps its own files inside the parent's folder, which the
    // parent removes: a killed child cleans up nothing.
    static const char* ChildData() { return std::getenv("OKAVEL_RECORDING_CHILD_DATA"); }
    fs::path folder =
        ChildData()
            ? fs::path(ChildData()).parent_path() / ("child-" + std::to_string(::getpid()))
            : fs::temp_directory_path() / ("okavel-rec-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = ChildData() ? fs::path(ChildData()) : folder / "data";
    // Goes after the reset below, which still closes the store kept in the folder.
    struct RemovedAtTheEnd {
        const fs::path& path;
        ~RemovedAtTheEnd() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removed{folder};
    // Resets before anything below is built and after the engine is gone.
    Okavel::ProcessState::Scope processState;
    Okavel::MemoryLogSink log;
    std::shared_ptr<Okavel::HeadlessMicrophone> microphone;
    Okavel::Engine engine;
    Okavel::OffscreenFrameSource screen{1920, 1080};
    Okavel::RectTransform* ball = nullptr;
    Okavel::StateMachine* machine = nullptr;
    Okavel::AudioSource* tone = nullptr;
    int frames = 0;
    std::vector<std::vector<std::uint8_t>> drawn;
};

} // namespace RecordingTesting
