// From the end of a child's word to the stars on the word-and-tone practice
// screen: the shipped scene on the demo word model, espeak-ng words played into
// the headless microphone, frames of 1/60 s paced to the wall clock as the app
// runs them while the recognizer's worker decodes on its own thread. Prints the
// median and the slowest of the delays (the goal is a median of 0.5 s or less),
// beside a baseline in the same run: the same words ended by the recognizer's
// own end-of-speech rule, as the free practice screen hears them.
//
//   speech_tone_practice_latency_bench
#include "speech/practice/PracticeCalendar.h"
#include "speech/practice/SpokenWordSource.h"
#include "speech/practice/TonePractice.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMicrophone.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Resources.h"
#include "platform/services/HeadlessDevice.h"
#include "platform/ui/Screen.h"
#include "speech/components/LanguageModelProvider.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

using namespace Okavel;
using Sprekto::Practice::TonePractice;
namespace fs = std::filesystem;

struct Speaker {
    std::shared_ptr<AudioClip> clip;
    double start = -1;
    bool speaking = false;
    float SampleAt(double t) {
        if (!speaking || !clip) return 0;
        if (start < 0) start = t;
        const auto i = static_cast<long long>((t - start) * clip->frequency());
        return i >= 0 && i < clip->samples() ? clip->Samples()[static_cast<size_t>(i)] : 0.0F;
    }
};

} // namespace

int main() {
    const fs::path work = fs::path(OKAVEL_SPEECH_BENCH_DIR) / "tone-latency";
    fs::remove_all(work);
    fs::create_directories(work / "data");
    const fs::path content = fs::path(OKAVEL_SOURCE_DIR_FOR_BENCH) / "content" / "speech";
    std::vector<std::string> wavs;
    int n = 0;
    for (const char* said : {"ping2 guo3", "ni3 hao3", "xie4 xie5", "lao3 shi1", "zai4 jian4"})
        for (const char* voice : {"cmn-latn-pinyin -s 140", "cmn-latn-pinyin+f3 -p 80 -s 160"}) {
            const auto wav = work / ("said" + std::to_string(n++) + ".wav");
            const std::string command = std::string("espeak-ng -v ") + voice + " -w '" + wav.string() +
                                        ".raw' '" + said + "' && sox '" + wav.string() +
                                        ".raw' -r 16000 -c 1 -b 16 '" + wav.string() + "' pad 0.3 1.0";
            if (std::system(command.c_str()) != 0) return 1;
            wavs.push_back(wav.string());
        }

    ProcessState::Reset();
    AudioSystem::Instance().ConfigureHeadless(48000, 2);
    Screen::SetSize(1280, 720);
    Resources::SetRoot(content);
    auto device = std::make_unique<HeadlessDevice>(work / "data", content);
    device->SetPermissionAnswer("android.permission.RECORD_AUDIO", true);
    Device::SetCurrent(std::move(device));
    auto speaker = std::make_shared<Speaker>();
    HeadlessMicrophone::Install()->SetSource([speaker](double t) { return speaker->SampleAt(t); });
    Sprekto::Practice::PracticeCalendar::SetSource([] { return 20817; });

    std::vector<double> delays, baseline;
    {
        Engine engine;
        engine.SetContentRoot(content);
        if (!engine.LoadSceneNow("TonePractice")) return 1;
        auto* screen = engine.Find("Practice")->GetComponent<TonePractice>();
        auto* provider = engine.Find("Speech")->GetComponent<Sprekto::Components::LanguageModelProvider>();
        for (int i = 0; i < 600 && screen->CurrentState() == TonePractice::State::SettingUp; ++i) {
            engine.Step(1.0 / 60);
            provider->WaitForBackgroundWork(std::chrono::seconds(120));
        }
        if (screen->CurrentState() != TonePractice::State::Ready) {
            std::fprintf(stderr, "the practice screen did not get ready\n");
            return 1;
        }
        auto* source = engine.Find("Speech")->GetComponent<Sprekto::Practice::SpokenWordSource>();
        auto* recognizer = engine.Find("Speech")->GetComponent<Sprekto::Components::SpeechRecognizer>();
        double heardAt = -1;
        recognizer->resultReady.AddListener([&](const Sprekto::Core::Result& r) {
            if (!r.text.empty() && heardAt < 0) heardAt = engine.time();
        });
        // Frames paced to the wall clock until `done`, at most `seconds`.
        const auto run = [&](double seconds, const std::function<bool()>& done) {
            auto next = std::chrono::steady_clock::now();
            for (int frame = 0; frame < int(seconds * 60) && !done(); ++frame) {
                engine.Step(1.0 / 60);
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
            }
        };
        // The baseline: the same words with the word's end left to the recognizer's
        // own end-of-speech rule, as the free practice screen has it (the word source
        // waits far longer than that), from the end of the voice to the final result.
        const float quiet = source->quietAfterWord;
        source->quietAfterWord = 3;
        for (std::size_t w = 0; w < wavs.size(); w += 2) {
            speaker->clip = WavFile::Read(wavs[w]);
            speaker->start = -1;
            heardAt = -1;
            const double started = engine.time();
            screen->Listen();
            speaker->speaking = true;
            run(8, [&] { return heardAt >= 0; });
            speaker->speaking = false;
            if (heardAt >= 0 && source->VoiceEnded() >= 0)
                baseline.push_back(heardAt - started - source->VoiceEnded());
            screen->Listen(); // stops listening
        }
        source->quietAfterWord = quiet;

        for (std::size_t w = 0; w < wavs.size(); ++w) {
            const auto& wav = wavs[w];
            speaker->clip = WavFile::Read(wav);
            speaker->start = -1;
            screen->Listen();
            speaker->speaking = true;
            run(10, [&] { return screen->CurrentState() != TonePractice::State::Listening; });
            speaker->speaking = false;
            if (screen->CurrentState() == TonePractice::State::Answered) {
                delays.push_back(screen->AnswerDelay());
                std::printf("%-40s %d stars, %.0f ms from the end of the voice\n",
                            fs::path(wav).filename().c_str(), screen->Answer()->stars,
                            screen->AnswerDelay() * 1000);
            } else {
                std::printf("%-40s no answer\n", fs::path(wav).filename().c_str());
            }
            // Each word is said by an adult and by a child, then the card moves on.
            if (w % 2 == 1) screen->NextWord();
        }
    }
    ProcessState::Reset();
    if (delays.empty()) return 1;
    std::sort(delays.begin(), delays.end());
    std::printf(
        "end of speech to stars: median %.0f ms, slowest %.0f ms over %zu words (goal: median <= 500 ms)\n",
        delays[delays.size() / 2] * 1000, delays.back() * 1000, delays.size());
    if (!baseline.empty()) {
        std::sort(baseline.begin(), baseline.end());
        const double median = baseline[baseline.size() / 2];
        std::printf("baseline, the recognizer's own end of speech: median %.0f ms over %zu words; "
                    "stars come %.2f times as fast\n",
                    median * 1000, baseline.size(), median / delays[delays.size() / 2]);
    }
    return 0;
}
