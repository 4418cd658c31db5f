// How long after the last sample of an utterance reaches the microphone source
// the final result reaches the recognizer component's listener, in frames of
// 1/60 s paced to the wall clock as the app runs them, against feeding libvosk the
// same blocks directly on the main thread (last block in, final result out).
// Prints both medians and the difference; the goal is less than one frame
// (16.7 ms) more than direct.
#include "speech/components/RegisterTypes.h"
#include "BenchSupport.h"

#include "speech/components/MicrophoneSpeechSource.h"
#include "speech/components/ModelProvider.h"
#include "speech/components/SpeechRecognizer.h"
#include "speech/core/Result.h"
#include "speech/native/VoskRecognizer.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMicrophone.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/HeadlessDevice.h"

#include <algorithm>
#include <thread>

namespace {

using namespace Sprekto::Components;
using Clock = std::chrono::steady_clock;
constexpr double Frame = 1.0 / 60;
constexpr int Trials = 15;

std::vector<float> Utterance() {
    std::vector<float> samples;
    Okavel::VoskModel::AppendSilence(samples, 0.2);
    Okavel::VoskModel::AppendTone(samples, Okavel::VoskModel::ToneWords()[1].word, 0.6);
    Okavel::VoskModel::AppendSilence(samples, 0.1);
    return samples;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Direct(const Vosk::Model& model, const std::vector<float>& audio) {
    Vosk::VoskRecognizer recognizer(model, float(Okavel::VoskModel::ToneSampleRate));
    const std::size_t block = 1600; // what a 0.1 s microphone block holds
    Clock::time_point lastIn;
    for (std::size_t at = 0; at < audio.size(); at += block) {
        const int length = int(std::min(block, audio.size() - at));
        if (at + block >= audio.size()) lastIn = Clock::now();
        recognizer.AcceptWaveform(audio.data() + at, length);
    }
    Sprekto::Core::Result::FromJson(recognizer.FinalResult());
    return SpeechBench::SecondsSince(lastIn);
}

double ThroughTheComponent(const std::shared_ptr<Vosk::Model>& model, const std::vector<float>& audio) {
    auto microphone = Okavel::HeadlessMicrophone::Install();
    microphone->SetSource([&audio](double t) {
        const auto i = static_cast<std::size_t>(t * Okavel::VoskModel::ToneSampleRate);
        return i < audio.size() ? audio[i] / 32767.0f : 0.0f;
    });
    Okavel::Engine engine;
    auto* object = engine.CreateObject("Speech");
    auto* provider = object->AddComponent<ModelProvider>();
    provider->SetModel(model);
    auto* source = object->AddComponent<MicrophoneSpeechSource>();
    source->microphoneSettings = {0, Okavel::VoskModel::ToneSampleRate, 10, 0.1f};
    auto* recognizer = object->AddComponent<SpeechRecognizer>();
    recognizer->modelProvider = provider;
    recognizer->speechSource = source;
    long long delivered = 0;
    Clock::time_point lastIn, heard;
    bool done = false;
    source->SamplesReady.Add([&](SpeechSource*, const SamplesReadyEvent& e) {
        delivered += e.Length;
        lastIn = Clock::now();
    });
    recognizer->resultReady.AddListener([&](const Sprekto::Core::Result&) { heard = Clock::now(); });
    recognizer->finished.AddListener([&] { done = true; });
    source->StartMicrophone();
    recognizer->StartRecognition();
    auto next = Clock::now();
    while (!done) {
        engine.Step(Frame);
        // The utterance is over once all of it has left the source.
        if (source->IsCapturing() && delivered >= static_cast<long long>(audio.size()))
            source->StopMicrophone();
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Frame));
        std::this_thread::sleep_until(next);
    }
    return std::chrono::duration<double>(heard - lastIn).count();
}

} // namespace

int main() {
    Sprekto::Components::RegisterTypes();
    Okavel::AudioSystem::Instance().ConfigureHeadless(48000, 2);
    const auto folder = SpeechBench::ScratchFolder("practice-latency");
    Okavel::Device::SetCurrent(std::make_unique<Okavel::HeadlessDevice>(folder, folder));
    const auto model = SpeechBench::ToneModel();
    const auto audio = Utterance();
    std::vector<double> direct, component;
    for (int i = 0; i < Trials; ++i) {
        direct.push_back(Direct(*model, audio));
        component.push_back(ThroughTheComponent(model, audio));
    }
    const double d = Median(direct) * 1000, c = Median(component) * 1000;
    std::printf("last sample in -> final result at the listener (median of %d):\n", Trials);
    std::printf("  direct on the main thread: %.2f ms\n  microphone source + recognizer component: %.2f ms\n",
                d, c);
    std::printf("  difference: %.2f ms (goal < 16.7 ms, one frame); ratio %.2f\n", c - d,
                d > 0 ? c / d : 0.0);
    return 0;
}
